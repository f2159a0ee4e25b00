#include "app/mixers/tsl31_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/app/mixers/tsl_packets.h"

namespace app::mixers {
namespace {

using mixer_testing::tsl31Message;

struct Case {
    std::string name;
    QByteArray datagram;
    std::vector<Tsl31Message> messages;
    MixerProblem problem;
};

void PrintTo(const Case& given, std::ostream* out) {
    *out << given.name;
}

const Tsl31Message camera1{
    .address = 12, .tally = {true, false, false, false}, .brightness = 3, .label = u"Cam 1"_qs};
const Tsl31Message camera2{
    .address = 0, .tally = {false, true, true, true}, .brightness = 1, .label = u"Wide ~ shot!"_qs};
const QByteArray camera1Bytes = tsl31Message(12, 0x31, "Cam 1");
const QByteArray camera2Bytes = tsl31Message(0, 0x1E, "  Wide ~ shot!");

class Tsl31ReaderTest : public ::testing::TestWithParam<Case> {};

TEST_P(Tsl31ReaderTest, ReadsTheMessagesUpToTheFirstThatCannotBeRead) {
    const Tsl31Read read = readTsl31(GetParam().datagram);
    EXPECT_EQ(read.messages, GetParam().messages);
    EXPECT_EQ(read.problem.key, GetParam().problem.key);
    EXPECT_EQ(read.problem.detail, GetParam().problem.detail);
}

INSTANTIATE_TEST_SUITE_P(
    Datagrams, Tsl31ReaderTest,
    ::testing::Values(Case{"one message", camera1Bytes, {camera1}, {}},
                      Case{"two back to back", camera1Bytes + camera2Bytes, {camera1, camera2}, {}},
                      Case{"the last address",
                           tsl31Message(126, 0x00, "Last"),
                           {{.address = 126, .tally = {}, .brightness = 0, .label = u"Last"_qs}},
                           {}},
                      Case{"a message and a cut one",
                           camera1Bytes + camera2Bytes.left(5),
                           {camera1},
                           {"text_mixer_err_tsl31_length_1", "23"}},
                      Case{"nothing", QByteArray(), {}, {"text_mixer_err_tsl31_length_1", "0"}},
                      Case{"one message per address and one more",
                           camera1Bytes.repeated(static_cast<qsizetype>(128)),
                           {},
                           {"text_mixer_err_tsl_oversized_1", "2286"}},
                      Case{"a header byte without its high bit",
                           camera1Bytes + camera2Bytes.mid(1).prepend('\x7F'),
                           {camera1},
                           {"text_mixer_err_tsl31_header_1", "0x7F"}},
                      Case{"the header of address 127",
                           QByteArray(camera1Bytes).replace(0, 1, "\xFF"),
                           {},
                           {"text_mixer_err_tsl31_header_1", "0xFF"}},
                      Case{"control data of a later revision",
                           tsl31Message(12, 0x41, "Cam 1"),
                           {},
                           {"text_mixer_err_tsl31_control_1", "12"}},
                      Case{"a label with a control character",
                           camera2Bytes + tsl31Message(7, 0x01, "Cam\a7"),
                           {camera2},
                           {"text_mixer_err_tsl31_label_1", "7"}},
                      Case{"a label with a byte beyond ASCII",
                           tsl31Message(7, 0x01, "Cam \xE9"),
                           {},
                           {"text_mixer_err_tsl31_label_1", "7"}}));

}  // namespace
}  // namespace app::mixers
