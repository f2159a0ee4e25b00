#include "app/widgets/nickname_dialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "app/utils/sendable_text.h"
#include "app/widgets/answer_buttons.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/glyph_icon.h"
#include "app/widgets/theme.h"
#include "app/widgets/tr_text.h"
#include "app/widgets/window_modal.h"

namespace app {
namespace {

// Refuses every edit that would make the text longer than the limit. A nickname that is
// already longer (a light may have given itself one) is shown whole and may be shortened: the
// field's own length limit would cut it on opening, and confirming would rename the light.
class LengthLimit final : public QValidator {
public:
    LengthLimit(QLineEdit* field, int limit)
        : QValidator(field),
          m_limit(limit),
          m_allowed(std::max<qsizetype>(limit, field->text().size())) {
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_allowed = std::max<qsizetype>(m_limit, std::min(m_allowed, text.size()));
        });
    }

    State validate(QString& input, int&) const override {
        return input.size() <= m_allowed ? Acceptable : Invalid;
    }

private:
    const int m_limit;
    qsizetype m_allowed;
};

QLabel* smallLabel(const QColor& color) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

}  // namespace

NicknameDialog::NicknameDialog(const std::string& nickname, QWidget* parent)
    : QDialog(parent),
      m_nickname(QString::fromStdString(nickname)),
      m_field(new QLineEdit),
      m_counter(smallLabel(theme::secondaryText())),
      m_error(smallLabel(theme::errorText())),
      m_no(new QPushButton(trText("btn_no"))),
      m_confirm(new QPushButton(trText("btn_confirm"))) {
    // Named, as the dialog may outlive the card it was opened from.
    const QString heading = trText("text_set_nickname") + QStringLiteral(": ") + m_nickname;
    setWindowTitle(heading);
    theme::paintSurface(*this);

    auto* icon = new QLabel;
    icon->setPixmap(editIcon().pixmap(24, 24));
    auto* title = new ElidedLabel(heading);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);

    m_field->setText(m_nickname);
    m_field->setValidator(new LengthLimit(m_field, maxLength));
    m_field->setPlaceholderText(trText("text_nickname"));
    m_field->setMinimumWidth(240);
    m_counter->setAlignment(Qt::AlignRight);
    m_error->setWordWrap(true);
    m_error->hide();
    count();
    connect(m_field, &QLineEdit::textChanged, this, [this] { count(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { confirm(); });

    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(titleRow);
    column->addSpacing(8);
    column->addWidget(m_field);
    column->addWidget(m_counter);
    column->addWidget(m_error);
    column->addLayout(answerButtons(m_no, m_confirm));

    m_field->setFocus();
}

NicknameDialog* NicknameDialog::ask(QWidget* parent, const std::string& nickname,
                                    Answered answered) {
    auto* dialog = new NicknameDialog(nickname, parent);
    openWindowModal(dialog,
                    [dialog, answered = std::move(answered)] { answered(dialog->m_answer); });
    return dialog;
}

void NicknameDialog::setVisible(bool visible) {
    QDialog::setVisible(visible);
    // A dialog selects the whole text of the field it focuses; the operator mends a nickname
    // more often than retyping it, so the cursor waits at its end.
    if (visible) {
        m_field->end(false);
    }
}

void NicknameDialog::confirm() {
    const QString text = m_field->text();
    if (text == m_nickname) {
        showError(trText("text_err_same_nickname"));
        return;
    }
    const std::string typed = text.toStdString();
    if (const std::optional<std::string> refused = firstUnsendableCharacter(typed)) {
        showError(QString::fromStdString(app::tr("text_err_nickname_unsendable_1", {*refused})));
        return;
    }
    m_answer = typed;
    accept();
}

void NicknameDialog::showError(const QString& message) {
    m_error->setText(QStringLiteral("* ") + message);
    m_error->show();
    // A line that wraps asks for more height than the dialog was given: it grows to hold it
    // whole rather than clipping the glyphs.
    layout()->activate();
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height()) {
        resize(width(), needed);
    }
}

void NicknameDialog::count() {
    m_counter->setText(QStringLiteral("%1/%2").arg(m_field->text().size()).arg(maxLength));
}

}  // namespace app
