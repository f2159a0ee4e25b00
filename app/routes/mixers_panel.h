#pragma once

#include <map>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/state/container.h"

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace app {

class MixerRow;
class Mixers;

// The mixers' section of the status: one row per vision mixer with its status and last problem,
// the follow switch, and the buttons that add, edit and remove a mixer. It follows the mixers'
// signals and touches only the row of the mixer that changed.
class MixersPanel final : public QWidget {
public:
    explicit MixersPanel(state::Container& container, QWidget* parent = nullptr);

    QPushButton* addButton() const { return m_add; }
    // None for an id that is not a mixer's.
    MixerRow* rowOf(const QString& id) const;
    // The dialog opened last, while it is open.
    QDialog* openDialog() const { return m_open; }

private:
    void showMixer(const QString& id);
    void dropRow(const QString& id);
    void add();
    void edit(const QString& id);
    void askToRemove(const QString& id);

    state::Container& m_container;
    Mixers& m_mixers;
    QPushButton* m_add;
    QVBoxLayout* m_rows;
    std::map<QString, MixerRow*> m_rowById;
    QPointer<QDialog> m_open;
};

}  // namespace app
