#include <QLoggingCategory>

#include "platform/mdns/linux/avahi_client_stack.h"
#include "platform/mdns/linux/avahi_core_stack.h"
#include "platform/mdns/linux/avahi_mdns.h"
#include "platform/mdns/mdns.h"

Q_DECLARE_LOGGING_CATEGORY(lcAvahi)

namespace mdns {

std::unique_ptr<MDns> makeMDns() {
    // A machine that runs the avahi-daemon keeps one responder for all its
    // programs; on a bare machine the server brings its own.
    std::unique_ptr<AvahiStack> stack = makeAvahiClientStack();
    if (!stack) {
        stack = makeAvahiCoreStack();
    }
    qCInfo(lcAvahi).noquote() << QString::fromStdString(stack->description());
    return std::make_unique<AvahiMDns>(std::move(stack));
}

}  // namespace mdns
