/*
 * Finds the folder of the program's shared data; a non-empty DOTWRIGHT_APPDIR overrides the path
 * next to the executable.
 */
#include "platform/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>

namespace dw {

std::string ApplicationFolder() {
    if (const char* dir = std::getenv("DOTWRIGHT_APPDIR"); dir && *dir) return dir;
    const QString programFolder = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(programFolder + "/../share/dotwright").toStdString();
}

}  // namespace dw
