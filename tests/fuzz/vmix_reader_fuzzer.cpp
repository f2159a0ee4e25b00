#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "app/mixers/mixer_source.h"
#include "app/mixers/vmix_reader.h"

namespace {

using app::mixers::VmixMessage;

std::vector<VmixMessage> readInPieces(QByteArrayView stream, qsizetype pieceSize) {
    app::mixers::VmixReader reader;
    std::vector<VmixMessage> messages;
    for (qsizetype at = 0; at < stream.size(); at += pieceSize) {
        for (VmixMessage& message :
             reader.read(stream.sliced(at).first(std::min(pieceSize, stream.size() - at)))) {
            messages.push_back(std::move(message));
        }
    }
    return messages;
}

bool withinBounds(const VmixMessage& message) {
    if (const auto* tally = std::get_if<app::mixers::VmixTally>(&message)) {
        return tally->states.size() <= app::mixers::maxSources;
    }
    if (const auto* list = std::get_if<app::mixers::VmixInputList>(&message)) {
        return list->inputs.size() <= app::mixers::maxSources &&
               std::all_of(list->inputs.begin(), list->inputs.end(), [](const auto& input) {
                   return input.title.size() <= app::mixers::maxTitleLength;
               });
    }
    return true;
}

}  // namespace

// Any stream a peer can send, its first byte choosing where the socket cuts it: the reader must
// read it the same in one piece as in those pieces, and keep within its bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const qsizetype pieceSize = data[0] % 64 + 1;
    const QByteArrayView stream(data + 1, static_cast<qsizetype>(size - 1));
    const std::vector<VmixMessage> whole =
        readInPieces(stream, std::max<qsizetype>(stream.size(), 1));
    if (readInPieces(stream, pieceSize) != whole ||
        !std::all_of(whole.begin(), whole.end(), withinBounds)) {
        __builtin_trap();
    }
    return 0;
}
