// Test main: one QApplication on the offscreen platform, and temporary XDG
// folders so that no test touches the user's settings or state.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home(QDir::tempPath() + "/dotwright-test-XXXXXX");
    const QByteArray base = home.path().toLocal8Bit();
    for (const char* sub : {"runtime", "config", "state", "data", "cache"}) {
        QDir().mkpath(home.path() + "/" + sub);
    }
    chmod((base + "/runtime").constData(), 0700);
    setenv("XDG_RUNTIME_DIR", (base + "/runtime").constData(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    setenv("XDG_STATE_HOME", (base + "/state").constData(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (base + "/cache").constData(), 1);
    setenv("DOTWRIGHT_APPDIR", DW_BUILD_APPDIR, 0);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
