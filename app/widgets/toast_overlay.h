#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <QColor>
#include <QTimer>
#include <QWidget>

#include "app/models/timings.h"
#include "ordelle/logics/toast_manager.h"

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;

namespace app {

class ToastIcon;

// Draws the toasts over the window, near its top-right corner: one at a time, the newest
// replacing the one on screen at once. A toast fades in, stays for its kind's duration and
// fades out. Texts are drawn as plain text: a toast may carry a light's nickname.
class ToastOverlay final : public QWidget, public ordelle::ToastPresenter {
public:
    static constexpr int topOffset = 100;
    static constexpr int rightOffset = 24;
    static constexpr std::chrono::milliseconds fade{350};

    ToastOverlay(QWidget* window, Timings timings = {});

    void present(const std::string& text, ordelle::ToastType type) override;

    // What is on screen now, if anything.
    std::optional<ordelle::ToastType> shownType() const;
    QString shownText() const;
    // How long the toast on screen stays before it fades out.
    std::chrono::milliseconds shownFor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    void fadeOut();

    const Timings m_timings;
    ToastIcon* m_icon;
    QLabel* m_text;
    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
    QTimer m_hold;
    QColor m_background;
    std::optional<ordelle::ToastType> m_type;
};

}  // namespace app
