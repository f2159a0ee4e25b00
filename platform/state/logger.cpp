#include "platform/state/logger.h"

#include <string>

#include "platform/state/provider.h"

Q_LOGGING_CATEGORY(lcStateContainer, "tally.state")

namespace state {
namespace {

void write(const std::string& entry) {
    qCDebug(lcStateContainer).noquote() << QString::fromStdString(entry);
}

}  // namespace

void Logger::didAddProvider(const ProviderBase& provider, const ValueText&, Container&) {
    if (lcStateContainer().isDebugEnabled()) {
        write("[ " + provider.name() + " ] NEWLY ADDED");
    }
}

void Logger::didUpdateProvider(const ProviderBase& provider, const ValueText& previous,
                               const ValueText& next, Container&) {
    if (lcStateContainer().isDebugEnabled()) {
        write("[ " + provider.name() + " ]\nprev: " + previous.text() + "\nnext: " + next.text());
    }
}

void Logger::didDisposeProvider(const ProviderBase& provider, Container&) {
    if (lcStateContainer().isDebugEnabled()) {
        write("[ " + provider.name() + " ] DISPOSED");
    }
}

}  // namespace state
