#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QObject>

#include "app/models/timings.h"
#include "app/utils/coalesced_write.h"
#include "ordelle/models/tally_light.h"
#include "platform/state/container.h"

namespace app {

// Every light the server has met, by id, in the order they were met. It says what changed, light
// by light: lightAdded when it meets a light, lightChanged when a light's record changes (its
// state, colours or nickname), lightRemoved when a light is forgotten; a call that leaves a record
// as it was says nothing. It applies changes as asked: the rules between lights belong to the
// controller. A light is stored in the box once it confirmed
// its handshake; before that its record lives in memory only, so that the ids
// a peer makes up do not outlive it. Lasting changes (a confirmation, a
// nickname, a colour) write the stored lights while any light is active, and
// a forgotten light at any time; at most one write per
// Timings::registryWriteInterval, and what still waits is written when the
// registry goes, at the end of the process.
class BoxManager;

class TallyLights final : public QObject, public state::Service {
    Q_OBJECT

public:
    // The most lights the registry holds. A light beyond them takes the place of one that is
    // not needed (leastNeededLight); only when every light is active is it refused.
    static constexpr std::int64_t maxTallyLights = 1'000;

    explicit TallyLights(state::Ref& ref, Timings timings = {});

    // A new id goes at the end, unconfirmed; a known one keeps its place.
    void addTallyLight(const std::string& id, const ordelle::TallyLight& light);
    std::optional<ordelle::TallyLight> getTallyLight(const std::string& id) const;
    // The light's nickname; for an id the registry does not know, the id
    // itself, so that lines about unknown lights still say which light it was.
    std::string getNickname(const std::string& id) const;

    void setLive(const std::string& id, bool on);
    void setPreview(const std::string& id, bool on);
    void setInactive(const std::string& id);
    // The light confirmed its handshake: it becomes inactive and is stored from now on.
    void confirmTallyLight(const std::string& id);
    // Does nothing for an id the registry does not know.
    void setDisconnected(const std::string& id);
    void makeAllTallyLightsDisconnected();
    void setNickname(const std::string& id, const std::string& nickname);
    // The colour is the low 32 bits of the value.
    void setLiveColor(const std::string& id, std::int64_t value);
    void setPreviewColor(const std::string& id, std::int64_t value);
    // Drops the light's record, from memory and from the box; an id that comes back is a new
    // light. Does nothing for an id the registry does not know.
    void removeTallyLight(const std::string& id);

    bool isFull() const;
    // The light whose record may go to make room for a new one: the least recently seen of
    // those that never confirmed, else the least recently seen of the others; never an active
    // light. None when every light is active.
    std::optional<std::string> leastNeededLight() const;

    std::vector<std::string> activeTallyLightIds() const;
    std::int64_t activeTallyLightCount() const;
    std::vector<std::string> liveTallyLightIds() const;
    std::vector<std::string> previewTallyLightIds() const;
    const std::vector<std::string>& allIdList() const { return m_ids; }
    std::int64_t allTallyLightCount() const;

signals:
    void lightAdded(const std::string& id);
    void lightChanged(const std::string& id);
    void lightRemoved(const std::string& id);

private:
    struct Entry {
        ordelle::TallyLight light;
        // Whether the light ever confirmed its handshake: only those are stored.
        bool confirmed;
        // When the registry last changed the light's record, by its own count of changes. The
        // stored record has no place for it, so the lights read from the box start equal and
        // are told apart by the order they were met.
        std::uint64_t lastSeen;
    };

    // Replaces the record; a lasting change of a stored light is written.
    void replace(const std::string& id, const ordelle::TallyLightChanges& changes, bool lasting);
    // Whether the record changed.
    bool put(Entry& entry, const ordelle::TallyLight& light);
    void tellChanged(const std::string& id, const ordelle::TallyLight& light);
    std::vector<std::string> idsInState(ordelle::DeviceState deviceState) const;
    // Lasting changes reach the box only while some light is active; state changes alone are
    // written along with the next lasting one.
    void storeWhileActive();
    void store();

    BoxManager& m_boxes;
    std::vector<std::string> m_ids;
    std::unordered_map<std::string, Entry> m_lights;
    std::uint64_t m_changes = 0;
    std::int64_t m_activeCount = 0;
    CoalescedWrite m_write;
};

extern const state::Provider<TallyLights> tallyLightsProvider;

// The number of active lights, following the registry; replaced only when it changes.
class ActiveTallyLightCount final : public state::Notifier<std::int64_t> {
public:
    explicit ActiveTallyLightCount(state::Ref& ref);

private:
    void follow();

    TallyLights& m_registry;
    QObject m_context;
};

extern const state::Provider<ActiveTallyLightCount> activeTallyLightCountProvider;

}  // namespace app
