#include <cstdio>

#include <QCoreApplication>
#include <QStringList>

#include "platform/secrets/secret_store.h"

// Keeps a mixer's password in the system's credential store before the server starts, as the
// operator's mixer dialog would have in an earlier run:
//   seed_mixer_password <mixer id> <password>
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: seed_mixer_password <mixer id> <password>\n");
        return 2;
    }
    const std::unique_ptr<secrets::SecretStore> store = secrets::makeSecretStore();
    int status = 1;
    store->write(QStringLiteral("mixer/") + arguments[1], arguments[2], [&status](QString error) {
        if (!error.isEmpty()) {
            std::fprintf(stderr, "seed_mixer_password: %s\n", qPrintable(error));
        }
        status = error.isEmpty() ? 0 : 1;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return status;
}
