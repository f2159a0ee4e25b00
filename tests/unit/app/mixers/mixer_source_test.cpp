#include "app/mixers/mixer_source.h"

#include <gtest/gtest.h>

#include "app/mixers/retry_backoff.h"

namespace app::mixers {
namespace {

using std::chrono::milliseconds;

TEST(MixerSourceTest, ATitleIsCutToItsBoundAndLosesControlCharacters) {
    struct Case {
        QString given;
        QString kept;
    };
    const Case cases[] = {
        {u"Cam 1"_qs, u"Cam 1"_qs},           {u"  Cam\t1\n"_qs, u"Cam 1"_qs},
        {u"카메라 1"_qs, u"카메라 1"_qs},     {QString(200, u'x'), QString(maxTitleLength, u'x')},
        {QString(u"\x01\x02"_qs), QString()},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(boundedTitle(each.given), each.kept) << each.given.toStdString();
    }
}

TEST(RetryBackoffTest, WaitsDoubleUpToTheLongestAndStartAgainAfterAReset) {
    RetryBackoff backoff(milliseconds(1'000), milliseconds(10'000));
    std::vector<milliseconds> waits;
    for (int attempt = 0; attempt < 6; ++attempt) {
        waits.push_back(backoff.next());
    }
    EXPECT_EQ(waits, (std::vector<milliseconds>{milliseconds(1'000), milliseconds(2'000),
                                                milliseconds(4'000), milliseconds(8'000),
                                                milliseconds(10'000), milliseconds(10'000)}));
    backoff.reset();
    EXPECT_EQ(backoff.next(), milliseconds(1'000));
}

}  // namespace
}  // namespace app::mixers
