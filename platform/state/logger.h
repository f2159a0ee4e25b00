#pragma once

#include <QLoggingCategory>

#include "platform/state/observer.h"

Q_DECLARE_LOGGING_CATEGORY(lcStateContainer)

namespace state {

// The container's observer: one diagnostic entry per creation, replacement
// and disposal, through the "tally.state" logging category so that the
// entries can be switched off without changing any code path.
class Logger final : public Observer {
public:
    void didAddProvider(const ProviderBase& provider, const ValueText& value,
                        Container& container) override;
    void didUpdateProvider(const ProviderBase& provider, const ValueText& previous,
                           const ValueText& next, Container& container) override;
    void didDisposeProvider(const ProviderBase& provider, Container& container) override;
};

}  // namespace state
