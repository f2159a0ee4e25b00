#include "app/widgets/ask_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/answer_buttons.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"
#include "app/widgets/window_modal.h"

namespace app {

AskDialog::AskDialog(const QIcon& icon, const QString& title, const QString& message,
                     QWidget* parent)
    : QDialog(parent),
      m_no(new QPushButton(trText("btn_no"))),
      m_confirm(new QPushButton(trText("btn_confirm"))) {
    setModal(true);
    setWindowTitle(title);
    // One look for every dialog: the white surface of the nickname dialog and the picker.
    theme::paintSurface(*this);

    auto* iconLabel = new QLabel;
    iconLabel->setPixmap(icon.pixmap(28, 28));
    auto* titleLabel = new QLabel(title);
    titleLabel->setTextFormat(Qt::PlainText);
    QPalette titlePalette = titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, theme::primary());
    titleLabel->setPalette(titlePalette);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleLabel->setFont(titleFont);

    auto* messageLabel = new QLabel(message);
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setWordWrap(true);

    connect(m_no, &QPushButton::clicked, this, [this] {
        m_answer = false;
        reject();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        m_answer = true;
        accept();
    });

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(iconLabel);
    titleRow->addWidget(titleLabel, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(titleRow);
    column->addWidget(messageLabel);
    column->addLayout(answerButtons(m_no, m_confirm));
}

AskDialog* AskDialog::ask(QWidget* parent, const QIcon& icon, const QString& title,
                          const QString& message, Answered answered) {
    auto* dialog = new AskDialog(icon, title, message, parent);
    openWindowModal(dialog,
                    [dialog, answered = std::move(answered)] { answered(dialog->m_answer); });
    return dialog;
}

}  // namespace app
