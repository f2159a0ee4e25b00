#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace app {

class ElidedLabel;

// One panel of the working view: a box as wide as the window, on a faint background with
// rounded corners, with a title row (the title, then an optional button) over its content.
class ContentArea final : public QWidget {
public:
    ContentArea(const QString& title, QWidget* content, QAbstractButton* titleButton = nullptr,
                QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedLabel* m_title;
};

}  // namespace app
