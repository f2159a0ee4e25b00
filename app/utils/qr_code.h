#pragma once

#include <optional>
#include <vector>

#include <QByteArray>

namespace app {

// A QR code's modules, row by row: true is dark. Square, `size` modules a side, without the
// quiet zone around it.
struct QrCode {
    int size = 0;
    std::vector<bool> modules;

    bool dark(int row, int column) const {
        return modules[(static_cast<std::size_t>(row) * static_cast<std::size_t>(size)) +
                       static_cast<std::size_t>(column)];
    }
};

// The QR code of the text (libqrencode, error correction level M, 8-bit mode); none when the
// text does not fit a QR code or the encoder fails.
std::optional<QrCode> encodeQr(const QByteArray& text);

}  // namespace app
