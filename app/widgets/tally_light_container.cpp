#include "app/widgets/tally_light_container.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controllers/forget_light.h"
#include "app/utils/nickname_color.h"
#include "app/widgets/color_circle.h"
#include "app/widgets/glyph_icon.h"
#include "app/widgets/nickname_area.h"
#include "app/widgets/tr_text.h"

namespace app {
namespace {

using ordelle::DeviceState;

constexpr int corner = 10;
constexpr int shadow = 4;
// A fifth of the card: the colour circles and the menu are targets for a mouse in a hurry.
constexpr int footerHeight = TallyLightContainer::cardHeight / 5;
constexpr int compactFooterHeight = 32;
constexpr int circleGap = 10;

QColor qColor(ordelle::Color color) {
    return QColor::fromRgba(color);
}

ordelle::Color backgroundOf(const ordelle::TallyLight& light) {
    switch (light.deviceState()) {
        case DeviceState::preview:
            return light.previewColor();
        case DeviceState::live:
            return light.liveColor();
        default:
            return 0xFF000000;
    }
}

}  // namespace

TallyLightContainer::TallyLightContainer(const ordelle::TallyLight& light, QWidget* parent)
    : QWidget(parent),
      m_light(light),
      m_nicknameArea(new NicknameArea),
      m_previewCircle(new ColorCircle),
      m_liveCircle(new ColorCircle),
      m_menuButton(new QToolButton),
      // The menu's texts keep the language of the card's making.
      m_nicknameEntry(trText("text_set_nickname")),
      m_shortcutEntry(trText("text_set_preview_shortcut")),
      m_followedInputsEntry(trText("text_follows_input") + QStringLiteral("\u2026")),
      m_forgetEntry(trText("text_forget_light")),
      m_previewWord(trText("text_preview") + QLatin1Char(' ')),
      m_liveWord(trText("text_live") + QLatin1Char(' ')),
      m_previewWordRoom(new QSpacerItem(fontMetrics().horizontalAdvance(m_previewWord), 0)),
      m_liveWordRoom(new QSpacerItem(circleGap + fontMetrics().horizontalAdvance(m_liveWord), 0)) {
    connect(m_nicknameArea, &NicknameArea::clicked, this, [this] {
        emit previewAsked(m_light.id(), m_light.deviceState() != DeviceState::preview);
    });
    connect(m_nicknameArea, &NicknameArea::rightClicked, this,
            [this] { emit liveAsked(m_light.id(), m_light.deviceState() != DeviceState::live); });
    connect(m_previewCircle, &ColorCircle::clicked, this,
            [this] { emit colorEditAsked(m_light.id(), ColorDialogType::preview); });
    connect(m_liveCircle, &ColorCircle::clicked, this,
            [this] { emit colorEditAsked(m_light.id(), ColorDialogType::live); });
    // The circles say what they set, for the compact card that draws no words.
    m_previewCircle->setToolTip(trText("text_set_preview_color"));
    m_liveCircle->setToolTip(trText("text_set_live_color"));

    // The button pops the menu up itself rather than owning it, so that it draws no menu arrow
    // and a card that is never asked for its menu never makes one.
    m_menuButton->setText(QStringLiteral("\u22EE"));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setFocusPolicy(Qt::NoFocus);
    m_menuButton->setToolTip(trText("text_light_menu"));
    connect(m_menuButton, &QToolButton::clicked, this, [this] {
        menu()->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    });

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(10, 0, 2, 0);
    footer->setSpacing(0);
    // The words before the circles are painted by the card (see paintEvent): a card is made
    // for each of up to a thousand lights, and two labels each would be two more widgets.
    footer->addSpacerItem(m_previewWordRoom);
    footer->addWidget(m_previewCircle);
    footer->addSpacerItem(m_liveWordRoom);
    footer->addWidget(m_liveCircle);
    footer->addStretch();
    footer->addWidget(m_menuButton);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(shadow, shadow, shadow, shadow);
    column->setSpacing(0);
    column->addWidget(m_nicknameArea, 1);
    column->addLayout(footer);
    fitSize();
    display();
}

QSize TallyLightContainer::leastSize(bool compact) {
    return compact ? QSize(compactCardWidth + 2 * shadow, compactCardHeight + 2 * shadow)
                   : QSize(cardWidth + 2 * shadow, cardHeight + 2 * shadow);
}

QSize TallyLightContainer::sizeHint() const {
    return leastSize(m_compact);
}

void TallyLightContainer::setCompact(bool compact) {
    if (compact == m_compact) {
        return;
    }
    m_compact = compact;
    fitSize();
    update();
}

void TallyLightContainer::fitSize() {
    const int previewRoom = m_compact ? 0 : fontMetrics().horizontalAdvance(m_previewWord);
    const int liveRoom = circleGap + (m_compact ? 0 : fontMetrics().horizontalAdvance(m_liveWord));
    m_previewWordRoom->changeSize(previewRoom, 0);
    m_liveWordRoom->changeSize(liveRoom, 0);
    m_menuButton->setFixedSize(m_compact ? 28 : 32, m_compact ? compactFooterHeight : footerHeight);
    setMinimumSize(sizeHint());
    setMaximumSize((QSizeF(sizeHint()) * maxGrowth).toSize());
    if (layout() != nullptr) {
        layout()->invalidate();
    }
    updateGeometry();
}

void TallyLightContainer::setTallyLight(const ordelle::TallyLight& light) {
    if (light == m_light) {
        return;
    }
    m_light = light;
    display();
}

QMenu* TallyLightContainer::menu() {
    if (m_menu == nullptr) {
        m_menu = new QMenu(this);
        m_menu->addAction(editIcon(), m_nicknameEntry, this, &TallyLightContainer::selectNickname);
        m_menu->addAction(glyphIcon(QStringLiteral("\u2328")), m_shortcutEntry, this,
                          &TallyLightContainer::selectShortcut);
        m_menu->addAction(glyphIcon(QStringLiteral("\U0001F3AC")), m_followedInputsEntry, this,
                          &TallyLightContainer::selectFollowedInputs);
        m_forgetAction = m_menu->addAction(forgetIcon(), m_forgetEntry, this,
                                           &TallyLightContainer::selectForget);
        // Offered while the light is idle, as the card shows it when the menu opens.
        connect(m_menu, &QMenu::aboutToShow, this,
                [this] { m_forgetAction->setEnabled(mayBeForgotten(m_light.deviceState())); });
        m_menu->setStyleSheet(QStringLiteral("QMenu::item { padding: 14px 24px 14px 8px; }"));
        m_menu->setToolTipsVisible(false);
    }
    return m_menu;
}

ColorCircle* TallyLightContainer::colorCircle(ColorDialogType type) const {
    return type == ColorDialogType::preview ? m_previewCircle : m_liveCircle;
}

void TallyLightContainer::display() {
    const ordelle::Color background = backgroundOf(m_light);
    m_nicknameArea->display(QString::fromStdString(m_light.nickname()), qColor(background),
                            qColor(nicknameColorOn(background)),
                            m_light.deviceState() == DeviceState::connecting);
    m_previewCircle->setColor(qColor(m_light.previewColor()));
    m_liveCircle->setColor(qColor(m_light.liveColor()));
}

void TallyLightContainer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A soft shadow: a few faint outlines growing out of the card.
    const QRectF card = QRectF(rect()).adjusted(shadow, shadow, -shadow, -shadow);
    for (int ring = shadow; ring > 0; --ring) {
        painter.setBrush(QColor(0, 0, 0, 10));
        painter.drawRoundedRect(card.adjusted(-ring, -ring + 2, ring, ring + 2), corner + ring,
                                corner + ring);
    }
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, corner, corner);
    if (!m_compact) {
        drawWordBefore(painter, m_previewWord, m_previewCircle->geometry());
        drawWordBefore(painter, m_liveWord, m_liveCircle->geometry());
    }
}

void TallyLightContainer::drawWordBefore(QPainter& painter, const QString& word,
                                         const QRect& circle) const {
    // Plain text, on the circle's middle line, ending where the circle starts.
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(word);
    const QRect place(circle.left() - width, circle.center().y() - metrics.height() / 2, width,
                      metrics.height());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, word);
}

void TallyLightContainer::selectNickname() {
    emit nicknameEditAsked(m_light.id());
}

void TallyLightContainer::selectShortcut() {
    emit shortcutEditAsked(m_light.id());
}

void TallyLightContainer::selectFollowedInputs() {
    emit followedInputsEditAsked(m_light.id());
}

void TallyLightContainer::selectForget() {
    if (mayBeForgotten(m_light.deviceState())) {
        emit forgetAsked(m_light.id());
    }
}

}  // namespace app
