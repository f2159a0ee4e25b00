#pragma once

#include <string>

namespace state {

class Container;
class ProviderBase;

// A value as the observer sees it. Its text form is made only when asked, so
// that an observer with diagnostics switched off costs nothing per change.
class ValueText {
public:
    virtual std::string text() const = 0;

protected:
    ~ValueText() = default;
};

// Told of every creation, replacement and disposal of a holder's value.
class Observer {
public:
    virtual ~Observer() = default;

    virtual void didAddProvider(const ProviderBase& provider, const ValueText& value,
                                Container& container) = 0;
    virtual void didUpdateProvider(const ProviderBase& provider, const ValueText& previous,
                                   const ValueText& next, Container& container) = 0;
    virtual void didDisposeProvider(const ProviderBase& provider, Container& container) = 0;
};

}  // namespace state
