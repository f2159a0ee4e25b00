#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>

#include "app/mixers/mixer_source.h"
#include "app/mixers/tsl31_reader.h"
#include "app/mixers/tsl5_framer.h"
#include "app/mixers/tsl5_reader.h"
#include "app/mixers/tsl_displays.h"

namespace {

using namespace app::mixers;

void check(bool kept) {
    if (!kept) {
        __builtin_trap();
    }
}

void checkBounds(const TslDisplays& displays) {
    const MixerSources sources = displays.sources();
    check(sources.size() <= maxSources);
    for (const MixerSource& source : sources) {
        check(source.title.size() <= maxTitleLength);
    }
}

QByteArray framed(const QByteArray& packet) {
    QByteArray stream("\xFE\x02", 2);
    for (const char byte : packet) {
        stream.append(byte);
        if (byte == '\xFE') {
            stream.append(byte);
        }
    }
    return stream;
}

}  // namespace

// Any bytes a TSL mixer can send: as a 5.0 datagram, as a 3.1 datagram, and as a 5.0 TCP stream
// that comes in two pieces split where the first byte says. Reading must end in displays or
// problems within every bound, and each packet the framer gives must come out whole and alone
// when it is framed again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    TslDisplays displays5({});
    displays5.take(readTsl5(bytes));
    TslDisplays displays31({});
    displays31.take(readTsl31(bytes));

    const qsizetype split = size == 0 ? 0 : data[0] % bytes.size();
    Tsl5Framer framer;
    for (const QByteArrayView piece : {bytes.first(split), bytes.sliced(split)}) {
        for (const QByteArray& packet : framer.feed(piece).packets) {
            check(packet.size() <= maxTsl5Packet);
            Tsl5Framer again;
            const Tsl5Framer::Cut cut = again.feed(framed(packet));
            check(cut.packets == std::vector<QByteArray>{packet} && cut.problem.empty());
            displays5.take(readTsl5(packet));
        }
    }
    checkBounds(displays5);
    checkBounds(displays31);
    return 0;
}
