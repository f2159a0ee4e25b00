#include "app/web/page_files.h"

#include <QFile>
#include <QString>

namespace app::web {
namespace {

PageFile readPageFile(const QString& name, const QByteArray& contentType) {
    QFile file(QStringLiteral(":/web/") + name);
    // The resources are part of the program: a file that cannot be read is a broken build, and
    // the page comes out empty rather than the host failing.
    (void)file.open(QIODevice::ReadOnly);
    return {contentType, file.readAll()};
}

}  // namespace

const PageFile& pageFile(PagePath path) {
    static const PageFile overview =
        readPageFile(QStringLiteral("index.html"), "text/html; charset=utf-8");
    static const PageFile light =
        readPageFile(QStringLiteral("light.html"), "text/html; charset=utf-8");
    static const PageFile css =
        readPageFile(QStringLiteral("tally.css"), "text/css; charset=utf-8");
    static const PageFile script =
        readPageFile(QStringLiteral("tally.js"), "text/javascript; charset=utf-8");
    switch (path) {
        case PagePath::light:
            return light;
        case PagePath::css:
            return css;
        case PagePath::script:
            return script;
        case PagePath::overview:
        case PagePath::socket:
        case PagePath::unknown:
            break;
    }
    return overview;
}

}  // namespace app::web
