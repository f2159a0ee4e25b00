#include "ordelle/models/tally_light.h"

#include <functional>

namespace ordelle {

TallyLight TallyLight::copyWith(const TallyLightChanges& changes) const {
    return TallyLight({
        .id = changes.id.value_or(m_fields.id),
        .ip = changes.ip.value_or(m_fields.ip),
        .port = changes.port.value_or(m_fields.port),
        .nickname = changes.nickname.value_or(m_fields.nickname),
        .deviceState = changes.deviceState.value_or(m_fields.deviceState),
        .previewColor = changes.previewColor.value_or(m_fields.previewColor),
        .liveColor = changes.liveColor.value_or(m_fields.liveColor),
    });
}

bool operator==(const TallyLight& left, const TallyLight& right) {
    const TallyLightFields& a = left.m_fields;
    const TallyLightFields& b = right.m_fields;
    return a.id == b.id && a.ip == b.ip && a.port == b.port && a.nickname == b.nickname &&
           a.deviceState == b.deviceState && a.previewColor == b.previewColor &&
           a.liveColor == b.liveColor;
}

std::string toString(const TallyLight& light) {
    return "TallyLight(id: " + light.id() + ", ip: " + light.ip() +
           ", port: " + std::to_string(light.port()) + ", nickname: " + light.nickname() +
           ", deviceState: " + toString(light.deviceState()) +
           ", previewColor: " + colorText(light.previewColor()) +
           ", liveColor: " + colorText(light.liveColor()) + ")";
}

}  // namespace ordelle

std::size_t std::hash<ordelle::TallyLight>::operator()(
    const ordelle::TallyLight& light) const noexcept {
    // Seeded with the record kind, then each field in order.
    std::size_t seed = std::hash<std::string_view>{}("TallyLight");
    const auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<std::string>{}(light.id()));
    mix(std::hash<std::string>{}(light.ip()));
    mix(std::hash<std::int64_t>{}(light.port()));
    mix(std::hash<std::string>{}(light.nickname()));
    mix(static_cast<std::size_t>(light.deviceState()));
    mix(light.previewColor());
    mix(light.liveColor());
    return seed;
}
