#include <QApplication>

#include <gtest/gtest.h>

#include "platform/error_hook/guarded_application.h"

// The window's tests draw without a screen unless the caller gives one.
int main(int argc, char* argv[]) {
    qSetMessagePattern(QStringLiteral("%{message}"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    errors::GuardedApplication<QApplication> application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
