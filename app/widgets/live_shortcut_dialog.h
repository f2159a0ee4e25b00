#pragma once

#include <optional>
#include <string>

#include <QDialog>

#include "app/models/key_set.h"

class QLabel;
class QPushButton;

namespace app {

class ShortcutEditor;

class KeyCaptureField;

// Takes the global live key set by its keys: it opens empty, whatever the current set, with its
// field focused as soon as it shows. Confirm stores the keys unless there are none or a light
// already uses them for preview; then a warning line says so and the dialog stays open. One
// fixed set of keys is no shortcut but the command that switches the maker's service between
// its deployments. Closes with no result; the opener silences the shortcuts meanwhile.
class LiveShortcutDialog final : public QDialog {
public:
    explicit LiveShortcutDialog(ShortcutEditor& editor, QWidget* parent = nullptr);

    KeyCaptureField* field() const { return m_focusNode; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }
    QLabel* emptyWarning() const { return m_emptyWarning; }
    QLabel* existsWarning() const { return m_existsWarning; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const KeySet& keys() const;
    bool checkAliasCommand() const;
    void showWarnings();
    void confirm();

    ShortcutEditor& m_editor;
    bool m_isEmpty = false;
    std::optional<std::string> m_duplicatedNickname;
    bool m_focusGiven = false;

    KeyCaptureField* m_focusNode;
    QLabel* m_emptyWarning;
    QLabel* m_existsWarning;
    QPushButton* m_cancel;
    QPushButton* m_confirm;
};

}  // namespace app
