// The two embosser dialogs. They stay loaded and hidden for the whole run:
// their controls hold the current embosser's page size, dot pitch,
// orientation, port and data mode, which other windows read.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <functional>
#include <string>

#include "documents/core/EmbosserDefinition.h"

namespace dw {

class AdvancedEmbosserSetup;
class PageWindow;
struct EmbosserSettings;
struct Services;

// Follows the program's focus window, so that a dialog reloads when the user
// comes to it from another window of the program, but not when the user
// comes back from another program (no window of ours had the focus) or from a
// message box it raised itself.
class OwnActivation : public QObject {
    Q_OBJECT
  public:
    // Runs activated whenever the focus moves to the dialog's window from a
    // non-modal window of the program.
    OwnActivation(QWidget* dialog, std::function<void()> activated);

    // The focus has moved to now (nullptr: no window of the program has it).
    void FocusWindowChanged(QWindow* now);

  private:
    QWidget* dialog_;
    std::function<void()> activated_;
    QPointer<QWindow> before_;
};

class EmbosserSetup : public QDialog {
    Q_OBJECT
  public:
    explicit EmbosserSetup(QWidget* parent);

    // Connects the handlers to the window's services, the desktop, the
    // embosser settings and the advanced setup. Until then the dialog only
    // holds values.
    void Attach(PageWindow& window, Services& desktop, EmbosserSettings& settings,
                AdvancedEmbosserSetup& advanced);

    QListWidget* List1;
    // The definition files of the list, hidden.
    QListWidget* File1;
    QLineEdit* EmbosserDesc;
    QLineEdit* HDots;
    QLineEdit* VDots;
    QRadioButton* Portrait;
    QRadioButton* Landscape;
    QRadioButton* LowRes;
    QRadioButton* MedRes;
    QRadioButton* HiRes;
    QLineEdit* EmbosserDefinitionFile;
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Cancel
    QPushButton* Command3;  // Advanced
    QPushButton* Command4;  // Save

    // Loads the definition of SetupEmbosserName: highlights it in the list,
    // shows its values ("100" for an empty page size) and highlights the
    // chosen printer in the advanced dialog.
    void Form_Activate();
    // The entry the user chose (or activation highlighted), if any.
    QListWidgetItem* Highlighted() const;
    // Loads the highlighted definition as it is stored.
    void List1_Click();
    // Makes the highlighted embosser current and writes the dialog's values
    // into its definition; with nothing highlighted nothing changes.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Stores the dialog's and the advanced dialog's values as the definition
    // named in EmbosserDefinitionFile and makes it current. A name that is
    // empty or holds a path separator is refused with a message.
    void Command4_Click();

    // The values of a definition in the boxes and options, with the
    // orientation and resolution kept in the settings. A resolution other
    // than "1", "2", "3" leaves the dot-pitch options as they are.
    void ShowDefinition(const EmbosserDefinitionValues& values, EmbosserSettings& settings);
    // Lists the Embossers folder again into its hidden file list and
    // into List1, and gives that listing.
    EmbossersListing RefreshEmbosserList();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The dialog's values as OK and Save store them.
    EmbosserDefinitionValues DialogValues() const;
    // Says that the definition file could not be written.
    void ReportWriteFailure(const std::string& name);
    // Says that an embosser name with a line break cannot be the current one.
    void RefuseLineBreakInName(const std::string& name);

    PageWindow* w_ = nullptr;
    Services* desktop_ = nullptr;
    EmbosserSettings* settings_ = nullptr;
    AdvancedEmbosserSetup* advanced_ = nullptr;
};

class AdvancedEmbosserSetup : public QDialog {
    Q_OBJECT
  public:
    explicit AdvancedEmbosserSetup(QWidget* parent);

    // Connects the handlers to the window's services, the desktop and the
    // embosser settings.
    void Attach(PageWindow& window, Services& desktop, EmbosserSettings& settings);

    QRadioButton* Option1;  // LPT1:
    QRadioButton* Option2;  // LPT2:
    QRadioButton* Option3;  // COM1:
    QRadioButton* Option4;  // COM2:
    QRadioButton* Option5;  // an installed printer
    QComboBox* EmbosserDeviceName;
    QCheckBox* Raw;
    QLineEdit* GraphON;
    QLineEdit* GraphOFF;
    QLineEdit* Res1;
    QLineEdit* Res2;
    QLineEdit* Res3;
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Cancel

    // The port option for 1 to 5, as selecting it from code does: its click
    // handler runs.
    void SelectPortOption(int option);

    // Loads the control strings and the data mode of SetupEmbosserName.
    void Form_Activate();
    // Stores the port (and for an installed printer its name) in the
    // settings and the data mode in the current embosser's definition.
    void Command1_Click();
    void Command2_Click();

    // At start-up: the resolution strings and the graphics strings of the
    // definition into their boxes (a stored value of fewer than two
    // characters leaves its box as it is) and the data mode into Raw.
    void LoadStartupControls(const EdfText& definition);

    // The control strings of the five boxes, as stored in a definition (one
    // byte a character).
    EmbosserControlValues ControlValues() const;
    // True when none of the five boxes holds a CR or an LF.
    bool ControlStringsAreOneLine() const;
    // Says why a control string cannot hold a CR or an LF.
    void RefuseLineBreak();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Control-character entry in a control-string box: Esc and Ctrl with a
    // letter (or one of [ \ ] ^ _) insert their control code at the caret.
    // True when the key was handled here.
    bool ControlBox_KeyPress(QLineEdit* box, const QKeyEvent& key);

    PageWindow* w_ = nullptr;
    Services* desktop_ = nullptr;
    EmbosserSettings* settings_ = nullptr;
};

// The character code that Esc or Ctrl with a key gives in a control-string
// box, or -1 when the key types as usual. 0 (Ctrl+@) swallows the key.
int ControlCharacterCode(int key, Qt::KeyboardModifiers modifiers);

// The text of a box as the 8-bit bytes of a definition file, and back.
std::string BoxBytes(const QString& text);
QString BoxText(const std::string& bytes);

}  // namespace dw
