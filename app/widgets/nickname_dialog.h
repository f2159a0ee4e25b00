#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

// The dialog in which the operator types a light's new nickname. Its answer is the text as
// typed (not trimmed; empty is a nickname too), or none when the operator cancels. It refuses
// the nickname the light already has, and one that the lights could not be sent, with a line
// that says why, and stays open.
class NicknameDialog final : public QDialog {
public:
    using Answered = std::function<void(std::optional<std::string>)>;

    static constexpr int maxLength = 10;

    NicknameDialog(const std::string& nickname, QWidget* parent);

    // Opens the dialog over the parent's window without blocking the loop; it calls back once
    // when it closes, and then goes.
    static NicknameDialog* ask(QWidget* parent, const std::string& nickname, Answered answered);

    QLineEdit* field() const { return m_field; }
    QLabel* counter() const { return m_counter; }
    // The error line; hidden while there is no error.
    QLabel* errorLine() const { return m_error; }
    QPushButton* noButton() const { return m_no; }
    QPushButton* confirmButton() const { return m_confirm; }
    const std::optional<std::string>& answer() const { return m_answer; }

    void setVisible(bool visible) override;

private:
    void confirm();
    void showError(const QString& message);
    void count();

    const QString m_nickname;
    QLineEdit* m_field;
    QLabel* m_counter;
    QLabel* m_error;
    QPushButton* m_no;
    QPushButton* m_confirm;
    std::optional<std::string> m_answer;
};

}  // namespace app
