#include "app/mixers/mixer_source.h"

#include <algorithm>

namespace app::mixers {

QString boundedTitle(const QString& title) {
    QString bounded;
    bounded.reserve(std::min(title.size(), maxTitleLength));
    for (const QChar character : title) {
        if (bounded.size() == maxTitleLength) {
            break;
        }
        bounded.append(character.category() == QChar::Other_Control ? QChar(u' ') : character);
    }
    return bounded.trimmed();
}

}  // namespace app::mixers
