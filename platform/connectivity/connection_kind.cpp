#include "platform/connectivity/connection_kind.h"

namespace connectivity {

std::string toString(ConnectionKind kind) {
    switch (kind) {
        case ConnectionKind::ethernet:
            return "ConnectivityResult.ethernet";
        case ConnectionKind::wifi:
            return "ConnectivityResult.wifi";
        case ConnectionKind::none:
            return "ConnectivityResult.none";
        case ConnectionKind::other:
            return "ConnectivityResult.other";
    }
    return "ConnectivityResult.other";
}

}  // namespace connectivity
