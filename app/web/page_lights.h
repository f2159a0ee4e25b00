#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <QByteArray>

#include "app/web/light_changes.h"

namespace app::web {

// The lights as the web host's pages were last told them, kept on the web host's side so that a
// page that joins is given a snapshot that agrees with the changes after it.
class PageLights final {
public:
    // Takes a turn's changes; returns the message that tells them:
    // {"type":"changes","lights":[L, ...],"gone":[id, ...]}.
    QByteArray apply(const LightChanges& changes);
    // {"type":"snapshot","lights":[L, ...]}: every light shown, in the order they were met.
    QByteArray snapshot() const;

private:
    std::vector<std::string> m_order;
    std::unordered_map<std::string, QByteArray> m_json;
};

}  // namespace app::web
