#include <qt6keychain/keychain.h>

#include "platform/secrets/secret_store.h"

namespace secrets {
namespace {

// The entries' service name in the system's store, which the operator sees there.
const QString serviceName = QStringLiteral("tally_server");

class KeychainSecretStore final : public SecretStore {
public:
    void read(const QString& key, ReadDone done) override {
        auto* job = new QKeychain::ReadPasswordJob(serviceName);
        start(job, key, [job, done = std::move(done)] {
            if (job->error() == QKeychain::NoError) {
                done(job->textData(), {});
            } else {
                done(std::nullopt,
                     job->error() == QKeychain::EntryNotFound ? QString() : job->errorString());
            }
        });
    }

    void write(const QString& key, const QString& secret, WriteDone done) override {
        auto* job = new QKeychain::WritePasswordJob(serviceName);
        job->setTextData(secret);
        start(job, key, [job, done = std::move(done)] { done(errorOf(*job)); });
    }

    void remove(const QString& key, WriteDone done) override {
        auto* job = new QKeychain::DeletePasswordJob(serviceName);
        start(job, key, [job, done = std::move(done)] {
            done(job->error() == QKeychain::EntryNotFound ? QString() : errorOf(*job));
        });
    }

private:
    static QString errorOf(const QKeychain::Job& job) {
        return job.error() == QKeychain::NoError ? QString() : job.errorString();
    }

    // The job deletes itself once it has said it finished. No insecure fallback: without a
    // system store, a secret is refused rather than written to a file in the clear.
    template <class Finished>
    static void start(QKeychain::Job* job, const QString& key, Finished finished) {
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, job, std::move(finished));
        job->start();
    }
};

}  // namespace

std::unique_ptr<SecretStore> makeSecretStore() {
    return std::make_unique<KeychainSecretStore>();
}

}  // namespace secrets
