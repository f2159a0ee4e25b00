#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

namespace secrets {

// Where the program keeps what must not be written in the clear: the system's credential store.
// Each call answers later, on the event loop, never before it returns. A secret is never logged
// by a store, and an error text never holds the secret.
class SecretStore {
public:
    // The secret, or nothing with the store's error (empty when there simply is none).
    using ReadDone = std::function<void(std::optional<QString> secret, QString error)>;
    // Empty when it worked.
    using WriteDone = std::function<void(QString error)>;

    virtual ~SecretStore() = default;

    virtual void read(const QString& key, ReadDone done) = 0;
    virtual void write(const QString& key, const QString& secret, WriteDone done) = 0;
    // Forgets the key; a key that is not there is no error.
    virtual void remove(const QString& key, WriteDone done) = 0;
};

// The system's store: the Secret Service on Linux, the Credential Manager on Windows. Nothing is
// ever kept in a file of the program's own when the system has no store: the error says so.
std::unique_ptr<SecretStore> makeSecretStore();

}  // namespace secrets
