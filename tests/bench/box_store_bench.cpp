// Prints what the light registry's writes cost: puts per second of a map of
// 100 lights, what the write after a new light costs at 10, 100 and 1,000
// lights (the registry is stored as one value, so it grows with the registry),
// the size of its box after 10,000 nickname changes, and the time to open that
// box again. Run it from the bench preset (optimised build).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/utils/box_manager.h"

namespace {

using app::BoxManager;
using app::TallyLightMap;
using ordelle::DeviceState;
using ordelle::TallyLight;

constexpr int lightCount = 100;
constexpr int timedPuts = 2000;
constexpr int nicknameChanges = 10000;

TallyLightMap lightsNumbered(int count) {
    TallyLightMap lights;
    for (int index = 0; index < count; ++index) {
        const std::string id = "TL-" + std::to_string(100000 + index);
        lights.insertOrAssign(id, TallyLight({.id = id,
                                              .nickname = std::to_string(index),
                                              .deviceState = DeviceState::inactive}));
    }
    return lights;
}

void renameOne(TallyLightMap& lights, int change) {
    const std::string id = "TL-" + std::to_string(100000 + change % lightCount);
    lights.insertOrAssign(id,
                          lights.at(id).copyWith({.nickname = "Cam " + std::to_string(change)}));
}

double milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The write that follows the handshake of a new light, with the registry already at its size.
void printWriteAfterNewLight(BoxManager& manager, int registrySize) {
    constexpr int samples = 200;
    const QTemporaryDir cache;
    manager.openBoxes(cache.path());
    const TallyLightMap lights = lightsNumbered(registrySize);
    std::vector<double> durations;
    for (int sample = 0; sample < samples; ++sample) {
        QElapsedTimer one;
        one.start();
        manager.putTallyLightMap(lights);
        durations.push_back(milliseconds(one));
    }
    manager.closeTallyLightBox();
    std::ranges::sort(durations);
    std::printf("write after a new light at %d lights: median %.3f ms, 99th percentile %.3f ms\n",
                registrySize, durations[durations.size() / 2],
                durations[durations.size() * 99 / 100]);
}

}  // namespace

int main() {
    BoxManager manager;
    TallyLightMap lights = lightsNumbered(lightCount);

    {
        const QTemporaryDir cache;
        manager.openBoxes(cache.path());
        std::vector<double> durations;
        QElapsedTimer total;
        total.start();
        for (int put = 0; put < timedPuts; ++put) {
            renameOne(lights, put);
            QElapsedTimer one;
            one.start();
            manager.putTallyLightMap(lights);
            durations.push_back(milliseconds(one));
        }
        const double elapsed = milliseconds(total);
        std::ranges::sort(durations);
        // The slowest puts are those that compact the box: they wait for the disk.
        std::printf(
            "puts of a %d-light map: %.0f per second; median %.3f ms, 99th percentile %.3f ms, "
            "slowest %.2f ms\n",
            lightCount, timedPuts / (elapsed / 1000.0), durations[durations.size() / 2],
            durations[durations.size() * 99 / 100], durations.back());
        manager.closeTallyLightBox();
    }

    for (const int registrySize : {10, 100, 1000}) {
        printWriteAfterNewLight(manager, registrySize);
    }

    const QTemporaryDir cache;
    manager.openBoxes(cache.path());
    for (int change = 0; change < nicknameChanges; ++change) {
        renameOne(lights, change);
        manager.putTallyLightMap(lights);
    }
    manager.closeTallyLightBox();
    const QString file = cache.path() + "/boxes_quendle/tally_light_box.hive";
    std::printf("box file after %d nickname changes of %d lights: %lld bytes\n", nicknameChanges,
                lightCount, static_cast<long long>(QFileInfo(file).size()));

    QElapsedTimer opening;
    opening.start();
    manager.openBoxes(cache.path());
    const TallyLightMap read = manager.getTallyLightMap();
    std::printf("opening the four boxes and reading the map: %.2f ms (%s)\n", milliseconds(opening),
                read == lights ? "map as written" : "MAP DIFFERS");
    manager.closeTallyLightBox();
    return read == lights ? 0 : 1;
}
