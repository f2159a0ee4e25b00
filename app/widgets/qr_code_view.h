#pragma once

#include <optional>

#include <QByteArray>
#include <QWidget>

#include "app/utils/qr_code.h"

namespace app {

// The QR code of a text, black on white with the quiet zone of four modules a reader needs,
// drawn in whole pixels per module at the largest size that fits.
class QrCodeView final : public QWidget {
public:
    explicit QrCodeView(QWidget* parent = nullptr);

    // Shows nothing for a text that fits no QR code.
    void setText(const QByteArray& text);
    const QByteArray& text() const { return m_text; }
    bool hasCode() const { return m_code.has_value(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QByteArray m_text;
    std::optional<QrCode> m_code;
};

}  // namespace app
