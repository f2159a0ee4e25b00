#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include "app/mixers/mixer_problem.h"

namespace app::mixers {

// Bounds on what the reader keeps of a vMix stream. A line holds at most vmixMaxLineLength bytes,
// its "\r\n" included: the longest line vMix sends is the tally of a thousand inputs, 1011 bytes.
// An XML answer is kept when it announces at most vmixMaxXmlLength bytes: vMix's state of a large
// show takes a few hundred kilobytes.
inline constexpr qsizetype vmixMaxLineLength = 4 * 1024;
inline constexpr qint64 vmixMaxXmlLength = 4 * 1024 * 1024;

// "SUBSCRIBE OK TALLY": tally lines follow on every change.
struct VmixSubscribed {
    friend bool operator==(const VmixSubscribed&, const VmixSubscribed&) = default;
};

enum class VmixTallyState : std::uint8_t { off, program, preview };

// "TALLY OK 0120": one state per input, input 1 first; at most maxSources.
struct VmixTally {
    std::vector<VmixTallyState> states;

    friend bool operator==(const VmixTally&, const VmixTally&) = default;
};

struct VmixInputTitle {
    int number = 0;
    // Through boundedTitle; empty when vMix gave none.
    QString title;

    friend bool operator==(const VmixInputTitle&, const VmixInputTitle&) = default;
};

// An XML answer read: the inputs with a number from 1 to maxSources, in vMix's order, at most
// maxSources of them.
struct VmixInputList {
    std::vector<VmixInputTitle> inputs;

    friend bool operator==(const VmixInputList&, const VmixInputList&) = default;
};

// An XML answer that came but cannot be read (too large, not XML, not vMix's state): the problem
// says why. It still answers the request, so that the next one can go.
struct VmixUnreadInputs {
    MixerProblem problem;

    friend bool operator==(const VmixUnreadInputs&, const VmixUnreadInputs&) = default;
};

// "<COMMAND> ER <text>": vMix refused a request.
struct VmixError {
    QByteArray command;
    // The whole line, through boundedTitle, for the operator.
    QString line;

    friend bool operator==(const VmixError&, const VmixError&) = default;
};

// What the reader made of the stream: one of the above, or the problem of a line it refused
// (too long, a tally it cannot read, a line it does not know).
using VmixMessage = std::variant<VmixSubscribed, VmixTally, VmixInputList, VmixUnreadInputs,
                                 VmixError, MixerProblem>;

// Reads what vMix's TCP API sends, in the pieces the socket gives, whatever their cuts. Every
// refusal costs one line and no more: the next line is read as usual. A line longer than its
// bound is refused and skipped up to its end. An XML answer larger than its bound is refused when
// announced and its bytes are counted off as they come, never kept: vMix sends exactly what it
// announced, so counting them off keeps the reader in step with the lines after it, where
// looking for the next line that reads would take the XML's own lines for vMix's.
class VmixReader final {
public:
    // Reads the next piece of the stream: what it completed, in order.
    std::vector<VmixMessage> read(QByteArrayView piece);

private:
    qsizetype readBody(QByteArrayView piece, std::vector<VmixMessage>& messages);
    qsizetype readLinePart(QByteArrayView piece, std::vector<VmixMessage>& messages);
    void readLine(QByteArrayView line, std::vector<VmixMessage>& messages);
    void readXmlLength(QByteArrayView length, QByteArrayView line,
                       std::vector<VmixMessage>& messages);

    // The line read so far, without its end.
    QByteArray m_line;
    // A line over its bound was refused; its rest is skipped.
    bool m_skippingLine = false;
    // The XML answer read so far, and how many of its bytes are still to come; kept only when
    // it fits its bound.
    QByteArray m_body;
    qint64 m_bodyLeft = 0;
    bool m_keepingBody = false;
};

}  // namespace app::mixers
