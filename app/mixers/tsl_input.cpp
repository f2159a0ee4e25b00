#include "app/mixers/tsl_input.h"

#include <string>

namespace app::mixers {

namespace {

QHostAddress listenAddressFor(const QHostAddress& mixer) {
    const bool ipv6 = mixer.protocol() == QAbstractSocket::IPv6Protocol;
    if (mixer.isLoopback()) {
        return ipv6 ? QHostAddress(QHostAddress::LocalHostIPv6)
                    : QHostAddress(QHostAddress::LocalHost);
    }
    return ipv6 ? QHostAddress(QHostAddress::AnyIPv6) : QHostAddress(QHostAddress::AnyIPv4);
}

}  // namespace

TslInput::TslInput(const QHostAddress& mixer, quint16 port, TslVersion version, TslColors colors,
                   const Timings& timings, QObject* parent)
    : MixerInput(parent),
      m_mixer(mixer),
      m_port(port),
      m_version(version),
      m_displays(colors),
      m_backoff(timings.mixerRetryFirst, timings.mixerRetryLongest) {
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &TslInput::openPort);
}

void TslInput::start() {
    m_strangers.clear();
    m_backoff.reset();
    openPort();
}

void TslInput::stop() {
    m_retry.stop();
    close();
    setStatus(MixerStatus::stopped);
}

qsizetype TslInput::largestMessage() const {
    return m_version == TslVersion::v3_1 ? maxTsl31Datagram : maxTsl5Packet;
}

bool TslInput::admits(const QHostAddress& sender) {
    // A socket open on both families sees an IPv4 mixer as ::ffff:a.b.c.d.
    if (sender.isEqual(m_mixer, QHostAddress::TolerantConversion)) {
        return true;
    }
    if (m_strangers.size() < maxReportedStrangers && !m_strangers.contains(sender)) {
        m_strangers.insert(sender);
        refuse({"text_mixer_err_foreign_sender_1", sender.toString().toStdString()});
    }
    return false;
}

void TslInput::read(QByteArrayView bytes) {
    // A listener of our signals may have stopped the input midway through a batch of reads.
    if (status() == MixerStatus::stopped) {
        return;
    }
    bool readWell = false;
    MixerProblem problem;
    if (m_version == TslVersion::v3_1) {
        const Tsl31Read read = readTsl31(bytes);
        readWell = !read.messages.empty();
        problem = m_displays.take(read);
    } else {
        const Tsl5Read read = readTsl5(bytes);
        readWell = read.packet.has_value();
        problem = m_displays.take(read);
    }
    if (readWell) {
        setStatus(MixerStatus::connected);
    }
    if (!problem.empty()) {
        refuse(problem);
    }
}

void TslInput::publish() {
    setSources(m_displays.sources());
}

void TslInput::openPort() {
    close();
    if (!open(listenAddressFor(m_mixer), m_port)) {
        setStatus(MixerStatus::failed, {"text_mixer_err_tsl_port_1", std::to_string(m_port)});
        m_retry.start(m_backoff.next());
        return;
    }
    m_backoff.reset();
    setStatus(MixerStatus::waiting);
}

}  // namespace app::mixers
