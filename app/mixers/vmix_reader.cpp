#include "app/mixers/vmix_reader.h"

#include <algorithm>
#include <string>

#include <QXmlStreamReader>

#include "app/mixers/mixer_source.h"

namespace app::mixers {

namespace {

// An XML length of more digits than this cannot be read as a number of bytes (it would not fit
// in 64 bits); far above the bound anyway.
constexpr qsizetype maxLengthDigits = 18;

// A line from the mixer as the operator may see it: bounded, no control characters.
QString lineText(QByteArrayView line) {
    return boundedTitle(QString::fromUtf8(line.first(std::min(line.size(), maxTitleLength * 4))));
}

MixerProblem lineProblem(const char* key, QByteArrayView line) {
    return {key, lineText(line).toStdString()};
}

bool allDigits(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

VmixMessage readTally(QByteArrayView status, QByteArrayView digits, QByteArrayView line) {
    if (status != "OK") {
        return lineProblem("text_mixer_err_tally_unreadable", line);
    }
    VmixTally tally;
    tally.states.reserve(static_cast<std::size_t>(std::min<qsizetype>(digits.size(), maxSources)));
    for (const char digit : digits) {
        if (digit < '0' || digit > '2') {
            return lineProblem("text_mixer_err_tally_unreadable", line);
        }
        if (tally.states.size() < maxSources) {
            tally.states.push_back(digit == '1'   ? VmixTallyState::program
                                   : digit == '2' ? VmixTallyState::preview
                                                  : VmixTallyState::off);
        }
    }
    return tally;
}

void addInput(const QXmlStreamAttributes& attributes, std::vector<VmixInputTitle>& inputs) {
    bool isNumber = false;
    const int number = attributes.value(QLatin1String("number")).toInt(&isNumber);
    // An input without a number cannot be matched to a tally digit; it is left out.
    if (!isNumber || number < 1 || static_cast<std::size_t>(number) > maxSources) {
        return;
    }
    inputs.push_back({number, boundedTitle(attributes.value(QLatin1String("title")).toString())});
}

// vMix's state: <vmix> holds <inputs>, which holds an <input> per input, among many other
// elements, which are passed over. Reading stops at maxSources inputs.
VmixMessage readInputList(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    VmixInputList list;
    int depth = 0;
    bool inInputs = false;
    while (!reader.atEnd() && list.inputs.size() < maxSources) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1 && reader.name() != u"vmix") {
                reader.raiseError(QStringLiteral("not vMix's state: <%1>").arg(reader.name()));
            } else if (depth == 2) {
                inInputs = reader.name() == u"inputs";
            } else if (depth == 3 && inInputs && reader.name() == u"input") {
                addInput(reader.attributes(), list.inputs);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (reader.hasError()) {
        return VmixUnreadInputs{
            {"text_mixer_err_xml_unreadable", boundedTitle(reader.errorString()).toStdString()}};
    }
    return list;
}

}  // namespace

std::vector<VmixMessage> VmixReader::read(QByteArrayView piece) {
    std::vector<VmixMessage> messages;
    while (!piece.isEmpty()) {
        piece = piece.sliced(m_bodyLeft > 0 ? readBody(piece, messages)
                                            : readLinePart(piece, messages));
    }
    return messages;
}

qsizetype VmixReader::readBody(QByteArrayView piece, std::vector<VmixMessage>& messages) {
    const qsizetype taken = static_cast<qsizetype>(std::min<qint64>(m_bodyLeft, piece.size()));
    m_bodyLeft -= taken;
    if (!m_keepingBody) {
        return taken;
    }
    m_body.append(piece.first(taken));
    if (m_bodyLeft == 0) {
        messages.emplace_back(readInputList(m_body));
        // Up to 4 MiB that the next answer may not need.
        m_body = QByteArray();
    }
    return taken;
}

qsizetype VmixReader::readLinePart(QByteArrayView piece, std::vector<VmixMessage>& messages) {
    const qsizetype end = piece.indexOf('\n');
    const bool complete = end >= 0;
    const qsizetype taken = complete ? end + 1 : piece.size();
    if (m_skippingLine) {
        m_skippingLine = !complete;
        return taken;
    }
    // An unfinished line that already fills its bound cannot end within it: refused at once, so
    // that what is refused does not depend on where the pieces were cut.
    const qsizetype length = m_line.size() + taken;
    if (complete ? length > vmixMaxLineLength : length >= vmixMaxLineLength) {
        messages.emplace_back(
            MixerProblem{"text_mixer_err_line_too_long", std::to_string(vmixMaxLineLength)});
        m_line.clear();
        m_skippingLine = !complete;
        return taken;
    }
    if (!complete) {
        m_line.append(piece);
        return taken;
    }
    m_line.append(piece.first(end));
    if (m_line.endsWith('\r')) {
        m_line.chop(1);
    }
    readLine(m_line, messages);
    m_line.clear();
    return taken;
}

void VmixReader::readLine(QByteArrayView line, std::vector<VmixMessage>& messages) {
    // vMix ends an XML answer with "\r\n" of its own, counted or not depending on the version:
    // an empty line says nothing.
    if (line.isEmpty()) {
        return;
    }
    const qsizetype commandEnd = line.indexOf(' ');
    const QByteArrayView command = commandEnd < 0 ? line : line.first(commandEnd);
    const QByteArrayView rest = commandEnd < 0 ? QByteArrayView() : line.sliced(commandEnd + 1);
    const qsizetype statusEnd = rest.indexOf(' ');
    const QByteArrayView status = statusEnd < 0 ? rest : rest.first(statusEnd);
    const QByteArrayView response = statusEnd < 0 ? QByteArrayView() : rest.sliced(statusEnd + 1);

    if (status == "ER") {
        messages.emplace_back(VmixError{command.toByteArray(), lineText(line)});
    } else if (command == "TALLY") {
        messages.push_back(readTally(status, response, line));
    } else if (command == "XML") {
        readXmlLength(status, line, messages);
    } else if (command == "SUBSCRIBE" && status == "OK" && response == "TALLY") {
        messages.emplace_back(VmixSubscribed{});
    } else if (command == "VERSION" && status == "OK") {
        // The greeting of recent vMix versions: nothing the lights need.
    } else {
        messages.emplace_back(lineProblem("text_mixer_err_unknown_line", line));
    }
}

void VmixReader::readXmlLength(QByteArrayView length, QByteArrayView line,
                               std::vector<VmixMessage>& messages) {
    if (length.isEmpty() || length.size() > maxLengthDigits || !allDigits(length)) {
        messages.emplace_back(VmixUnreadInputs{lineProblem("text_mixer_err_xml_unreadable", line)});
        return;
    }
    const qint64 bytes = length.toLongLong();
    m_bodyLeft = bytes;
    m_keepingBody = bytes <= vmixMaxXmlLength;
    if (!m_keepingBody) {
        messages.emplace_back(VmixUnreadInputs{
            {"text_mixer_err_xml_too_large", QByteArray::number(bytes).toStdString()}});
    } else if (bytes == 0) {
        messages.emplace_back(readInputList(QByteArray()));
    }
}

}  // namespace app::mixers
