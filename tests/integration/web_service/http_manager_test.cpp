#include "ordelle/logics/http_manager.h"

#include <chrono>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include <QTcpServer>

#include <gtest/gtest.h>

#include "ordelle/utils/current_language_code.h"
#include "tests/integration/web_service/local_https_server.h"
#include "tests/integration/web_service/outcome.h"
#include "tests/integration/web_service/test_authority.h"

namespace web_service_testing {
namespace {

using namespace std::chrono_literals;
using ordelle::HttpManager;
using ordelle::Json;

// The real client against a local HTTPS server whose authority it trusts, with a
// short timeout.
class HttpManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { authority = std::make_unique<TestAuthority>(); }
    static void TearDownTestSuite() { authority.reset(); }

    static ordelle::MyHttpOverrides trustingPolicy(std::chrono::milliseconds timeout = 2s) {
        return ordelle::MyHttpOverrides({.timeout = timeout, .maxAnswerBytes = 1 << 20})
            .withExtraAuthorities({authority->certificate()});
    }

    // Posts {"a": 1} as "version" to the path on the server.
    Outcome<Json> post(const QUrl& base, const ordelle::MyHttpOverrides& policy = trustingPolicy(),
                       const QString& path = QStringLiteral("/prod/api/v1")) {
        HttpManager manager(policy);
        QUrl url = base;
        url.setPath(path);
        return runToEnd(manager.post(Json{{"a", 1}}, "version", url));
    }

    // The text of a "post failed" failure; fails the test for any other outcome.
    static std::string postFailedText(const Outcome<Json>& outcome) {
        const std::optional<std::runtime_error> failure =
            failureAs<std::runtime_error>(outcome.failure);
        if (!failure) {
            ADD_FAILURE() << "expected a failure";
            return {};
        }
        const std::string text = failure->what();
        EXPECT_EQ(text.rfind("post failed ", 0), 0U) << text;
        EXPECT_FALSE(failureAs<ordelle::PalvoException>(outcome.failure)) << text;
        return text;
    }

    static void expectHostNotFound(const Outcome<Json>& outcome) {
        const std::optional<ordelle::LogicException> failure =
            failureAs<ordelle::LogicException>(outcome.failure);
        ASSERT_TRUE(failure) << (outcome.failure ? errorText(outcome.failure) : "no failure");
        EXPECT_EQ(failure->code(), -120);
        EXPECT_EQ(failure->name(), "HostNotFoundExceptipon");
        EXPECT_EQ(failure->message(), ordelle::currentLanguageCode() == "ko"
                                          ? "호스트를 찾을 수 없습니다"
                                          : "Cannot find the host");
        EXPECT_EQ(failure->reason(), "");
    }

    static std::string errorText(const std::exception_ptr& failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    static std::unique_ptr<TestAuthority> authority;
};

std::unique_ptr<TestAuthority> HttpManagerTest::authority;

TEST_F(HttpManagerTest, SendsTheEnvelopeMemberByMember) {
    LocalHttpsServer server(authority->localhost());
    server.setAnswer({.body = R"({"body": {"result": true}, "echo": [1, "x"]})"});
    HttpManager manager(trustingPolicy());
    QUrl url = server.baseUrl();
    url.setPath(QStringLiteral("/dev/api/v1"));

    const Outcome<Json> first =
        runToEnd(manager.post(Json{{"a", 1}, {"lang", "xx"}}, "version", url));
    const Outcome<Json> second = runToEnd(manager.post(Json::object(), "other", url));

    ASSERT_TRUE(first.value) << errorText(first.failure);
    EXPECT_EQ(*first.value, Json::parse(R"({"body": {"result": true}, "echo": [1, "x"]})"));
    ASSERT_EQ(server.received().size(), 2U);
    const ReceivedRequest& request = server.received().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/dev/api/v1");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");

    const Json envelope = Json::parse(request.body.toStdString());
    std::vector<std::string> keys;
    for (const auto& member : envelope.items()) {
        keys.push_back(member.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"uuid", "type", "sub_type", "body"}));
    const std::regex version4(
        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(envelope["uuid"].get<std::string>(), version4))
        << envelope["uuid"];
    EXPECT_EQ(envelope["type"], "tally");
    EXPECT_EQ(envelope["sub_type"], "version");
    // The body's own "lang" is replaced by the operator's language.
    EXPECT_EQ(envelope["body"], (Json{{"a", 1}, {"lang", ordelle::currentLanguageCode()}}));

    const Json other = Json::parse(server.received().back().body.toStdString());
    EXPECT_EQ(other["sub_type"], "other");
    EXPECT_EQ(other["body"], (Json{{"lang", ordelle::currentLanguageCode()}}));
    EXPECT_NE(other["uuid"], envelope["uuid"]);
}

TEST_F(HttpManagerTest, AnErrorStatusWithAJsonBodyIsAnAnswer) {
    LocalHttpsServer server(authority->localhost());
    server.setAnswer(
        {.status = 401,
         .body = R"({"body": {"result": false}, "error": {"code": 401, "message": "x"}})"});
    const Outcome<Json> outcome = post(server.baseUrl());
    ASSERT_TRUE(outcome.value) << errorText(outcome.failure);
    EXPECT_FALSE(HttpManager::isSuccess(*outcome.value));
    EXPECT_EQ(HttpManager::makeApiExceptionFromResponse(*outcome.value).code(), 401);
}

TEST_F(HttpManagerTest, AnswersThatAreNoJsonObjectFail) {
    struct Case {
        Answer answer;
        const char* what;
    };
    const Case cases[] = {
        {{.status = 200, .contentType = "text/html", .body = "<html><body>hi</body></html>"},
         "an HTML page"},
        {{.status = 502, .contentType = "text/html", .body = "<h1>Bad Gateway</h1>"},
         "an HTML error page"},
        {{.body = "[1, 2]"}, "a JSON array"},
        {{.body = "\"text\""}, "a JSON text"},
        {{.body = ""}, "an empty answer"},
        {{.body = R"({"body": )"}, "a cut JSON object"},
    };
    for (const Case& c : cases) {
        LocalHttpsServer server(authority->localhost());
        server.setAnswer(c.answer);
        postFailedText(post(server.baseUrl()));
        EXPECT_EQ(server.received().size(), 1U) << c.what;
    }
}

TEST_F(HttpManagerTest, AnAnswerLargerThanTheCapFails) {
    const QByteArray padding(1 << 20, 'x');
    for (bool withLength : {true, false}) {
        LocalHttpsServer server(authority->localhost());
        server.setAnswer(
            {.body = R"({"pad": ")" + padding + R"("})", .withoutLength = !withLength});
        const std::string text = postFailedText(post(server.baseUrl()));
        EXPECT_NE(text.find("larger than 1048576 bytes"), std::string::npos) << text;
    }
    // Just below the cap it is an answer.
    LocalHttpsServer server(authority->localhost());
    server.setAnswer({.body = R"({"pad": ")" + padding.left((1 << 20) - 12) + R"("})"});
    const Outcome<Json> outcome = post(server.baseUrl());
    ASSERT_TRUE(outcome.value) << errorText(outcome.failure);
}

TEST_F(HttpManagerTest, AServiceThatNeverAnswersTimesOut) {
    LocalHttpsServer server(authority->localhost());
    server.setAnswer({.body = {}, .silent = true});
    const std::string text = postFailedText(post(server.baseUrl(), trustingPolicy(1500ms)));
    EXPECT_NE(text.find("no complete answer within 1500 ms"), std::string::npos) << text;
    EXPECT_EQ(server.received().size(), 1U);
}

TEST_F(HttpManagerTest, ACertificateThatDoesNotVerifyFailsBeforeAnythingIsSent) {
    struct Case {
        const ServerIdentity& identity;
        ordelle::MyHttpOverrides policy;
        const char* what;
    };
    const Case cases[] = {
        {authority->otherHostName(), trustingPolicy(), "issued for another host name"},
        {authority->selfSigned(), trustingPolicy(), "signed by no trusted authority"},
        {authority->localhost(), ordelle::MyHttpOverrides({.timeout = 2s}),
         "from an authority the system does not trust"},
    };
    for (const Case& c : cases) {
        LocalHttpsServer server(c.identity);
        server.setAnswer({.body = R"({"body": {"result": true}})"});
        const std::string text = postFailedText(post(server.baseUrl(), c.policy));
        EXPECT_NE(text.find("SSL"), std::string::npos) << c.what << ": " << text;
        EXPECT_TRUE(server.received().empty()) << c.what;
    }
}

TEST_F(HttpManagerTest, OnlyHttpsIsSpoken) {
    QUrl url(QStringLiteral("http://127.0.0.1:9/prod/api/v1"));
    const std::string text = postFailedText(post(url));
    EXPECT_NE(text.find("not an https address"), std::string::npos) << text;
}

TEST_F(HttpManagerTest, ARefusedConnectionIsHostNotFound) {
    // A port that was free a moment ago: nothing listens there now.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    expectHostNotFound(post(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port))));
}

TEST_F(HttpManagerTest, AHostThatCannotBeResolvedIsHostNotFound) {
    // The reserved top-level domain never resolves; the longer timeout leaves room for a
    // slow resolver.
    expectHostNotFound(
        post(QUrl(QStringLiteral("https://no-such-host.invalid")), trustingPolicy(10s)));
}

}  // namespace
}  // namespace web_service_testing
