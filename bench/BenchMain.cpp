// Benchmark main: one QApplication on the offscreen platform, with temporary
// XDG folders, so the window benchmarks can build the real main window.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// The offscreen platform's notes on what it cannot do would bury the figures.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("This plugin does not support")) return;
    qt_message_output(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietOffscreenNotes);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home(QDir::tempPath() + "/dotwright-bench-XXXXXX");
    const QByteArray base = home.path().toLocal8Bit();
    for (const char* sub : {"runtime", "config", "state"}) QDir().mkpath(home.path() + "/" + sub);
    chmod((base + "/runtime").constData(), 0700);
    setenv("XDG_RUNTIME_DIR", (base + "/runtime").constData(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    setenv("XDG_STATE_HOME", (base + "/state").constData(), 1);
    setenv("DOTWRIGHT_APPDIR", DW_BUILD_APPDIR, 0);

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
