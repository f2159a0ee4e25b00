#pragma once

#include <memory>

#include <QList>
#include <QSslCertificate>

#include "ordelle/logics/http_limits.h"

namespace ordelle {

class HttpClient;

// The one place where the program's HTTP clients are made, so that every client has
// the same policy: HTTPS only, the platform's verification of the certificate chain
// and of the host name (a certificate that fails makes the request fail; nothing in
// the program can accept it anyway), no redirects followed, and the given limits.
class MyHttpOverrides final {
public:
    explicit MyHttpOverrides(HttpLimits limits = {});

    // Trusts these authorities beside the system's; the seam through which tests
    // trust the authority of their local server. Verification stays on.
    MyHttpOverrides withExtraAuthorities(QList<QSslCertificate> authorities) const;

    std::unique_ptr<HttpClient> createHttpClient() const;

    const HttpLimits& limits() const noexcept { return m_limits; }

private:
    HttpLimits m_limits;
    QList<QSslCertificate> m_extraAuthorities;
};

}  // namespace ordelle
