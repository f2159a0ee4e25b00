#include "app/mixers/vmix_input.h"

#include <chrono>
#include <string>
#include <vector>

#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace app::mixers {
namespace {

using std::chrono::milliseconds;

// Runs the event loop until the condition holds; false when it did not within the time, which is
// generous so that slow sanitizer builds on a busy machine still pass.
template <class Condition>
bool waitUntil(Condition condition) {
    return QTest::qWaitFor(condition, 15'000);
}

Timings shortRetries() {
    Timings timings;
    timings.mixerRetryFirst = milliseconds(20);
    timings.mixerRetryLongest = milliseconds(100);
    return timings;
}

// vMix as the input sees it, on 127.0.0.1: it answers the subscription, the tally and the XML
// from what the test gave it, tells its clients of each new tally, and sends what the test says.
class FakeVmix final {
public:
    FakeVmix() { listen(0); }

    void listen(quint16 port) {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, port)) << "port " << port;
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }
    quint16 port() const { return m_server.serverPort(); }
    // Closes the clients and stops listening, as vMix does when it quits.
    void close() {
        m_server.disconnect();
        m_server.close();
        for (QTcpSocket* client : m_clients) {
            client->disconnect();
            client->deleteLater();
        }
        m_clients.clear();
    }

    void setInputs(const QStringList& titles) { m_titles = titles; }
    void setTally(const QByteArray& digits) {
        m_tally = digits;
        send("TALLY OK " + digits + "\r\n");
    }
    void send(const QByteArray& bytes) {
        for (QTcpSocket* client : m_clients) {
            client->write(bytes);
        }
    }
    // Answers for the next requests in place of its own (one per request), then its own again.
    void answerWith(const QByteArray& command, const QByteArray& answer) {
        m_answers[command] = answer;
    }

    // Every request line, as it came.
    const QByteArrayList& requests() const { return m_requests; }
    int connections() const { return m_connections; }

private:
    void accept() {
        while (QTcpSocket* client = m_server.nextPendingConnection()) {
            ++m_connections;
            m_clients.push_back(client);
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                while (client->canReadLine()) {
                    answer(client, client->readLine().trimmed());
                }
            });
        }
    }

    void answer(QTcpSocket* client, const QByteArray& request) {
        m_requests.push_back(request);
        const QByteArray command = request.split(' ').front();
        if (m_answers.contains(command)) {
            client->write(m_answers.take(command));
        } else if (request == "SUBSCRIBE TALLY") {
            client->write("SUBSCRIBE OK TALLY\r\n");
        } else if (request == "TALLY") {
            client->write("TALLY OK " + m_tally + "\r\n");
        } else if (request == "XML") {
            client->write("XML " + QByteArray::number(xml().size()) + "\r\n" + xml());
        }
    }

    QByteArray xml() const {
        QString inputs;
        for (int index = 0; index < m_titles.size(); ++index) {
            inputs += QStringLiteral(
                          "<input key=\"k%1\" number=\"%1\" type=\"Capture\" "
                          "title=\"%2\">%2</input>")
                          .arg(index + 1)
                          .arg(m_titles[index].toHtmlEscaped());
        }
        return QStringLiteral("<vmix><version>27.0.0.49</version><inputs>%1</inputs></vmix>")
            .arg(inputs)
            .toUtf8();
    }

    QTcpServer m_server;
    std::vector<QTcpSocket*> m_clients;
    QStringList m_titles;
    QByteArray m_tally;
    QHash<QByteArray, QByteArray> m_answers;
    QByteArrayList m_requests;
    int m_connections = 0;
};

class VmixInputTest : public testing::Test {
protected:
    VmixInputTest() {
        m_vmix.setInputs({u"Cam 1"_qs, u"Cam 2"_qs, u"Cam 3"_qs});
        m_vmix.setTally("120");
        QObject::connect(&m_input, &MixerInput::statusChanged, &m_input,
                         [this] { m_problems.push_back(m_input.problem().key); });
    }

    bool hasProblem(const std::string& key) const {
        return std::find(m_problems.begin(), m_problems.end(), key) != m_problems.end();
    }

    FakeVmix m_vmix;
    VmixInput m_input{u"127.0.0.1"_qs, m_vmix.port(), shortRetries()};
    // Every problem the input had, in order.
    std::vector<std::string> m_problems;
};

const MixerSources threeCameras{{u"1"_qs, u"Cam 1"_qs, true, false},
                                {u"2"_qs, u"Cam 2"_qs, false, true},
                                {u"3"_qs, u"Cam 3"_qs, false, false}};

TEST_F(VmixInputTest, FollowsTheTallyTitledFromTheXmlAskingOneRequestAtATime) {
    EXPECT_EQ(m_input.status(), MixerStatus::stopped);
    m_input.start();
    EXPECT_EQ(m_input.status(), MixerStatus::waiting);
    ASSERT_TRUE(waitUntil([&] { return m_input.sources() == threeCameras; }));
    EXPECT_EQ(m_input.status(), MixerStatus::connected);
    EXPECT_TRUE(m_input.problem().empty());
    EXPECT_EQ(m_vmix.requests(), (QByteArrayList{"SUBSCRIBE TALLY", "TALLY", "XML"}));

    m_vmix.setTally("012");
    ASSERT_TRUE(waitUntil([&] { return m_input.sources().front().onAir == false; }));
    EXPECT_EQ(m_input.sources(), (MixerSources{{u"1"_qs, u"Cam 1"_qs, false, false},
                                               {u"2"_qs, u"Cam 2"_qs, true, false},
                                               {u"3"_qs, u"Cam 3"_qs, false, true}}));
}

TEST_F(VmixInputTest, ReadsTheTitlesAgainWhenAnInputIsAddedOrRemoved) {
    m_input.start();
    ASSERT_TRUE(waitUntil([&] { return m_input.sources() == threeCameras; }));

    m_vmix.setInputs({u"Cam 1"_qs, u"Cam 2"_qs, u"Cam 3"_qs, u"Replay"_qs});
    m_vmix.setTally("0012");
    ASSERT_TRUE(waitUntil([&] {
        return m_input.sources().size() == 4 && m_input.sources()[3].title == u"Replay"_qs;
    }));
    EXPECT_TRUE(m_input.sources()[3].onPreview);

    m_vmix.setInputs({u"Studio"_qs});
    m_vmix.setTally("1");
    ASSERT_TRUE(waitUntil([&] {
        return m_input.sources() == MixerSources{{u"1"_qs, u"Studio"_qs, true, false}};
    }));
    EXPECT_EQ(m_vmix.requests().count("XML"), 3);
}

TEST_F(VmixInputTest, NamesTheInputsByNumberWhenTheXmlIsRefused) {
    m_vmix.answerWith("XML", "XML ER Not now\r\n");
    m_input.start();
    ASSERT_TRUE(waitUntil([&] { return hasProblem("text_mixer_err_vmix_error"); }));
    EXPECT_EQ(m_input.problem(), (MixerProblem{"text_mixer_err_vmix_error", "XML ER Not now"}));
    EXPECT_EQ(m_input.status(), MixerStatus::connected);
    EXPECT_EQ(m_input.sources(), (MixerSources{{u"1"_qs, u"1"_qs, true, false},
                                               {u"2"_qs, u"2"_qs, false, true},
                                               {u"3"_qs, u"3"_qs, false, false}}));
}

TEST_F(VmixInputTest, FindsTheMixerAgainAfterItRestartsKeepingTheTallyMeanwhile) {
    const quint16 port = m_vmix.port();
    m_input.start();
    ASSERT_TRUE(waitUntil([&] { return m_input.sources() == threeCameras; }));

    m_vmix.close();
    ASSERT_TRUE(waitUntil([&] { return m_input.status() == MixerStatus::failed; }));
    EXPECT_EQ(m_input.problem(),
              (MixerProblem{"text_mixer_err_lost", "127.0.0.1:" + std::to_string(port)}));
    // Refused while away: the retries go on without changing the status.
    ASSERT_TRUE(waitUntil([&] { return hasProblem("text_mixer_err_unreachable"); }));
    EXPECT_EQ(m_input.status(), MixerStatus::failed);
    EXPECT_EQ(m_input.sources(), threeCameras);

    m_vmix.setTally("001");
    m_vmix.listen(port);
    ASSERT_TRUE(waitUntil([&] { return m_input.status() == MixerStatus::connected; }));
    ASSERT_TRUE(waitUntil([&] { return m_input.sources().back().onAir; }));
    EXPECT_TRUE(m_input.problem().empty());
    EXPECT_EQ(m_vmix.connections(), 2);
}

TEST_F(VmixInputTest, RefusesWhatItCannotReadAndReadsOnAfterIt) {
    m_input.start();
    ASSERT_TRUE(waitUntil([&] { return m_input.sources() == threeCameras; }));

    m_vmix.send("garbage\r\n");
    m_vmix.send("TALLY OK 12x\r\n");
    m_vmix.send(QByteArray(3 * vmixMaxLineLength, '0') + "\r\n");
    // Its bytes are counted off, not read: the tally that comes after them is.
    const QByteArray skipped(vmixMaxXmlLength + 1, '\n');
    m_vmix.send("XML " + QByteArray::number(skipped.size()) + "\r\n" + skipped);
    m_vmix.setTally("021");
    ASSERT_TRUE(waitUntil([&] { return m_input.sources().back().onAir; }));
    EXPECT_EQ(m_problems,
              (std::vector<std::string>{
                  "", "", "text_mixer_err_unknown_line", "text_mixer_err_tally_unreadable",
                  "text_mixer_err_line_too_long", "text_mixer_err_xml_too_large", ""}));
    EXPECT_EQ(m_input.status(), MixerStatus::connected);
}

TEST_F(VmixInputTest, ARefusedSubscriptionFailsTheConnectionAndIsTriedAgain) {
    m_vmix.answerWith("SUBSCRIBE", "SUBSCRIBE ER Too many clients\r\n");
    m_input.start();
    ASSERT_TRUE(waitUntil([&] { return m_input.status() == MixerStatus::connected; }));
    EXPECT_TRUE(hasProblem("text_mixer_err_vmix_error"));
    EXPECT_EQ(m_vmix.connections(), 2);
}

TEST_F(VmixInputTest, AMixerThatNeverAnswersIsFailedAndTriedAgain) {
    m_vmix.answerWith("SUBSCRIBE", "");
    m_input.start();
    ASSERT_TRUE(waitUntil([&] { return m_input.status() == MixerStatus::connected; }));
    EXPECT_TRUE(hasProblem("text_mixer_err_no_answer"));
    EXPECT_EQ(m_vmix.connections(), 2);
}

TEST_F(VmixInputTest, StopEndsTheRetries) {
    const quint16 port = m_vmix.port();
    m_vmix.close();
    m_input.start();
    ASSERT_TRUE(waitUntil([&] { return m_input.status() == MixerStatus::failed; }));
    m_input.stop();
    EXPECT_EQ(m_input.status(), MixerStatus::stopped);
    m_vmix.listen(port);
    // Many times the longest wait between retries.
    QTest::qWait(500);
    EXPECT_EQ(m_vmix.connections(), 0);
    EXPECT_EQ(m_input.status(), MixerStatus::stopped);
}

}  // namespace
}  // namespace app::mixers
