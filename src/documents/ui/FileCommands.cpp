/*
 * Connects the window's file menu items to handlers that turn the page, the selection or the page
 * with the embosser dot spacing into file bytes, and that read cut-outs and drawing files back
 * into the program. Each save that has its bytes goes through Save: the file dialog, SaveFileFlow
 * with a Yes/No replace prompt, and a message when the write fails. Loading a cut-out either
 * restores the recovery file named in RecoveryLoadPath or asks for a file. Either way the dots go
 * into the dot clipboard and are pasted. Opening a drawing file puts its size into the embosser
 * setup's HDots and VDots before the page is replaced.
 */
#include "documents/ui/FileCommands.h"

#include "documents/core/BitmapExport.h"
#include "documents/core/BrailleGraphicFile.h"
#include "documents/core/DrawingFile.h"
#include "documents/core/SaveFlow.h"
#include "documents/ui/EmbosserDialogs.h"
#include "ground/core/FileIo.h"
#include "page/core/UndoHistory.h"
#include "page/ui/PageWindow.h"
#include "platform/Prompts.h"

namespace dw {

FileCommands::FileCommands(QObject* parent, PageWindow& window, FileCommandState state, Prompts& prompts,
                           EmbosserSetup& setup)
    : QObject(parent), w_(window), state_(state), prompts_(prompts), setup_(setup) {
    setObjectName("FileCommands");
    connect(w_.Action("TranslatorSave"), &QAction::triggered, this, [this] { SaveTranslatorVim(); });
    connect(w_.Action("CutSave"), &QAction::triggered, this, [this] { SaveCutout(); });
    connect(w_.Action("CutLoad"), &QAction::triggered, this, [this] { CutLoad_Click(); });
    connect(w_.Action("PicSave"), &QAction::triggered, this, [this] { SaveDrawingFile(); });
    connect(w_.Action("MenuLoadBraille"), &QAction::triggered, this, [this] { OpenDrawingFile(); });
    connect(w_.Action("BitMapSave"), &QAction::triggered, this, [this] { SaveBitmap(); });
    // Each lambda captures its own std::string copy of the version, so triggering "v105" calls
    // ChooseExportVersion("10.5"); this table must match the one in ChooseExportVersion.
    for (const auto& [item, version] : {std::pair{"v111", "11.1"}, std::pair{"v106", "10.6"},
                                        std::pair{"v105", "10.5"}, std::pair{"v104", "10.4"}}) {
        const std::string v = version;
        connect(w_.Action(item), &QAction::triggered, this, [this, v] { ChooseExportVersion(v); });
    }
}

void FileCommands::Save(const char* filter, std::string_view extension, const std::string& bytes) {
    Prompts& prompts = prompts_;
    const std::string chosen = prompts.SaveFile(filter);
    // SaveFileFlow calls this only to ask whether an existing file may be replaced; only a Yes
    // answer lets it overwrite, and the path it passes is not shown in the prompt.
    const SaveOutcome outcome = SaveFileFlow(chosen, extension, bytes, [&prompts](const std::string&) {
        return prompts.Show(kFileExistsReplace, PromptIcon::None, PromptButtons::YesNo) == PromptAnswer::Yes;
    });
    // Only a failed write gets a message here; every other outcome ends silently, with the
    // system's reason quoted in the text.
    if (outcome.Result == SaveResult::WriteFailed) {
        prompts.Message("The file \"" + outcome.Path +
                        "\" could not be written. Check that the folder exists and that you may write to it. "
                        "The system says: " + outcome.Reason + ".");
    }
}

void FileCommands::SaveTranslatorVim() {
    FileCommandState& s = state_;
    Save(kTranslatorSaveFilter, kBrailleGraphicExtension, TranslatorVimBytes(s.page.PageDots, s.documents.Version106Checked()));
}

void FileCommands::SaveCutout() {
    FileCommandState& s = state_;
    Save(kCutoutSaveFilter, kBrailleGraphicExtension, CutoutBytes(s.selection.SelectionDots, s.documents.Version106Checked()));
}

void FileCommands::LoadCutout() {
    FileCommandState& s = state_;
    // An empty RecoveryLoadPath always means an ordinary load through the file dialog, even if the
    // recovery file exists.
    const bool restoring = !s.documents.RecoveryLoadPath.empty() &&
                           s.documents.RecoveryLoadPath == RecoveryFilePath(s.recovery);
    CutoutRead read;
    if (restoring) {
        // The page of the run that did not shut down, at the page's own size.
        read = ReadRecoveryFile(s.recovery, s.page.PageDots.Width(), s.page.PageDots.Height());
        // Cleared right after the read, whether or not it succeeded, so a later CutLoad asks for a
        // file.
        s.documents.RecoveryLoadPath.clear();
        if (!read.Status.Ok()) {
            // Kept under another name, or it would stop every later start too.
            const std::string kept = SetAsideRecoveryFile(s.recovery);
            prompts_.Message(
                read.Status.Message() + ". " +
                (kept.empty() ? std::string("It could not be renamed either, so the next change of the page "
                                            "replaces it.")
                              : "It was kept as \"" + kept + "\".") +
                " Dotwright starts on a blank page.");
            return;
        }
    } else {
        const std::string chosen = prompts_.OpenFile(kCutoutLoadFilter);
        if (chosen.empty()) return;
        read = ReadCutoutFile(chosen);
        // Cleared only once a file was chosen; a cancelled dialog returns above and leaves
        // RecoveryLoadPath as it was.
        s.documents.RecoveryLoadPath.clear();
        if (!read.Status.Ok()) {
            prompts_.Message(read.Status.Message());
            return;
        }
    }
    // The read dots replace the clipboard's contents before the paste, so a failed read never
    // reaches this point and leaves the clipboard unchanged.
    s.clipboard.ClipboardDots = std::move(read.ClipboardDots);
    // A cut-out the user loads is an undo step of its own: a block larger
    // than the page replaces the whole page, which nothing else brings back.
    // The restore at start-up is no edit of the user's.
    if (!restoring) w_.SaveUndoAndRecovery();
    w_.PasteClipboard();
}

void FileCommands::CutLoad_Click() {
    // Clicks on the canvas in the second after the load are ignored.
    w_.HoldCanvasClicks();
    LoadCutout();
}

void FileCommands::SaveDrawingFile() {
    const EmbosserSetup& setup = setup_;
    // The dot spacing written into the file comes from whichever of the embosser setup's LowRes,
    // MedRes or HiRes options is checked.
    const auto bytes = DrawingFileBytes(
        state_.page.PageDots,
        DotSpacingText(setup.LowRes->isChecked(), setup.MedRes->isChecked(), setup.HiRes->isChecked()));
    // When DrawingFileBytes gives no value, it is reported as a page size outside 1 to 1000 dots,
    // and no file dialog opens.
    if (!bytes) {
        prompts_.Message("This page cannot be saved as a Dotwright file: a Dotwright file holds "
                                     "pages of 1 to 1000 dots across and down.");
        return;
    }
    Save(kDrawingFileFilter, kDrawingFileExtension, *bytes);
}

void FileCommands::OpenDrawingFile() {
    const std::string chosen = prompts_.OpenFile(kDrawingFileFilter);
    if (chosen.empty()) return;
    // The whole file is read and checked before the page is touched.
    DrawingFileRead read = ReadDrawingFile(chosen);
    if (!read.Status.Ok()) {
        prompts_.Message(read.Status.Message());
        return;
    }
    // The setup's page-size boxes take the file's size before NewPage, so they show it even when
    // NewPage then returns false.
    setup_.HDots->setText(QString::number(read.PageDots.Width()));
    setup_.VDots->setText(QString::number(read.PageDots.Height()));
    // A false result from NewPage stops here, and the scroll bars are not recomputed.
    if (!w_.NewPage(std::move(read.PageDots))) return;
    // The scroll bars follow the new page's size.
    w_.Form_Resize();
}

void FileCommands::SaveBitmap() {
    Prompts& prompts = prompts_;
    const auto bytes = BitmapFileBytes(state_.page);
    // When no bitmap bytes can be made, a critical box is shown and no file dialog opens.
    if (!bytes) {
        prompts.Show(kErrorSavingBitmap, PromptIcon::Critical, PromptButtons::Ok);
        return;
    }
    Save(kBitmapFilter, kBitmapExtension, *bytes);
}

void FileCommands::ChooseExportVersion(const std::string& version) {
    // A version missing from this table unchecks all four items but is still stored and kept as
    // the setting.
    const std::pair<const char*, const char*> items[] = {{"v111", "11.1"}, {"v106", "10.6"}, {"v105", "10.5"},
                                                         {"v104", "10.4"}};
    for (const auto& [item, v] : items) w_.Action(item)->setChecked(version == v);
    state_.documents.ExportVersion = version;
    w_.KeepSetting("TranslatorVersion", version);
}

}  // namespace dw
