#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "app/models/key_set.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace app {

class ShortcutEditor;

class KeyCaptureField;

// Edits the preview shortcuts of one light: one row per key set, each taken by pressing its
// keys. Confirm stores the rows that are not empty, unless two of them are equal, one equals
// the live key set, or another active light already uses one; then a warning line says so and
// the dialog stays open. Closes with no result; the opener silences the shortcuts meanwhile.
class ShortcutDialog final : public QDialog {
public:
    ShortcutDialog(ShortcutEditor& editor, std::string lightId, QWidget* parent = nullptr);

    // The rows in their order: each one's capture field and delete button.
    std::vector<KeyCaptureField*> fields() const;
    QToolButton* deleteButton(std::size_t row) const { return m_units.at(row).remove; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }
    QLabel* duplicatedWarning() const { return m_duplicatedWarning; }
    QLabel* duplicatedWithLiveWarning() const { return m_duplicatedWithLiveWarning; }
    QLabel* existsWarning() const { return m_existsWarning; }

private:
    // One preview shortcut being edited: its key set and its focus are its field's.
    struct ShortcutUnit {
        QWidget* row;
        KeyCaptureField* field;
        QToolButton* remove;
    };

    void addUnit(const KeySet& keys);
    void removeUnit(const KeyCaptureField* field);
    void clearWarnings();
    void showWarnings();
    void confirm();

    ShortcutEditor& m_editor;
    const std::string m_lightId;
    std::vector<ShortcutUnit> m_units;
    bool m_isDuplicated = false;
    bool m_isDuplicatedWithLive = false;
    std::optional<std::string> m_duplicatedNickname;

    QVBoxLayout* m_rows;
    QPushButton* m_add;
    QLabel* m_duplicatedWarning;
    QLabel* m_duplicatedWithLiveWarning;
    QLabel* m_existsWarning;
    QPushButton* m_cancel;
    QPushButton* m_confirm;
};

}  // namespace app
