/*
 * Drives the embosser setup dialog and its advanced dialog through the main window fixture,
 * against embosser definition (.EDF) files that each test writes into a folder of its own. A test
 * writes definitions and sets the shared values in S().embosser. It then uses Form_Activate, list
 * rows, key presses or the dialogs' buttons. Finally it checks the boxes, the settings written,
 * status panel 2 and the exact bytes of the files. Prompts are recorded in prompts.asked instead
 * of being shown, so tests count them and search their text. The focus tests wait for real window
 * activation, and the last test starts the window several times against an app folder of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include "app/ui/MainWindowFixture.h"
#include "documents/ui/EmbossCommand.h"
#include "documents/ui/EmbosserDialogs.h"
#include "ground/core/FileIo.h"
#include "platform/Settings.h"

namespace dw::test {
namespace {

// Goes through Latin-1 so that each typed control character, and each byte up to 0xFF, compares
// one to one with the escapes in a C string literal.
std::string Std(const QString& s) { return s.toLatin1().toStdString(); }

// The main window after start-up, its embosser dialogs looking at a folder of
// definitions of the test's own.
class EmbosserDialogsTest : public MainWindowTest {
  protected:
    // The order matters. The folder setting must point at the test's folder before
    // RefreshEmbosserList runs, so the list holds only the definitions this test writes and none
    // from the app folder.
    void SetUp() override {
        Open();
        // As once the main window is on the screen.
        window->LoadPrinterList();
        S().embosser.EmbossersFolder = embossers.Path() + "/";
        SetupDialog().RefreshEmbosserList();
    }
    // Both dialogs are members of the main window, so these references are good only while window
    // is alive.
    EmbosserSetup& SetupDialog() { return *window->Embosser; }
    AdvancedEmbosserSetup& Advanced() { return *window->AdvancedEmbosser; }
    // Definition files take the embosser name plus an upper-case .EDF, so Edf("Alpha") is
    // Alpha.EDF inside the test's folder.
    std::string Edf(const std::string& name) { return embossers.File(name + ".EDF"); }
    void WriteEdf(const std::string& name, const std::string& text) {
        // An ASSERT inside a helper ends only the helper, not the calling test, but the failure is
        // still recorded.
        ASSERT_TRUE(WriteFileReplacing(Edf(name), text));
    }
    // A missing file reads as "<missing>", so a failed comparison prints a readable value instead
    // of an empty optional.
    std::string Contents(const std::string& name) { return ReadWholeFile(Edf(name)).value_or("<missing>"); }
    // The embossers a test uses: Alpha portrait 40 x 30 at medium pitch with
    // control strings, Beta landscape with no page size.
    void TwoEmbossers() {
        // Lines end in CR LF. The comment line, RESOLUTION1=X and the [OTHER] section are there so
        // tests can see which lines a write keeps and which it replaces.
        WriteEdf("Alpha",
                 "; kept comment\r\n[FORMAT]\r\nHORIZONTAL=40\r\nVERTICAL=30\r\nRESOLUTION=2\r\n"
                 "ORIENTATION=Portrait\r\n[NAME]\r\nDESCRIPTION=First one\r\n[EMBOSSER CONTROL]\r\n"
                 "GRAPHICS ON={\033G}\r\nGRAPHICS OFF={}\r\nRESOLUTION1=X\r\nRESOLUTION2={\033A}\r\n"
                 "DATA MODE=Raw\r\n[OTHER]\r\nKEEP=this\r\n");
        // Beta has no HORIZONTAL or VERTICAL, and its orientation and data mode are in lower case,
        // so the dialogs read it as landscape and not raw.
        WriteEdf("Beta",
                 "[FORMAT]\r\nRESOLUTION=3\r\nORIENTATION=portrait\r\n[NAME]\r\nDESCRIPTION=Second\r\n"
                 "[EMBOSSER CONTROL]\r\nDATA MODE=raw\r\n");
        // Refreshed so the list holds Alpha and Beta, in name order.
        SetupDialog().RefreshEmbosserList();
    }
    void Press(QWidget* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // QTest::keyClick sends the press and the release straight to the box, so the result does
        // not depend on which widget holds the focus.
        QTest::keyClick(box, key, modifiers);
    }

    // gtest builds a new fixture for every test, so each test gets a fresh folder and never sees
    // another test's definitions.
    TempFolder embossers;
};

// --- control-character entry ------------------------------------------------

TEST_F(EmbosserDialogsTest, EscAndCtrlWithALetterTypeTheirControlCodesInEveryBox) {
    // The dialog is shown so that the check at the end, that Esc did not close it, can fail.
    Advanced().show();
    for (QLineEdit* box :
         {Advanced().GraphON, Advanced().GraphOFF, Advanced().Res1, Advanced().Res2, Advanced().Res3}) {
        // Cleared so each box starts empty, whatever it held before.
        box->clear();
        // Esc gives code 27, Ctrl+B gives code 2 (B is the second letter), a plain A types "a",
        // and Ctrl+[ gives code 27 again: four bytes in all.
        Press(box, Qt::Key_Escape);
        Press(box, Qt::Key_B, Qt::ControlModifier);
        Press(box, Qt::Key_A);
        Press(box, Qt::Key_BracketLeft, Qt::ControlModifier);
        // The box's object name is printed on failure to tell which of the five boxes went wrong.
        EXPECT_EQ(Std(box->text()), "\033\002a\033") << box->objectName().toStdString();
    }
    // Esc went into the boxes, not to the dialog.
    EXPECT_TRUE(Advanced().isVisible());
    // No prompt means none of the four codes was refused.
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(EmbosserDialogsTest, CtrlCInsertsCode3OverTheSelectionAndCopiesNothingButShiftCtrlTypesAsUsual) {
    // Known clipboard text, so the test can see whether Ctrl+C copied anything.
    QGuiApplication::clipboard()->setText("before");
    QLineEdit* box = Advanced().GraphON;
    box->setText("xAB");
    // Selects "AB", starting at index 1 with a length of 2.
    box->setSelection(1, 2);
    // Code 3 replaces the selected "AB", leaving "x" followed by code 3.
    Press(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Std(box->text()), "x\003");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    // Ctrl+V types code 22 instead of pasting "before".
    Press(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Std(box->text()), "x\003\026");
    // With Shift added the box handles the key in its usual way, and Ctrl+Shift+B types nothing.
    Press(box, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Std(box->text()), "x\003\026");
}

TEST_F(EmbosserDialogsTest, CarriageReturnAndLineFeedAreRefusedWithAReason) {
    QLineEdit* box = Advanced().GraphOFF;
    box->setText("\033O");
    // Ctrl+M is code 13 (carriage return) and Ctrl+J is code 10 (line feed). Each of the three
    // presses is refused with its own prompt, and the text stays as it was.
    Press(box, Qt::Key_M, Qt::ControlModifier);
    Press(box, Qt::Key_J, Qt::ControlModifier);
    Press(box, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Std(box->text()), "\033O");
    ASSERT_EQ(prompts.asked.size(), 3u);
    // Only the first prompt's wording is checked; the other two are only counted.
    EXPECT_NE(prompts.asked[0].text.find("line feed"), std::string::npos);
    EXPECT_NE(prompts.asked[0].text.find("one line of the embosser definition file"), std::string::npos);
}

// --- advanced dialog ---------------------------------------------------------

TEST_F(EmbosserDialogsTest, AdvancedActivationLoadsTheHighlightedEmbossersStrings) {
    TwoEmbossers();
    // An unsaved edit in a box that Alpha does not define, to show that activation overwrites
    // every box.
    Advanced().Res3->setText("unsaved edit");
    S().embosser.SetupEmbosserName = "Alpha";
    // Activation reads the definition named by SetupEmbosserName, the highlighted one, not the
    // current EmbosserName.
    Advanced().Form_Activate();
    EXPECT_EQ(Std(Advanced().GraphON->text()), "\033G");
    // GRAPHICS OFF={} is an empty string held in braces.
    EXPECT_EQ(Advanced().GraphOFF->text(), "");
    EXPECT_EQ(Advanced().Res1->text(), "");  // "X" is too short to hold a string
    EXPECT_EQ(Std(Advanced().Res2->text()), "\033A");
    // Alpha has no RESOLUTION3, so the unsaved edit is cleared rather than kept.
    EXPECT_EQ(Advanced().Res3->text(), "");
    EXPECT_TRUE(Advanced().Raw->isChecked());
    S().embosser.SetupEmbosserName = "Beta";
    // Beta has no control strings, so the boxes empty again.
    Advanced().Form_Activate();
    EXPECT_EQ(Advanced().GraphON->text(), "");
    EXPECT_FALSE(Advanced().Raw->isChecked());  // "raw" is not "Raw"
}

TEST_F(EmbosserDialogsTest, AdvancedOkWithAPortStoresThePortAndTheCurrentEmbossersDataMode) {
    TwoEmbossers();
    // The current and the highlighted embosser differ: the data mode must go into Alpha, the
    // current one, and Beta's file must stay untouched.
    S().embosser.EmbosserName = "Alpha";
    S().embosser.SetupEmbosserName = "Beta";
    // Device values that a port choice must leave alone.
    S().embosser.EmbosserDevice = "Before";
    S().embosser.EmbosserDeviceIndex = 4;
    Advanced().show();
    // The test expects option 4 to store "COM2:".
    Advanced().SelectPortOption(4);
    Advanced().Raw->setChecked(false);
    // Command1 is OK: it stores the port and the data mode, then hides the dialog.
    Advanced().Command1->click();
    EXPECT_EQ(S().embosser.EmbosserPort, "COM2:");
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "embosserport"), "COM2:");
    // No DEVICE key is written when a port is chosen.
    EXPECT_EQ(settings.written.count("SETTINGS/DEVICE"), 0u);
    EXPECT_EQ(S().embosser.EmbosserDevice, "Before");
    EXPECT_EQ(S().embosser.EmbosserDeviceIndex, 4);
    // Raw unchecked is written as DATA MODE=Normal, and the [OTHER] section survives the write.
    EXPECT_NE(Contents("Alpha").find("DATA MODE=Normal\r\n"), std::string::npos);
    EXPECT_NE(Contents("Alpha").find("KEEP=this"), std::string::npos);
    EXPECT_EQ(Contents("Beta").find("Normal"), std::string::npos);
    EXPECT_FALSE(Advanced().isVisible());
}

TEST_F(EmbosserDialogsTest, AdvancedOkWithAPrinterStoresWindevAndThePrinterName) {
    TwoEmbossers();
    S().embosser.EmbosserName = "Beta";
    // Printer names are added by hand, so the test does not depend on the printers installed.
    Advanced().EmbosserDeviceName->addItems({"Office", "Embosser Queue"});
    // Option 5 is the printer choice, which enables the printer box.
    Advanced().SelectPortOption(5);
    EXPECT_TRUE(Advanced().EmbosserDeviceName->isEnabled());
    Advanced().EmbosserDeviceName->setCurrentIndex(1);
    Advanced().Raw->setChecked(true);
    Advanced().Command1->click();
    // A printer is stored as the port WINDEV plus the printer's name, with its index in the box.
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "embosserport"), "WINDEV");
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "device"), "Embosser Queue");
    EXPECT_EQ(S().embosser.EmbosserDevice, "Embosser Queue");
    EXPECT_EQ(S().embosser.EmbosserDeviceIndex, 1);
    // The key is given in lower case here, yet the upper-case DATA MODE line is the one found, now
    // reading Raw.
    EXPECT_EQ(ReadEdfValue("EMBOSSER CONTROL", "data mode", Edf("Beta")), "Raw");
}

TEST_F(EmbosserDialogsTest, AdvancedOkMakesNoDefinitionForAnEmbosserThatHasNone) {
    // The name used when no embosser is chosen. It has no definition file, so OK must not create
    // one.
    S().embosser.EmbosserName = "No Embosser Selected";
    Advanced().Command1->click();
    EXPECT_FALSE(PathExists(Edf("No Embosser Selected")));
    // The port setting is still written, here with its starting value LPT1:.
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "embosserport"), "LPT1:");
}

// --- setup dialog --------------------------------------------------------------

TEST_F(EmbosserDialogsTest, ActivationShowsTheHighlightedDefinitionWithTheDefaultPageSize) {
    TwoEmbossers();
    // Activation is expected to select printer index 2 in the advanced dialog's box.
    Advanced().EmbosserDeviceName->addItems({"P0", "P1", "P2"});
    S().embosser.EmbosserDeviceIndex = 2;
    S().embosser.SetupEmbosserName = "Beta";
    SetupDialog().Form_Activate();
    EXPECT_EQ(SetupDialog().List1->currentItem()->text(), "Beta");
    EXPECT_EQ(SetupDialog().EmbosserDefinitionFile->text(), "Beta");
    EXPECT_EQ(SetupDialog().EmbosserDesc->text(), "Second");
    // Beta stores no page size, so activation shows the default of 100 by 100.
    EXPECT_EQ(SetupDialog().HDots->text(), "100");
    EXPECT_EQ(SetupDialog().VDots->text(), "100");
    EXPECT_TRUE(SetupDialog().Landscape->isChecked());  // "portrait" is not "Portrait"
    // RESOLUTION=3 checks HiRes and copies "3" into EmbosserResolution.
    EXPECT_TRUE(SetupDialog().HiRes->isChecked());
    EXPECT_EQ(S().embosser.EmbosserResolution, "3");
    EXPECT_EQ(Advanced().EmbosserDeviceName->currentIndex(), 2);

    // A click in the list reads the page size as stored: empty.
    SetupDialog().List1->setCurrentRow(0);
    // Row 0 is chosen first, so choosing row 1 is a real change and the list handler runs for Beta
    // again.
    SetupDialog().List1->setCurrentRow(1);
    EXPECT_EQ(S().embosser.SetupEmbosserName, "Beta");
    EXPECT_EQ(SetupDialog().HDots->text(), "");
}

TEST_F(EmbosserDialogsTest, ActivationWithoutADefinitionHighlightsNothingAndKeepsTheDotPitch) {
    TwoEmbossers();
    // Alpha is highlighted first, to show that activation takes the highlight away.
    SetupDialog().List1->setCurrentRow(0);
    // A dot pitch other than Beta's, to show that activation with no definition leaves it alone.
    SetupDialog().MedRes->setChecked(true);
    S().embosser.SetupEmbosserName = "No Embosser Selected";
    SetupDialog().Form_Activate();
    // Row -1 means no current row.
    EXPECT_EQ(SetupDialog().List1->currentRow(), -1);
    EXPECT_EQ(SetupDialog().EmbosserDesc->text(), "");
    EXPECT_EQ(SetupDialog().HDots->text(), "100");
    EXPECT_TRUE(SetupDialog().Landscape->isChecked());
    EXPECT_TRUE(SetupDialog().MedRes->isChecked());
}

// On a first run the dialog opens on no embosser: the list takes the keyboard
// (the toolkit then marks its first entry as current) but nothing is chosen,
// and Cancel leaves the page size as it was.
TEST_F(EmbosserDialogsTest, OpeningWithoutACurrentEmbosserChoosesNoneWhenTheListTakesTheFocus) {
    TwoEmbossers();
    ASSERT_EQ(S().embosser.EmbosserName, "No Embosser Selected");
    // Opened from the menu on a shown window, as a first run would open it.
    ShowWindow();
    window->Action("MenuEmbosser")->trigger();
    QCoreApplication::processEvents();
    // A focus-in event is also sent by hand, so the list receives it even when the test's windows
    // are not active on the screen.
    SetupDialog().List1->setFocus(Qt::TabFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(SetupDialog().List1, &in);
    QCoreApplication::processEvents();
    EXPECT_TRUE(SetupDialog().List1->selectedItems().isEmpty());
    EXPECT_EQ(S().embosser.SetupEmbosserName, "No Embosser Selected");
    EXPECT_EQ(SetupDialog().HDots->text(), "100");
    EXPECT_EQ(SetupDialog().VDots->text(), "100");
    // Command2 is Cancel.
    SetupDialog().Command2->click();
    // A new page takes its size from the dialog's boxes, which are still 100 by 100.
    window->MenuNew_Click();
    EXPECT_EQ(S().page.PageDots.Width(), 100);
    EXPECT_EQ(S().page.PageDots.Height(), 100);
    // Status panel 2 shows the current embosser's name.
    EXPECT_EQ(window->Panels[2]->text(), "No Embosser Selected");
    // A choice by keyboard still chooses.
    QTest::keyClick(SetupDialog().List1, Qt::Key_Down);
    EXPECT_EQ(S().embosser.SetupEmbosserName, "Beta");
}

TEST_F(EmbosserDialogsTest, AListClickThenCancelKeepsTheClickedValuesButNotTheEmbosser) {
    TwoEmbossers();
    S().embosser.EmbosserName = "Beta";
    SetupDialog().show();
    // Choosing Alpha in the list loads its values into the boxes at once; Cancel then keeps them.
    SetupDialog().List1->setCurrentRow(0);
    SetupDialog().Command2->click();
    EXPECT_FALSE(SetupDialog().isVisible());
    EXPECT_EQ(S().embosser.EmbosserName, "Beta");
    EXPECT_EQ(S().embosser.SetupEmbosserName, "Alpha");
    EXPECT_EQ(SetupDialog().HDots->text(), "40");
    EXPECT_TRUE(SetupDialog().Portrait->isChecked());
    EXPECT_TRUE(SetupDialog().MedRes->isChecked());
    // The new page takes Alpha's 40 by 30 from the boxes, although the current embosser is still
    // Beta.
    window->MenuNew_Click();
    EXPECT_EQ(S().page.PageDots.Width(), 40);
    EXPECT_EQ(S().page.PageDots.Height(), 30);
}

TEST_F(EmbosserDialogsTest, OkMakesTheHighlightedEmbosserCurrentAndWritesItsValues) {
    TwoEmbossers();
    SetupDialog().show();
    SetupDialog().List1->setCurrentRow(0);
    SetupDialog().HDots->setText("64");
    SetupDialog().Landscape->setChecked(true);
    // LowRes is stored as resolution "1".
    SetupDialog().LowRes->setChecked(true);
    SetupDialog().EmbosserDesc->setText("Changed");
    SetupDialog().Command1->click();
    EXPECT_EQ(S().embosser.EmbosserName, "Alpha");
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "embosser"), "Alpha");
    EXPECT_EQ(S().embosser.EmbosserResolution, "1");
    EXPECT_EQ(window->Panels[2]->text(), "Alpha");
    EXPECT_FALSE(SetupDialog().isVisible());
    // The keys change in place; the control strings and the other lines stay.
    EXPECT_EQ(Contents("Alpha"),
              "; kept comment\r\n[FORMAT]\r\nHORIZONTAL=64\r\nVERTICAL=30\r\nRESOLUTION=1\r\n"
              "ORIENTATION=Landscape\r\n[NAME]\r\nDESCRIPTION=Changed\r\n[EMBOSSER CONTROL]\r\n"
              "GRAPHICS ON={\033G}\r\nGRAPHICS OFF={}\r\nRESOLUTION1=X\r\nRESOLUTION2={\033A}\r\n"
              "DATA MODE=Raw\r\n[OTHER]\r\nKEEP=this\r\n");
}

// Row -1 clears the highlight, so OK has no definition to write.
TEST_F(EmbosserDialogsTest, OkWithNothingHighlightedChangesNothing) {
    TwoEmbossers();
    const std::string before = Contents("Alpha");
    SetupDialog().List1->setCurrentRow(-1);
    const std::string nameBefore = S().embosser.EmbosserName;
    SetupDialog().Command1->click();
    EXPECT_EQ(S().embosser.EmbosserName, nameBefore);
    // The EMBOSSER key is written even so, holding the unchanged name. at() throws if the key is
    // absent, which gtest reports as a failure.
    EXPECT_EQ(settings.written.at("SETTINGS/EMBOSSER"), nameBefore);
    EXPECT_EQ(window->Panels[2]->text().toStdString(), nameBefore);
    EXPECT_EQ(Contents("Alpha"), before);
    // No file named only ".EDF" comes from the empty highlight.
    EXPECT_FALSE(PathExists(Edf("")));
}

TEST_F(EmbosserDialogsTest, SaveWritesANewDefinitionInOrderAndMakesItCurrent) {
    TwoEmbossers();
    SetupDialog().show();
    // Beta is highlighted, then every value is typed over it, so the file must hold the typed
    // values and none of Beta's.
    SetupDialog().List1->setCurrentRow(1);  // Beta
    SetupDialog().HDots->setText("120");
    SetupDialog().VDots->setText("90");
    SetupDialog().MedRes->setChecked(true);
    SetupDialog().Portrait->setChecked(true);
    // Latin-1 é must reach the file as the single byte 0xE9.
    SetupDialog().EmbosserDesc->setText(QString::fromLatin1("Caf\xe9 model"));
    // "Aardvark" sorts before Alpha, so after the refresh Alpha moves to row 1, the row Beta held.
    SetupDialog().EmbosserDefinitionFile->setText("Aardvark");
    Advanced().GraphON->setText(QString::fromLatin1("\033G\xb0"));
    Advanced().GraphOFF->setText("\033O");
    // Cleared boxes are written as empty braces, and every control key is written even when empty.
    Advanced().Res1->clear();
    Advanced().Res2->setText("\0332");
    Advanced().Res3->clear();
    Advanced().Raw->setChecked(false);
    // Command4 is Save. Unlike OK, it leaves the dialog open.
    SetupDialog().Command4->click();
    // A new definition's keys come out in a fixed order of sections and keys, each line ending in
    // CR LF.
    EXPECT_EQ(Contents("Aardvark"),
              "[FORMAT]\r\nHORIZONTAL=120\r\nVERTICAL=90\r\nRESOLUTION=2\r\nORIENTATION=Portrait\r\n"
              "[NAME]\r\nDESCRIPTION=Caf\xe9 model\r\n"
              "[EMBOSSER CONTROL]\r\nGRAPHICS ON={\033G\xb0}\r\nGRAPHICS OFF={\033O}\r\nRESOLUTION1={}\r\n"
              "RESOLUTION2={\0332}\r\nRESOLUTION3={}\r\nDATA MODE=Normal\r\n");
    EXPECT_EQ(S().embosser.EmbosserName, "Aardvark");
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "embosser"), "Aardvark");
    EXPECT_EQ(window->Panels[2]->text(), "Aardvark");
    EXPECT_TRUE(SetupDialog().isVisible());
    // The list and its hidden file list are refreshed in name order,
    // and the new definition is the highlighted one.
    ASSERT_EQ(SetupDialog().List1->count(), 3);
    EXPECT_EQ(SetupDialog().List1->item(0)->text(), "Aardvark");
    EXPECT_EQ(SetupDialog().List1->item(2)->text(), "Beta");
    // File1 is the dialog's hidden list of file names. It must hold the same three entries as
    // List1.
    EXPECT_EQ(window->Embosser->File1->count(), 3);
    EXPECT_EQ(SetupDialog().List1->currentItem()->text(), "Aardvark");
    EXPECT_EQ(S().embosser.SetupEmbosserName, "Aardvark");
    // So OK now writes into it, not into Alpha which took Beta's place.
    const std::string alpha = Contents("Alpha");
    SetupDialog().Command1->click();
    EXPECT_EQ(Contents("Alpha"), alpha);
    EXPECT_EQ(S().embosser.EmbosserName, "Aardvark");
}

TEST_F(EmbosserDialogsTest, SaveUnderAnExistingNameUpdatesItsKeysAndKeepsTheRest) {
    TwoEmbossers();
    S().embosser.SetupEmbosserName = "Alpha";
    // Both dialogs are activated, so the advanced boxes hold Alpha's strings, which Save writes
    // back.
    SetupDialog().Form_Activate();
    Advanced().Form_Activate();
    SetupDialog().VDots->setText("31");
    SetupDialog().Command4->click();
    const std::string alpha = Contents("Alpha");
    // rfind with a start of 0 returning 0 means the file begins with this text, so the comment and
    // the unchanged HORIZONTAL are kept in place.
    EXPECT_EQ(alpha.rfind("; kept comment\r\n[FORMAT]\r\nHORIZONTAL=40\r\nVERTICAL=31\r\n", 0), 0u);
    // The box left RESOLUTION1=X empty, so saving writes the empty braces; RESOLUTION3 is added.
    EXPECT_NE(alpha.find("RESOLUTION1={}\r\n"), std::string::npos);
    EXPECT_NE(alpha.find("RESOLUTION3={}\r\n"), std::string::npos);
    EXPECT_NE(alpha.find("GRAPHICS ON={\033G}\r\n"), std::string::npos);
    EXPECT_NE(alpha.find("[OTHER]\r\nKEEP=this\r\n"), std::string::npos);
}

TEST_F(EmbosserDialogsTest, SaveRefusesEmptyNamesPathsAndLineBreaks) {
    TwoEmbossers();
    const std::string nameBefore = S().embosser.EmbosserName;
    // Empty and all-space names are refused with "Type a name". Names holding '/' or '\' are
    // refused as path separators.
    for (const char* bad : {"", "   ", "sub/name", "..\\name"}) {
        SetupDialog().EmbosserDefinitionFile->setText(bad);
        SetupDialog().Command4->click();
    }
    SetupDialog().EmbosserDefinitionFile->setText("Fine");
    // A name that is fine, but a control string with a line feed, gives the fifth refusal.
    Advanced().Res3->setText("a\nb");
    SetupDialog().Command4->click();
    ASSERT_EQ(prompts.asked.size(), 5u);
    EXPECT_NE(prompts.asked[0].text.find("Type a name"), std::string::npos);
    EXPECT_NE(prompts.asked[1].text.find("Type a name"), std::string::npos);
    EXPECT_NE(prompts.asked[2].text.find("path separator"), std::string::npos);
    EXPECT_NE(prompts.asked[3].text.find("path separator"), std::string::npos);
    EXPECT_NE(prompts.asked[4].text.find("line feed"), std::string::npos);
    EXPECT_EQ(S().embosser.EmbosserName, nameBefore);
    // Still only Alpha and Beta on disk, and in the list.
    EXPECT_EQ(QDir(QString::fromStdString(embossers.Path())).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(SetupDialog().List1->count(), 2);
}

// An embosser name is kept in the settings as one line: a name with a line
// break, typed for Save or the name of a listed definition file, is refused
// before anything is written. So is a printer name with one.
TEST_F(EmbosserDialogsTest, NamesWithLineBreaksAreRefusedAndNothingIsWritten) {
    TwoEmbossers();
    // A file name holding a line feed can exist on disk, so the list can offer it.
    WriteEdf("Two\nLines", "[FORMAT]\r\nHORIZONTAL=10\r\n");
    SetupDialog().RefreshEmbosserList();
    const std::string nameBefore = S().embosser.EmbosserName;
    // The whole map of written settings is copied, so any key changed by an attempt shows up.
    const std::map<std::string, std::string> settingsBefore = settings.written;
    const std::string twoLinesBefore = Contents("Two\nLines");
    // Four attempts: a typed name with LF, one with CR, OK on the listed name with a line break,
    // and a printer name whose break would start another line, DEVICE=Other, in the settings.
    const std::function<void()> attempts[] = {
        [&] {
            SetupDialog().EmbosserDefinitionFile->setText("New\nName");
            SetupDialog().Command4->click();
        },
        [&] {
            SetupDialog().EmbosserDefinitionFile->setText("New\rName");
            SetupDialog().Command4->click();
        },
        [&] {
            SetupDialog().List1->setCurrentItem(
                SetupDialog().List1->findItems("Two\nLines", Qt::MatchExactly).value(0));
            SetupDialog().Command1->click();
        },
        [&] {
            Advanced().SelectPortOption(5);
            Advanced().EmbosserDeviceName->setEditText("Queue\nDEVICE=Other");
            Advanced().Command1->click();
        },
    };
    for (size_t i = 0; i < std::size(attempts); ++i) {
        // Cleared for each attempt, so each must ask exactly one prompt.
        prompts.asked.clear();
        attempts[i]();
        ASSERT_EQ(prompts.asked.size(), 1u) << "attempt " << i;
        EXPECT_NE(prompts.asked[0].text.find("line break"), std::string::npos) << prompts.asked[0].text;
        EXPECT_EQ(S().embosser.EmbosserName, nameBefore) << "attempt " << i;
        EXPECT_EQ(settings.written, settingsBefore) << "attempt " << i;
    }
    EXPECT_EQ(Contents("Two\nLines"), twoLinesBefore);
    // Three files: Alpha, Beta and the two-line name. No new file was written.
    EXPECT_EQ(QDir(QString::fromStdString(embossers.Path())).entryList(QDir::Files).size(), 3);
}

TEST_F(EmbosserDialogsTest, ADefinitionThatCannotBeWrittenIsReportedAndNotMadeCurrent) {
    // A folder that is never created, so writing the definition fails.
    S().embosser.EmbossersFolder = embossers.File("missing") + "/";
    const std::string nameBefore = S().embosser.EmbosserName;
    SetupDialog().EmbosserDefinitionFile->setText("Nowhere");
    SetupDialog().Command4->click();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_NE(prompts.asked[0].text.find("could not be written"), std::string::npos);
    EXPECT_EQ(S().embosser.EmbosserName, nameBefore);
    EXPECT_EQ(window->Panels[2]->text().toStdString(), nameBefore);
}

// --- activation ------------------------------------------------------------------

class FocusTest : public EmbosserDialogsTest {
  protected:
    // Gives the window the focus and waits until the program knows it.
    void Focus(QWidget* w) {
        w->activateWindow();
        // An ASSERT here ends only this helper; the calling test goes on but is marked failed.
        ASSERT_TRUE(HasFocus(w));
    }
    // A modeless dialog counts as active with its main window: wait for the
    // program's focus window itself.
    static bool HasFocus(QWidget* w) {
        // qWaitFor processes events and polls until the check holds or its timeout runs out.
        return QTest::qWaitFor(
            [w] { return w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle(); });
    }
};

TEST_F(FocusTest, TheMenuOpensTheSetupModelessOnTheCurrentEmbosser) {
    TwoEmbossers();
    ShowWindow();
    // The main window has the focus first, so the dialog's activation is a move from another
    // window of the program.
    Focus(window.get());
    S().embosser.EmbosserName = "Alpha";
    window->Action("MenuEmbosser")->trigger();
    // The menu shows the setup dialog and gives it the focus without blocking the main window.
    ASSERT_TRUE(HasFocus(&SetupDialog()));
    EXPECT_FALSE(SetupDialog().isModal());
    EXPECT_EQ(S().embosser.SetupEmbosserName, "Alpha");
    EXPECT_EQ(SetupDialog().List1->currentItem()->text(), "Alpha");
    EXPECT_EQ(SetupDialog().HDots->text(), "40");
    // Advanced opens beside it, showing the highlighted embosser's strings.
    SetupDialog().Command3->click();
    ASSERT_TRUE(HasFocus(&Advanced()));
    EXPECT_FALSE(Advanced().isModal());
    EXPECT_EQ(Std(Advanced().Res2->text()), "\033A");
}

TEST_F(FocusTest, ComingBackFromAnotherWindowOfTheProgramReloads) {
    TwoEmbossers();
    ShowWindow();
    Focus(window.get());
    S().embosser.EmbosserName = "Alpha";
    window->Action("MenuEmbosser")->trigger();
    ASSERT_TRUE(HasFocus(&SetupDialog()));
    // An edit that a reload must undo.
    SetupDialog().HDots->setText("unsaved");
    // Focus goes to the main window, then back to the dialog: a return from another window of the
    // program.
    Focus(window.get());
    Focus(&SetupDialog());
    EXPECT_EQ(SetupDialog().HDots->text(), "40");
}

TEST_F(FocusTest, ComingBackFromAnotherProgramOrAMessageBoxKeepsTheEdits) {
    TwoEmbossers();
    S().embosser.SetupEmbosserName = "Alpha";
    SetupDialog().show();
    Advanced().show();
    SetupDialog().HDots->setText("unsaved");
    Advanced().GraphON->setText("typed");
    // Never shown. It only serves as an application-modal focus window, standing for a message
    // box.
    QWindow messageBox;
    messageBox.setModality(Qt::ApplicationModal);
    // The focus changes are fed straight to each dialog's OwnActivation child, so no real window
    // focus is needed.
    for (OwnActivation* activation :
         {SetupDialog().findChild<OwnActivation*>(), Advanced().findChild<OwnActivation*>()}) {
        ASSERT_NE(activation, nullptr);
        // No window of the program had the focus: the user was elsewhere.
        activation->FocusWindowChanged(nullptr);
        activation->FocusWindowChanged(SetupDialog().windowHandle());
        activation->FocusWindowChanged(nullptr);
        activation->FocusWindowChanged(Advanced().windowHandle());
        // A message box closes.
        activation->FocusWindowChanged(&messageBox);
        activation->FocusWindowChanged(SetupDialog().windowHandle());
        activation->FocusWindowChanged(&messageBox);
        activation->FocusWindowChanged(Advanced().windowHandle());
    }
    EXPECT_EQ(SetupDialog().HDots->text(), "unsaved");
    EXPECT_EQ(Advanced().GraphON->text(), "typed");
    // From the other dialog it reloads.
    SetupDialog().findChild<OwnActivation*>()->FocusWindowChanged(SetupDialog().windowHandle());
    EXPECT_EQ(SetupDialog().HDots->text(), "40");
    EXPECT_EQ(Advanced().GraphON->text(), "typed");
}

// Start-up makes current only an embosser of the list: a stored name that
// reaches outside the Embossers folder, or names no listed definition, counts
// as "No Embosser Selected", so its file is neither read nor written.
TEST_F(MainWindowTest, AStoredEmbosserNameOutsideTheListSelectsNoEmbosser) {
    // The key table is copied from the fixture's app folder, so the new folder has it too.
    TempFolder app;
    ASSERT_TRUE(WriteFileReplacing(app.File("brlkey.tbl"), *ReadWholeFile(appFolder + "/brlkey.tbl")));
    ASSERT_TRUE(MakeFolders(app.File("Embossers/Sub")));
    ASSERT_TRUE(MakeFolders(app.File("outside")));
    // A width of 77, unlike the default of 100, and Raw mode show whether the definition was read.
    const std::string sized = "[FORMAT]\r\nHORIZONTAL=77\r\nVERTICAL=66\r\n[EMBOSSER CONTROL]\r\nDATA MODE=Raw\r\n";
    // The same definition in three places: only Embossers/Model.EDF is listed; the other two can
    // be reached only through a path.
    for (const char* file : {"Embossers/Model.EDF", "Embossers/Sub/Model.EDF", "outside/victim.EDF"})
        ASSERT_TRUE(WriteFileReplacing(app.File(file), sized));
    // Set before Open, so start-up reads this folder.
    appFolder = app.Path();
    const struct {
        const char* stored;
        const char* current;
    } cases[] = {
        {"Model", "Model"},
        {"../outside/victim", "No Embosser Selected"},
        {"Sub/Model", "No Embosser Selected"},
        {"..\\outside\\victim", "No Embosser Selected"},
        {"model", "No Embosser Selected"},
        {"Unlisted", "No Embosser Selected"},
    };
    for (const auto& c : cases) {
        WriteSetting(settings, "SETTINGS", "EMBOSSER", c.stored);
        Open();
        EXPECT_EQ(S().embosser.EmbosserName, c.current) << c.stored;
        // Only "Model" is both stored and listed. Its differently-cased "model" and the path names
        // fall back to no embosser.
        const bool listed = std::string(c.stored) == c.current;
        EXPECT_EQ(S().page.PageDots.Width(), listed ? 77 : 100) << c.stored;
        EXPECT_EQ(window->AdvancedEmbosser->Raw->isChecked(), listed) << c.stored;
        // Unchecking Raw and pressing OK would write DATA MODE=Normal into the current embosser's
        // file. So the two unlisted copies must stay byte for byte as written.
        window->AdvancedEmbosser->Raw->setChecked(false);
        window->AdvancedEmbosser->Command1->click();
        for (const char* file : {"Embossers/Sub/Model.EDF", "outside/victim.EDF"})
            EXPECT_EQ(ReadWholeFile(app.File(file)), sized) << c.stored << ": " << file;
        EXPECT_FALSE(PathExists(app.File("Embossers/No Embosser Selected.EDF")));
        // Dropping the window ends the run, so the next Open starts afresh with the next stored
        // name.
        window.reset();
        // Restored because OK rewrote Model.EDF's data mode in the listed case.
        ASSERT_TRUE(WriteFileReplacing(app.File("Embossers/Model.EDF"), sized));
    }
}

}  // namespace
}  // namespace dw::test
