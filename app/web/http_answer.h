#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace app::web {

enum class HttpStatus {
    ok = 200,
    badRequest = 400,
    forbidden = 403,
    notFound = 404,
    methodNotAllowed = 405,
    headTooLarge = 431,
    unavailable = 503,
};

// The headers every answer of the web host carries: the pages run only their own script and
// style, are framed by nobody, send no referrer and are never cached.
QByteArray securityHeaders();

// A whole answer, closing the connection after it. The body is left out for a HEAD request, its
// length kept.
QByteArray httpAnswer(HttpStatus status, QByteArrayView contentType, QByteArrayView body,
                      bool withBody);
// A short plain-text answer that says the status.
QByteArray httpRefusal(HttpStatus status, bool withBody);

}  // namespace app::web
