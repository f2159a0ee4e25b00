#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QSslServer>
#include <QString>
#include <QUrl>

#include "tests/integration/web_service/test_authority.h"

namespace web_service_testing {

// One request as the server received it.
struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    std::map<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

// What the server does with each request.
struct Answer {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    // Keep the connection open and never answer.
    bool silent = false;
    // Leave out Content-Length: the end of the connection ends the body.
    bool withoutLength = false;
};

// An HTTPS server on 127.0.0.1 with an ephemeral port, presenting the given identity;
// it gives every request the same answer and records what it received.
class LocalHttpsServer final {
public:
    explicit LocalHttpsServer(const ServerIdentity& identity);
    ~LocalHttpsServer();

    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    // https://127.0.0.1:<port>
    QUrl baseUrl() const;
    const std::vector<ReceivedRequest>& received() const { return m_received; }

private:
    void serve(QSslSocket* socket);

    QSslServer m_server;
    Answer m_answer;
    std::vector<ReceivedRequest> m_received;
};

}  // namespace web_service_testing
