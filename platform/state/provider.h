#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace state {

class Ref;

enum class Lifetime {
    keepAlive,    // lives from its first read until the container goes
    autoDispose,  // discarded once nothing watches it any more
};

// The identity of one holder: its name (as the observer reports it) and its
// lifetime. Holders are declared once, as constants, and looked up by address.
class ProviderBase {
public:
    ProviderBase(std::string name, Lifetime lifetime)
        : m_name(std::move(name)), m_lifetime(lifetime) {}
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;

    const std::string& name() const noexcept { return m_name; }
    Lifetime lifetime() const noexcept { return m_lifetime; }

protected:
    ~ProviderBase() = default;

private:
    std::string m_name;
    Lifetime m_lifetime;
};

// A holder whose value is kept by a notifier of type N (a state::Notifier<T>).
// The factory builds the notifier, and with it the first value, on first read.
template <class N>
class Provider final : public ProviderBase {
public:
    using Factory = std::function<std::unique_ptr<N>(Ref&)>;

    Provider(std::string name, Factory factory, Lifetime lifetime = Lifetime::keepAlive)
        : ProviderBase(std::move(name), lifetime), m_factory(std::move(factory)) {}

    const Factory& factory() const noexcept { return m_factory; }

private:
    Factory m_factory;
};

}  // namespace state
