#include "tests/integration/web_service/test_authority.h"

#include <stdexcept>

#include <QFile>
#include <QProcess>

namespace web_service_testing {
namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return file.readAll();
}

// Elliptic-curve keys: made in milliseconds, where RSA keys would slow every test.
const QStringList newKey = {
    QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

}  // namespace

TestAuthority::TestAuthority() {
    if (!m_directory.isValid()) {
        throw std::runtime_error("cannot make a temporary directory for the test certificates");
    }
    openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKey +
            QStringList{QStringLiteral("-keyout"), path(QStringLiteral("ca.key")),
                        QStringLiteral("-out"), path(QStringLiteral("ca.crt")),
                        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                        QStringLiteral("/CN=tally test authority"), QStringLiteral("-addext"),
                        QStringLiteral("basicConstraints=critical,CA:TRUE"),
                        QStringLiteral("-addext"),
                        QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    m_certificate = QSslCertificate(readFile(path(QStringLiteral("ca.crt"))));
    m_localhost = issue(QStringLiteral("localhost"), QStringLiteral("IP:127.0.0.1"));
    m_otherHostName = issue(QStringLiteral("other"), QStringLiteral("DNS:other.invalid"));
    m_selfSigned = selfSign(QStringLiteral("self"));
}

void TestAuthority::openssl(const QStringList& arguments) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error("openssl " + arguments.join(QLatin1Char(' ')).toStdString() +
                                 " failed: " + process.readAll().toStdString());
    }
}

QString TestAuthority::path(const QString& name) const {
    return m_directory.filePath(name);
}

ServerIdentity TestAuthority::issue(const QString& name, const QString& subjectAltName) const {
    const QString extensions = path(name + QStringLiteral(".ext"));
    QFile file(extensions);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write " + extensions.toStdString());
    }
    file.write(("subjectAltName=" + subjectAltName + "\nextendedKeyUsage=serverAuth\n").toUtf8());
    file.close();
    openssl(QStringList{QStringLiteral("req")} + newKey +
            QStringList{QStringLiteral("-keyout"), path(name + QStringLiteral(".key")),
                        QStringLiteral("-out"), path(name + QStringLiteral(".csr")),
                        QStringLiteral("-subj"), QStringLiteral("/CN=") + name});
    openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
             path(name + QStringLiteral(".csr")), QStringLiteral("-CA"),
             path(QStringLiteral("ca.crt")), QStringLiteral("-CAkey"),
             path(QStringLiteral("ca.key")), QStringLiteral("-CAcreateserial"),
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), extensions,
             QStringLiteral("-out"), path(name + QStringLiteral(".crt"))});
    return load(name);
}

ServerIdentity TestAuthority::selfSign(const QString& name) const {
    openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKey +
            QStringList{QStringLiteral("-keyout"), path(name + QStringLiteral(".key")),
                        QStringLiteral("-out"), path(name + QStringLiteral(".crt")),
                        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                        QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                        QStringLiteral("subjectAltName=IP:127.0.0.1")});
    return load(name);
}

ServerIdentity TestAuthority::load(const QString& name) const {
    return {.certificate = QSslCertificate(readFile(path(name + QStringLiteral(".crt")))),
            .key = QSslKey(readFile(path(name + QStringLiteral(".key"))), QSsl::Ec)};
}

}  // namespace web_service_testing
