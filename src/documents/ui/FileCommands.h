// The main window's file commands: the braille-graphic export, cut-outs, the
// drawing file, the bitmap and the export-version items.
#pragma once

#include <QObject>
#include <string>
#include <string_view>

#include "documents/core/DocumentState.h"
#include "page/core/PageOfDots.h"
#include "page/core/UndoHistory.h"
#include "tools/core/DotClipboard.h"
#include "tools/core/Selection.h"

namespace dw {

class EmbosserSetup;
class PageWindow;
class Prompts;

// The parts of the program's state the file commands work on.
struct FileCommandState {
    PageOfDots& page;
    const SelectionState& selection;
    DotClipboard& clipboard;
    const RecoveryState& recovery;
    DocumentState& documents;
};

class FileCommands : public QObject {
    Q_OBJECT
public:
    // The commands answer the window's menu items, ask through `prompts`,
    // and take the dot spacing from the embosser setup, giving it the size
    // of a page read.
    FileCommands(QObject* parent, PageWindow& window, FileCommandState state, Prompts& prompts,
                 EmbosserSetup& setup);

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

    PageWindow& w_;
    FileCommandState state_;
    Prompts& prompts_;
    EmbosserSetup& setup_;
};

}  // namespace dw
