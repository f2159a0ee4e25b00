#include "platform/socket_io/descriptor_listener.h"

#include "platform/error_hook/uncaught_error_hook.h"
#include "platform/socket_io/accept_descriptor.h"
#include "platform/socket_io/close_descriptor.h"

namespace socket_io {

namespace {

constexpr std::chrono::milliseconds defaultRest{200};

}  // namespace

DescriptorListener::~DescriptorListener() {
    for (const qintptr descriptor : m_accepted) {
        closeDescriptor(descriptor);
    }
}

bool DescriptorListener::open(const QHostAddress& address, quint16 port) {
    if (!listen(address, port)) {
        return false;
    }
    // Qt's own accepting stays off; the listener reads the socket itself.
    pauseAccepting();
    m_rest.setSingleShot(true);
    m_rest.setInterval(defaultRest);
    connect(&m_rest, &QTimer::timeout, this, errors::guarded([this](auto&&...) { applyHold(); }));
    m_readable = std::make_unique<QSocketNotifier>(socketDescriptor(), QSocketNotifier::Read);
    connect(m_readable.get(), &QSocketNotifier::activated, this,
            errors::guarded([this](auto&&...) { acceptWaiting(); }));
    return true;
}

std::optional<qintptr> DescriptorListener::takeAccepted() {
    if (m_accepted.empty()) {
        return std::nullopt;
    }
    const qintptr descriptor = m_accepted.front();
    m_accepted.pop_front();
    return descriptor;
}

void DescriptorListener::holdAccepting(bool held) {
    m_held = held;
    applyHold();
}

// Takes every connection that waits, unless the owner holds the listener meanwhile.
void DescriptorListener::acceptWaiting() {
    while (m_readable != nullptr && m_readable->isEnabled()) {
        const AcceptOutcome outcome = acceptDescriptor(socketDescriptor());
        switch (outcome.kind) {
            case AcceptOutcome::Kind::accepted:
                m_accepted.push_back(outcome.descriptor);
                emit accepted();
                break;
            case AcceptOutcome::Kind::lost:
                break;
            case AcceptOutcome::Kind::noneWaiting:
                return;
            case AcceptOutcome::Kind::outOfDescriptors:
                rest();
                emit outOfDescriptors();
                return;
            case AcceptOutcome::Kind::failed:
                rest();
                return;
        }
    }
}

// The connection stays in the system's backlog, and the socket stays readable: trying again at
// once would fail again at once, round after round of the loop.
void DescriptorListener::rest() {
    ++m_rests;
    m_rest.start();
    applyHold();
}

void DescriptorListener::applyHold() {
    if (m_readable != nullptr) {
        m_readable->setEnabled(!m_held && !m_rest.isActive());
    }
}

}  // namespace socket_io
