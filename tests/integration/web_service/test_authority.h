#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

namespace web_service_testing {

// A certificate and its private key, as a TLS server presents them.
struct ServerIdentity {
    QSslCertificate certificate;
    QSslKey key;
};

// A certificate authority made for one test run with openssl, and the server
// identities the tests need: one that verifies for 127.0.0.1, one issued by the same
// authority for another host name, and one that no authority vouches for.
class TestAuthority final {
public:
    TestAuthority();

    const QSslCertificate& certificate() const { return m_certificate; }
    const ServerIdentity& localhost() const { return m_localhost; }
    const ServerIdentity& otherHostName() const { return m_otherHostName; }
    const ServerIdentity& selfSigned() const { return m_selfSigned; }

private:
    void openssl(const QStringList& arguments) const;
    QString path(const QString& name) const;
    ServerIdentity issue(const QString& name, const QString& subjectAltName) const;
    ServerIdentity selfSign(const QString& name) const;
    ServerIdentity load(const QString& name) const;

    QTemporaryDir m_directory;
    QSslCertificate m_certificate;
    ServerIdentity m_localhost;
    ServerIdentity m_otherHostName;
    ServerIdentity m_selfSigned;
};

}  // namespace web_service_testing
