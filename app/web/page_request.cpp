#include "app/web/page_request.h"

#include <algorithm>

#include <QList>

#include "platform/web_socket/utf8_check.h"

namespace app::web {
namespace {

constexpr QByteArrayView lightPrefix = "/light/";

// An id that a light could have: whole UTF-8, no control characters, no slash.
bool isPageLightId(const QByteArray& id) {
    return !id.isEmpty() && id.size() <= maxTargetLightId && web_socket::isUtf8(id) &&
           std::none_of(id.begin(), id.end(), [](char each) {
               const auto byte = static_cast<unsigned char>(each);
               return byte < 0x20 || byte == 0x7F || each == '/';
           });
}

}  // namespace

std::optional<RequestLine> readRequestLine(QByteArrayView head) {
    const qsizetype end = head.indexOf("\r\n");
    if (end < 0) {
        return std::nullopt;
    }
    const QList<QByteArray> parts = head.first(end).toByteArray().split(' ');
    if (parts.size() != 3 || parts.at(0).isEmpty() || !parts.at(1).startsWith('/') ||
        (parts.at(2) != "HTTP/1.1" && parts.at(2) != "HTTP/1.0")) {
        return std::nullopt;
    }
    return RequestLine{parts.at(0), parts.at(1), parts.at(2)};
}

PageTarget pageTarget(QByteArrayView target) {
    const qsizetype query = target.indexOf('?');
    const QByteArrayView path = query < 0 ? target : target.first(query);
    if (path == "/") {
        return {PagePath::overview, {}};
    }
    if (path == "/tally.css") {
        return {PagePath::css, {}};
    }
    if (path == "/tally.js") {
        return {PagePath::script, {}};
    }
    if (path == "/ws") {
        return {PagePath::socket, {}};
    }
    if (path.startsWith(lightPrefix)) {
        const QByteArrayView encoded = path.sliced(lightPrefix.size());
        const QByteArray id = QByteArray::fromPercentEncoding(encoded.toByteArray());
        if (!encoded.contains('/') && isPageLightId(id)) {
            return {PagePath::light, id.toStdString()};
        }
    }
    return {PagePath::unknown, {}};
}

}  // namespace app::web
