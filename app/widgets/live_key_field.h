#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

namespace app {

// The global live shortcut as a row of key caps on an underlined field, like an input. It
// keeps its height when empty; a click calls back.
class LiveKeyField final : public QWidget {
public:
    explicit LiveKeyField(std::function<void()> clicked, QWidget* parent = nullptr);

    void setKeyCaps(std::vector<std::string> labels);
    const std::vector<std::string>& keyCaps() const { return m_labels; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_clicked;
    std::vector<std::string> m_labels;
};

}  // namespace app
