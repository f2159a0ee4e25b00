#pragma once

#include <memory>
#include <string>

#include <QCoroTask>
#include <QUrl>

#include "ordelle/logics/my_http_overrides.h"
#include "ordelle/models/exception.h"
#include "ordelle/models/json.h"
#include "platform/state/container.h"

namespace ordelle {

class HttpClient;

// The program's client of the maker's web service. Every request goes out in the
// service's envelope: {"uuid", "type": "tally", "sub_type", "body"}, the body carrying
// the operator's language as "lang". The state container holds the one of the program
// (httpManagerProvider); a test gives its container one under its own policy.
class HttpManager final : public state::Service {
public:
    explicit HttpManager(const MyHttpOverrides& overrides = MyHttpOverrides());
    ~HttpManager() override;

    // Sends the body as the operation subType and gives the service's answer, a JSON
    // object. Fails with the LogicException "HostNotFoundExceptipon" when the service
    // cannot be reached, else with "post failed " and the failure's text.
    QCoro::Task<Json> post(Json body, std::string subType, QUrl url);

    // Whether the answer reports success: its "body" → "result" flag. A "result" that
    // is there but not a flag is an error of the answer.
    static bool isSuccess(const Json& answer);
    // The service's "error" → "code" and "message", or code 0 and empty texts.
    static ApiException makeApiExceptionFromResponse(const Json& answer);

private:
    std::unique_ptr<HttpClient> m_client;
};

extern const state::Provider<HttpManager> httpManagerProvider;

}  // namespace ordelle
