#pragma once

#include <functional>

#include "platform/mdns/service_info.h"

namespace mdns {

enum class BrowserEventKind { found, resolved, lost };

struct BrowserEvent {
    BrowserEventKind kind;
    ServiceInfo service;
};

using BrowserListener = std::function<void(const BrowserEvent&)>;

}  // namespace mdns
