#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;

namespace app {

class ElidedLabel;
class StatusDot;

// What a mixer's row shows.
struct MixerRowView {
    // "vMix 198.18.0.5:8099"
    QString title;
    QColor statusColor;
    // The status in words, as the dot's tooltip.
    QString status;
    // The last problem in words; empty when there is none.
    QString problem;
    bool follow = true;
};

// One vision mixer in the mixers' section: a dot for its status, its name and address, the
// "follow" switch, and the buttons that edit and remove it; under them, its last problem in red.
class MixerRow final : public QWidget {
    Q_OBJECT

public:
    explicit MixerRow(QWidget* parent = nullptr);

    void display(const MixerRowView& view);

    StatusDot* dot() const { return m_dot; }
    ElidedLabel* title() const { return m_title; }
    QCheckBox* followBox() const { return m_follow; }
    QLabel* problem() const { return m_problem; }
    QToolButton* editButton() const { return m_edit; }
    QToolButton* removeButton() const { return m_remove; }

signals:
    void followToggled(bool follow);
    void editAsked();
    void removeAsked();

private:
    StatusDot* m_dot;
    ElidedLabel* m_title;
    QCheckBox* m_follow;
    QToolButton* m_edit;
    QToolButton* m_remove;
    QLabel* m_problem;
};

}  // namespace app
