#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace dw {

std::string RegisterFontFile(const std::string& path) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
    if (id < 0) return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? std::string() : families.front().toStdString();
}

bool FontFamilyAvailable(const std::string& family) {
    QFont font(QString::fromStdString(family));
    return QFontInfo(font).family().compare(QString::fromStdString(family), Qt::CaseInsensitive) == 0;
}

// The toolkit reads the same configuration through FcInit, which does nothing
// once a configuration is loaded; fontconfig loads it safely from any thread.
FontConfigurationPreload::FontConfigurationPreload() : thread_([] { FcInit(); }) {}

FontConfigurationPreload::~FontConfigurationPreload() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace dw
