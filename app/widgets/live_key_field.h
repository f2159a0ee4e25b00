#pragma once

#include <string>
#include <vector>

#include <QWidget>

namespace app {

// The global live shortcut as a row of key caps on an underlined field, like an input. It
// keeps its height when empty; a click says so.
class LiveKeyField final : public QWidget {
    Q_OBJECT

public:
    explicit LiveKeyField(QWidget* parent = nullptr);

    void setKeyCaps(std::vector<std::string> labels);
    const std::vector<std::string>& keyCaps() const { return m_labels; }

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<std::string> m_labels;
};

}  // namespace app
