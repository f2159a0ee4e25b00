#include "ordelle/logics/my_http_overrides.h"

#include <utility>

#include <QSslConfiguration>
#include <QSslSocket>

#include "ordelle/logics/http_client.h"

namespace ordelle {

MyHttpOverrides::MyHttpOverrides(HttpLimits limits) : m_limits(limits) {}

MyHttpOverrides MyHttpOverrides::withExtraAuthorities(QList<QSslCertificate> authorities) const {
    MyHttpOverrides next = *this;
    next.m_extraAuthorities += std::move(authorities);
    return next;
}

std::unique_ptr<HttpClient> MyHttpOverrides::createHttpClient() const {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Set here rather than trusted to the default, which code elsewhere in the process
    // could change.
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_extraAuthorities.isEmpty()) {
        tls.addCaCertificates(m_extraAuthorities);
    }
    return std::make_unique<HttpClient>(m_limits, std::move(tls));
}

}  // namespace ordelle
