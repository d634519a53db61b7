// A main window on the offscreen platform with fake desktop services: a
// settings store in memory (or one a test gives), scripted message boxes, a
// printer list of our choosing and a temporary backup folder.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "SystemSupport.h"
#include "TestSupport.h"
#include "app/ui/WinDWmain.h"
#include "documents/ui/EmbosserDialogs.h"

namespace dw::test {

class MainWindowTest : public ::testing::Test {
protected:
    // Builds the window; start-up runs unless told not to.
    void Open(bool runStartup = true) {
        services = std::make_unique<Services>(Services{*store, prompts, [this] { return printers; }, appFolder,
                                                       [this] { return backup.Path(); }, 15.0, 15.0});
        window = std::make_unique<WinDWmain>(*services);
        if (runStartup) {
            ASSERT_TRUE(window->Form_Load());
        }
    }
    void TearDown() override {
        if (window && window->Splash) window->Splash->hide();
        window.reset();
    }

    // Shows the window as start-up leaves it, its splash dismissed.
    void ShowWindow() {
        window->show();
        QCoreApplication::processEvents();
        if (window->Splash) window->Splash->hide();
    }

    // Shows the folder in the backup-folder dialog's list as chosen, and
    // waits until it is; false when it is not.
    bool ShowInFolderList(const std::string& folder) {
        window->BackupDialog->SetCurrentFolder(QString::fromStdString(folder));
        return WaitFor([&] { return window->BackupDialog->CurrentFolder().toStdString() == folder; });
    }

    AppState& S() { return window->State(); }
    // A new page of the given size, as File, New makes it.
    void NewPage(int across, int down) {
        window->Embosser->HDots->setText(QString::number(across));
        window->Embosser->VDots->setText(QString::number(down));
        window->MenuNew_Click();
    }

    FakeSettingsStore settings;
    // The store the window uses: the fake one unless a test puts another.
    SettingsStore* store = &settings;
    ScriptedPrompts prompts;
    std::vector<std::string> printers;
    std::string appFolder = DW_BUILD_APPDIR;
    TempFolder backup;
    std::unique_ptr<Services> services;
    std::unique_ptr<WinDWmain> window;
};

}  // namespace dw::test
