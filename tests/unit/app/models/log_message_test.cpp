#include "app/models/log_message.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LogMessage, TextFormsNameTheKind) {
    struct Case {
        LogMessage line;
        std::string text;
    };
    const Case cases[] = {
        {LogMessage(LogType::error, "x"), "LogType.error: x"},
        {LogMessage(LogType::info, "[received 2025-03-07 09:05:02.045] 1 handshake"),
         "LogType.info: [received 2025-03-07 09:05:02.045] 1 handshake"},
        {LogMessage(LogType::highlight, "Cam 1 connected"), "LogType.highlight: Cam 1 connected"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toString(c.line), c.text);
    }
    EXPECT_EQ(LogMessage(LogType::info, "a"), LogMessage(LogType::info, "a"));
    EXPECT_NE(LogMessage(LogType::info, "a"), LogMessage(LogType::error, "a"));
}

}  // namespace
}  // namespace app
