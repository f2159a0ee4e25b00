#pragma once

#include <map>

#include <QTimer>

#include "platform/secrets/secret_store.h"

namespace secrets {

// A store in memory that answers on the next turn of the loop, as a real one does; `failing`
// makes every call fail, as a machine without a credential store does.
class FakeSecretStore final : public SecretStore {
public:
    void read(const QString& key, ReadDone done) override {
        later([this, key, done = std::move(done)] {
            if (!failing.isEmpty()) {
                done(std::nullopt, failing);
                return;
            }
            const auto found = entries.find(key);
            done(found == entries.end() ? std::nullopt : std::optional(found->second), {});
        });
    }
    void write(const QString& key, const QString& secret, WriteDone done) override {
        later([this, key, secret, done = std::move(done)] {
            if (failing.isEmpty()) {
                entries[key] = secret;
            }
            done(failing);
        });
    }
    void remove(const QString& key, WriteDone done) override {
        later([this, key, done = std::move(done)] {
            if (failing.isEmpty()) {
                entries.erase(key);
            }
            done(failing);
        });
    }

    std::map<QString, QString> entries;
    QString failing;

private:
    template <class Call>
    void later(Call call) {
        QTimer::singleShot(0, &m_context, std::move(call));
    }

    QObject m_context;
};

}  // namespace secrets
