#include "app/widgets/tally_light_container.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controllers/tally_light_controller.h"
#include "app/providers/global_color_provider.h"
#include "app/providers/shortcut_provider.h"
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

QLabel* footerText(const char* key) {
    auto* label = new QLabel(trText(key) + QLatin1Char(' '));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TallyLightContainer::TallyLightContainer(state::Container& container, LightDialogs* dialogs,
                                         const ordelle::TallyLight& light, QWidget* parent)
    : QWidget(parent),
      m_container(container),
      m_dialogs(dialogs),
      m_light(light),
      m_nicknameArea(new NicknameArea(
          [this] {
              m_container.notifier(tallyLightControllerProvider)
                  .setPreview(m_light.id(), m_light.deviceState() != DeviceState::preview);
          },
          [this] {
              m_container.notifier(tallyLightControllerProvider)
                  .setLive(m_light.id(), m_light.deviceState() != DeviceState::live);
          })),
      m_previewCircle(
          new ColorCircle([this] { drawClickableColorCircle(ColorDialogType::preview); })),
      m_liveCircle(new ColorCircle([this] { drawClickableColorCircle(ColorDialogType::live); })),
      m_menuButton(new QToolButton),
      m_menu(new QMenu(this)) {
    setFixedSize(cardWidth + 2 * shadow, cardHeight + 2 * shadow);

    // The menu's texts keep the language of the card's making.
    m_menu->addAction(editIcon(), trText("text_set_nickname"), this,
                      &TallyLightContainer::selectNickname);
    m_menu->addAction(glyphIcon(QStringLiteral("\u2328")), trText("text_set_preview_shortcut"),
                      this, &TallyLightContainer::selectShortcut);
    m_menu->setStyleSheet(QStringLiteral("QMenu::item { padding: 14px 24px 14px 8px; }"));
    m_menu->setToolTipsVisible(false);
    m_menuButton->setText(QStringLiteral("\u22EE"));
    m_menuButton->setMenu(m_menu);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setAutoRaise(true);
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(10, 0, 2, 0);
    footer->setSpacing(0);
    footer->addWidget(footerText("text_preview"));
    footer->addWidget(m_previewCircle);
    footer->addSpacing(10);
    footer->addWidget(footerText("text_live"));
    footer->addWidget(m_liveCircle);
    footer->addStretch();
    footer->addWidget(m_menuButton);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(shadow, shadow, shadow, shadow);
    column->setSpacing(0);
    column->addWidget(m_nicknameArea, 4);
    column->addLayout(footer, 1);
    display();
}

void TallyLightContainer::setTallyLight(const ordelle::TallyLight& light) {
    if (light == m_light) {
        return;
    }
    m_light = light;
    display();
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
}

void TallyLightContainer::drawClickableColorCircle(ColorDialogType type) {
    const std::string id = m_light.id();
    if (!m_container.notifier(tallyLightControllerProvider).checkTallyLightAvailable(id) ||
        m_dialogs == nullptr) {
        return;
    }
    const ordelle::Color initial =
        type == ColorDialogType::preview ? m_light.previewColor() : m_light.liveColor();
    state::Container& container = m_container;
    m_dialogs->pickColor(this, type, initial,
                         [&container, type](std::optional<ordelle::Color> picked) {
                             if (!picked) {
                                 return;
                             }
                             // The colour of every light, not of this one only.
                             GlobalColor& colors = container.notifier(globalColorProvider);
                             if (type == ColorDialogType::live) {
                                 colors.setColor(*picked, std::nullopt);
                             } else {
                                 colors.setColor(std::nullopt, *picked);
                             }
                         });
}

bool TallyLightContainer::startEditingInDialog() {
    if (!m_container.notifier(tallyLightControllerProvider)
             .checkTallyLightAvailable(m_light.id()) ||
        m_dialogs == nullptr) {
        return false;
    }
    m_container.notifier(shortcutProvider).startShortcutEditing();
    return true;
}

void TallyLightContainer::selectNickname() {
    if (!startEditingInDialog()) {
        return;
    }
    state::Container& container = m_container;
    const std::string id = m_light.id();
    m_dialogs->askNickname(
        this, m_light.nickname(), [&container, id](std::optional<std::string> nickname) {
            container.notifier(shortcutProvider).endShortcutEdigint();
            if (nickname) {
                container.notifier(tallyLightControllerProvider).setNickname(id, *nickname);
            }
        });
}

void TallyLightContainer::selectShortcut() {
    if (!startEditingInDialog()) {
        return;
    }
    state::Container& container = m_container;
    m_dialogs->editPreviewShortcut(this, m_light.id(), [&container] {
        container.notifier(shortcutProvider).endShortcutEdigint();
    });
}

}  // namespace app
