#include "app/mixers/vmix_input.h"

#include <algorithm>
#include <utility>

#include <QTcpSocket>

namespace app::mixers {

namespace {

// What the socket holds before it is read, and what is read of it at once: the reader keeps the
// rest within its own bounds.
constexpr qint64 readPiece = 64 * 1024;

}  // namespace

VmixInput::VmixInput(QString host, quint16 port, Timings timings, QObject* parent)
    : MixerInput(parent),
      m_host(std::move(host)),
      m_port(port),
      m_backoff(timings.mixerRetryFirst, timings.mixerRetryLongest) {
    m_retryTimer.setSingleShot(true);
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(answerWait);
    connect(&m_retryTimer, &QTimer::timeout, this, &VmixInput::attempt);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        failAtEndpoint(m_tcpConnected ? "text_mixer_err_no_answer" : "text_mixer_err_unreachable");
    });
}

VmixInput::~VmixInput() {
    dropSocket();
}

void VmixInput::start() {
    if (status() != MixerStatus::stopped) {
        return;
    }
    m_backoff.reset();
    setStatus(MixerStatus::waiting);
    attempt();
}

void VmixInput::stop() {
    dropSocket();
    m_retryTimer.stop();
    m_answerTimer.stop();
    setStatus(MixerStatus::stopped);
}

void VmixInput::attempt() {
    m_reader = VmixReader();
    m_awaiting.reset();
    m_queued.clear();
    m_tcpConnected = false;
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(readPiece);
    connect(m_socket, &QTcpSocket::connected, this, &VmixInput::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &VmixInput::onReadyRead);
    // A peer that closes says so twice (an error, then disconnected): the first one drops the
    // socket and with it the second.
    connect(m_socket, &QTcpSocket::disconnected, this,
            [this] { failAtEndpoint("text_mixer_err_lost"); });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        failAtEndpoint(m_tcpConnected ? "text_mixer_err_lost" : "text_mixer_err_unreachable");
    });
    m_answerTimer.start();
    // Last: a failure may be reported before it returns, and drop the socket.
    m_socket->connectToHost(m_host, m_port);
}

void VmixInput::onConnected() {
    m_tcpConnected = true;
    ask(Request::subscribe);
    // The subscription only tells of changes: the tally of now is asked for.
    ask(Request::tally);
    ask(Request::xml);
}

void VmixInput::onReadyRead() {
    while (m_socket != nullptr && m_socket->bytesAvailable() > 0) {
        const QByteArray piece = m_socket->read(readPiece);
        for (const VmixMessage& message : m_reader.read(piece)) {
            handle(message);
            if (m_socket == nullptr) {
                return;
            }
        }
    }
}

void VmixInput::fail(MixerProblem problem) {
    dropSocket();
    m_answerTimer.stop();
    setStatus(MixerStatus::failed, std::move(problem));
    m_retryTimer.start(m_backoff.next());
}

void VmixInput::failAtEndpoint(const char* key) {
    fail({key, QStringLiteral("%1:%2").arg(m_host).arg(m_port).toStdString()});
}

void VmixInput::dropSocket() {
    if (m_socket == nullptr) {
        return;
    }
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
}

void VmixInput::handle(const VmixMessage& message) {
    if (const auto* tally = std::get_if<VmixTally>(&message)) {
        takeTally(*tally);
    } else if (const auto* list = std::get_if<VmixInputList>(&message)) {
        m_titles = list->inputs;
        answered(Request::xml);
        reached();
        publish();
    } else if (const auto* unread = std::get_if<VmixUnreadInputs>(&message)) {
        refuse(unread->problem);
        answered(Request::xml);
    } else if (const auto* error = std::get_if<VmixError>(&message)) {
        takeError(*error);
    } else if (const auto* refused = std::get_if<MixerProblem>(&message)) {
        refuse(*refused);
    } else if (std::holds_alternative<VmixSubscribed>(message)) {
        answered(Request::subscribe);
        reached();
    }
}

void VmixInput::takeTally(const VmixTally& tally) {
    // Another length: an input was added or removed, and the titles are to be read again.
    if (m_tally && m_tally->size() != tally.states.size()) {
        ask(Request::xml);
    }
    m_tally = tally.states;
    answered(Request::tally);
    reached();
    publish();
}

void VmixInput::takeError(const VmixError& error) {
    const MixerProblem problem{"text_mixer_err_vmix_error", error.line.toStdString()};
    if (error.command == "SUBSCRIBE") {
        // Without the subscription no tally comes: this connection is of no use.
        fail(problem);
        return;
    }
    refuse(problem);
    if (error.command == "TALLY") {
        answered(Request::tally);
    } else if (error.command == "XML") {
        answered(Request::xml);
    }
}

void VmixInput::reached() {
    m_answerTimer.stop();
    if (status() != MixerStatus::connected) {
        m_backoff.reset();
    }
    setStatus(MixerStatus::connected);
}

void VmixInput::publish() {
    MixerSources sources;
    const auto titleOf = [this](int number) {
        const auto found =
            std::find_if(m_titles.begin(), m_titles.end(),
                         [number](const VmixInputTitle& each) { return each.number == number; });
        return found == m_titles.end() || found->title.isEmpty() ? QString::number(number)
                                                                 : found->title;
    };
    if (m_tally) {
        // The tally names every input, in order; the XML may be older or newer.
        sources.reserve(m_tally->size());
        for (std::size_t index = 0; index < m_tally->size(); ++index) {
            const int number = static_cast<int>(index) + 1;
            const VmixTallyState state = (*m_tally)[index];
            sources.push_back({QString::number(number), titleOf(number),
                               state == VmixTallyState::program, state == VmixTallyState::preview});
        }
    } else {
        for (const VmixInputTitle& input : m_titles) {
            sources.push_back({QString::number(input.number), titleOf(input.number)});
        }
    }
    setSources(std::move(sources));
}

void VmixInput::ask(Request request) {
    // Each request at most once in the queue: a mixer that does not answer cannot make it grow.
    if (std::find(m_queued.begin(), m_queued.end(), request) == m_queued.end()) {
        m_queued.push_back(request);
    }
    sendNext();
}

void VmixInput::answered(Request request) {
    if (m_awaiting == request) {
        m_awaiting.reset();
        sendNext();
    }
}

QByteArray VmixInput::requestLine(Request request) {
    switch (request) {
        case Request::subscribe:
            return QByteArrayLiteral("SUBSCRIBE TALLY\r\n");
        case Request::tally:
            return QByteArrayLiteral("TALLY\r\n");
        case Request::xml:
            return QByteArrayLiteral("XML\r\n");
    }
    return {};
}

void VmixInput::sendNext() {
    if (m_socket == nullptr || m_awaiting || m_queued.empty()) {
        return;
    }
    m_awaiting = m_queued.front();
    m_queued.erase(m_queued.begin());
    m_socket->write(requestLine(*m_awaiting));
}

}  // namespace app::mixers
