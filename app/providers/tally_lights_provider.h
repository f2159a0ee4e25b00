#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ordelle/models/tally_light.h"
#include "platform/state/container.h"

namespace app {

using TallyLightList = std::vector<ordelle::TallyLight>;

// Every light the server has ever met, by id, in the order they were met. Its
// value is the list of active lights (those not disconnected), republished
// after every change. It applies changes as asked: the rules between lights
// belong to the controller. Lasting changes (a new light, a nickname, a
// colour) write the whole registry to the box while any light is active.
class BoxManager;

class TallyLights final : public state::Notifier<TallyLightList> {
public:
    // The most lights a handshake may add. Every id a peer hand-shakes with becomes a lasting
    // record, so the registry would otherwise grow without bound from outside; the records
    // already stored are all kept.
    static constexpr std::int64_t maxTallyLights = 1'000;

    explicit TallyLights(state::Ref& ref);

    void addTallyLight(const std::string& id, const ordelle::TallyLight& light);
    std::optional<ordelle::TallyLight> getTallyLight(const std::string& id) const;
    // The light's nickname; for an id the registry does not know, the id
    // itself, so that lines about unknown lights still say which light it was.
    std::string getNickname(const std::string& id) const;

    void setLive(const std::string& id, bool on);
    void setPreview(const std::string& id, bool on);
    void setInactive(const std::string& id);
    // Does nothing for an id the registry does not know.
    void setDisconnected(const std::string& id);
    void makeAllTallyLightsDisconnected();
    void setNickname(const std::string& id, const std::string& nickname);
    // The colour is the low 32 bits of the value.
    void setLiveColor(const std::string& id, std::int64_t value);
    void setPreviewColor(const std::string& id, std::int64_t value);

    const TallyLightList& activeTallyLightList() const { return state(); }
    std::vector<std::string> activeTallyLightIds() const;
    std::int64_t activeTallyLightCount() const;
    std::vector<std::string> liveTallyLightIds() const;
    std::vector<std::string> previewTallyLightIds() const;
    const std::vector<std::string>& allIdList() const { return m_ids; }
    std::int64_t allTallyLightCount() const;

private:
    void replace(const std::string& id, const ordelle::TallyLightChanges& changes,
                 bool saveTallyState);
    std::vector<std::string> idsInState(ordelle::DeviceState deviceState) const;
    TallyLightList activeList() const;
    void updateState(bool saveTallyState);

    BoxManager& m_boxes;
    std::vector<std::string> m_ids;
    std::unordered_map<std::string, ordelle::TallyLight> m_lights;
};

extern const state::Provider<TallyLights> tallyLightsProvider;

// The number of active lights, following the registry.
class ActiveTallyLightCount final : public state::Notifier<std::int64_t> {
public:
    explicit ActiveTallyLightCount(state::Ref& ref);

private:
    state::Subscription m_registry;
};

extern const state::Provider<ActiveTallyLightCount> activeTallyLightCountProvider;

}  // namespace app
