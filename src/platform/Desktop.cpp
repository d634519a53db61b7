/*
 * Converts the primary screen's logical dots per inch, across or down, into twips per pixel for
 * each direction.
 */
#include "platform/Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include "ground/core/Numbers.h"

namespace dw {

namespace {
double Dpi(bool across) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, 96 dpi is assumed so the result stays defined.
    if (!screen) return 96;
    return across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}
}  // namespace

double ScreenTwipsPerPixelX() { return TwipsPerPixel(Dpi(true)); }
double ScreenTwipsPerPixelY() { return TwipsPerPixel(Dpi(false)); }

}  // namespace dw
