#pragma once

#include <QString>
#include <QWidget>

namespace app {

class ElidedLabel;
class StatusDot;

// One host of the server: a small circle, green while the host is up and red while it is
// not, and its name.
class HostIndicator final : public QWidget {
public:
    explicit HostIndicator(QWidget* parent = nullptr);

    void setHost(bool up, const QString& text);
    bool isUp() const { return m_up; }
    QString text() const;

private:
    StatusDot* m_dot;
    ElidedLabel* m_text;
    bool m_up = false;
};

}  // namespace app
