#include "app/mixers/mixer_input.h"

#include <QLoggingCategory>

#include "app/utils/translation.h"

namespace app::mixers {

Q_LOGGING_CATEGORY(lcMixers, "tally.mixers")

QString problemText(const MixerProblem& problem) {
    return QString::fromStdString(problem.detail.empty() ? app::tr(problem.key)
                                                         : app::tr(problem.key, {problem.detail}));
}

void MixerInput::setSources(MixerSources sources) {
    if (sources.size() > maxSources) {
        sources.resize(maxSources);
    }
    if (sources == m_sources) {
        return;
    }
    m_sources = std::move(sources);
    emit sourcesChanged();
}

void MixerInput::setStatus(MixerStatus status, MixerProblem problem) {
    if (status == MixerStatus::connected && problem.empty()) {
        m_lastRefusal = {};
    }
    if (status == m_status && problem == m_problem) {
        return;
    }
    if (!problem.empty() && problem != m_problem) {
        qCWarning(lcMixers).noquote() << problemText(problem);
    }
    m_status = status;
    m_problem = std::move(problem);
    emit statusChanged();
}

void MixerInput::refuse(const MixerProblem& problem) {
    if (problem == m_lastRefusal) {
        return;
    }
    m_lastRefusal = problem;
    qCWarning(lcMixers).noquote() << problemText(problem);
    if (problem != m_problem) {
        m_problem = problem;
        emit statusChanged();
    }
}

}  // namespace app::mixers
