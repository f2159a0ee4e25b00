#pragma once

#include <QWidget>

#include "app/widgets/light_dialogs.h"
#include "ordelle/models/tally_light.h"

class QAction;
class QMenu;
class QPainter;
class QSpacerItem;
class QToolButton;

namespace app {

class ColorCircle;
class NicknameArea;

// The card of one light: its nickname on the colour the light shows, its two colours as
// circles that set the colours of all lights, and a menu to rename it, edit its preview
// shortcuts or, while it is idle, forget it. A click puts the light on preview or takes it off, a
// right click puts it live or takes it off. The card is kept for as long as its light is shown and
// is given each new record of the light; it repaints only what changed. It changes nothing and
// opens nothing itself: it says what the operator asked for, and the panel carries it out.
class TallyLightContainer final : public QWidget {
    Q_OBJECT

public:
    // The card's size at the least; it grows with the window up to half as large again. The
    // compact size, which the operator chooses for many lights, draws the colour circles
    // without their words.
    static constexpr int cardWidth = 180;
    static constexpr int cardHeight = 200;
    static constexpr int compactCardWidth = 120;
    static constexpr int compactCardHeight = 140;
    static constexpr double maxGrowth = 1.5;

    explicit TallyLightContainer(const ordelle::TallyLight& light, QWidget* parent = nullptr);

    void setTallyLight(const ordelle::TallyLight& light);
    // The least size of a card, its shadow included.
    static QSize leastSize(bool compact);
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    QSize sizeHint() const override;
    // The card keeps its size when a language's words are wide: the footer gives up its spacing.
    QSize minimumSizeHint() const override { return sizeHint(); }
    const ordelle::TallyLight& tallyLight() const { return m_light; }

    NicknameArea* nicknameArea() const { return m_nicknameArea; }
    ColorCircle* colorCircle(ColorDialogType type) const;
    QToolButton* menuButton() const { return m_menuButton; }
    // The menu, made when it is first needed: a thousand cards need not hold a thousand menus.
    QMenu* menu();

    // The menu's entries, as the operator picks them.
    void selectNickname();
    void selectShortcut();
    void selectFollowedInputs();
    // A light that is not idle is not forgotten. Cards stand for active lights only, so this is
    // the menu of an inactive light.
    void selectForget();

signals:
    // A click: on preview when on, off it when not.
    void previewAsked(const std::string& id, bool on);
    // A right click: live when on, off air when not.
    void liveAsked(const std::string& id, bool on);
    // A colour circle: the colour of every light, starting from this light's.
    void colorEditAsked(const std::string& id, app::ColorDialogType type);
    // The menu's entries.
    void nicknameEditAsked(const std::string& id);
    void shortcutEditAsked(const std::string& id);
    void followedInputsEditAsked(const std::string& id);
    void forgetAsked(const std::string& id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void display();
    // The size limits, the footer's room for words and the menu's target for the card's size.
    void fitSize();
    void drawWordBefore(QPainter& painter, const QString& word, const QRect& circle) const;

    ordelle::TallyLight m_light;
    NicknameArea* m_nicknameArea;
    ColorCircle* m_previewCircle;
    ColorCircle* m_liveCircle;
    QToolButton* m_menuButton;
    QString m_nicknameEntry;
    QString m_shortcutEntry;
    QString m_followedInputsEntry;
    QString m_forgetEntry;
    QString m_previewWord;
    QString m_liveWord;
    QMenu* m_menu = nullptr;
    QAction* m_forgetAction = nullptr;
    // The room of the words before the circles, none while compact.
    QSpacerItem* m_previewWordRoom;
    QSpacerItem* m_liveWordRoom;
    bool m_compact = false;
};

}  // namespace app
