#include "app/utils/qr_code.h"

#include <memory>
#include <qrencode.h>

namespace app {

std::optional<QrCode> encodeQr(const QByteArray& text) {
    // QRcode_encodeData takes the bytes as they are, NULs and all, and case-sensitive.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> encoded(
        QRcode_encodeData(static_cast<int>(text.size()),
                          reinterpret_cast<const unsigned char*>(text.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!encoded || encoded->width <= 0) {
        return std::nullopt;
    }
    QrCode code{.size = encoded->width, .modules = {}};
    const std::size_t count =
        static_cast<std::size_t>(encoded->width) * static_cast<std::size_t>(encoded->width);
    code.modules.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        // The lowest bit of each byte is the module's colour; the others say what it is part of.
        code.modules.push_back((encoded->data[index] & 1) != 0);
    }
    return code;
}

}  // namespace app
