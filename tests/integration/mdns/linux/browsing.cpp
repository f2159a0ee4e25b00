#include "tests/integration/mdns/linux/browsing.h"

#include <memory>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>

namespace mdns {

std::vector<BrowserEvent> browseUntil(MDns& stack, int resolvedWanted,
                                      std::chrono::milliseconds timeout) {
    std::vector<BrowserEvent> events;
    std::unique_ptr<Browser> browser = stack.createBrowser("_dns-service._tcp");
    QCoro::waitFor(browser->ready());
    int resolved = 0;
    browser->start([&](const BrowserEvent& event) {
        events.push_back(event);
        if (event.kind == BrowserEventKind::found) {
            browser->resolve(event.service);
        } else if (event.kind == BrowserEventKind::resolved) {
            ++resolved;
        }
    });
    QElapsedTimer waited;
    waited.start();
    while (resolved < resolvedWanted && waited.elapsed() < timeout.count()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return events;
}

}  // namespace mdns
