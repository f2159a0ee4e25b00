#include "app/web/http_answer.h"

namespace app::web {
namespace {

QByteArrayView reasonPhrase(HttpStatus status) {
    switch (status) {
        case HttpStatus::ok:
            return "OK";
        case HttpStatus::badRequest:
            return "Bad Request";
        case HttpStatus::forbidden:
            return "Forbidden";
        case HttpStatus::notFound:
            return "Not Found";
        case HttpStatus::methodNotAllowed:
            return "Method Not Allowed";
        case HttpStatus::headTooLarge:
            return "Request Header Fields Too Large";
        case HttpStatus::unavailable:
            return "Service Unavailable";
    }
    return "Error";
}

}  // namespace

QByteArray securityHeaders() {
    return "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; "
           "connect-src 'self'; img-src 'self'; base-uri 'none'; form-action 'none'; "
           "frame-ancestors 'none'\r\n"
           "X-Content-Type-Options: nosniff\r\n"
           "Referrer-Policy: no-referrer\r\n"
           "Cache-Control: no-store\r\n";
}

QByteArray httpAnswer(HttpStatus status, QByteArrayView contentType, QByteArrayView body,
                      bool withBody) {
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(static_cast<int>(status)) + ' ' +
                        reasonPhrase(status).toByteArray() + "\r\n";
    answer += "Content-Type: " + contentType.toByteArray() + "\r\n";
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (status == HttpStatus::methodNotAllowed) {
        answer += "Allow: GET, HEAD\r\n";
    }
    answer += securityHeaders();
    answer += "Connection: close\r\n\r\n";
    if (withBody) {
        answer += body;
    }
    return answer;
}

QByteArray httpRefusal(HttpStatus status, bool withBody) {
    return httpAnswer(status, "text/plain; charset=utf-8",
                      QByteArray::number(static_cast<int>(status)) + ' ' +
                          reasonPhrase(status).toByteArray() + '\n',
                      withBody);
}

}  // namespace app::web
