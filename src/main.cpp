// Dotwright: a desktop editor for tactile graphics. The only place that wires
// the desktop's own services to the windows.
#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <chrono>
#include <cstdlib>

#include "app/ui/DesktopStyle.h"
#include "app/ui/WinDWmain.h"
#include "platform/AppFolder.h"
#include "platform/BraillePrinter.h"
#include "platform/Desktop.h"
#include "platform/EndRequests.h"
#include "platform/Fonts.h"
#include "platform/PictureFiles.h"
#include "platform/Prompts.h"
#include "platform/Scanner.h"
#include "platform/SessionPlatform.h"
#include "platform/SettingsStore.h"
#include "platform/UserFolders.h"
#include "platform/Keyboard.h"

int main(int argc, char** argv) {
    // Before any thread starts: every thread inherits the blocked signals.
    dw::EndRequests endRequests;
    const dw::FontConfigurationPreload fonts;
    // Under Wayland the compositor, not the program, places the palettes.
    dw::PreferX11UnderXWayland(argc, argv);
    QApplication app(argc, argv);
    QApplication::setStyle(new dw::DesktopStyle);
    QApplication::setApplicationName("Dotwright");
    QApplication::setQuitOnLastWindowClosed(false);
    // Six-key chords count key releases: a held key must not send any.
    dw::UseDetectableAutoRepeat();

    dw::IniSettingsStore settings(dw::IniSettingsStore::DefaultPath());
    dw::QtPrompts prompts;
    dw::Services services{settings,
                          prompts,
                          dw::InstalledPrinterNames,
                          dw::ApplicationFolder(),
                          dw::UserStateFolder,
                          dw::ScreenTwipsPerPixelX(),
                          dw::ScreenTwipsPerPixelY()};
    dw::WinDWmain window(services);
    prompts.SetParent(&window);
    if (!window.Form_Load()) return 1;
    QObject::connect(&window, &dw::WinDWmain::ShutDown, &app, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);

    // A request to end (SIGTERM, SIGINT, SIGHUP) and the end of the desktop
    // session are no closing of the user's: the page stays in the recovery
    // file for the next start. A quit that is not the shutdown's own comes
    // from the session too.
    if (endRequests.Descriptor() >= 0) {
        auto* notifier = new QSocketNotifier(endRequests.Descriptor(), QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, &endRequests] {
            if (endRequests.Take()) window.EndFromOutside();
        });
    }
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.EndFromOutside(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.EndFromOutside(); });

    window.show();
    const int status = app.exec();
    // A stopped scan's scanner program gets a moment to cancel and close its
    // device properly; then the process ends without waiting, and a program
    // still running is killed as its thread goes (it asked for that). A
    // picture's read given up on is not waited for long either: it holds
    // nothing of the user's.
    if (!dw::WaitForScansToEnd(std::chrono::milliseconds(300)) ||
        !dw::WaitForPictureJobsToEnd(std::chrono::milliseconds(300))) {
        std::_Exit(status);
    }
    return status;
}
