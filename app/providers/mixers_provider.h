#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QObject>
#include <QSettings>
#include <QString>

#include "app/mixers/mixer_input.h"
#include "app/models/mixer_connection.h"
#include "platform/secrets/secret_store.h"
#include "platform/state/container.h"

namespace app {

// What the mixers are made with: the program's own inputs and the system's credential store,
// or a test's.
struct MixerEnvironment {
    std::function<std::unique_ptr<mixers::MixerInput>(const MixerConnection&,
                                                      const QString& password)>
        makeInput;
    std::unique_ptr<secrets::SecretStore> secrets;
};

// The vision mixers the operator set up, each with its running input. The list lives in the
// settings file; a password lives in the system's credential store under the mixer's id, and is
// handed to the mixer's input only. It says what changed: mixerAdded, mixerChanged (the
// connection, its status or its problem), mixerRemoved, and sourcesChanged when a mixer's inputs
// or their tally did.
class Mixers final : public QObject, public state::Service {
    Q_OBJECT

public:
    Mixers(state::Ref& ref, MixerEnvironment environment);
    ~Mixers() override;

    // In the operator's order.
    const MixerConnections& connections() const { return m_connections; }
    std::optional<MixerConnection> connection(const QString& id) const;
    // None for an id that is not a mixer's.
    const mixers::MixerInput* input(const QString& id) const;
    // Why the password could not be read or kept; empty when it could.
    QString secretProblem(const QString& id) const;

    // Adds the mixer under a new id, which it returns. An empty password is none.
    QString add(MixerConnection mixer, const QString& password);
    // Changes the mixer with that id; a password that is not given stays as it was.
    void update(const MixerConnection& mixer, std::optional<QString> password);
    void remove(const QString& id);
    void setFollow(const QString& id, bool follow);

signals:
    void mixerAdded(const QString& id);
    void mixerChanged(const QString& id);
    void mixerRemoved(const QString& id);
    void sourcesChanged(const QString& id);

private:
    struct Running {
        std::unique_ptr<mixers::MixerInput> input;
        QString secretProblem;
        // Counts the starts, so that a password that comes back for an older start is dropped.
        int generation = 0;
    };

    // Makes and starts the mixer's input: at once, or once its password was read.
    void start(const MixerConnection& mixer);
    // Keeps the password in the system's store, then starts the input with it.
    void keepPassword(const MixerConnection& mixer, const QString& password);
    void startWith(const MixerConnection& mixer, const QString& password,
                   const QString& secretProblem);
    void store();
    MixerConnection* find(const QString& id);

    state::Ref& m_ref;
    MixerEnvironment m_environment;
    QSettings m_settings;
    MixerConnections m_connections;
    std::map<QString, Running> m_running;
};

extern const state::Provider<Mixers> mixersProvider;

}  // namespace app
