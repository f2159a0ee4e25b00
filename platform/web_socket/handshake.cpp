#include "platform/web_socket/handshake.h"

#include <algorithm>
#include <array>

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

namespace web_socket::handshake {
namespace {

constexpr QByteArrayView blockEnd = "\r\n\r\n";
// The protocol's own constant that a server joins to the key to show it read the request.
constexpr QByteArrayView acceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr qsizetype keyBytes = 16;

struct Field {
    QByteArray name;
    QByteArray value;
};

// A header block read into its start line and fields.
struct Header {
    QByteArray startLine;
    QList<Field> fields;

    // The field's values joined as HTTP joins repeated fields; empty when it is missing.
    QByteArray value(QByteArrayView name) const {
        QByteArray joined;
        for (const Field& field : fields) {
            if (field.name.compare(name, Qt::CaseInsensitive) == 0) {
                joined += joined.isEmpty() ? field.value : ", " + field.value;
            }
        }
        return joined;
    }
    // Whether the field's comma-separated list holds the token, in any case.
    bool hasToken(QByteArrayView name, QByteArrayView token) const {
        const QList<QByteArray> tokens = value(name).split(',');
        return std::any_of(tokens.cbegin(), tokens.cend(), [&](const QByteArray& each) {
            return each.trimmed().compare(token, Qt::CaseInsensitive) == 0;
        });
    }
};

bool isTokenCharacter(char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z') ||
           (character >= 'A' && character <= 'Z') ||
           QByteArrayView("!#$%&'*+-.^_`|~").contains(character);
}

// A header block as HTTP/1.1 writes it: lines that end in CRLF, a field per line, no folded
// lines, and a blank line at the end.
std::optional<Header> readHeader(QByteArrayView block) {
    if (!block.endsWith(blockEnd)) {
        return std::nullopt;
    }
    const QList<QByteArray> lines = block.chopped(blockEnd.size()).toByteArray().split('\n');
    Header header;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QByteArrayView line = lines.at(index);
        // Every line but the last lost its CR's LF to the split; the last had its CRLF chopped.
        if (index + 1 < lines.size()) {
            if (!line.endsWith('\r')) {
                return std::nullopt;
            }
            line.chop(1);
        }
        if (line.contains('\r') || line.isEmpty()) {
            return std::nullopt;
        }
        if (index == 0) {
            header.startLine = line.toByteArray();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        const QByteArrayView name = line.first(std::max<qsizetype>(colon, 0));
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isTokenCharacter)) {
            return std::nullopt;
        }
        header.fields.append(
            Field{name.toByteArray(), line.sliced(colon + 1).trimmed().toByteArray()});
    }
    return header;
}

bool asksForUpgrade(const Header& header) {
    return header.hasToken("Upgrade", "websocket") && header.hasToken("Connection", "upgrade");
}

}  // namespace

HeaderBlockReader::Progress HeaderBlockReader::take(QByteArrayView& bytes) {
    if (m_whole) {
        return Progress::whole;
    }
    const qsizetype before = m_block.size();
    const QByteArrayView piece = bytes.first(std::min(m_limit - before, bytes.size()));
    m_block.append(piece);
    // The blank line may have begun in an earlier piece.
    const qsizetype end = m_block.indexOf(blockEnd, std::max<qsizetype>(before - 3, 0));
    if (end < 0) {
        bytes = bytes.sliced(piece.size());
        return m_block.size() >= m_limit ? Progress::tooLarge : Progress::more;
    }
    m_block.truncate(end + blockEnd.size());
    bytes = bytes.sliced(m_block.size() - before);
    m_whole = true;
    return Progress::whole;
}

QByteArray newKey() {
    std::array<quint32, keyBytes / sizeof(quint32)> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    return QByteArray(reinterpret_cast<const char*>(random.data()), keyBytes).toBase64();
}

QByteArray acceptFor(QByteArrayView key) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(key);
    hash.addData(acceptGuid);
    return hash.result().toBase64();
}

QByteArray openingRequest(const QUrl& url, QByteArrayView key) {
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) {
        target = "/";
    }
    if (url.hasQuery()) {
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    }
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) {
        host = '[' + host + ']';
    }
    if (const int port = url.port(80); port != 80) {
        host += ':' + QByteArray::number(port);
    }
    return "GET " + target + " HTTP/1.1\r\nHost: " + host +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " +
           key.toByteArray() + "\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

std::optional<AnswerFault> checkAnswer(QByteArrayView block, QByteArrayView key) {
    const std::optional<Header> header = readHeader(block);
    if (!header) {
        return AnswerFault::unreadable;
    }
    const QList<QByteArray> status = header->startLine.split(' ');
    if (status.size() < 2 || status.at(0) != "HTTP/1.1" || status.at(1) != "101") {
        return AnswerFault::notSwitching;
    }
    if (!asksForUpgrade(*header)) {
        return AnswerFault::noUpgrade;
    }
    if (header->value("Sec-WebSocket-Accept") != acceptFor(key)) {
        return AnswerFault::wrongAccept;
    }
    if (!header->value("Sec-WebSocket-Extensions").isEmpty() ||
        !header->value("Sec-WebSocket-Protocol").isEmpty()) {
        return AnswerFault::unasked;
    }
    return std::nullopt;
}

QString describe(AnswerFault fault) {
    switch (fault) {
        case AnswerFault::unreadable:
            return u"The server's answer is not an HTTP header"_qs;
        case AnswerFault::notSwitching:
            return u"The server did not switch to the WebSocket protocol"_qs;
        case AnswerFault::noUpgrade:
            return u"The server's answer does not upgrade to a WebSocket"_qs;
        case AnswerFault::wrongAccept:
            return u"The server's answer does not accept this client's key"_qs;
        case AnswerFault::unasked:
            return u"The server chose an extension or subprotocol that was not asked for"_qs;
    }
    return {};
}

std::optional<OpeningRequest> readOpeningRequest(QByteArrayView block) {
    const std::optional<Header> header = readHeader(block);
    if (!header) {
        return std::nullopt;
    }
    const QList<QByteArray> request = header->startLine.split(' ');
    if (request.size() != 3 || request.at(0) != "GET" || !request.at(1).startsWith('/') ||
        request.at(2) != "HTTP/1.1") {
        return std::nullopt;
    }
    OpeningRequest opening{request.at(1), header->value("Host"), header->value("Origin"),
                           header->value("Sec-WebSocket-Key")};
    const QByteArray::FromBase64Result key =
        QByteArray::fromBase64Encoding(opening.key, QByteArray::AbortOnBase64DecodingErrors);
    if (opening.host.isEmpty() || !asksForUpgrade(*header) ||
        header->value("Sec-WebSocket-Version") != "13" || !key || key.decoded.size() != keyBytes) {
        return std::nullopt;
    }
    return opening;
}

QByteArray switchingAnswer(QByteArrayView key) {
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: " +
           acceptFor(key) + "\r\n\r\n";
}

}  // namespace web_socket::handshake
