/*
 * The two embosser dialogs and the helpers they share. EmbosserSetup lists the definitions in the
 * Embossers folder and shows the one named by SetupEmbosserName; OK or Save writes its values and
 * makes it the current embosser. AdvancedEmbosserSetup shows and edits the port, printer, data
 * mode and control strings. Neither dialog works until Attach has given it the window, desktop
 * services and settings: every handler returns at once while w_ is null. OwnActivation reloads a
 * dialog when the user switches to it from another window of the program. Control strings pass
 * through Latin-1, so each character is one byte.
 */
#include "documents/ui/EmbosserDialogs.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ground/core/AsciiText.h"
#include "ground/core/FileIo.h"
#include "ground/ui/Named.h"
#include "ground/ui/ScreenFit.h"
#include "page/ui/PageWindow.h"
#include "platform/DesktopServices.h"
#include "platform/Settings.h"

namespace dw {

namespace {

// Indexed by the position of Option1 to Option4 in Command1_Click, so both orders must match.
constexpr const char* kPortValues[] = {"LPT1:", "LPT2:", "COM1:", "COM2:"};
// The port value stored when Option5, an installed printer, is chosen.
constexpr const char* kPrinterPort = "WINDEV";

}  // namespace

int ControlCharacterCode(int key, Qt::KeyboardModifiers modifiers) {
    // Esc is tested before the modifiers, so it gives 27 whatever else is held down.
    if (key == Qt::Key_Escape) return 27;
    // The keypad flag is ignored, but Ctrl together with any other modifier (Shift, Alt, Meta)
    // gives -1, so Ctrl+Shift+A is not 1.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) return -1;
    // Qt's letter key codes follow one another, so Ctrl+C gives 'C' - 'A' + 1 = 3.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    switch (key) {
        case Qt::Key_At:
            return 0;
        case Qt::Key_BracketLeft:
            // Ctrl+[ gives 27, the same code as Esc.
            return 27;
        case Qt::Key_Backslash:
            return 28;
        case Qt::Key_BracketRight:
            return 29;
        case Qt::Key_AsciiCircum:
            return 30;
        case Qt::Key_Underscore:
            return 31;
        case Qt::Key_Return:
        // Both Enter keys give a line feed, which ControlBox_KeyPress then refuses.
        case Qt::Key_Enter:
            return 10;
        default:
            return -1;
    }
}

// Latin-1 holds one byte per character, so a control character put in a box as QChar(code) comes
// back as exactly that byte.
std::string BoxBytes(const QString& text) { return text.toLatin1().toStdString(); }

QString BoxText(const std::string& bytes) {
    // The size is passed explicitly, so a zero byte inside a definition value is kept and not
    // taken as the end.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// --- OwnActivation ---------------------------------------------------------

OwnActivation::OwnActivation(QWidget* dialog, std::function<void()> activated)
    : QObject(dialog),
      dialog_(dialog),
      activated_(std::move(activated)),
      before_(QGuiApplication::focusWindow()) {
    // Every change of the program's focus window is watched; before_ starts as the window that had
    // the focus when this object was made.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &OwnActivation::FocusWindowChanged);
}

void OwnActivation::FocusWindowChanged(QWindow* now) {
    // before_ is a QPointer, so a window destroyed since then reads as null, and that counts as
    // coming from outside the program.
    const QPointer<QWindow> before = before_;
    before_ = now;
    // Coming back from another program (no window of ours had the focus) or
    // from a message box or file dialog (modal) keeps what the user typed.
    if (now && now == dialog_->windowHandle() && before && before != now &&
        before->modality() == Qt::NonModal) {
        // Only a switch from another non-modal window of this program, such as the main window,
        // reloads the dialog.
        activated_();
    }
}

// --- EmbosserSetup ---------------------------------------------------------

EmbosserSetup::EmbosserSetup(QWidget* parent) : QDialog(parent) {
    setObjectName("EmbosserSetup");
    setWindowTitle("Embosser Setup");
    setAccessibleName("Embosser Setup");
    setModal(false);
    List1 = Named<QListWidget>("List1", "Embosser Type", this);
    File1 = new QListWidget(this);
    File1->setObjectName("File1");
    // File1 is never shown; RefreshEmbosserList keeps it row for row with List1, each name
    // followed by ".EDF".
    File1->hide();
    EmbosserDesc = Named<QLineEdit>("EmbosserDesc", "Description", this);
    HDots = Named<QLineEdit>("HDots", "Horizontal Dots:", "120", this);
    VDots = Named<QLineEdit>("VDots", "Vertical Dots:", "120", this);
    Portrait = Named<QRadioButton>("Portrait", "Portrait", "Portrait", this);
    Landscape = Named<QRadioButton>("Landscape", "Landscape", "Landscape", this);
    LowRes = Named<QRadioButton>("LowRes", "Low", "Low", this);
    MedRes = Named<QRadioButton>("MedRes", "Medium", "Medium", this);
    HiRes = Named<QRadioButton>("HiRes", "High", "High", this);
    EmbosserDefinitionFile = Named<QLineEdit>("EmbosserDefinitionFile", "Definition File Name", this);
    Command1 = Named<QPushButton>("Command1", "OK", "OK", this);
    Command2 = Named<QPushButton>("Command2", "Cancel", "Cancel", this);
    Command3 = Named<QPushButton>("Command3", "Advanced", "Advanced", this);
    Command4 = Named<QPushButton>("Command4", "Save", "Save", this);
    // One option of each group is checked from the start, so DialogValues has a resolution and an
    // orientation to write before any definition is shown.
    Portrait->setChecked(true);
    LowRes->setChecked(true);
    Command1->setDefault(true);

    // The list's label stands above the whole row, so that the list and the
    // first box beside it share their top edge and Tab reads the row left to
    // right.
    auto* listLabel = new QLabel("Embosser Type", this);
    listLabel->setBuddy(List1);

    auto* size = new QFormLayout;
    size->addRow("Horizontal Dots:", HDots);
    size->addRow("Vertical Dots:", VDots);
    auto* pitch = new QGroupBox("Embosser Resolution", this);
    auto* pitchRow = new QHBoxLayout(pitch);
    pitchRow->addWidget(LowRes);
    pitchRow->addWidget(MedRes);
    pitchRow->addWidget(HiRes);
    auto* orientation = new QGroupBox(this);
    orientation->setAccessibleName("Orientation");
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(Portrait);
    orientationRow->addWidget(Landscape);
    auto* current = new QGroupBox("Current Embosser", this);
    auto* currentForm = new QFormLayout(current);
    currentForm->addRow("Description", EmbosserDesc);
    currentForm->addRow("Definition File Name", EmbosserDefinitionFile);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(new QLabel("Save New Embosser Definition", this));
    saveRow->addWidget(Command4);
    saveRow->addStretch();
    currentForm->addRow(saveRow);

    auto* settingsColumn = new QVBoxLayout;
    settingsColumn->addLayout(size);
    settingsColumn->addWidget(pitch);
    settingsColumn->addWidget(orientation);
    settingsColumn->addWidget(current);
    auto* top = new QHBoxLayout;
    top->addWidget(List1);
    top->addLayout(settingsColumn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    // All but the buttons scroll where the screen is too short.
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(listLabel);
    rows->addLayout(top);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ScrollingContent("Embosser Settings", content));
    layout->addLayout(buttons);
    // Tab follows the window as it reads: the list, then the settings beside
    // it from top to bottom, then the buttons below from left to right.
    QWidget* const tabOrder[] = {List1,     HDots,        VDots,   LowRes,   MedRes,   HiRes,    Portrait,
                                 Landscape, EmbosserDesc, EmbosserDefinitionFile, Command4, Command3, Command1,
                                 Command2};
    // setTabOrder is called for each neighbouring pair, so the 14 entries are chained by 13 calls
    // into one order.
    for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void EmbosserSetup::Attach(PageWindow& window, Services& desktop, EmbosserSettings& settings,
                           AdvancedEmbosserSetup& advanced) {
    // Until these pointers are set, w_ is null and every handler and Form_Activate return at once,
    // so a show before Attach loads nothing.
    w_ = &window;
    desktop_ = &desktop;
    settings_ = &settings;
    advanced_ = &advanced;
    // Only a choice highlights an entry: the list taking the focus marks its
    // first entry as current without choosing it.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (Highlighted()) List1_Click();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // The OwnActivation is parented to this dialog, so it lasts as long as the dialog does.
    new OwnActivation(this, [this] { Form_Activate(); });
}

void EmbosserSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show that the program asks for reloads the definition. A spontaneous one, sent by the
    // window system, keeps what was typed.
    if (w_ && !event->spontaneous()) Form_Activate();
}

void EmbosserSetup::ShowDefinition(const EmbosserDefinitionValues& values, EmbosserSettings& settings) {
    ShowText(EmbosserDesc, BoxText(values.Description));
    ShowText(HDots, BoxText(values.HDots));
    ShowText(VDots, BoxText(values.VDots));
    // The settings' orientation and resolution follow the shown definition even before OK is
    // pressed.
    settings.EmbosserOrientation = values.Orientation;
    settings.EmbosserResolution = values.Resolution;
    (values.Portrait() ? Portrait : Landscape)->setChecked(true);
    // An option outside 1 to 3 leaves the resolution buttons as they were.
    switch (values.ResolutionOption()) {
        case 1:
            LowRes->setChecked(true);
            break;
        case 2:
            MedRes->setChecked(true);
            break;
        case 3:
            HiRes->setChecked(true);
            break;
        default:
            break;
    }
}

EmbossersListing EmbosserSetup::RefreshEmbosserList() {
    if (!w_) return {};
    EmbossersListing listing = ListEmbossersFolder(settings_->EmbossersFolder);
    // Signals are held back while the list is rebuilt, so clearing it is not taken as a choice and
    // List1_Click does not run.
    const QSignalBlocker quiet(List1);
    List1->clear();
    File1->clear();
    for (const std::string& name : listing.names) {
        List1->addItem(Q(name));
        File1->addItem(Q(name) + ".EDF");
    }
    return listing;
}

void EmbosserSetup::Form_Activate() {
    if (!w_) return;
    EmbosserSettings& s = *settings_;
    // The match is exact and case-sensitive. When SetupEmbosserName is not in the list, row -1
    // leaves no row current.
    const QList<QListWidgetItem*> found =
        List1->findItems(Q(s.SetupEmbosserName), Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        // Signals are blocked so that moving the current row here does not run List1_Click and
        // overwrite SetupEmbosserName.
        const QSignalBlocker quiet(List1);
        List1->clearSelection();
        List1->setCurrentRow(found.isEmpty() ? -1 : List1->row(found.first()));
    }
    ShowText(EmbosserDefinitionFile, Q(s.SetupEmbosserName));
    // The definition is read again from its file on each activation, so values typed but not saved
    // are replaced.
    ShowDefinition(LoadDefinitionValues(EmbosserDefinitionPath(s.EmbossersFolder, s.SetupEmbosserName), true),
                   s);
    QComboBox* printers = advanced_->EmbosserDeviceName;
    // The stored printer index is used only when it falls inside the combo box's present range;
    // otherwise the box keeps its choice.
    if (s.EmbosserDeviceIndex >= 0 && s.EmbosserDeviceIndex < printers->count()) {
        printers->setCurrentIndex(s.EmbosserDeviceIndex);
    }
}

// value(0) gives null when nothing is selected; the Attach lambda, List1_Click and Command1_Click
// all test for that.
QListWidgetItem* EmbosserSetup::Highlighted() const { return List1->selectedItems().value(0); }

void EmbosserSetup::List1_Click() {
    const QListWidgetItem* chosen = Highlighted();
    if (!w_ || !chosen) return;
    EmbosserSettings& s = *settings_;
    // A choice in the list changes only the setup name; the embosser in use changes only on OK or
    // Save.
    s.SetupEmbosserName = chosen->text().toStdString();
    ShowText(EmbosserDefinitionFile, Q(s.SetupEmbosserName));
    ShowDefinition(
        LoadDefinitionValues(EmbosserDefinitionPath(s.EmbossersFolder, s.SetupEmbosserName), false), s);
}

EmbosserDefinitionValues EmbosserSetup::DialogValues() const {
    EmbosserDefinitionValues v;
    v.Description = BoxBytes(EmbosserDesc->text());
    v.HDots = BoxBytes(HDots->text());
    v.VDots = BoxBytes(VDots->text());
    // The nested conditions take the first checked option, and write "" when none is checked.
    v.Resolution = LowRes->isChecked() ? "1" : MedRes->isChecked() ? "2" : HiRes->isChecked() ? "3" : "";
    v.Orientation = Portrait->isChecked() ? "Portrait" : Landscape->isChecked() ? "Landscape" : "";
    return v;
}

void EmbosserSetup::ReportWriteFailure(const std::string& name) {
    const std::string path = EmbosserDefinitionPath(settings_->EmbossersFolder, name);
    desktop_->prompts.Message(
        "The embosser definition " + QuotedValue(path, kQuotedPathMost) +
        " could not be written. Check that the Embossers folder exists and that you "
        "may write to it.");
}

void EmbosserSetup::RefuseLineBreakInName(const std::string& name) {
    desktop_->prompts.Message(LineBreakMessage("The embosser name", name) +
                                  " Give the definition a name without a line break.");
}

void EmbosserSetup::Command1_Click() {
    if (!w_) return;
    // With no embosser highlighted there is nothing to make current.
    const QListWidgetItem* chosen = Highlighted();
    if (!chosen) {
        hide();
        return;
    }
    EmbosserSettings& s = *settings_;
    const std::string name = chosen->text().toStdString();
    // A name with a line break is refused before any setting or file changes, and the dialog stays
    // open.
    if (!SettingCanHold(name)) {
        RefuseLineBreakInName(name);
        return;
    }
    s.EmbosserName = name;
    w_->KeepSetting("EMBOSSER", s.EmbosserName);
    const EmbosserDefinitionValues values = DialogValues();
    // The resolution in use is taken from the dialog, whether or not the file write below
    // succeeds.
    s.EmbosserResolution = values.Resolution;
    const bool written =
        SaveDefinitionValues(EmbosserDefinitionPath(s.EmbossersFolder, s.EmbosserName), values);
    w_->ShowStatus(2, Q(s.EmbosserName));
    // The name and resolution stay changed even when the write fails; the failure message comes
    // after the dialog is hidden.
    hide();
    if (!written) ReportWriteFailure(s.EmbosserName);
}

void EmbosserSetup::Command2_Click() { hide(); }

void EmbosserSetup::Command3_Click() {
    if (!w_) return;
    AdvancedEmbosserSetup* advanced = advanced_;
    FitToScreen(advanced);
    ShowActive(advanced);
}

void EmbosserSetup::Command4_Click() {
    if (!w_) return;
    Prompts& prompts = desktop_->prompts;
    const QString typed = EmbosserDefinitionFile->text();
    // A name made only of blanks counts as empty.
    if (typed.trimmed().isEmpty()) {
        prompts.Message("Type a name for the new embosser definition in \"Definition File Name\".");
        return;
    }
    // Both separators are refused, because the name becomes a file name inside the Embossers
    // folder.
    if (typed.contains('/') || typed.contains('\\')) {
        prompts.Message(
            "The name \"" + typed.toStdString() +
            "\" holds \"/\" or \"\\\". An embosser name becomes the name of its definition file in "
            "the Embossers folder, so it cannot hold a path separator.");
        return;
    }
    if (!SettingCanHold(typed.toStdString())) {
        RefuseLineBreakInName(typed.toStdString());
        return;
    }
    AdvancedEmbosserSetup& advanced = *advanced_;
    // The control strings are checked before anything is written, so a refused string leaves no
    // file half made.
    if (!advanced.ControlStringsAreOneLine()) {
        advanced.RefuseLineBreak();
        return;
    }

    // The file first: a definition that could not be stored does not become
    // the current embosser.
    EmbosserSettings& s = *settings_;
    const std::string name = typed.toStdString();
    const std::string file = EmbosserDefinitionPath(s.EmbossersFolder, name);
    const EmbosserDefinitionValues values = DialogValues();
    // The control values are written only if the definition values were. Either failure leaves the
    // current embosser and the list unchanged.
    if (!SaveDefinitionValues(file, values) || !SaveControlValues(file, advanced.ControlValues())) {
        ReportWriteFailure(name);
        return;
    }
    s.EmbosserResolution = values.Resolution;
    s.EmbosserName = name;
    w_->KeepSetting("EMBOSSER", s.EmbosserName);
    // Rebuilding the list clears its highlight, which the lookup below restores for the saved
    // name.
    RefreshEmbosserList();
    // The saved definition is the one highlighted and shown, so that OK
    // afterwards writes into it and not into whatever took its place in the
    // list.
    const QList<QListWidgetItem*> found = List1->findItems(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // When the folder listing does not hold the saved name, SetupEmbosserName is left as it was.
    if (!found.isEmpty()) {
        const QSignalBlocker quiet(List1);
        List1->setCurrentItem(found.first());
        s.SetupEmbosserName = name;
    }
    w_->ShowStatus(2, Q(s.EmbosserName));
}

// --- AdvancedEmbosserSetup -------------------------------------------------

AdvancedEmbosserSetup::AdvancedEmbosserSetup(QWidget* parent) : QDialog(parent) {
    setObjectName("AdvancedEmbosserSetup");
    setWindowTitle("Advanced Embosser Setup");
    setAccessibleName("Advanced Embosser Setup");
    setModal(false);
    Option1 = Named<QRadioButton>("Option1", "LPT1:", "LPT1:", this);
    Option2 = Named<QRadioButton>("Option2", "LPT2:", "LPT2:", this);
    Option3 = Named<QRadioButton>("Option3", "COM1:", "COM1:", this);
    Option4 = Named<QRadioButton>("Option4", "COM2:", "COM2:", this);
    Option5 = Named<QRadioButton>("Option5", "Printer", "Printer", this);
    EmbosserDeviceName = Named<QComboBox>("EmbosserDeviceName", "Printer name", this);
    // The printer box is editable, so a name that is not in the list can be typed; Command1_Click
    // then stores -1 as its index.
    EmbosserDeviceName->setEditable(true);
    EmbosserDeviceName->lineEdit()->setAccessibleName("Printer name");
    Raw = Named<QCheckBox>("Raw", "Send Raw Data (must be checked for an embosser printer)",
                           "Send Raw Data (must be checked for an embosser printer)", this);
    GraphON = Named<QLineEdit>("GraphON", "Graphics ON Command", this);
    GraphOFF = Named<QLineEdit>("GraphOFF", "Graphics OFF Command", this);
    Res1 = Named<QLineEdit>("Res1", "Resolution Command 1", this);
    Res2 = Named<QLineEdit>("Res2", "Resolution Command 2", this);
    Res3 = Named<QLineEdit>("Res3", "Resolution Command 3", this);
    Command1 = Named<QPushButton>("Command1", "OK", "OK", this);
    Command2 = Named<QPushButton>("Command2", "Cancel", "Cancel", this);
    Option1->setChecked(true);
    Command1->setDefault(true);

    // The two frames scroll above the buttons where the screen is too short.
    auto* content = new QWidget;
    auto* ports = new QGroupBox("Embosser Port", content);
    auto* portColumn = new QVBoxLayout(ports);
    for (QRadioButton* option : {Option1, Option2, Option3, Option4, Option5}) portColumn->addWidget(option);
    portColumn->addWidget(EmbosserDeviceName);
    portColumn->addWidget(Raw);
    auto* control = new QGroupBox("Embosser Control", content);
    auto* form = new QFormLayout(control);
    form->addRow("Graphics ON Command", GraphON);
    form->addRow("Graphics OFF Command", GraphOFF);
    form->addRow("Resolution Command 1", Res1);
    form->addRow("Resolution Command 2", Res2);
    form->addRow("Resolution Command 3", Res3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* frames = new QVBoxLayout(content);
    frames->setContentsMargins(0, 0, 0, 0);
    frames->addWidget(ports);
    frames->addWidget(control);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ScrollingContent("Embosser Port and Control", content));
    layout->addLayout(buttons);

    // The port options only make the printer list available or not.
    for (QRadioButton* option : {Option1, Option2, Option3, Option4}) {
        // Only a click changes whether the printer box is enabled, which is why SelectPortOption
        // emits clicked itself.
        connect(option, &QRadioButton::clicked, this, [this] { EmbosserDeviceName->setEnabled(false); });
    }
    connect(Option5, &QRadioButton::clicked, this, [this] { EmbosserDeviceName->setEnabled(true); });
    // The filter sees key events for the five control-string boxes before the boxes do, so control
    // characters can be typed into them.
    for (QLineEdit* box : {GraphON, GraphOFF, Res1, Res2, Res3}) box->installEventFilter(this);
}

void AdvancedEmbosserSetup::Attach(PageWindow& window, Services& desktop, EmbosserSettings& settings) {
    w_ = &window;
    desktop_ = &desktop;
    settings_ = &settings;
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    new OwnActivation(this, [this] { Form_Activate(); });
}

void AdvancedEmbosserSetup::SelectPortOption(int option) {
    QRadioButton* options[] = {Option1, Option2, Option3, Option4, Option5};
    // Options are counted from 1; a number outside 1 to 5 changes nothing.
    if (option < 1 || option > 5) return;
    options[option - 1]->setChecked(true);
    // setChecked does not emit clicked, so the signal is sent here to enable or disable the
    // printer box as a user's click would.
    emit options[option - 1]->clicked(true);
}

void AdvancedEmbosserSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (w_ && !event->spontaneous()) Form_Activate();
}

void AdvancedEmbosserSetup::Form_Activate() {
    if (!w_) return;
    const EmbosserSettings& s = *settings_;
    const EmbosserControlValues v =
        LoadControlValues(EmbosserDefinitionPath(s.EmbossersFolder, s.SetupEmbosserName));
    ShowText(GraphON, BoxText(v.GraphON));
    ShowText(GraphOFF, BoxText(v.GraphOFF));
    ShowText(Res1, BoxText(v.Res1));
    ShowText(Res2, BoxText(v.Res2));
    ShowText(Res3, BoxText(v.Res3));
    Raw->setChecked(v.Raw);
}

// Fills the boxes from a definition text that was already read. A stored value shorter than two
// characters leaves its box as it was, and only a data mode of exactly "Raw" checks the box.
void AdvancedEmbosserSetup::LoadStartupControls(const EdfText& definition) {
    const std::pair<QLineEdit*, const char*> boxes[] = {{GraphON, "graphics on"},
                                                        {GraphOFF, "graphics off"},
                                                        {Res1, "resolution1"},
                                                        {Res2, "resolution2"},
                                                        {Res3, "resolution3"}};
    for (const auto& [box, key] : boxes) {
        const std::string stored = EdfValue(definition, kEmbosserControlSection, key);
        if (stored.size() >= 2) ShowText(box, BoxText(StripControlString(stored)));
    }
    Raw->setChecked(EdfValue(definition, kEmbosserControlSection, "data mode") == "Raw");
}

void AdvancedEmbosserSetup::Command1_Click() {
    if (!w_) return;
    EmbosserSettings& s = *settings_;
    const QRadioButton* ports[] = {Option1, Option2, Option3, Option4};
    // The five options share one group box, so at most one is checked. With Option5 checked, none
    // of these four matches and the port is set below instead.
    for (int i = 0; i < 4; ++i) {
        if (ports[i]->isChecked()) s.EmbosserPort = kPortValues[i];
    }
    // Nothing has changed yet when this refuses, because with Option5 checked the loop above set
    // no port.
    if (Option5->isChecked() && !SettingCanHold(EmbosserDeviceName->currentText().toStdString())) {
        desktop_->prompts.Message(
            LineBreakMessage("The printer name", EmbosserDeviceName->currentText().toStdString()) +
            " Choose the printer from the list.");
        return;
    }
    // The device and its index are stored only when Option5 is checked, so choosing a letter port
    // keeps the last printer name.
    if (Option5->isChecked()) {
        s.EmbosserPort = kPrinterPort;
        s.EmbosserDevice = EmbosserDeviceName->currentText().toStdString();
        w_->KeepSetting("DEVICE", s.EmbosserDevice);
        // findText gives -1 for a typed name that is not in the list.
        s.EmbosserDeviceIndex = static_cast<int16_t>(EmbosserDeviceName->findText(
            EmbosserDeviceName->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // The port is kept in every case: one of the four port values, or WINDEV for a printer.
    w_->KeepSetting("EMBOSSERPORT", s.EmbosserPort);
    // The data mode belongs to the current embosser's definition; with no
    // definition file (no embosser chosen yet) none is made for it.
    const std::string file = EmbosserDefinitionPath(s.EmbossersFolder, s.EmbosserName);
    const bool written = !PathExists(file) || SaveDataMode(file, Raw->isChecked());
    // The dialog hides even when the data mode could not be written, and the message follows it.
    hide();
    if (!written) {
        desktop_->prompts.Message("The data mode could not be stored in the embosser definition " +
                                      QuotedValue(file, kQuotedPathMost) +
                                      ". Check that you may write to the Embossers folder.");
    }
}

void AdvancedEmbosserSetup::Command2_Click() { hide(); }

EmbosserControlValues AdvancedEmbosserSetup::ControlValues() const {
    // Each box's text becomes Latin-1 bytes and the Raw box gives the data mode; this is the form
    // that SaveControlValues writes.
    EmbosserControlValues v;
    v.GraphON = BoxBytes(GraphON->text());
    v.GraphOFF = BoxBytes(GraphOFF->text());
    v.Res1 = BoxBytes(Res1->text());
    v.Res2 = BoxBytes(Res2->text());
    v.Res3 = BoxBytes(Res3->text());
    v.Raw = Raw->isChecked();
    return v;
}

// Tests the boxes' text as it stands, however it got there; Command4_Click calls this before any
// control value is written.
bool AdvancedEmbosserSetup::ControlStringsAreOneLine() const {
    for (const QLineEdit* box : {GraphON, GraphOFF, Res1, Res2, Res3}) {
        if (box->text().contains('\r') || box->text().contains('\n')) return false;
    }
    return true;
}

void AdvancedEmbosserSetup::RefuseLineBreak() {
    // Does nothing before Attach, because the message needs the desktop's prompts.
    if (!w_) return;
    desktop_->prompts.Message(
        "A control string cannot hold a carriage return (Ctrl+M) or a line feed (Ctrl+J): each control "
        "string "
        "is one line of the embosser definition file, and a line break would cut it there.");
}

// Returns true when the key was used up. Ctrl+M, Ctrl+J and Ctrl+Return show the refusal; Ctrl+@
// (code 0) is swallowed with nothing inserted; any other control code, Esc included, is inserted
// at the cursor.
bool AdvancedEmbosserSetup::ControlBox_KeyPress(QLineEdit* box, const QKeyEvent& key) {
    const int code = ControlCharacterCode(key.key(), key.modifiers());
    if (code < 0) return false;
    if (code == '\r' || code == '\n') {
        RefuseLineBreak();
        return true;
    }
    if (code > 0) box->insert(QString(QChar(code)));
    return true;
}

bool AdvancedEmbosserSetup::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    // A Ctrl key arrives first as ShortcutOverride and then, once that is accepted, as KeyPress.
    // Both must be caught for the character to be typed.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type no control character reach the box and the dialog unchanged.
        if (ControlCharacterCode(key->key(), key->modifiers()) < 0)
            return QDialog::eventFilter(watched, event);
        // The key reaches the box as a key press, never as a shortcut (Ctrl+C
        // copies nothing, Esc does not close the dialog).
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        // Returning true keeps the box from also handling the key, so each control character is
        // inserted once.
        return ControlBox_KeyPress(box, *key);
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace dw
