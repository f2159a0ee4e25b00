#include "app/mixers/make_mixer_input.h"

#include <QHostAddress>

#include "app/mixers/obs_input.h"
#include "app/mixers/tsl_tcp_input.h"
#include "app/mixers/tsl_udp_input.h"
#include "app/mixers/vmix_input.h"

namespace app::mixers {

std::unique_ptr<MixerInput> makeMixerInput(const MixerConnection& mixer, const QString& password) {
    const QHostAddress address(mixer.host);
    switch (mixer.kind) {
        case MixerKind::tsl31Udp:
            return std::make_unique<TslUdpInput>(address, mixer.port, TslVersion::v3_1,
                                                 mixer.colors);
        case MixerKind::tsl5Udp:
            return std::make_unique<TslUdpInput>(address, mixer.port, TslVersion::v5_0,
                                                 mixer.colors);
        case MixerKind::tsl5Tcp:
            return std::make_unique<TslTcpInput>(address, mixer.port, mixer.colors);
        case MixerKind::obs:
            return std::make_unique<ObsInput>(mixer.host, mixer.port, password);
        case MixerKind::vmix:
            break;
    }
    return std::make_unique<VmixInput>(mixer.host, mixer.port);
}

}  // namespace app::mixers
