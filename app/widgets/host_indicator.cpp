#include "app/widgets/host_indicator.h"

#include <QHBoxLayout>

#include "app/widgets/elided_label.h"
#include "app/widgets/status_dot.h"
#include "app/widgets/theme.h"

namespace app {

HostIndicator::HostIndicator(QWidget* parent)
    : QWidget(parent), m_dot(new StatusDot), m_text(new ElidedLabel) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_dot);
    row->addWidget(m_text, 1);
}

void HostIndicator::setHost(bool up, const QString& text) {
    m_up = up;
    m_dot->setColor(up ? theme::hostUp() : theme::hostDown());
    m_text->setFullText(text);
}

QString HostIndicator::text() const {
    return m_text->fullText();
}

}  // namespace app
