#include "app/widgets/host_indicator.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/widgets/elided_label.h"
#include "app/widgets/theme.h"

namespace app {

class HostIndicator::Dot final : public QWidget {
public:
    Dot() { setFixedSize(12, 12); }
    // The hosts are shown again on every change of the server's state, which is every message
    // from a light: only a dot that changes is drawn again.
    void setUp(bool up) {
        if (m_up == up) {
            return;
        }
        m_up = up;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_up ? theme::hostUp() : theme::hostDown());
        painter.drawEllipse(rect());
    }

private:
    bool m_up = false;
};

HostIndicator::HostIndicator(QWidget* parent)
    : QWidget(parent), m_dot(new Dot), m_text(new ElidedLabel) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_dot);
    row->addWidget(m_text, 1);
}

void HostIndicator::setHost(bool up, const QString& text) {
    m_up = up;
    m_dot->setUp(up);
    m_text->setFullText(text);
}

QString HostIndicator::text() const {
    return m_text->fullText();
}

}  // namespace app
