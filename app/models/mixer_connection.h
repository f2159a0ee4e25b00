#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "app/mixers/tsl_color.h"

namespace app {

// The protocols the server follows a vision mixer by.
enum class MixerKind { tsl31Udp, tsl5Udp, tsl5Tcp, vmix, obs };

inline constexpr MixerKind allMixerKinds[] = {MixerKind::tsl31Udp, MixerKind::tsl5Udp,
                                              MixerKind::tsl5Tcp, MixerKind::vmix, MixerKind::obs};

// The kind's name in the settings file: "tsl3.1-udp", "tsl5-udp", "tsl5-tcp", "vmix", "obs".
QString wireName(MixerKind kind);
std::optional<MixerKind> mixerKindFromWireName(const QString& name);
// The kind as the operator knows it: "vMix", "OBS", "TSL 5.0 (TCP)", ...
QString productName(MixerKind kind);
// The port the kind's mixers use unless told otherwise.
std::uint16_t defaultPort(MixerKind kind);
// TSL mixers send to the server, which listens on the port and takes only what comes from the
// mixer's address; the others are reached by the server at the address and port.
bool listensForMixer(MixerKind kind);
// Only OBS asks for a password.
bool takesPassword(MixerKind kind);

// One vision mixer the operator set up. The password is not here: it lives in the system's
// credential store, under the mixer's id.
struct MixerConnection {
    // Made once when the mixer is added; the mapping of lights to inputs is stored by it.
    QString id{};
    MixerKind kind = MixerKind::vmix;
    // The mixer's address: where the server reaches it, or the only sender it takes.
    QString host{};
    std::uint16_t port = 8099;
    // Off: the operator alone drives the lights, for a rehearsal.
    bool follow = true;
    // Which TSL tally value means live and which preview.
    mixers::TslColors colors{};

    friend bool operator==(const MixerConnection&, const MixerConnection&) = default;
};

using MixerConnections = std::vector<MixerConnection>;

// How the operator tells the mixers apart: "vMix 198.18.0.5:8099".
QString mixerTitle(const MixerConnection& mixer);

}  // namespace app
