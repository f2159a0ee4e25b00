#include <cstdio>
#include <exception>

#include <QCoreApplication>
#include <QStringList>

#include "app/utils/box_manager.h"
#include "app/utils/shortcut_text.h"

// Writes shortcuts into the boxes of a cache directory before the server
// starts, as an earlier run would have left them:
//   seed_shortcuts <cache directory> <shortcut map as stored> <live key ids, comma-separated>
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: seed_shortcuts <cache directory> <shortcut map> <live ids>\n");
        return 2;
    }
    try {
        app::BoxManager boxes;
        boxes.openBoxes(arguments[1]);
        boxes.putShortcuts(app::shortcutsFromText(arguments[2].toStdString()));
        app::KeySet live;
        for (const QString& id : arguments[3].split(',', Qt::SkipEmptyParts)) {
            live.insert(id.toLongLong(nullptr, 0));
        }
        boxes.putGlobalLiveKeySet(live);
        boxes.closeTallyLightBox();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "seed_shortcuts: %s\n", failure.what());
        return 1;
    }
    return 0;
}
