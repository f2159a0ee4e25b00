#include "app/utils/translation.h"

#include <QCoreApplication>
#include <QString>

namespace app {
namespace {

QString translated(std::string_view key) {
    const std::string terminated(key);
    return QCoreApplication::translate("tally", terminated.c_str());
}

}  // namespace

std::string tr(std::string_view key) {
    return translated(key).toStdString();
}

std::string tr(std::string_view key, std::initializer_list<std::string_view> arguments) {
    QString text = translated(key);
    for (std::string_view argument : arguments) {
        text =
            text.arg(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
    }
    return text.toStdString();
}

}  // namespace app
