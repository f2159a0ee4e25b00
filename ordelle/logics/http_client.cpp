#include "ordelle/logics/http_client.h"

#include <coroutine>
#include <memory>
#include <string>
#include <utility>

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "ordelle/logics/http_failure.h"

namespace ordelle {
namespace {

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// Failures of the connection itself, as opposed to TLS, protocol or answer failures.
bool isConnectionFailure(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            return true;
        default:
            return false;
    }
}

// Collects the answer as it arrives and stops the request once it breaks a limit.
class AnswerReader final {
public:
    AnswerReader(QNetworkReply& reply, const HttpLimits& limits)
        : m_reply(reply), m_limits(limits) {
        QObject::connect(&reply, &QNetworkReply::metaDataChanged, &reply, [this] {
            const QVariant length = m_reply.header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > m_limits.maxAnswerBytes) {
                stop(tooLargeText());
            }
        });
        QObject::connect(&reply, &QNetworkReply::readyRead, &reply, [this] { take(); });
        QObject::connect(&m_deadline, &QTimer::timeout, &reply, [this] {
            stop("no complete answer within " + std::to_string(m_limits.timeout.count()) + " ms");
        });
        m_deadline.setSingleShot(true);
        m_deadline.start(m_limits.timeout);
    }

    // The answer once the reply has finished, or the failure that ended it.
    QByteArray finish() {
        m_deadline.stop();
        if (m_failure.empty()) {
            take();
        }
        if (!m_failure.empty()) {
            throw HttpFailure(HttpFailure::Kind::other, m_failure);
        }
        // An HTTP status means that the service answered; its code is the caller's business.
        const bool answered = m_reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (m_reply.error() != QNetworkReply::NoError && !answered) {
            throw HttpFailure(isConnectionFailure(m_reply.error()) ? HttpFailure::Kind::connection
                                                                   : HttpFailure::Kind::other,
                              m_reply.errorString().toStdString());
        }
        return std::move(m_answer);
    }

private:
    void take() {
        if (!m_failure.empty()) {
            return;
        }
        m_answer += m_reply.readAll();
        if (m_answer.size() > m_limits.maxAnswerBytes) {
            stop(tooLargeText());
        }
    }

    void stop(std::string failure) {
        if (m_failure.empty()) {
            m_failure = std::move(failure);
            m_answer.clear();
            // Queued: aborting finishes the reply at once, and the waiting request would
            // then end, and this reader with it, inside the very handler that called us.
            QMetaObject::invokeMethod(&m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    }

    std::string tooLargeText() const {
        return "the answer is larger than " + std::to_string(m_limits.maxAnswerBytes) + " bytes";
    }

    QNetworkReply& m_reply;
    const HttpLimits& m_limits;
    QTimer m_deadline;
    QByteArray m_answer;
    std::string m_failure;
};

// Resumes the request straight from the reply's finished signal, the same with
// every QCoro: qCoro(reply, &QNetworkReply::finished) is a coroutine of QCoro's
// that resumes straight from the signal in QCoro 0.8 (the Linux build's) but
// through a second coroutine and a queued call in 0.12 (the Windows build's).
class ReplyFinished final {
public:
    explicit ReplyFinished(QNetworkReply& reply) : m_reply(reply) {}
    // GCC moves the awaiter before it waits, when there is no connection yet to move.
    ReplyFinished(ReplyFinished&& before) noexcept : m_reply(before.m_reply) {}
    ReplyFinished& operator=(ReplyFinished&&) = delete;
    // A request ended while it waits must not be resumed by a later finish.
    ~ReplyFinished() { QObject::disconnect(m_resume); }

    bool await_ready() const noexcept { return m_reply.isFinished(); }
    void await_suspend(std::coroutine_handle<> request) {
        m_resume = QObject::connect(
            &m_reply, &QNetworkReply::finished, &m_reply, [request] { request.resume(); },
            Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}

private:
    QNetworkReply& m_reply;
    QMetaObject::Connection m_resume;
};

}  // namespace

HttpClient::HttpClient(HttpLimits limits, const QSslConfiguration& tls)
    : m_limits(limits), m_tls(tls) {}

QCoro::Task<QByteArray> HttpClient::postJson(const QUrl& url, const QByteArray& json) {
    if (url.scheme() != QLatin1String("https")) {
        throw HttpFailure(
            HttpFailure::Kind::other,
            "refused to send to " + url.toDisplayString().toStdString() + ": not an https address");
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setSslConfiguration(m_tls);
    // A redirect is an answer like any other; following it could lead anywhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_network.post(request, json));
    AnswerReader reader(*reply, m_limits);
    co_await ReplyFinished(*reply);
    co_return reader.finish();
}

}  // namespace ordelle
