// The main window's view commands: redraw, undo, zoom, grid, the timer and
// the small windows.

#include <QGuiApplication>
#include <QTimer>
#include <unistd.h>

#include "app/ui/WinDWmain.h"
#include "ground/core/AsciiText.h"
#include "ground/core/FileIo.h"
#include "ground/core/Numbers.h"
#include "ground/ui/Named.h"
#include "ground/ui/ScreenFit.h"
#include "page/core/GridRules.h"
#include "platform/Settings.h"
#include "tools/core/DotClipboard.h"

namespace dw {

void WinDWmain::RedrawPage() {
    Picture2->RedrawPage(state_.page.PageDots, state_.view);
    // Every change of the page ends with its redraw.
    KeepRecoverySoon();
}

void WinDWmain::RedrawPage(const CellBlock& changed) {
    Picture2->RedrawPage(state_.page.PageDots, state_.view, changed);
    KeepRecoverySoon();
}

void WinDWmain::PageReplaced() {
    RefreshSelectionFromPage(state_.page.PageDots, state_.selection, OffPageCells::Empty);
    RedrawPage();
}

void WinDWmain::SaveUndoAndRecovery() {
    std::string why;
    const bool written = dw::SaveUndoAndRecovery(state_.page, state_.recovery, state_.Version106Checked(), &why);
    Button("UndoButton")->setEnabled(true);
    if (!written) TellRecoveryWriteFailed(why);
}

void WinDWmain::KeepRecoverySoon(int afterMs) {
    if (!shutDown_) recoveryTimer_->start(afterMs);
}

void WinDWmain::KeepRecoveryFile() {
    // A held stroke is kept at its release, a yielding command at its end;
    // before start-up has chosen the backup folder there is no file to keep.
    if (state_.stroke.MouseIsDown || yieldingLoops_ > 0 || state_.recovery.BackupFolder.empty()) return;
    WriteRecoveryNow();
}

void WinDWmain::WriteRecoveryNow() {
    std::string why;
    if (dw::KeepRecoveryFile(state_.page.PageDots, state_.recovery, state_.Version106Checked(), &why) ==
        KeptPage::Failed) {
        TellRecoveryWriteFailed(why);
    }
}

void WinDWmain::TellRecoveryWriteFailed(const std::string& why) {
    if (recoveryFailureTold_) return;
    recoveryFailureTold_ = true;
    const std::string text = "The recovery file could not be written in the folder " +
                             QuotedValue(state_.recovery.BackupFolder, kQuotedPathMost) + " (" + why +
                             "), so your work is not kept for a restart after a crash. Choose a folder you can "
                             "write to in Setup, Default Folder.";
    // A message box in the middle of a stroke would take its release, and
    // one inside a command that yields would wait behind its input block.
    auto* wait = new QTimer(this);
    connect(wait, &QTimer::timeout, this, [this, wait, text] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton || yieldingLoops_ > 0) return;
        wait->deleteLater();
        wait->stop();
        if (!shutDown_) services_.prompts.Message(text);
    });
    wait->start(50);
}

bool WinDWmain::KeepSetting(std::string_view key, std::string_view value) {
    std::string why;
    if (WriteSetting(services_.settings, kSettingsSection, key, value, &why)) return true;
    TellSettingsTrouble(SettingsNotKeptMessage(services_.settings.Location(), why));
    return false;
}

void WinDWmain::TellSettingsTrouble(const std::string& text) {
    if (settingsTroubleTold_) return;
    settingsTroubleTold_ = true;
    services_.prompts.Message(text);
}

void WinDWmain::Undo_Click() {
    UndoStep(state_.page);
    // A copy taken before a cut-out replaced the page has the old page's size.
    if (state_.page.PageDots.MaxX() != state_.page.PageMaxX || state_.page.PageDots.MaxY() != state_.page.PageMaxY) {
        FollowPageSize();
    }
    PageReplaced();
    Button("UndoButton")->setEnabled(state_.page.undo.UndoCount > 0);
}

void WinDWmain::Command19_Click() {
    const int oldZoom = state_.view.Zoom;
    if (state_.view.Zoom == 1) {
        state_.view.Zoom = 2;
        Command19->setText("X1");
    } else {
        state_.view.Zoom = 1;
        Command19->setText("X2");
    }
    const int zoom = state_.view.Zoom;
    SizeCanvasToPage();
    Form_Resize();
    RedrawPage();
    emit Picture2->ZoomChanged(oldZoom);
    // Polygons are not drawn at zoom 2: n-gon mode falls back to boxes.
    if (zoom == 2 && state_.tools.PolygonToolOn) {
        services_.prompts.Show("Sorry - Polygon Functions not Currently Available in Zoom mode",
                               PromptIcon::Exclamation, PromptButtons::Ok);
        state_.tools.PolygonToolOn = false;
        state_.tools.RectangleToolOn = true;
    }
}

void WinDWmain::Command17_Click() {
    Action("GonMenu")->setChecked(!Action("GonMenu")->isChecked());
    state_.view.GridVisible = !state_.view.GridVisible;
    cGridSize->setVisible(state_.view.GridVisible);
    SetGridButton->setVisible(state_.view.GridVisible);
    const GridTextOutcome box = ToolbarGridTextChanged(cGridSize->text().toStdString());
    state_.view.GridSpacing = box.spacing.value_or(kLeastGridSpacing);
    RedrawPage();
}

void WinDWmain::GonMenu_Click() {
    Action("GonMenu")->setChecked(!Action("GonMenu")->isChecked());
    state_.view.GridVisible = !state_.view.GridVisible;
    RedrawPage();
}

void WinDWmain::cGridSize_Change() {
    const GridTextOutcome out = ToolbarGridTextChanged(cGridSize->text().toStdString());
    if (out.rewrite) {
        // The rewrite runs this rule again for the new text.
        cGridSize->setText(QString::fromStdString(*out.rewrite));
        return;
    }
    state_.view.GridSpacing = *out.spacing;
    ShowText(LoadGridFactor()->Text1, cGridSize->text());
}

void WinDWmain::cGridSize_GotFocus() {
    cGridSize->setText(QString::number(state_.view.GridSpacing));
    cGridSize->selectAll();
}

GridFactor* WinDWmain::LoadGridFactor() {
    if (!GridWindow) {
        GridWindow = new GridFactor(
            this, [this](GridFactor& w) { GridFactor_Change(w); }, [this] { RedrawPage(); });
        GridWindow->Text1->setText(QString::number(state_.view.GridSpacing));
        GridWindow->Text1->selectAll();
    }
    return GridWindow;
}

void WinDWmain::GridFactor_Change(GridFactor& window) {
    const GridTextOutcome out = GridWindowTextChanged(window.Text1->text().toStdString());
    if (out.rewrite) {
        window.Text1->setText(QString::fromStdString(*out.rewrite));
        return;
    }
    if (out.spacing) state_.view.GridSpacing = *out.spacing;
}

void WinDWmain::GSizeMenu_Click() {
    GridFactor* window = LoadGridFactor();
    PlaceOverMiddle(window, this);
    ShowActive(window);
}

void WinDWmain::SetGridButton_Click() {
    StampGrid(state_.page.PageDots, state_.view.GridSpacing);
    RedrawPage();
}

void WinDWmain::ShowStatus(int index, const QString& text) { Panels[static_cast<size_t>(index)]->setText(text); }

void WinDWmain::HoldCanvasClicks() {
    Picture2->setEnabled(false);
    Timer2->start();
}

void WinDWmain::Timer2_Timer() {
    Picture2->setEnabled(true);
    Timer2->stop();
}

void WinDWmain::DefFold_Click() {
    BackupDialog->SetCurrentFolder(QString::fromStdString(state_.recovery.BackupFolder));
    FitToScreen(BackupDialog);
    ShowActive(BackupDialog);
}

void WinDWmain::RecoveryWriteTest() {
    BackupDialog->SetCurrentFolder(QString::fromStdString(state_.recovery.BackupFolder));
    // The check OK makes of a folder, on the folder in force: it leaves an
    // existing recovery file's content as it was, and makes an empty one when
    // there is none.
    const bool held = PathExists(RecoveryFilePath(state_.recovery));
    state_.recovery.RecoveryFileError = !RecoveryFolderProblem(state_.recovery, IfMissing::Keep).empty();
    BackupDialog->RecoverCheck->setChecked(!state_.recovery.RecoveryFileError);
    // An empty file made for the test holds no page: the next edit's end
    // writes one.
    if (!held && PathExists(RecoveryFilePath(state_.recovery))) state_.recovery.FileHolds.clear();
}

bool WinDWmain::PathSelect_OK() {
    const std::string folder = BackupDialog->CurrentFolder().toStdString();
    if (!SettingCanHold(folder)) {
        services_.prompts.Message(LineBreakMessage("The folder", folder) +
                                  " Choose a folder whose name has no line break for the recovery file.");
        return false;
    }
    // Another folder gets a slot of its own there, one that holds no other
    // run's recovery file; the folder in force keeps the run's slot.
    const bool moving = folder != state_.recovery.BackupFolder;
    RecoverySlot slot = moving ? RecoverySlot::Claim(folder, RecoverySlot::Want::Empty) : RecoverySlot();
    RecoveryState there = state_.recovery;
    there.BackupFolder = folder;
    if (moving) there.RecoveryFileName = slot.FileName();
    // The folder is not in force yet: a recovery file made for the check is
    // removed again.
    if (const std::string why = RecoveryFolderProblem(there, IfMissing::Remove); !why.empty()) {
        slot.Leave();
        services_.prompts.Message("The folder " + QuotedValue(folder, kQuotedPathMost) +
                                  " cannot hold the recovery file (" + why + "). The backup folder stays " +
                                  QuotedValue(state_.recovery.BackupFolder, kQuotedPathMost) +
                                  "; choose a folder you can write to.");
        return false;
    }
    if (moving) {
        // The page kept so far goes with the run to its new file; the old
        // file and the old slot go once it is there.
        const std::string old = RecoveryFilePath(state_.recovery);
        const bool kept = PathExists(old);
        state_.recovery.BackupFolder = folder;
        state_.recovery.RecoveryFileName = there.RecoveryFileName;
        if (kept) {
            state_.recovery.FileHolds.clear();
            WriteRecoveryNow();
            if (!state_.recovery.FileHolds.empty()) ::unlink(old.c_str());
        }
        recoverySlot_.Leave();
        recoverySlot_ = std::move(slot);
    }
    KeepSetting("DOTWRIGHTPATH", state_.recovery.BackupFolder);
    // A failure in the new folder is news again.
    recoveryFailureTold_ = false;
    // The flag always speaks of the folder in use.
    RecoveryWriteTest();
    return true;
}

void WinDWmain::PasteClipboard() {
    if (!state_.selection.SelectToolOn) Button("Command8")->click();
    const int zoom = state_.view.Zoom;
    const int column = FirstDotInView(HScroll1->value(), services_.twipsPerPixelX, zoom);
    const int row = FirstDotInView(VScroll1->value(), services_.twipsPerPixelY, zoom);
    if (dw::PasteClipboard(state_.page, state_.selection, state_.clipboard, column, row, zoom) ==
        PasteResult::ReplacedPage) {
        FollowPageSize();
    }
    ShowSelection();
    RedrawPage();
}

void WinDWmain::FollowPageSize() {
    PageOfDots& page = state_.page;
    page.PageMaxX = page.PageDots.MaxX();
    page.PageMaxY = page.PageDots.MaxY();
    SizeCanvasToPage();
    ShowPageSize(page.PageMaxX + 1, page.PageMaxY + 1);
    Form_Resize();
}

void WinDWmain::SizeCanvasToPage() {
    const int zoom = state_.view.Zoom;
    Picture2->SetCanvasSize(QSize(CanvasPixels(state_.page.PageDots.MaxX(), zoom),
                                  CanvasPixels(state_.page.PageDots.MaxY(), zoom)));
    state_.canvas.CanvasWidthTwips = TwipsX(Picture2->width()) / zoom;
    state_.canvas.CanvasHeightTwips = TwipsY(Picture2->height()) / zoom;
}

void WinDWmain::ShowPageSize(int across, int down) {
    Panels[1]->setText(
        QString::fromStdString("PageWidth: " + SignedText(across) + "  PageHeight: " + SignedText(down) + "  "));
}

void WinDWmain::ShowSelection() {
    const SelectionState& sel = state_.selection;
    Picture2->SelectBox.visible = sel.SelectBoxVisible;
    Picture2->SelectBox.rect = QRect(static_cast<int>(sel.SelectBox.Left), static_cast<int>(sel.SelectBox.Top),
                                     static_cast<int>(sel.SelectBox.Width), static_cast<int>(sel.SelectBox.Height));
    Picture2->SelectBox.colour = sel.SelectBoxRed ? QColor(255, 0, 0) : QColor(0, 0, 255);
    Picture2->OverlaysChanged();
}

void WinDWmain::MenuAbout_Click() {
    if (!About) About = new DWAbout(this);
    ShowActive(About);
}

}  // namespace dw
