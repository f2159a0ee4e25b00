#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>
#include <QtGlobal>

// The opening handshake of the WebSocket protocol (RFC 6455): an HTTP/1.1 request to upgrade and
// the server's 101 answer, written and checked without a socket, for a client and for a server.
namespace web_socket::handshake {

// A header block, request or answer, is at most this long; a peer that sends more is not a
// WebSocket peer worth reading.
inline constexpr qsizetype maxHeaderBlock = 16 * 1024;

// Gathers a header block from bytes that arrive in pieces, up to its blank line and no further:
// what follows it already belongs to the frames.
class HeaderBlockReader final {
public:
    enum class Progress { more, whole, tooLarge };

    HeaderBlockReader() = default;
    // A block may be at most limit bytes long, its blank line included.
    explicit HeaderBlockReader(qsizetype limit) : m_limit(limit) {}

    // Takes from the front of bytes what belongs to the block; bytes keeps the rest.
    Progress take(QByteArrayView& bytes);
    // The block with its blank line, once whole.
    const QByteArray& block() const { return m_block; }

private:
    qsizetype m_limit = maxHeaderBlock;
    QByteArray m_block;
    bool m_whole = false;
};

// A new Sec-WebSocket-Key: sixteen random bytes in base64.
QByteArray newKey();
// The Sec-WebSocket-Accept that proves a server read the key.
QByteArray acceptFor(QByteArrayView key);

// The client's side.

// The request that opens a ws:// URL.
QByteArray openingRequest(const QUrl& url, QByteArrayView key);

// What makes a server's answer unacceptable.
enum class AnswerFault {
    unreadable,
    notSwitching,
    noUpgrade,
    wrongAccept,
    // An extension or a subprotocol that this client did not ask for.
    unasked,
};
// Why the answer to the request with this key cannot open a connection; nothing when it can.
std::optional<AnswerFault> checkAnswer(QByteArrayView block, QByteArrayView key);
// The fault in a sentence, for an error string.
QString describe(AnswerFault fault);

// The server's side.

// What a server needs of a good opening request.
struct OpeningRequest {
    QByteArray target;
    QByteArray host;
    // Empty when the client sent none (a browser always does).
    QByteArray origin;
    QByteArray key;
};
// The request, when it is a WebSocket opening request of version 13.
std::optional<OpeningRequest> readOpeningRequest(QByteArrayView block);
// The answer that switches a connection with this key to the protocol.
QByteArray switchingAnswer(QByteArrayView key);

}  // namespace web_socket::handshake
