#pragma once

#include <QCoroTask>

namespace mdns {

// One service advertised on the local network. Nothing is sent until it is
// started; stopping withdraws it. Dropping it stops it.
class Advertisement {
public:
    Advertisement() = default;
    Advertisement(const Advertisement&) = delete;
    Advertisement& operator=(const Advertisement&) = delete;
    virtual ~Advertisement() = default;

    // Waits until the platform can take the advertisement; fails when it cannot.
    virtual QCoro::Task<void> ready() = 0;
    // Registers the service and waits until the network has it; fails when
    // the platform refuses it. A name taken on the network is renamed.
    virtual QCoro::Task<void> start() = 0;
    virtual QCoro::Task<void> stop() = 0;
    // True while registered and not stopped.
    virtual bool isReady() const = 0;
    virtual bool isStopped() const = 0;
};

}  // namespace mdns
