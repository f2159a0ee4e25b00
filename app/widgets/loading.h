#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace app {

// The waiting indicator: a spinner in the theme's colour with a sentence under it, and the
// reason of the wait in red when there is one, centred in the space it is given.
class Loading final : public QWidget {
public:
    explicit Loading(const QString& message, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;
    // A second line under the sentence, saying why the wait goes on; none when empty.
    void setDetail(const QString& detail);
    QString detail() const;

private:
    QLabel* m_message;
    QLabel* m_detail;
};

}  // namespace app
