#include "platform/plugin_host/method_codec.h"

#include <gtest/gtest.h>

#include "platform/plugin_host/standard_codec.h"

namespace plugin_host {
namespace {

TEST(MethodCallCodec, WritesTheNameAsTextThenTheArguments) {
    const EncodableBytes bytes = encodeMethodCall({"get", EncodableValue(true)});
    EXPECT_EQ(bytes, (EncodableBytes{7, 3, 'g', 'e', 't', 1}));
    const MethodCall call = decodeMethodCall(bytes);
    EXPECT_EQ(call.method, "get");
    EXPECT_EQ(call.arguments, EncodableValue(true));
}

TEST(MethodCallCodec, RefusesANameThatIsNoTextAndBytesAfterTheCall) {
    EXPECT_THROW(decodeMethodCall({3, 1, 0, 0, 0, 0}), CodecError);
    EXPECT_THROW(decodeMethodCall({7, 1, 'a', 0, 0}), CodecError);
    EXPECT_THROW(decodeMethodCall({7, 1, 'a'}), CodecError);
}

TEST(ResponseCodec, WritesEachAnswerInItsEnvelope) {
    const struct {
        const char* name;
        MethodResponse response;
        EncodableBytes bytes;
    } cases[] = {
        {"success", MethodSuccess{EncodableValue(std::string("ok"))}, {0, 7, 2, 'o', 'k'}},
        {"success without a value", MethodSuccess{}, {0, 0}},
        {"error",
         MethodError{"E", "why", EncodableValue(false)},
         {1, 7, 1, 'E', 7, 3, 'w', 'h', 'y', 2}},
        {"error without a message", MethodError{"E", "", EncodableValue()}, {1, 7, 1, 'E', 0, 0}},
        {"not implemented", MethodNotImplemented{}, {}},
    };
    for (const auto& answer : cases) {
        EXPECT_EQ(encodeResponse(answer.response), answer.bytes) << answer.name;
        EXPECT_EQ(decodeResponse(answer.bytes), answer.response) << answer.name;
    }
}

TEST(ResponseCodec, AlignsADoubleFromTheStartOfTheWholeAnswer) {
    const EncodableBytes bytes = encodeResponse(MethodSuccess{EncodableValue(2.0)});
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(decodeResponse(bytes), MethodResponse(MethodSuccess{EncodableValue(2.0)}));
}

TEST(ResponseCodec, RefusesAnUnknownEnvelopeAndAnErrorCodeThatIsNoText) {
    EXPECT_THROW(decodeResponse({2, 0}), CodecError);
    EXPECT_THROW(decodeResponse({1, 0, 0, 0}), CodecError);
    EXPECT_THROW(decodeResponse({0, 0, 0}), CodecError);
}

}  // namespace
}  // namespace plugin_host
