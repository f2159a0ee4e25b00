#include "app/widgets/loading.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/widgets/dot_ring.h"
#include "app/widgets/theme.h"

namespace app {

Loading::Loading(const QString& message, QWidget* parent)
    : QWidget(parent), m_message(new QLabel(message)), m_detail(new QLabel) {
    for (QLabel* line : {m_message, m_detail}) {
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        line->setTextFormat(Qt::PlainText);
    }
    QPalette warning = m_detail->palette();
    warning.setColor(QPalette::WindowText, theme::errorText());
    m_detail->setPalette(warning);
    m_detail->hide();
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(new DotRing(theme::primary(), 36), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(m_message);
    column->addWidget(m_detail);
    column->addStretch();
}

void Loading::setMessage(const QString& message) {
    m_message->setText(message);
}

QString Loading::message() const {
    return m_message->text();
}

void Loading::setDetail(const QString& detail) {
    m_detail->setText(detail);
    m_detail->setVisible(!detail.isEmpty());
}

QString Loading::detail() const {
    return m_detail->text();
}

}  // namespace app
