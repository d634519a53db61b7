#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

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

}  // namespace dw
