#include "platform/Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cstdlib>

#include "app/core/FileIo.h"
#include "app/core/Numbers.h"

namespace dw {

namespace {
double Dpi(bool across) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96;
    return across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}
}  // namespace

double ScreenTwipsPerPixelX() { return TwipsPerPixel(Dpi(true)); }
double ScreenTwipsPerPixelY() { return TwipsPerPixel(Dpi(false)); }

std::string UserStateFolder() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = JoinPath(JoinPath(home, ".local"), "state");
    } else {
        base = "/tmp";
    }
    const std::string folder = JoinPath(base, "Dotwright");
    MakeFolders(folder);
    return folder;
}

}  // namespace dw
