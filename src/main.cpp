// Dotwright: a desktop editor for tactile graphics. The only place that wires
// the desktop's own services to the windows.
#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/ui/DesktopStyle.h"
#include "app/ui/WinDWmain.h"
#include "platform/AppFolder.h"
#include "platform/BraillePrinter.h"
#include "platform/Desktop.h"
#include "platform/Fonts.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/Keyboard.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void OnTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
    const dw::FontConfigurationPreload fonts;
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

    // A request to end (SIGTERM, SIGINT, SIGHUP) closes the window the usual
    // way, so the shutdown runs.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) == 0) {
        auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
            char byte;
            [[maybe_unused]] ssize_t n = ::read(gSignalPipe[0], &byte, 1);
            window.close();
        });
        struct sigaction action {};
        action.sa_handler = OnTerminate;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
    }
    // The desktop session ending takes the same road.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.Shutdown(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.Shutdown(); });

    window.show();
    return app.exec();
}
