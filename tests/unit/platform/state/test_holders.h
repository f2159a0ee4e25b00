#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/state/container.h"

namespace state::testing_holders {

class Counter final : public Notifier<int> {
public:
    explicit Counter(int start) : Notifier(start) {}
    void increment() { setState(state() + 1); }
    void set(int value) { setState(value); }
};

// Records the observer's calls as short entries.
class RecordingObserver final : public Observer {
public:
    void didAddProvider(const ProviderBase& provider, const ValueText& value, Container&) override {
        entries.push_back("add " + provider.name() + " " + value.text());
    }
    void didUpdateProvider(const ProviderBase& provider, const ValueText& previous,
                           const ValueText& next, Container&) override {
        entries.push_back("update " + provider.name() + " " + previous.text() + "->" + next.text());
    }
    void didDisposeProvider(const ProviderBase& provider, Container&) override {
        entries.push_back("dispose " + provider.name());
    }

    std::vector<std::string> entries;
};

inline std::unique_ptr<Counter> makeCounter(Ref&) {
    return std::make_unique<Counter>(0);
}

}  // namespace state::testing_holders
