#include "app/mixers/obs_messages.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include "app/mixers/mixer_source.h"

namespace app::mixers::obs {
namespace {

QJsonObject objectOf(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

TEST(ObsMessagesTest, TheAuthenticationStringIsTheDoubleHashOfPasswordSaltAndChallenge) {
    // The expected strings were computed apart, with Python's hashlib and base64:
    //   secret = b64encode(sha256((password + salt).encode()).digest())
    //   b64encode(sha256(secret + challenge.encode()).digest())
    // The first is also the example of obs-websocket's protocol description.
    struct Case {
        QString password;
        QString salt;
        QString challenge;
        QString expected;
    };
    const Case cases[] = {
        {u"supersecretpassword"_qs, u"lM1GncleQOaCu9lT1yeUZhFYnqhsLLP1G5lAGo3ixaI="_qs,
         u"+IxH4CnCiqpX1rM9scsNynZzbOe4KhDeYcTNS3PDaeY="_qs,
         u"1Ct943GAT+6YQUUX47Ia/ncufilbe6+oD6lY+5kaCu4="_qs},
        {u"비밀 password"_qs, u"c2FsdA=="_qs, u"Y2hhbGxlbmdl"_qs,
         u"G5wdTL+zAfUZWlOKQtUBmVqMko+K6fiJJFESsLwNF0k="_qs},
        {QString(), u"c2FsdA=="_qs, u"Y2hhbGxlbmdl"_qs,
         u"GPsEJ6KSp8eX06jpjh8EM4OXqycJkb4o94LdGSN/YYg="_qs},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(authenticationString(each.password, each.salt, each.challenge), each.expected)
            << each.password.toStdString();
    }
}

TEST(ObsMessagesTest, IdentifyAndRequestsAreTheOpsOBSReads) {
    EXPECT_EQ(objectOf(identifyMessage(std::nullopt)),
              objectOf(R"({"op":1,"d":{"rpcVersion":1,"eventSubscriptions":1166}})"));
    EXPECT_EQ(
        objectOf(identifyMessage(u"abc="_qs)),
        objectOf(
            R"({"op":1,"d":{"rpcVersion":1,"eventSubscriptions":1166,"authentication":"abc="}})"));
    EXPECT_EQ(objectOf(requestMessage(u"GetInputList"_qs, u"7"_qs)),
              objectOf(R"({"op":6,"d":{"requestType":"GetInputList","requestId":"7"}})"));
    EXPECT_EQ(objectOf(requestMessage(u"GetSceneItemList"_qs, u"8"_qs,
                                      QJsonObject{{u"sceneName"_qs, u"Wide"_qs}})),
              objectOf(R"({"op":6,"d":{"requestType":"GetSceneItemList","requestId":"8",)"
                       R"("requestData":{"sceneName":"Wide"}}})"));
}

TEST(ObsMessagesTest, TheServersMessagesAreReadByTheirOp) {
    const auto hello =
        readServerMessage(R"({"op":0,"d":{"obsWebSocketVersion":"5.1.0","rpcVersion":1,)"
                          R"("authentication":{"challenge":"c","salt":"s"}}})");
    ASSERT_TRUE(hello && std::holds_alternative<Hello>(*hello));
    ASSERT_TRUE(std::get<Hello>(*hello).authentication);
    EXPECT_EQ(std::get<Hello>(*hello).authentication->challenge, u"c"_qs);
    EXPECT_EQ(std::get<Hello>(*hello).authentication->salt, u"s"_qs);

    const auto open = readServerMessage(R"({"op":0,"d":{"rpcVersion":1}})");
    ASSERT_TRUE(open && std::holds_alternative<Hello>(*open));
    EXPECT_FALSE(std::get<Hello>(*open).authentication);

    const auto identified = readServerMessage(R"({"op":2,"d":{"negotiatedRpcVersion":1}})");
    EXPECT_TRUE(identified && std::holds_alternative<Identified>(*identified));

    const auto event = readServerMessage(
        R"({"op":5,"d":{"eventType":"CurrentProgramSceneChanged","eventIntent":4,)"
        R"("eventData":{"sceneName":"Wide"}}})");
    ASSERT_TRUE(event && std::holds_alternative<Event>(*event));
    EXPECT_EQ(std::get<Event>(*event).eventType, u"CurrentProgramSceneChanged"_qs);
    EXPECT_EQ(readName(std::get<Event>(*event).eventData, u"sceneName"), u"Wide"_qs);

    const auto response = readServerMessage(
        R"({"op":7,"d":{"requestType":"GetCurrentPreviewScene","requestId":"3",)"
        R"("requestStatus":{"result":false,"code":506,"comment":"Studio mode is not active."}}})");
    ASSERT_TRUE(response && std::holds_alternative<RequestResponse>(*response));
    const auto& answer = std::get<RequestResponse>(*response);
    EXPECT_EQ(answer.requestType, u"GetCurrentPreviewScene"_qs);
    EXPECT_EQ(answer.requestId, u"3"_qs);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.code, 506);
    EXPECT_TRUE(answer.responseData.isEmpty());

    const auto batch = readServerMessage(R"({"op":9,"d":{"requestId":"x","results":[]}})");
    ASSERT_TRUE(batch && std::holds_alternative<OtherMessage>(*batch));
    EXPECT_EQ(std::get<OtherMessage>(*batch).op, 9);
}

TEST(ObsMessagesTest, WhatIsMalformedIsRefusedWhole) {
    const QByteArray malformed[] = {
        "",
        "not json",
        R"([{"op":0,"d":{"rpcVersion":1}}])",
        R"({"op":"0","d":{"rpcVersion":1}})",
        R"({"op":0.5,"d":{"rpcVersion":1}})",
        R"({"op":0,"d":[]})",
        R"({"op":0})",
        R"({"op":0,"d":{}})",
        R"({"op":0,"d":{"rpcVersion":1,"authentication":{"challenge":"c"}}})",
        R"({"op":0,"d":{"rpcVersion":1,"authentication":"c"}})",
        R"({"op":2,"d":{}})",
        R"({"op":5,"d":{"eventData":{}}})",
        R"({"op":5,"d":{"eventType":"X","eventData":[]}})",
        R"({"op":7,"d":{"requestType":"X","requestId":"1"}})",
        R"({"op":7,"d":{"requestType":"X","requestId":1,"requestStatus":{"result":true,"code":100}}})",
        R"({"op":7,"d":{"requestType":"X","requestId":"1","requestStatus":{"result":1,"code":100}}})",
        R"({"op":7,"d":{"requestType":"X","requestId":"1","requestStatus":{"result":true,"code":100},)"
        R"("responseData":"yes"}})",
        QByteArray(maxMessageSize + 1, ' '),
    };
    for (const QByteArray& text : malformed) {
        EXPECT_FALSE(readServerMessage(text)) << text.left(200).toStdString();
    }
}

TEST(ObsMessagesTest, SceneItemsTellInputsNestedScenesAndGroupsApart) {
    const auto items = readSceneItems(objectOf(R"({"sceneItems":[
        {"sourceName":"Cam 1","sceneItemId":1,"sceneItemEnabled":true,"isGroup":null,
         "inputKind":"v4l2_input","sourceType":"OBS_SOURCE_TYPE_INPUT"},
        {"sourceName":"Graphics","sceneItemId":2,"sceneItemEnabled":false,"isGroup":false,
         "inputKind":null,"sourceType":"OBS_SOURCE_TYPE_SCENE"},
        {"sourceName":"Cams","sceneItemId":3,"sceneItemEnabled":true,"isGroup":true,
         "inputKind":null,"sourceType":"OBS_SOURCE_TYPE_SCENE"}]})"));
    ASSERT_TRUE(items);
    EXPECT_EQ(*items, (std::vector<SceneItem>{{u"Cam 1"_qs, 1, true, ItemKind::input},
                                              {u"Graphics"_qs, 2, false, ItemKind::scene},
                                              {u"Cams"_qs, 3, true, ItemKind::group}}));
}

TEST(ObsMessagesTest, ListsWithAMalformedEntryAreRefusedAndLongOnesCut) {
    const QByteArray refused[] = {
        R"({"sceneItems":{}})",
        R"({"sceneItems":[{"sourceName":"A","sceneItemId":1}]})",
        R"({"sceneItems":[{"sourceName":"A","sceneItemId":"1","sceneItemEnabled":true}]})",
        R"({"sceneItems":[{"sourceName":"","sceneItemId":1,"sceneItemEnabled":true}]})",
        R"({"sceneItems":[{"sourceName":"A","sceneItemId":1,"sceneItemEnabled":true,"isGroup":1}]})",
        R"({"sceneItems":[{"sourceName":"A","sceneItemId":1,"sceneItemEnabled":true,"inputKind":2}]})",
        R"({"sceneItems":[3]})",
    };
    for (const QByteArray& json : refused) {
        EXPECT_FALSE(readSceneItems(objectOf(json))) << json.toStdString();
    }
    EXPECT_FALSE(readInputNames(objectOf(R"({"inputs":[{"inputName":5}]})")));
    EXPECT_FALSE(readName(QJsonObject{{u"n"_qs, QString(maxNameLength + 1, u'x')}}, u"n"));
    EXPECT_TRUE(readName(QJsonObject{{u"n"_qs, QString(maxNameLength, u'x')}}, u"n"));

    QJsonArray inputs;
    for (int index = 0; index < 1'500; ++index) {
        inputs.append(QJsonObject{{u"inputName"_qs, QString::number(index)}});
    }
    const auto names = readInputNames(QJsonObject{{u"inputs"_qs, inputs}});
    ASSERT_TRUE(names);
    EXPECT_EQ(names->size(), maxSources);
    EXPECT_EQ(names->back(), QString::number(maxSources - 1));
}

}  // namespace
}  // namespace app::mixers::obs
