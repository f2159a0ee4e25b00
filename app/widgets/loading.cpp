#include "app/widgets/loading.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/widgets/dot_ring.h"
#include "app/widgets/theme.h"

namespace app {

Loading::Loading(const QString& message, QWidget* parent)
    : QWidget(parent), m_message(new QLabel(message)) {
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(new DotRing(theme::primary(), 36), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(m_message);
    column->addStretch();
}

void Loading::setMessage(const QString& message) {
    m_message->setText(message);
}

QString Loading::message() const {
    return m_message->text();
}

}  // namespace app
