#include "app/mixers/tsl_displays.h"

#include <string>
#include <utility>

namespace app::mixers {

namespace {

std::uint32_t orderOf(std::uint16_t screen, std::uint16_t index) {
    return static_cast<std::uint32_t>(screen) << 16 | index;
}

MixerProblem tooMany() {
    return {"text_mixer_err_tsl_too_many_displays_1", std::to_string(maxSources)};
}

// A reader's problem says why the rest of its bytes went unread, which matters more.
void keepFirst(MixerProblem& problem, MixerProblem next) {
    if (problem.empty()) {
        problem = std::move(next);
    }
}

}  // namespace

MixerProblem TslDisplays::take(const Tsl31Read& read) {
    MixerProblem problem = read.problem;
    for (const Tsl31Message& message : read.messages) {
        const auto address = static_cast<std::uint16_t>(message.address);
        MixerSource* source = sourceOf(0, address, QString::number(address));
        if (source == nullptr) {
            keepFirst(problem, tooMany());
            continue;
        }
        show(*source,
             tallyOf({message.tally[0] ? TslColor::red : TslColor::off,
                      message.tally[1] ? TslColor::green : TslColor::off}),
             message.label);
    }
    return problem;
}

MixerProblem TslDisplays::take(const Tsl5Read& read) {
    MixerProblem problem = read.problem;
    if (read.packet) {
        for (const Tsl5Display& each : read.packet->displays) {
            take(read.packet->screen, each, problem);
        }
    }
    return problem;
}

void TslDisplays::take(std::uint16_t screen, const Tsl5Display& display, MixerProblem& problem) {
    const Tally tally = tallyOf({display.rightHand, display.text, display.leftHand});
    if (display.index == tsl5Broadcast) {
        const auto end = m_displays.lower_bound(orderOf(screen, tsl5Broadcast));
        for (auto known = m_displays.lower_bound(orderOf(screen, 0)); known != end; ++known) {
            show(known->second, tally, display.label);
        }
        return;
    }
    MixerSource* source =
        sourceOf(screen, display.index, QStringLiteral("%1/%2").arg(screen).arg(display.index));
    if (source == nullptr) {
        keepFirst(problem, tooMany());
        return;
    }
    show(*source, tally, display.label);
}

MixerSources TslDisplays::sources() const {
    MixerSources sources;
    sources.reserve(m_displays.size());
    for (const auto& [order, source] : m_displays) {
        sources.push_back(source);
    }
    return sources;
}

TslDisplays::Tally TslDisplays::tallyOf(std::initializer_list<TslColor> shown) const {
    Tally tally;
    for (const TslColor color : shown) {
        // A colour set to off would otherwise light every dark display.
        tally.onAir = tally.onAir || (color != TslColor::off && color == m_colors.live);
        tally.onPreview = tally.onPreview || (color != TslColor::off && color == m_colors.preview);
    }
    return tally;
}

MixerSource* TslDisplays::sourceOf(std::uint16_t screen, std::uint16_t index, QString key) {
    const std::uint32_t order = orderOf(screen, index);
    if (const auto known = m_displays.find(order); known != m_displays.end()) {
        return &known->second;
    }
    if (m_displays.size() >= maxSources) {
        return nullptr;
    }
    MixerSource source{.key = std::move(key), .title = {}, .onAir = false, .onPreview = false};
    return &m_displays.emplace(order, std::move(source)).first->second;
}

void TslDisplays::show(MixerSource& source, Tally tally, const std::optional<QString>& label) {
    source.onAir = tally.onAir;
    source.onPreview = tally.onPreview;
    if (label) {
        source.title = *label;
    }
}

}  // namespace app::mixers
