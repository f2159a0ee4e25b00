#include "tests/support/captured_messages.h"

namespace testing_support {
namespace {

CapturedMessages* active = nullptr;

}  // namespace

CapturedMessages::CapturedMessages() : m_previous(qInstallMessageHandler(&handle)) {
    active = this;
}

CapturedMessages::~CapturedMessages() {
    qInstallMessageHandler(m_previous);
    active = nullptr;
}

QStringList CapturedMessages::startingWith(const QString& prefix) const {
    QStringList matching;
    for (const QString& line : m_lines) {
        if (line.startsWith(prefix)) {
            matching.append(line);
        }
    }
    return matching;
}

void CapturedMessages::handle(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (active != nullptr) {
        active->m_lines.append(message);
    }
}

}  // namespace testing_support
