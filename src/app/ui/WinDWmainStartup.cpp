// Start-up, the new page and shutdown of the main window.
#include <QFont>
#include <unistd.h>

#include "app/core/StartupSettings.h"
#include "app/ui/WinDWmain.h"
#include "documents/core/EmbosserDefinition.h"
#include "documents/ui/EmbossCommand.h"
#include "documents/ui/EmbosserDialogs.h"
#include "documents/ui/FileCommands.h"
#include "ground/core/AsciiText.h"
#include "ground/core/FileIo.h"
#include "ground/core/Numbers.h"
#include "ground/ui/Named.h"
#include "page/core/BrailleCells.h"
#include "platform/Fonts.h"
#include "platform/Settings.h"
#include "text/ui/LabelCommands.h"
#include "text/ui/TextEd.h"

namespace dw {

bool WinDWmain::Form_Load() {
    // 1. The splash, hidden; its own load handler places it.
    Splash = new DWSplash(this);
    Splash->Form_Load();

    // 2-7. The braille tables and the tactile fonts.
    if (!LoadBrailleKeyTable()) return false;
    LoadTactileFonts();

    // 8-10. The embosser definitions.
    state_.embosser.EmbossersFolder = EmbossersFolderOf(services_.appFolder);
    const EmbossersListing embossers = Embosser->RefreshEmbosserList();

    LoadStartupSettings(embossers);

    // 19. The current embosser's definition into the two dialogs.
    const EdfText definition = ReadEdfText(
        EmbosserDefinitionPath(state_.embosser.EmbossersFolder, state_.embosser.EmbosserName, embossers));
    Embosser->ShowDefinition(LoadDefinitionValues(definition, true), state_.embosser);
    AdvancedEmbosser->LoadStartupControls(definition);

    // 20. The status bar.
    Panels[0]->setText("  X:   Y:");
    Panels[2]->setText(Q(state_.embosser.EmbosserName));
    Panels[3]->setText("  Cells");
    Panels[4]->setText("  Lines");

    // 21. The installed printers are listed once the window is shown
    // (LoadPrinterList): asking the print system takes time the first
    // window does not need.

    // 22-33. The blank page or the page of a run that did not shut down, and
    // the controls as a run starts.
    StartBlankPage();
    RestoreRecoveryPage();
    SetStartingControls();
    return true;
}

bool WinDWmain::LoadBrailleKeyTable() {
    const std::string& app = services_.appFolder;
    // 2-4. The braille tables. Without the six-key table the program cannot
    // run: say which file is wrong and where, and stop before writing anything.
    state_.text.LabelFont = "Braille";
    const std::string keyTable = JoinPath(app, kBrailleKeyTableFile);
    switch (ReadBrailleKeyTable(keyTable, &state_.sixKey.BrailleKeyTable)) {
        case KeyTableStatus::Ok: break;
        case KeyTableStatus::Unreadable:
            services_.prompts.Show("Dotwright cannot start: the six-key table \"brlkey.tbl\" is missing or cannot be "
                                   "read in the folder \"" + app + "\".",
                                   PromptIcon::Critical, PromptButtons::Ok);
            return false;
        case KeyTableStatus::TooShort:
            services_.prompts.Show("Dotwright cannot start: the first line of the six-key table \"brlkey.tbl\" in "
                                   "the folder \"" + app + "\" is shorter than 64 characters.",
                                   PromptIcon::Critical, PromptButtons::Ok);
            return false;
    }
    return true;
}

void WinDWmain::LoadTactileFonts() {
    const std::string& app = services_.appFolder;
    // 5-7. The tactile fonts, for this run.
    TextEditor = new TextEd(this);
    tools_->textEditor = TextEditor;
    Labels->AttachEditor(*TextEditor);
    RegisterFontFile(JoinPath(app, "Dotwright.ttf"));
    QFont labelFont("Dotwright");
    labelFont.setPointSize(18);
    Text1->setFont(labelFont);
    RegisterFontFile(JoinPath(app, "QovBraille.ttf"));
    TextEditor->RichTextBox1->setFont(QFont("Quintrel Braille", TextEditor->RichTextBox1->font().pointSize()));
    RegisterFontFile(JoinPath(app, "QovMoon.ttf"));
}

void WinDWmain::LoadStartupSettings(const EmbossersListing& embossers) {
    // 11-18. The settings, with the first-run defaults written back.
    const StartupSettings settings = ReadStartupSettings(services_.settings, services_.defaultBackupFolder());
    if (!settings.ReadProblem.empty()) {
        TellSettingsTrouble(SettingsNotReadMessage(services_.settings.Location(), settings.ReadProblem));
    } else if (!settings.WriteProblem.empty()) {
        TellSettingsTrouble(SettingsNotKeptMessage(services_.settings.Location(), settings.WriteProblem));
    }
    state_.documents.ExportVersion = settings.ExportVersion;
    if (!settings.ExportVersion.empty()) {
        const QString item = settings.ExportVersion == "11.1"   ? "v111"
                             : settings.ExportVersion == "10.6" ? "v106"
                             : settings.ExportVersion == "10.5" ? "v105"
                                                                : "v104";
        Action(item)->setChecked(true);
    }
    state_.sixKey.SixKeyMode = settings.SixKeyMode;
    Action("Sixkey")->setChecked(state_.sixKey.SixKeyMode);
    // Only a listed definition can be current: a stored name such as
    // "../elsewhere/x" must not make the program read or write a file
    // outside the Embossers folder.
    state_.embosser.EmbosserName = UsableEmbosserName(settings.EmbosserName, embossers.names);
    state_.recovery.BackupFolder = settings.BackupFolder;
    // The run's own recovery file in it, held for the whole run; the file of
    // a run that did not shut down becomes this run's when it has none.
    recoverySlot_ = RecoverySlot::Claim(state_.recovery.BackupFolder, RecoverySlot::Want::Any);
    state_.recovery.RecoveryFileName = recoverySlot_.FileName();
    TakeOverOrphanedRecoveryFile(state_.recovery.BackupFolder, recoverySlot_);
    BackupDialog = new PathSelect(this);
    BackupDialog->SetCurrentFolder(Q(state_.recovery.BackupFolder));
    BackupDialog->onActivate = [this] { RecoveryWriteTest(); };
    BackupDialog->onOk = [this] { return PathSelect_OK(); };
    state_.recovery.RecoveryFileError = false;
    state_.embosser.EmbosserPort = settings.EmbosserPort;
    AdvancedEmbosser->EmbosserDeviceName->setEnabled(false);
    AdvancedEmbosser->SelectPortOption(PortOption(state_.embosser.EmbosserPort));
    state_.embosser.EmbosserDevice = settings.EmbosserDevice;
}

void WinDWmain::StartBlankPage() {
    // 22-24. Line style, tool points, zoom and the blank page.
    state_.lineStyle.LineStyleIndex = 1;
    Action("ls1")->setChecked(true);
    state_.view.Zoom = 1;
    // NewPage sets the picture aspect and the tool points too.
    if (!NewPage()) {
        // A definition whose page size is no whole number of dots from 1 to
        // 1000: the page falls back to 100 x 100.
        if (!PageSizeFromText(Embosser->HDots->text().toStdString())) Embosser->HDots->setText("100");
        if (!PageSizeFromText(Embosser->VDots->text().toStdString())) Embosser->VDots->setText("100");
        NewPage();
    }
}

void WinDWmain::RestoreRecoveryPage() {
    // 25-27. The page of a run that did not shut down comes back from its
    // recovery file, at the page's own place and size. Anything but a regular
    // file by that name (a FIFO would hang the open) is passed over.
    state_.documents.RecoveryLoadPath = RecoveryFilePath(state_.recovery);
    if (IsRegularFile(state_.documents.RecoveryLoadPath)) {
        Files->LoadCutout();
        // The restored page is the page, not a selection: the select tool
        // goes off again, so the tool, its box and its menus agree.
        if (state_.selection.SelectToolOn) Button("Command8")->click();
    }
    state_.documents.RecoveryLoadPath.clear();
    // The page as it starts (restored, or blank) is nothing new to keep.
    state_.recovery.FileHolds = BrailleGraphicFileText(state_.page.PageDots, state_.Version106Checked());
    state_.selection.SelectionDots = DotGrid(2, 2);
    state_.clipboard.ClipboardDots = DotGrid(2, 2);
}

void WinDWmain::SetStartingControls() {
    // 28-33. Selection commands off, the splash, the grid.
    Action("MenuEdgeDetect")->setEnabled(false);
    Action("MenuResize")->setEnabled(false);
    Action("MenuCopy")->setEnabled(false);
    Action("MenuCut")->setEnabled(false);
    state_.fill.FillPatternNo = 1;
    // The splash shows as soon as the main window does (showEvent).
    state_.view.GridVisible = false;
    state_.view.GridSpacing = 10;
    cGridSize->blockSignals(true);
    cGridSize->setText("10");
    cGridSize->blockSignals(false);
    SetGridButton->hide();
}

void WinDWmain::LoadPrinterList() {
    if (printersListed_) return;
    printersListed_ = true;
    const std::vector<std::string> printers = services_.printers();
    for (const std::string& name : printers) AdvancedEmbosser->EmbosserDeviceName->addItem(Q(name));
    const PrinterChoice choice =
        ChooseStartupPrinter(printers, state_.embosser.EmbosserDevice, state_.embosser.EmbosserPort);
    if (choice.shown >= 0) AdvancedEmbosser->EmbosserDeviceName->setCurrentIndex(choice.shown);
    state_.embosser.EmbosserDeviceIndex = static_cast<int16_t>(choice.EmbosserDeviceIndex);
}

bool WinDWmain::NewPage(std::optional<DotGrid> dots) {
    const auto across = PageSizeFromText(Embosser->HDots->text().toStdString());
    const auto down = PageSizeFromText(Embosser->VDots->text().toStdString());
    if (!across || !down) return false;

    MoveCanvas(QPoint(PixelsX(Frame1Width()), PixelsY(kRibbonHeight)));
    state_.conversion.ConvWidth = *across;
    state_.conversion.ConvHeight = *down;
    Text2->setText(QString::number(*across));
    Text3->setText(QString::number(*down));
    ShowPageSize(*across, *down);
    Panels[2]->setText(Q(state_.embosser.EmbosserName));
    state_.conversion.ImageAspect = 1;
    state_.points.ToolStartX = -1;
    state_.points.ToolStartY = -1;
    MakeNewPage(state_.page, *across, *down);
    if (dots) state_.page.PageDots = std::move(*dots);
    SizeCanvasToPage();
    PageReplaced();
    VScroll1->setValue(0);
    HScroll1->setValue(0);
    return true;
}

void WinDWmain::MenuNew_Click() {
    if (!NewPage()) {
        services_.prompts.Message("The page size in the embosser setup (" +
                                  QuotedValue(Embosser->HDots->text().toStdString()) + " by " +
                                  QuotedValue(Embosser->VDots->text().toStdString()) +
                                  " dots) is not a whole number of dots from 1 to 1000 across and down. The "
                                  "page was not changed.");
        return;
    }
    Form_Resize();
}

void WinDWmain::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    recoveryTimer_->stop();
    // A job to an embosser port that takes nothing must not hold the exit.
    if (Embossing) Embossing->CancelJob();
    ::unlink(RecoveryFilePath(state_.recovery).c_str());
    recoverySlot_.Leave();
    if (state_.recovery.RecoveryFileError) {
        services_.prompts.Show("Recovery File Error - file not being saved. Change the default folder",
                               PromptIcon::Critical, PromptButtons::Ok);
    }
    emit ShutDown();
}

void WinDWmain::EndFromOutside() {
    if (shutDown_) return;
    if (yieldingLoops_ > 0) {
        // The first of the two ends asked decides.
        if (!closeRequested_) endFromOutside_ = true;
        closeRequested_ = true;
        return;
    }
    shutDown_ = true;
    recoveryTimer_->stop();
    if (Embossing) Embossing->CancelJob();
    // The page as it stands, a stroke still held included. The lock file
    // goes with the run; the recovery file waits for the next start.
    WriteRecoveryNow();
    recoverySlot_.Leave();
    emit ShutDown();
}

}  // namespace dw
