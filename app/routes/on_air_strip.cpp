#include "app/routes/on_air_strip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "app/providers/tally_lights_provider.h"
#include "app/utils/nickname_color.h"
#include "app/utils/translation.h"
#include "app/widgets/tr_text.h"
#include "ordelle/logics/toast_manager.h"

namespace app {
namespace {

using ordelle::DeviceState;

constexpr std::uint32_t emptyBackground = 0xFFE0E0E0;
constexpr std::uint32_t lostBackground = 0xFF424242;
constexpr std::uint32_t lostText = 0xFFFF8A80;

QString styleOn(QColor background, QColor text) {
    return QStringLiteral(
               "QLabel { background: %1; color: %2; border-radius: 6px; "
               "padding: 6px 14px; font-weight: bold; }")
        .arg(background.name(), text.name());
}

}  // namespace

OnAirStrip::OnAirStrip(TallyLights& registry, ordelle::ToastManager& toasts, QWidget* parent)
    : QWidget(parent),
      m_registry(registry),
      m_toasts(toasts),
      m_preview{.state = DeviceState::preview,
                .label = new QLabel,
                .word = trText("text_preview"),
                .lostText = app::tr("text_err_preview_lost")},
      m_live{.state = DeviceState::live,
             .label = new QLabel,
             .word = trText("text_live"),
             .lostText = app::tr("text_err_live_lost")} {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (Place* place : {&m_preview, &m_live}) {
        // A nickname comes from a light: it is shown as text, never as markup.
        place->label->setTextFormat(Qt::PlainText);
        place->label->installEventFilter(this);
        row->addWidget(place->label, 1);
    }
    for (const std::string& id : registry.previewTallyLightIds()) {
        follow(m_preview, id);
    }
    for (const std::string& id : registry.liveTallyLightIds()) {
        follow(m_live, id);
    }
    display(m_preview);
    display(m_live);
    connect(&registry, &TallyLights::lightAdded, this,
            qOverload<const std::string&>(&OnAirStrip::follow));
    connect(&registry, &TallyLights::lightChanged, this,
            qOverload<const std::string&>(&OnAirStrip::follow));
    connect(&registry, &TallyLights::lightRemoved, this, &OnAirStrip::forget);
}

QLabel* OnAirStrip::place(DeviceState state) const {
    return placeOf(state).label;
}

const std::string& OnAirStrip::shownLight(DeviceState state) const {
    return placeOf(state).id;
}

bool OnAirStrip::isLost(DeviceState state) const {
    return placeOf(state).lost;
}

// A click on a place that says its light was lost: the operator has seen it.
bool OnAirStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (Place* place : {&m_preview, &m_live}) {
            if (place->label == watched && place->lost) {
                clear(*place);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OnAirStrip::follow(const std::string& id) {
    follow(m_preview, id);
    follow(m_live, id);
}

void OnAirStrip::follow(Place& place, const std::string& id) {
    const std::optional<ordelle::TallyLight> light = m_registry.getTallyLight(id);
    if (light && light->deviceState() == place.state) {
        place.id = id;
        place.lost = false;
        display(place);
        return;
    }
    if (place.id != id) {
        return;
    }
    if (place.lost) {
        // Its nickname may have changed while it was away.
        display(place);
        return;
    }
    // Off the place: by the operator's command, or by a lost connection, which the operator did
    // not ask for and must hear about.
    place.lost = light && light->deviceState() == DeviceState::disconnected;
    if (place.lost) {
        m_toasts.longErrorToast(light->nickname() + ": " + place.lostText);
    } else {
        place.id.clear();
    }
    display(place);
}

void OnAirStrip::forget(const std::string& id) {
    for (Place* place : {&m_preview, &m_live}) {
        if (place->id == id) {
            clear(*place);
        }
    }
}

void OnAirStrip::clear(Place& place) {
    place.id.clear();
    place.lost = false;
    display(place);
}

void OnAirStrip::display(Place& place) {
    const std::optional<ordelle::TallyLight> light =
        place.id.empty() ? std::nullopt : m_registry.getTallyLight(place.id);
    if (!light) {
        place.label->setText(place.word + QStringLiteral(": \u2014"));
        place.label->setStyleSheet(styleOn(QColor::fromRgba(emptyBackground), Qt::darkGray));
        return;
    }
    const QString nickname = QString::fromStdString(light->nickname());
    if (place.lost) {
        place.label->setText(place.word + QStringLiteral(": ") + nickname +
                             QStringLiteral(" \u2014 ") + trText("text_tally_disconnected"));
        place.label->setStyleSheet(
            styleOn(QColor::fromRgba(lostBackground), QColor::fromRgba(lostText)));
        return;
    }
    const ordelle::Color color =
        place.state == DeviceState::live ? light->liveColor() : light->previewColor();
    place.label->setText(place.word + QStringLiteral(": ") + nickname);
    place.label->setStyleSheet(
        styleOn(QColor::fromRgba(color), QColor::fromRgba(nicknameColorOn(color))));
}

const OnAirStrip::Place& OnAirStrip::placeOf(DeviceState state) const {
    return state == DeviceState::live ? m_live : m_preview;
}

}  // namespace app
