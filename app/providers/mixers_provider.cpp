#include "app/providers/mixers_provider.h"

#include <QPointer>
#include <QUuid>

#include "app/providers/followed_mixer_inputs_provider.h"
#include "app/utils/mixer_settings.h"

namespace app {

namespace {

QString secretKey(const QString& mixerId) {
    return QStringLiteral("mixer/") + mixerId;
}

// What changes the running input: the follow switch alone does not, so that a rehearsal can
// begin and end without losing the mixer's tally.
bool sameInput(const MixerConnection& left, const MixerConnection& right) {
    return left.kind == right.kind && left.host == right.host && left.port == right.port &&
           left.colors == right.colors;
}

}  // namespace

Mixers::Mixers(state::Ref& ref, MixerEnvironment environment)
    : Service("Mixers"),
      m_ref(ref),
      m_environment(std::move(environment)),
      m_connections(settings::mixerConnections(m_settings)) {
    for (const MixerConnection& mixer : m_connections) {
        start(mixer);
    }
}

Mixers::~Mixers() = default;

std::optional<MixerConnection> Mixers::connection(const QString& id) const {
    for (const MixerConnection& mixer : m_connections) {
        if (mixer.id == id) {
            return mixer;
        }
    }
    return std::nullopt;
}

MixerConnection* Mixers::find(const QString& id) {
    for (MixerConnection& mixer : m_connections) {
        if (mixer.id == id) {
            return &mixer;
        }
    }
    return nullptr;
}

const mixers::MixerInput* Mixers::input(const QString& id) const {
    const auto found = m_running.find(id);
    return found == m_running.end() ? nullptr : found->second.input.get();
}

QString Mixers::secretProblem(const QString& id) const {
    const auto found = m_running.find(id);
    return found == m_running.end() ? QString() : found->second.secretProblem;
}

QString Mixers::add(MixerConnection mixer, const QString& password) {
    if (settings::mixerConnectionRefusal(mixer)) {
        return {};
    }
    mixer.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_connections.push_back(mixer);
    store();
    emit mixerAdded(mixer.id);
    if (takesPassword(mixer.kind) && !password.isEmpty()) {
        keepPassword(mixer, password);
    } else {
        start(mixer);
    }
    return mixer.id;
}

void Mixers::update(const MixerConnection& mixer, std::optional<QString> password) {
    MixerConnection* known = find(mixer.id);
    if (!known || settings::mixerConnectionRefusal(mixer)) {
        return;
    }
    const bool restart = !sameInput(*known, mixer) || password.has_value();
    *known = mixer;
    store();
    emit mixerChanged(mixer.id);
    if (password && takesPassword(mixer.kind)) {
        keepPassword(mixer, *password);
    } else if (restart) {
        start(mixer);
    }
}

void Mixers::setFollow(const QString& id, bool follow) {
    MixerConnection* known = find(id);
    if (!known || known->follow == follow) {
        return;
    }
    known->follow = follow;
    store();
    emit mixerChanged(id);
}

void Mixers::remove(const QString& id) {
    if (!find(id)) {
        return;
    }
    std::erase_if(m_connections, [&](const MixerConnection& mixer) { return mixer.id == id; });
    m_running.erase(id);
    store();
    m_environment.secrets->remove(secretKey(id), [](const QString&) {});
    m_ref.notifier(followedMixerInputsProvider).forgetMixer(id);
    emit mixerRemoved(id);
}

// The input starts with the password the operator typed, whether or not the system could keep
// it: the show goes on, and the problem says that it must be typed again after a restart.
void Mixers::keepPassword(const MixerConnection& mixer, const QString& password) {
    const int generation = ++m_running[mixer.id].generation;
    auto stored = [this, guard = QPointer(this), id = mixer.id, generation,
                   password](const QString& error) {
        if (!guard) {
            return;
        }
        const std::optional<MixerConnection> current = connection(id);
        if (!current || m_running[id].generation != generation) {
            return;
        }
        startWith(*current, password, error);
    };
    if (password.isEmpty()) {
        m_environment.secrets->remove(secretKey(mixer.id), std::move(stored));
    } else {
        m_environment.secrets->write(secretKey(mixer.id), password, std::move(stored));
    }
}

void Mixers::start(const MixerConnection& mixer) {
    if (!takesPassword(mixer.kind)) {
        startWith(mixer, {}, {});
        return;
    }
    const int generation = ++m_running[mixer.id].generation;
    m_running[mixer.id].input.reset();
    m_environment.secrets->read(secretKey(mixer.id),
                                [this, guard = QPointer(this), id = mixer.id, generation](
                                    const std::optional<QString>& secret, const QString& error) {
                                    if (!guard) {
                                        return;
                                    }
                                    const std::optional<MixerConnection> current = connection(id);
                                    if (!current || m_running[id].generation != generation) {
                                        return;
                                    }
                                    startWith(*current, secret.value_or(QString()), error);
                                });
}

void Mixers::startWith(const MixerConnection& mixer, const QString& password,
                       const QString& secretProblem) {
    Running& running = m_running[mixer.id];
    running.secretProblem = secretProblem;
    running.input = m_environment.makeInput(mixer, password);
    const QString id = mixer.id;
    connect(running.input.get(), &mixers::MixerInput::statusChanged, this,
            [this, id] { emit mixerChanged(id); });
    connect(running.input.get(), &mixers::MixerInput::sourcesChanged, this,
            [this, id] { emit sourcesChanged(id); });
    running.input->start();
    emit mixerChanged(id);
}

void Mixers::store() {
    settings::setMixerConnections(m_settings, m_connections);
    m_settings.sync();
}

}  // namespace app
