#include "app/widgets/gui_application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include "platform/error_hook/guarded_application.h"

namespace app {

std::unique_ptr<QCoreApplication> makeGuiApplication(int& argc, char** argv) {
    return std::make_unique<errors::GuardedApplication<QApplication>>(argc, argv);
}

bool hasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void showStartUpFailure(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace app
