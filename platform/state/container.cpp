#include "platform/state/container.h"

#include <algorithm>
#include <string>

#include "platform/error_hook/uncaught_error_hook.h"

namespace state {
namespace {

class NotifierText final : public ValueText {
public:
    explicit NotifierText(const NotifierBase& notifier) : m_notifier(notifier) {}
    std::string text() const override { return m_notifier.describe(); }

private:
    const NotifierBase& m_notifier;
};

}  // namespace

void detail::publish(Element& element, const ValueText& previous, const ValueText& next,
                     std::unique_ptr<ChangeBase> change) {
    element.container.publish(element, previous, next, std::move(change));
}

void Ref::onDispose(std::function<void()> callback) {
    m_element.disposeCallbacks.push_back(std::move(callback));
}

Container::Container(Observer* observer) : m_observer(observer) {}

Container::~Container() {
    m_destroying = true;
    while (!m_creationOrder.empty()) {
        dispose(*m_elements.at(m_creationOrder.back()));
    }
}

detail::Element& Container::elementFor(const ProviderBase& provider, const ErasedFactory& create) {
    if (auto found = m_elements.find(&provider); found != m_elements.end()) {
        return *found->second;
    }
    if (std::ranges::find(m_underConstruction, &provider) != m_underConstruction.end()) {
        throw std::logic_error(provider.name() + " depends on itself");
    }

    auto element = std::make_shared<detail::Element>(*this, provider);
    m_underConstruction.push_back(&provider);
    try {
        element->notifier = create(element->ref);
    } catch (...) {
        m_underConstruction.pop_back();
        for (auto& callback : element->disposeCallbacks) {
            errors::runGuarded(callback);
        }
        throw;
    }
    m_underConstruction.pop_back();

    element->notifier->m_element = element.get();
    m_elements.emplace(&provider, element);
    m_creationOrder.push_back(&provider);
    if (m_observer != nullptr) {
        m_observer->didAddProvider(provider, NotifierText(*element->notifier), *this);
    }
    // A holder that is read but never watched goes again, as it would once
    // its last watcher went.
    scheduleDisposalCheck(element);
    return *element;
}

void Container::publish(detail::Element& element, const ValueText& previous, const ValueText& next,
                        std::unique_ptr<detail::ChangeBase> change) {
    if (m_observer != nullptr) {
        m_observer->didUpdateProvider(element.provider, previous, next, *this);
    }
    auto found = m_elements.find(&element.provider);
    if (found == m_elements.end()) {
        return;  // replaced while being disposed: nobody is left to hear of it
    }
    m_pending.push_back({found->second, std::move(change)});
    if (!m_delivering) {
        deliverPending();
    }
}

// Replacements made by a watcher while another replacement is being delivered
// wait until that delivery has reached every watcher. So every watcher hears
// of the replacements in the order they were made, and a chain of reactions
// runs as a loop, not as a recursion.
void Container::deliverPending() {
    m_delivering = true;
    while (!m_pending.empty()) {
        PendingChange pending = std::move(m_pending.front());
        m_pending.pop_front();
        std::shared_ptr<detail::Element> element = pending.element.lock();
        if (!element) {
            continue;
        }
        const std::vector<std::shared_ptr<detail::WatcherBase>> watchers = element->watchers;
        for (const auto& watcher : watchers) {
            if (watcher->active) {
                errors::runGuarded([&] { pending.change->deliver(*watcher); });
            }
        }
    }
    m_delivering = false;
}

// Disposal waits for the next turn of the event loop: the holder may be in the
// middle of one of its own operations when its last watcher goes.
void Container::scheduleDisposalCheck(const std::shared_ptr<detail::Element>& element) {
    if (m_destroying || element->provider.lifetime() != Lifetime::autoDispose ||
        !element->watchers.empty()) {
        return;
    }
    QMetaObject::invokeMethod(
        &m_context,
        [this, weak = std::weak_ptr<detail::Element>(element)] { disposeIfUnwatched(weak); },
        Qt::QueuedConnection);
}

void Container::disposeIfUnwatched(const std::weak_ptr<detail::Element>& weak) {
    std::shared_ptr<detail::Element> element = weak.lock();
    if (element && element->watchers.empty()) {
        dispose(*element);
    }
}

void Container::dispose(detail::Element& element) {
    const ProviderBase& provider = element.provider;
    const std::shared_ptr<detail::Element> keepAlive = m_elements.at(&provider);
    m_elements.erase(&provider);
    std::erase(m_creationOrder, &provider);

    // Newest first; clang 14 cannot compile the reversing view with this standard library.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (auto callback = element.disposeCallbacks.rbegin();
         callback != element.disposeCallbacks.rend(); ++callback) {
        errors::runGuarded(*callback);
    }
    element.notifier.reset();
    if (m_observer != nullptr) {
        m_observer->didDisposeProvider(provider, *this);
    }
}

Subscription::Subscription(std::weak_ptr<detail::Element> element,
                           std::shared_ptr<detail::WatcherBase> watcher)
    : m_element(std::move(element)), m_watcher(std::move(watcher)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        m_element = std::move(other.m_element);
        m_watcher = std::move(other.m_watcher);
    }
    return *this;
}

Subscription::~Subscription() {
    reset();
}

void Subscription::reset() {
    if (!m_watcher) {
        return;
    }
    m_watcher->active = false;
    if (std::shared_ptr<detail::Element> element = m_element.lock()) {
        std::erase(element->watchers, m_watcher);
        element->container.scheduleDisposalCheck(element);
    }
    m_watcher.reset();
    m_element.reset();
}

}  // namespace state
