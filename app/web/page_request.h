#pragma once

#include <optional>
#include <string>

#include <QByteArray>
#include <QByteArrayView>

namespace app::web {

// The start line of an HTTP request: "GET /light/A1 HTTP/1.1".
struct RequestLine {
    QByteArray method;
    QByteArray target;
    QByteArray version;
};
// The start line of a request head; nothing when it is not one of HTTP/1.0 or 1.1.
std::optional<RequestLine> readRequestLine(QByteArrayView head);

// What the web host serves. Every other target is unknown: no target names a file, so none can
// reach outside the pages.
enum class PagePath { overview, light, css, script, socket, unknown };

struct PageTarget {
    PagePath path = PagePath::unknown;
    // For PagePath::light: the id, percent-decoded.
    std::string lightId;
};

// A light id in a target is at most this long once decoded, as a light's own id.
inline constexpr qsizetype maxTargetLightId = 64;

// The page a target asks for; the query is not read.
PageTarget pageTarget(QByteArrayView target);

}  // namespace app::web
