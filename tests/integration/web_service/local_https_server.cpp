#include "tests/integration/web_service/local_https_server.h"

#include <stdexcept>

#include <QSslConfiguration>
#include <QSslSocket>

namespace web_service_testing {
namespace {

// Reads one request from the bytes received so far; false while it is incomplete.
bool parseRequest(const QByteArray& bytes, ReceivedRequest& request) {
    const qsizetype headerEnd = bytes.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return false;
    }
    const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
            request.headers[lines[i].left(colon).trimmed().toLower()] =
                lines[i].mid(colon + 1).trimmed();
        }
    }
    const qsizetype length = request.headers["content-length"].toLongLong();
    request.body = bytes.mid(headerEnd + 4);
    return request.body.size() >= length;
}

QByteArray responseBytes(const Answer& answer) {
    const QByteArray length =
        answer.withoutLength ? QByteArray()
                             : "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    return "HTTP/1.1 " + QByteArray::number(answer.status) +
           " Answer\r\nContent-Type: " + answer.contentType + "\r\n" + length +
           "Connection: close\r\n\r\n" + answer.body;
}

}  // namespace

LocalHttpsServer::LocalHttpsServer(const ServerIdentity& identity) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(identity.certificate);
    tls.setPrivateKey(identity.key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
        while (m_server.hasPendingConnections()) {
            serve(static_cast<QSslSocket*>(m_server.nextPendingConnection()));
        }
    });
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("the test HTTPS server cannot listen: " +
                                 m_server.errorString().toStdString());
    }
}

LocalHttpsServer::~LocalHttpsServer() = default;

QUrl LocalHttpsServer::baseUrl() const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()));
}

void LocalHttpsServer::serve(QSslSocket* socket) {
    socket->setParent(&m_server);
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, received] {
        *received += socket->readAll();
        ReceivedRequest request;
        if (!parseRequest(*received, request)) {
            return;
        }
        received->clear();
        m_received.push_back(std::move(request));
        if (!m_answer.silent) {
            socket->write(responseBytes(m_answer));
            socket->disconnectFromHost();
        }
    });
}

}  // namespace web_service_testing
