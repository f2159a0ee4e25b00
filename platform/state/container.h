#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <QObject>

#include "platform/state/notifier.h"
#include "platform/state/observer.h"
#include "platform/state/provider.h"
#include "platform/state/subscription.h"

namespace state {

class Container;

// What a holder's factory gets: access to the other holders and a place to
// register what must happen when the holder is disposed.
class Ref {
public:
    Ref(Container& container, detail::Element& element)
        : m_container(container), m_element(element) {}

    Container& container() noexcept { return m_container; }
    void onDispose(std::function<void()> callback);

    template <class N>
    N& notifier(const Provider<N>& provider);
    template <class N>
    const typename N::State& read(const Provider<N>& provider);
    template <class N>
    Subscription listen(
        const Provider<N>& provider,
        std::function<void(const typename N::State&, const typename N::State&)> callback);

private:
    Container& m_container;
    detail::Element& m_element;
};

namespace detail {

class Element {
public:
    Element(Container& owner, const ProviderBase& of)
        : container(owner), provider(of), ref(owner, *this) {}

    Container& container;
    const ProviderBase& provider;
    Ref ref;
    std::unique_ptr<NotifierBase> notifier;
    std::vector<std::shared_ptr<WatcherBase>> watchers;
    std::vector<std::function<void()>> disposeCallbacks;
};

}  // namespace detail

// The one state container of the process. Holders are created on first read,
// in the order they are read, and disposed in reverse order when it goes.
class Container final {
public:
    explicit Container(Observer* observer = nullptr);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // The holder's notifier, created (with its first value) on first read.
    template <class N>
    N& notifier(const Provider<N>& provider) {
        detail::Element& element = elementFor(provider, [&provider, this](Ref& ref) {
            auto found = m_overrides.find(&provider);
            if (found != m_overrides.end()) {
                return found->second(ref);
            }
            return std::unique_ptr<NotifierBase>(provider.factory()(ref));
        });
        return static_cast<N&>(*element.notifier);
    }

    template <class N>
    const typename N::State& read(const Provider<N>& provider) {
        return notifier(provider).state();
    }

    // Calls back with the new value on every replacement.
    template <class N>
    Subscription watch(const Provider<N>& provider,
                       std::function<void(const typename N::State&)> callback) {
        return listen(provider, [callback = std::move(callback)](const typename N::State&,
                                                                 const typename N::State& next) {
            callback(next);
        });
    }

    // Calls back with the previous and the new value on every replacement.
    template <class N>
    Subscription listen(
        const Provider<N>& provider,
        std::function<void(const typename N::State&, const typename N::State&)> callback) {
        notifier(provider);
        auto watcher = std::make_shared<detail::Watcher<typename N::State>>(std::move(callback));
        std::shared_ptr<detail::Element> element = m_elements.at(&provider);
        element->watchers.push_back(watcher);
        return Subscription(element, watcher);
    }

    // Replaces a holder's factory; for tests, before the holder is first read.
    template <class N>
    void overrideWith(const Provider<N>& provider, typename Provider<N>::Factory factory) {
        if (m_elements.contains(&provider)) {
            throw std::logic_error("cannot override " + provider.name() + " after its first read");
        }
        m_overrides[&provider] = [factory = std::move(factory)](Ref& ref) {
            return std::unique_ptr<NotifierBase>(factory(ref));
        };
    }

    bool exists(const ProviderBase& provider) const { return m_elements.contains(&provider); }

private:
    using ErasedFactory = std::function<std::unique_ptr<NotifierBase>(Ref&)>;

    friend class Subscription;
    friend void detail::publish(detail::Element&, const ValueText&, const ValueText&,
                                std::unique_ptr<detail::ChangeBase>);

    detail::Element& elementFor(const ProviderBase& provider, const ErasedFactory& create);
    void publish(detail::Element& element, const ValueText& previous, const ValueText& next,
                 std::unique_ptr<detail::ChangeBase> change);
    void deliverPending();
    void scheduleDisposalCheck(const std::shared_ptr<detail::Element>& element);
    void disposeIfUnwatched(const std::weak_ptr<detail::Element>& element);
    void dispose(detail::Element& element);

    struct PendingChange {
        std::weak_ptr<detail::Element> element;
        std::unique_ptr<detail::ChangeBase> change;
    };

    Observer* m_observer;
    std::unordered_map<const ProviderBase*, std::shared_ptr<detail::Element>> m_elements;
    std::vector<const ProviderBase*> m_creationOrder;
    std::unordered_map<const ProviderBase*, ErasedFactory> m_overrides;
    std::vector<const ProviderBase*> m_underConstruction;
    std::deque<PendingChange> m_pending;
    bool m_delivering = false;
    bool m_destroying = false;
    // Owns the deferred disposal checks, so that none runs after the container.
    QObject m_context;
};

template <class N>
N& Ref::notifier(const Provider<N>& provider) {
    return m_container.notifier(provider);
}

template <class N>
const typename N::State& Ref::read(const Provider<N>& provider) {
    return m_container.read(provider);
}

template <class N>
Subscription Ref::listen(
    const Provider<N>& provider,
    std::function<void(const typename N::State&, const typename N::State&)> callback) {
    return m_container.listen(provider, std::move(callback));
}

}  // namespace state
