#include <QCoreApplication>

#include <gtest/gtest.h>

#include "platform/error_hook/guarded_application.h"

// Every test runs with an application object, as the program does, so that
// sockets, timers and queued calls behave as they do in the product.
int main(int argc, char* argv[]) {
    qSetMessagePattern(QStringLiteral("%{message}"));
    errors::GuardedApplication<QCoreApplication> application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
