#pragma once

#include <QWidget>

#include "app/widgets/light_dialogs.h"
#include "ordelle/models/tally_light.h"
#include "platform/state/container.h"

class QAction;
class QMenu;
class QPainter;
class QToolButton;

namespace app {

class ColorCircle;
class NicknameArea;

// The card of one light: its nickname on the colour the light shows, its two colours as
// circles that set the colours of all lights, and a menu to rename it, edit its preview
// shortcuts or, while it is idle, forget it. A click puts the light on preview or takes it off, a
// right click puts it live or takes it off. The card is kept for as long as its light is shown and
// is given each new record of the light; it repaints only what changed.
class TallyLightContainer final : public QWidget {
public:
    static constexpr int cardWidth = 180;
    static constexpr int cardHeight = 200;

    TallyLightContainer(state::Container& container, LightDialogs* dialogs,
                        const ordelle::TallyLight& light, QWidget* parent = nullptr);

    void setTallyLight(const ordelle::TallyLight& light);
    const ordelle::TallyLight& tallyLight() const { return m_light; }

    NicknameArea* nicknameArea() const { return m_nicknameArea; }
    ColorCircle* colorCircle(ColorDialogType type) const;
    QToolButton* menuButton() const { return m_menuButton; }
    // The menu, made when it is first needed: a thousand cards need not hold a thousand menus.
    QMenu* menu();

    // The menu's entries, as the operator picks them.
    void selectNickname();
    void selectShortcut();
    // Asks first; a light that is not idle is not forgotten. Cards stand for active lights only,
    // so this is the menu of an inactive light.
    void selectForget();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void display();
    void drawWordBefore(QPainter& painter, const QString& word, const QRect& circle) const;
    void openColorDialog(ColorDialogType type);
    // Whether a dialog of the light may open; if so, global shortcuts go silent until the
    // dialog's answer ends the editing, so that the operator's typing cuts no camera.
    bool startEditingInDialog();

    state::Container& m_container;
    LightDialogs* m_dialogs;
    ordelle::TallyLight m_light;
    NicknameArea* m_nicknameArea;
    ColorCircle* m_previewCircle;
    ColorCircle* m_liveCircle;
    QToolButton* m_menuButton;
    QString m_nicknameEntry;
    QString m_shortcutEntry;
    QString m_forgetEntry;
    QString m_previewWord;
    QString m_liveWord;
    QMenu* m_menu = nullptr;
    QAction* m_forgetAction = nullptr;
};

}  // namespace app
