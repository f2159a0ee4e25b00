#include "app/routes/my_app.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

#include "app/routes/root.h"
#include "app/routes/server_window.h"
#include "app/widgets/theme.h"
#include "app/widgets/toast_overlay.h"
#include "app/widgets/tr_text.h"

namespace app {

MyApp::MyApp(state::Container& container, WindowServices services, Timings timings)
    : m_container(container),
      m_services(std::move(services)),
      m_toasts(new ToastOverlay(this, timings)) {
    setWindowTitle(trText("app_title"));
    resize(960, 760);
    // Room for what is on air, the status, a row of cards and a few log lines.
    setMinimumSize(640, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    makeServerWindow();
}

void MyApp::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(trText("app_title"));
        QTimer::singleShot(0, this, [this] {
            delete m_serverWindow;
            makeServerWindow();
        });
    }
    QWidget::changeEvent(event);
}

void MyApp::makeServerWindow() {
    m_serverWindow = new ServerWindow(m_container, m_services, *m_toasts);
    layout()->addWidget(m_serverWindow);
    m_toasts->raise();
}

std::unique_ptr<QObject> showMyApp(state::Container& container, WindowServices services) {
    applyLightTheme();
    auto root = std::make_unique<MyApp>(container, std::move(services));
    root->show();
    return root;
}

void applyLightTheme() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Highlight, theme::primary());
    QApplication::setPalette(palette);
}

}  // namespace app
