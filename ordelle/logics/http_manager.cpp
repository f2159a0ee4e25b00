#include "ordelle/logics/http_manager.h"

#include <stdexcept>
#include <utility>

#include <QUuid>

#include "ordelle/logics/exception_manager.h"
#include "ordelle/logics/http_client.h"
#include "ordelle/logics/http_failure.h"
#include "ordelle/utils/current_language_code.h"

namespace ordelle {
namespace {

Json envelope(Json body, std::string subType) {
    if (!body.is_object()) {
        body = Json::object();
    }
    body["lang"] = currentLanguageCode();
    Json sent = Json::object();
    sent["uuid"] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    sent["type"] = "tally";
    sent["sub_type"] = std::move(subType);
    sent["body"] = std::move(body);
    return sent;
}

std::runtime_error postFailed(const std::string& text) {
    return std::runtime_error("post failed " + text);
}

}  // namespace

const state::Provider<HttpManager> httpManagerProvider{"httpManagerProvider", [](state::Ref&) {
                                                           return std::make_unique<HttpManager>();
                                                       }};

HttpManager::HttpManager(const MyHttpOverrides& overrides)
    : Service("HttpManager"), m_client(overrides.createHttpClient()) {}

HttpManager::~HttpManager() = default;

QCoro::Task<Json> HttpManager::post(Json body, std::string subType, QUrl url) {
    const std::string text = envelope(std::move(body), std::move(subType)).dump();
    QByteArray answer;
    try {
        answer = co_await m_client->postJson(url, QByteArray::fromStdString(text));
    } catch (const HttpFailure& failure) {
        if (failure.kind() == HttpFailure::Kind::connection) {
            throw makeException("HostNotFoundExceptipon");
        }
        throw postFailed(failure.what());
    }
    Json parsed;
    try {
        parsed = Json::parse(answer.constBegin(), answer.constEnd());
    } catch (const Json::exception& failure) {
        throw postFailed(failure.what());
    }
    if (!parsed.is_object()) {
        throw postFailed("the answer is not a JSON object: " + std::string(parsed.type_name()));
    }
    co_return parsed;
}

bool HttpManager::isSuccess(const Json& answer) {
    if (!answer.is_object() || answer.empty() || !answer.contains("body")) {
        return false;
    }
    const Json& body = answer["body"];
    if (!body.is_object() || !body.contains("result") || body["result"].is_null()) {
        return false;
    }
    const Json& result = body["result"];
    if (!result.is_boolean()) {
        throw std::runtime_error("the answer's result is not a flag: " + result.dump());
    }
    return result.get<bool>();
}

ApiException HttpManager::makeApiExceptionFromResponse(const Json& answer) {
    if (answer.is_object() && answer.contains("error")) {
        const Json& error = answer["error"];
        if (error.is_object() && error.contains("code") && error["code"].is_number_integer() &&
            error.contains("message") && error["message"].is_string()) {
            return ApiException(error["code"].get<std::int64_t>(), "",
                                error["message"].get<std::string>(), "");
        }
    }
    return ApiException(0, "", "", "");
}

}  // namespace ordelle
