#include "app/models/mixer_connection.h"

namespace app {

namespace {

struct KindTraits {
    MixerKind kind;
    const char* wireName;
    const char* productName;
    std::uint16_t port;
};

// TSL UMD has no registered port: 8900 is the one many mixers suggest. vMix's API listens on 8099,
// obs-websocket on 4455.
constexpr KindTraits kindTraits[] = {
    {MixerKind::tsl31Udp, "tsl3.1-udp", "TSL 3.1 (UDP)", 8900},
    {MixerKind::tsl5Udp, "tsl5-udp", "TSL 5.0 (UDP)", 8900},
    {MixerKind::tsl5Tcp, "tsl5-tcp", "TSL 5.0 (TCP)", 8900},
    {MixerKind::vmix, "vmix", "vMix", 8099},
    {MixerKind::obs, "obs", "OBS", 4455},
};

const KindTraits& traitsOf(MixerKind kind) {
    return kindTraits[static_cast<std::size_t>(kind)];
}

}  // namespace

QString wireName(MixerKind kind) {
    return QString::fromLatin1(traitsOf(kind).wireName);
}

QString productName(MixerKind kind) {
    return QString::fromLatin1(traitsOf(kind).productName);
}

std::optional<MixerKind> mixerKindFromWireName(const QString& name) {
    for (const KindTraits& traits : kindTraits) {
        if (name == QLatin1String(traits.wireName)) {
            return traits.kind;
        }
    }
    return std::nullopt;
}

std::uint16_t defaultPort(MixerKind kind) {
    return traitsOf(kind).port;
}

bool listensForMixer(MixerKind kind) {
    return kind == MixerKind::tsl31Udp || kind == MixerKind::tsl5Udp || kind == MixerKind::tsl5Tcp;
}

QString mixerTitle(const MixerConnection& mixer) {
    return QStringLiteral("%1 %2:%3").arg(productName(mixer.kind), mixer.host).arg(mixer.port);
}

bool takesPassword(MixerKind kind) {
    return kind == MixerKind::obs;
}

}  // namespace app
