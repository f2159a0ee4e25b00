#include "app/mixers/vmix_reader.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/mixers/mixer_source.h"

namespace app::mixers {

// What a message is, when a case fails.
void PrintTo(const VmixSubscribed&, std::ostream* out) {
    *out << "subscribed";
}
void PrintTo(const VmixTally& tally, std::ostream* out) {
    *out << "tally ";
    for (const VmixTallyState state : tally.states) {
        *out << static_cast<int>(state);
    }
}
void PrintTo(const VmixInputList& list, std::ostream* out) {
    *out << "inputs";
    for (const VmixInputTitle& input : list.inputs) {
        *out << " " << input.number << "=" << input.title.toStdString();
    }
}
void PrintTo(const MixerProblem& problem, std::ostream* out) {
    *out << problem.key << "(" << problem.detail << ")";
}
void PrintTo(const VmixUnreadInputs& unread, std::ostream* out) {
    *out << "unread ";
    PrintTo(unread.problem, out);
}
void PrintTo(const VmixError& error, std::ostream* out) {
    *out << "error " << error.command.toStdString() << ": " << error.line.toStdString();
}

namespace {

VmixTally tally(std::string_view digits) {
    VmixTally tally;
    for (const char digit : digits) {
        tally.states.push_back(static_cast<VmixTallyState>(digit - '0'));
    }
    return tally;
}

QByteArray xmlAnswer(const QByteArray& xml) {
    return "XML " + QByteArray::number(xml.size()) + "\r\n" + xml;
}

// The stream cut into pieces of the given size; the last may be shorter.
std::vector<QByteArray> cut(const QByteArray& stream, qsizetype size) {
    std::vector<QByteArray> pieces;
    for (qsizetype at = 0; at < stream.size(); at += size) {
        pieces.push_back(stream.mid(at, size));
    }
    return pieces;
}

std::vector<VmixMessage> readAll(const std::vector<QByteArray>& pieces) {
    VmixReader reader;
    std::vector<VmixMessage> messages;
    for (const QByteArray& piece : pieces) {
        for (VmixMessage& message : reader.read(piece)) {
            messages.push_back(std::move(message));
        }
    }
    return messages;
}

const QByteArray stateXml =
    "<vmix><version>27.0.0.49</version><edition>4K</edition>"
    "<inputs>"
    "<input key=\"a1\" number=\"1\" type=\"Capture\" title=\"Cam 1\" state=\"Running\">Cam "
    "1</input>"
    "<input key=\"b2\" number=\"2\" type=\"Xaml\" title=\"Lower third\">Lower third"
    "<text index=\"0\" name=\"Headline\">Hello</text>"
    "<overlay index=\"0\" key=\"a1\"/></input>"
    "<input key=\"c3\" number=\"3\" type=\"Colour\" title=\"카메라 3\"/>"
    "<input key=\"d4\" type=\"Blank\" title=\"no number\"/>"
    "</inputs>"
    "<overlays><overlay number=\"1\">2</overlay><overlay number=\"2\"/></overlays>"
    "<preview>2</preview><active>1</active><input number=\"9\" title=\"not in inputs\"/>"
    "</vmix>";

const VmixInputList stateInputs{{{1, u"Cam 1"_qs}, {2, u"Lower third"_qs}, {3, u"카메라 3"_qs}}};

struct Case {
    const char* what;
    QByteArray stream;
    std::vector<VmixMessage> expected;
};

std::vector<Case> cases() {
    const QByteArray longestTally = "TALLY OK " + QByteArray(vmixMaxLineLength - 11, '2') + "\r\n";
    QByteArray manyInputs = "<vmix><inputs>";
    VmixInputList keptInputs;
    for (int number = 1; number <= static_cast<int>(maxSources) + 5; ++number) {
        manyInputs += "<input number=\"" + QByteArray::number(number) + "\" title=\"I\"/>";
        if (keptInputs.inputs.size() < maxSources) {
            keptInputs.inputs.push_back({number, u"I"_qs});
        }
    }
    manyInputs += "</inputs></vmix>";
    QByteArray skipped(vmixMaxXmlLength + 1, 'x');
    skipped.replace(100, 14, "\r\nTALLY OK 1\r\n");

    return {
        {"a subscription, a tally and the XML in one piece",
         "SUBSCRIBE OK TALLY\r\nTALLY OK 0120\r\n" + xmlAnswer(stateXml),
         {VmixSubscribed{}, tally("0120"), stateInputs}},
        {"a greeting, empty lines and lines ended by a bare newline",
         "VERSION OK 27.0.0.49\r\n\r\n\nTALLY OK 2\nTALLY OK \r\n",
         {tally("2"), tally("")}},
        {"a line up to its bound, its tally cut to the inputs kept",
         longestTally,
         {tally(std::string(maxSources, '2'))}},
        {"a line over its bound, refused and skipped to its end",
         QByteArray(vmixMaxLineLength * 3, 'x') + "\r\nTALLY OK 12\r\n",
         {MixerProblem{"text_mixer_err_line_too_long", "4096"}, tally("12")}},
        {"a line one byte over its bound",
         "TALLY OK " + QByteArray(vmixMaxLineLength - 10, '0') + "\r\nTALLY OK 1\r\n",
         {MixerProblem{"text_mixer_err_line_too_long", "4096"}, tally("1")}},
        {"an XML answer over its bound, refused and its bytes counted off",
         "XML " + QByteArray::number(skipped.size()) + "\r\n" + skipped + "TALLY OK 2\r\n",
         {VmixUnreadInputs{{"text_mixer_err_xml_too_large", "4194305"}}, tally("2")}},
        {"an XML answer of more inputs than kept", xmlAnswer(manyInputs), {keptInputs}},
        {"titles bounded, without control characters",
         xmlAnswer("<vmix><inputs><input number=\"4\" title=\"" + QByteArray(100, 'T') +
                   "\"/><input number=\"5\" title=\"A&#9;B\"/></inputs></vmix>"),
         {VmixInputList{{{4, QString(maxTitleLength, u'T')}, {5, u"A B"_qs}}}}},
        {"digits other than 0, 1 and 2",
         "TALLY OK 0132\r\nTALLY OK 01 2\r\nTALLY OK 1\r\n",
         {MixerProblem{"text_mixer_err_tally_unreadable", "TALLY OK 0132"},
          MixerProblem{"text_mixer_err_tally_unreadable", "TALLY OK 01 2"}, tally("1")}},
        {"a tally without OK",
         "TALLY 0120\r\nTALLY\r\n",
         {MixerProblem{"text_mixer_err_tally_unreadable", "TALLY 0120"},
          MixerProblem{"text_mixer_err_tally_unreadable", "TALLY"}}},
        {"error lines",
         "XML ER Not ready\r\nSUBSCRIBE ER\r\n",
         {VmixError{"XML", u"XML ER Not ready"_qs}, VmixError{"SUBSCRIBE", u"SUBSCRIBE ER"_qs}}},
        {"garbage and lines it does not know",
         QByteArray("\x01\x02garbage\x7f\r\nSUBSCRIBE OK ACTS\r\nOK\r\n\xff\xfe\r\nTALLY OK 0\r\n"),
         {MixerProblem{"text_mixer_err_unknown_line", "garbage"},
          MixerProblem{"text_mixer_err_unknown_line", "SUBSCRIBE OK ACTS"},
          MixerProblem{"text_mixer_err_unknown_line", "OK"},
          MixerProblem{"text_mixer_err_unknown_line", "\xef\xbf\xbd\xef\xbf\xbd"}, tally("0")}},
        {"an XML length that is not a number of bytes",
         "XML abc\r\nXML -5\r\nXML 1234567890123456789\r\nTALLY OK 2\r\n",
         {VmixUnreadInputs{{"text_mixer_err_xml_unreadable", "XML abc"}},
          VmixUnreadInputs{{"text_mixer_err_xml_unreadable", "XML -5"}},
          VmixUnreadInputs{{"text_mixer_err_xml_unreadable", "XML 1234567890123456789"}},
          tally("2")}},
    };
}

TEST(VmixReaderTest, ReadsTheSameWhereverThePiecesAreCut) {
    for (const Case& each : cases()) {
        const qsizetype smallPiece = each.stream.size() > 100'000 ? 997 : 1;
        EXPECT_EQ(readAll({each.stream}), each.expected) << each.what << ", in one piece";
        EXPECT_EQ(readAll(cut(each.stream, smallPiece)), each.expected)
            << each.what << ", in pieces of " << smallPiece;
        EXPECT_EQ(readAll(cut(each.stream, 4093)), each.expected)
            << each.what << ", in pieces of 4093";
    }
}

TEST(VmixReaderTest, AnXmlAnswerThatIsNotVmixStateIsRefusedAndTheNextLineRead) {
    const QByteArray answers[] = {
        "",
        "hello",
        "<vmix><inputs><input number=\"1\"></inputs></vmix>",
        "<html><body>502</body></html>",
        "<!DOCTYPE vmix [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b "
        "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "]><vmix><inputs><input number=\"1\" title=\"&d;&d;&d;&d;\"/></inputs></vmix>",
    };
    for (const QByteArray& answer : answers) {
        const std::vector<VmixMessage> messages = readAll({xmlAnswer(answer) + "TALLY OK 1\r\n"});
        ASSERT_EQ(messages.size(), 2U) << answer.toStdString();
        const auto* unread = std::get_if<VmixUnreadInputs>(&messages[0]);
        ASSERT_NE(unread, nullptr) << answer.toStdString();
        EXPECT_EQ(unread->problem.key, "text_mixer_err_xml_unreadable") << answer.toStdString();
        EXPECT_FALSE(unread->problem.detail.empty()) << answer.toStdString();
        EXPECT_EQ(messages[1], VmixMessage(tally("1"))) << answer.toStdString();
    }
}

}  // namespace
}  // namespace app::mixers
