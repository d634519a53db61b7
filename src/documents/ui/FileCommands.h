// The main window's file commands: the braille-graphic export, cut-outs, the
// drawing file, the bitmap and the export-version items.
#pragma once

#include <QObject>
#include <string>
#include <string_view>

namespace dw {

class WinDWmain;

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(WinDWmain& window);

    void SaveTranslatorVim();
    void SaveCutout();
    // Reads a cut-out into the dot clipboard and pastes it as the selection.
    // With RecoveryLoadPath set to the recovery file it asks for no file.
    void LoadCutout();
    void CutLoad_Click();
    void SaveDrawingFile();
    void OpenDrawingFile();
    void SaveBitmap();
    // Checks the export-version item of the version ("11.1", "10.6", "10.5",
    // "10.4"), unchecks the others and keeps the choice in the settings.
    void ChooseExportVersion(const std::string& version);

private:
    // The shared save flow: the dialog, the name rule, "File Exists -
    // Replace?", the bytes written whole; a failed write is reported.
    void Save(const char* filter, std::string_view extension, const std::string& bytes);

    WinDWmain& w_;
};

}  // namespace dw
