#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include <QCoreApplication>
#include <QStringList>

#include "app/utils/box_manager.h"

// Writes the mixer inputs lights follow into the boxes of a cache directory before the server
// starts, as the operator's ticks in an earlier run would have left them:
//   seed_followed_inputs <cache directory> (<light id> <mixer id> <input key>)...
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5 || (arguments.size() - 2) % 3 != 0) {
        std::fprintf(stderr,
                     "usage: seed_followed_inputs <cache directory> "
                     "(<light id> <mixer id> <input key>)...\n");
        return 2;
    }
    try {
        std::map<std::string, app::FollowedInputs> followed;
        for (qsizetype index = 2; index + 2 < arguments.size(); index += 3) {
            followed[arguments[index].toStdString()].push_back(
                {arguments[index + 1], arguments[index + 2]});
        }
        app::BoxManager boxes;
        boxes.openBoxes(arguments[1]);
        for (const auto& [light, inputs] : followed) {
            boxes.putFollowedInputs(light, inputs);
        }
        boxes.closeTallyLightBox();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "seed_followed_inputs: %s\n", failure.what());
        return 1;
    }
    return 0;
}
