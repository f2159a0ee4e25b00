#pragma once

#include <optional>

#include <QSettings>
#include <QString>

#include "app/models/mixer_connection.h"

namespace app::settings {

// The vision mixers, in the settings file as the array "mixers" (id, kind, host, port, follow,
// tsl_live, tsl_preview). The file is edited by hand: an entry that cannot be used is left out
// with one warning line, and the others still count. No password is ever written here.
MixerConnections mixerConnections(QSettings& settings);
void setMixerConnections(QSettings& settings, const MixerConnections& mixers);

// Why the connection cannot be used, as a translation key; none when it can. A TSL mixer needs
// an IP address, since the server takes only what that address sends; the others a host name
// or an address.
std::optional<std::string> mixerConnectionRefusal(const MixerConnection& mixer);

}  // namespace app::settings
