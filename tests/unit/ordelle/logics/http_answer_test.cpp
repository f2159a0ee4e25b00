#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ordelle/logics/http_manager.h"

namespace ordelle {
namespace {

TEST(HttpAnswer, IsSuccessReadsTheResultFlag) {
    struct Case {
        const char* answer;
        std::optional<bool> expected;  // nothing: the answer is an error
    };
    const Case cases[] = {
        {R"({"body": {"result": true}})", true},
        {R"({"body": {"result": false}})", false},
        {R"({"body": {"result": null}})", false},
        {R"({"body": {}})", false},
        {R"({"error": "x"})", false},
        {R"({})", false},
        {R"({"body": {"result": "true"}})", std::nullopt},
        {R"({"body": {"result": 1}})", std::nullopt},
    };
    for (const Case& c : cases) {
        const Json answer = Json::parse(c.answer);
        if (c.expected) {
            EXPECT_EQ(HttpManager::isSuccess(answer), *c.expected) << c.answer;
        } else {
            EXPECT_THROW(HttpManager::isSuccess(answer), std::runtime_error) << c.answer;
        }
    }
}

TEST(HttpAnswer, ApiExceptionCarriesTheServicesCodeAndMessage) {
    struct Case {
        const char* answer;
        std::int64_t code;
        std::string message;
    };
    const Case cases[] = {
        {R"({"body": {"result": false}, "error": {"code": 401, "message": "x"}})", 401, "x"},
        {R"({"error": {"code": -3, "message": ""}})", -3, ""},
        {R"({"error": "x"})", 0, ""},
        {R"({"error": {"code": "401", "message": "x"}})", 0, ""},
        {R"({"error": {"code": 401}})", 0, ""},
        {R"({"error": {"code": 1.5, "message": "x"}})", 0, ""},
        {R"({})", 0, ""},
    };
    for (const Case& c : cases) {
        const ApiException made = HttpManager::makeApiExceptionFromResponse(Json::parse(c.answer));
        EXPECT_EQ(made.code(), c.code) << c.answer;
        EXPECT_EQ(made.message(), c.message) << c.answer;
        EXPECT_EQ(made.name(), "") << c.answer;
        EXPECT_EQ(made.reason(), "") << c.answer;
    }
}

}  // namespace
}  // namespace ordelle
