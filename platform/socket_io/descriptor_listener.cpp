#include "platform/socket_io/descriptor_listener.h"

#include "platform/socket_io/close_descriptor.h"

namespace socket_io {

DescriptorListener::~DescriptorListener() {
    for (const qintptr descriptor : m_accepted) {
        closeDescriptor(descriptor);
    }
}

std::optional<qintptr> DescriptorListener::takeAccepted() {
    if (m_accepted.empty()) {
        return std::nullopt;
    }
    const qintptr descriptor = m_accepted.front();
    m_accepted.pop_front();
    return descriptor;
}

void DescriptorListener::incomingConnection(qintptr descriptor) {
    m_accepted.push_back(descriptor);
    emit accepted();
}

}  // namespace socket_io
