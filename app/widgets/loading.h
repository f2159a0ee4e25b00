#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace app {

// The waiting indicator: a spinner in the theme's colour with a sentence under it, centred in
// the space it is given.
class Loading final : public QWidget {
public:
    explicit Loading(const QString& message, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;

private:
    QLabel* m_message;
};

}  // namespace app
