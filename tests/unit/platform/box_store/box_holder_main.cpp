// Holds one box open in a process of its own, for the tests of what a second
// process sees: box_holder <directory> <box>. Opens the box, writes "holder"
// into it, says "open" on its output and keeps the box until its input ends.
#include <exception>
#include <iostream>
#include <string>

#include <QCoreApplication>

#include "platform/box_store/adapter_registry.h"
#include "platform/box_store/box.h"

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: box_holder <directory> <box>\n";
        return 2;
    }
    try {
        const box_store::AdapterRegistry adapters;
        box_store::Box box(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                           adapters);
        box.put("holder", box_store::BoxValue::text("here"));
        std::cout << "open" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
