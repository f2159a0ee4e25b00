#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QIcon>
#include <QString>

class QPushButton;

namespace app {

// Asks the operator a yes/no question in a modal dialog. The answer is true (confirm), false
// (no), or none when the operator closes the dialog otherwise; callers treat none as no.
class AskDialog final : public QDialog {
public:
    using Answered = std::function<void(std::optional<bool>)>;

    AskDialog(const QIcon& icon, const QString& title, const QString& message, QWidget* parent);

    // Opens the dialog without blocking the loop; it calls back once and then goes.
    static AskDialog* ask(QWidget* parent, const QIcon& icon, const QString& title,
                          const QString& message, Answered answered);

    QPushButton* noButton() const { return m_no; }
    QPushButton* confirmButton() const { return m_confirm; }

private:
    QPushButton* m_no;
    QPushButton* m_confirm;
    std::optional<bool> m_answer;
};

}  // namespace app
