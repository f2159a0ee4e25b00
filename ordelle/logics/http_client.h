#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QUrl>

#include "ordelle/logics/http_limits.h"

namespace ordelle {

// An HTTPS client under the policy of MyHttpOverrides, which alone makes them.
class HttpClient final {
public:
    HttpClient(HttpLimits limits, const QSslConfiguration& tls);
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POSTs the JSON text and gives the body of the answer, whatever its status code:
    // an error page is an answer like any other. Fails with an HttpFailure when no
    // complete answer within the limits arrives.
    QCoro::Task<QByteArray> postJson(const QUrl& url, const QByteArray& json);

private:
    HttpLimits m_limits;
    QSslConfiguration m_tls;
    QNetworkAccessManager m_network;
};

}  // namespace ordelle
