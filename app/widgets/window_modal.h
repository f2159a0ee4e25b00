#pragma once

#include <functional>
#include <utility>

#include <QDialog>

namespace app {

// Opens the dialog over its parent's window without blocking the loop: the lights, the hosts
// and the timers go on while the operator answers. Once the dialog closes, however it closes,
// `closed` runs once and the dialog goes.
inline void openWindowModal(QDialog* dialog, std::function<void()> closed) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [closed = std::move(closed)] { closed(); });
    dialog->open();
}

}  // namespace app
