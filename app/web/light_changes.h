#pragma once

#include <string>
#include <vector>

#include <QByteArray>

namespace app::web {

// A light as the pages are shown it, encoded once: its id and its JSON object (light_json.h).
struct PageLight {
    std::string id;
    QByteArray json;
};

// What changed for the pages in one turn of the event loop: the lights that are active now and
// changed, and the ones that were shown and are no longer active or were forgotten. It crosses
// from the registry's thread to the web host's by value.
struct LightChanges {
    std::vector<PageLight> shown;
    std::vector<std::string> gone;
};

}  // namespace app::web
