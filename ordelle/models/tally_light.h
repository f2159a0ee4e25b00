#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ordelle/models/color.h"
#include "ordelle/models/device_state.h"

namespace ordelle {

// The fields of a light record, in the order of its text form and its stored
// layout. Name them when building one: {.id = "A1", .nickname = "0",
// .deviceState = DeviceState::connecting}; the others have their defaults.
struct TallyLightFields {
    std::string id{};
    std::string ip = "0.0.0.0";
    std::int64_t port = 5123;
    std::string nickname{};
    DeviceState deviceState = DeviceState::init;
    Color previewColor = defaultPreviewColor;
    Color liveColor = defaultLiveColor;
};

// The fields to replace in a copy; those left empty are copied.
struct TallyLightChanges {
    std::optional<std::string> id = std::nullopt;
    std::optional<std::string> ip = std::nullopt;
    std::optional<std::int64_t> port = std::nullopt;
    std::optional<std::string> nickname = std::nullopt;
    std::optional<DeviceState> deviceState = std::nullopt;
    std::optional<Color> previewColor = std::nullopt;
    std::optional<Color> liveColor = std::nullopt;
};

// The server's record of one light. Immutable: every change makes a copy, so a
// record that a caller holds keeps the values it had when it was read.
class TallyLight {
public:
    explicit TallyLight(TallyLightFields fields) : m_fields(std::move(fields)) {}

    const std::string& id() const noexcept { return m_fields.id; }
    const std::string& ip() const noexcept { return m_fields.ip; }
    std::int64_t port() const noexcept { return m_fields.port; }
    const std::string& nickname() const noexcept { return m_fields.nickname; }
    DeviceState deviceState() const noexcept { return m_fields.deviceState; }
    Color previewColor() const noexcept { return m_fields.previewColor; }
    Color liveColor() const noexcept { return m_fields.liveColor; }
    const TallyLightFields& fields() const noexcept { return m_fields; }

    TallyLight copyWith(const TallyLightChanges& changes) const;

    friend bool operator==(const TallyLight& left, const TallyLight& right);

private:
    TallyLightFields m_fields;
};

// "TallyLight(id: A1, ip: 0.0.0.0, port: 5123, nickname: 0, deviceState:
// DeviceState.connecting, previewColor: Color(0xffffeb3b), liveColor: Color(0xff4caf50))"
std::string toString(const TallyLight& light);

}  // namespace ordelle

template <>
struct std::hash<ordelle::TallyLight> {
    std::size_t operator()(const ordelle::TallyLight& light) const noexcept;
};
