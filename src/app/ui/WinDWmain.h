// The main window: menus, the ribbon across the top, the tool frame down the
// left, the canvas with its scroll bars and the five-panel status bar. It
// owns the program's state and every other window.
#pragma once

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/AppState.h"
#include "app/core/RecoverySlots.h"
#include "app/ui/SmallWindows.h"
#include "ground/core/Numbers.h"
#include "ground/core/WindowLayout.h"
#include "ground/ui/FaceButton.h"
#include "page/ui/Canvas.h"
#include "page/ui/PageWindow.h"
#include "platform/DesktopServices.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

class AdvancedEmbosserSetup;
class CanvasMouse;
class ChartCommands;
class EmbosserSetup;
class EmbossCommand;
class FileCommands;
class ImageCommands;
class LabelCommands;
class SelectionCommands;
class TextEd;
class ToolButtons;
class ToolPalettes;

class WinDWmain : public QMainWindow, public ToolWindow {
    Q_OBJECT
public:
    // The tool frame's width as made and the ribbon's height, twips.
    static constexpr int kFrame1Width = 2160;
    static constexpr int kRibbonHeight = 420;

    explicit WinDWmain(Services& services);
    ~WinDWmain() override;

    AppState& State() { return state_; }
    Services& Desktop() { return services_; }

    // Start-up, before the window is first shown. False when the program
    // cannot run (the reason has been shown); nothing has been written then.
    bool Form_Load();

    // --- the page and its view -------------------------------------------
    // A new page of the size in the embosser setup. False, with the old page
    // kept, when that size is not a whole number of dots from 1 to 1000.
    // With dots (of that size, as a drawing file gives them) those are the
    // new page's cells instead of blank ones.
    bool NewPage(std::optional<DotGrid> dots = std::nullopt) override;
    void MenuNew_Click();
    void RedrawPage() override;
    // The same when every cell that changed since the last redraw lies in
    // `changed` (a pointer move's cells): only that block is compared.
    void RedrawPage(const CellBlock& changed) override;
    // The page's cells were replaced (a new page, an undo, a file read): the
    // selection is taken from the page again, cells off the page empty, and
    // the canvas shows the page.
    void PageReplaced();
    void Form_Resize() override;
    void SaveUndoAndRecovery() override;
    // An edit has ended (a stroke's release, a command, typed text): the
    // page as it then stands goes into the recovery file once the handler
    // has returned, or after `afterMs` without a further edit (a pause in
    // typing). A stroke still held or a command that yields is left to end
    // first. Every redraw of the page asks for it.
    void KeepRecoverySoon(int afterMs = 0) override;
    void Undo_Click();
    void Command19_Click();  // zoom
    void Command17_Click();  // grid on and off, with its box
    void GonMenu_Click();    // grid on and off
    void GSizeMenu_Click();  // the grid-size window
    void SetGridButton_Click();
    void Timer2_Timer();
    void DefFold_Click();
    void MenuAbout_Click();
    // Makes the dot clipboard the new selection at the first cell in view,
    // switching the select tool on first; a block larger than the page
    // becomes the page, and the canvas follows it.
    void PasteClipboard() override;
    void HoldCanvasClicks() override;
    // The page array took another size (a pasted block larger than the
    // page, an undo back past such a paste): PageMaxX and PageMaxY, the
    // canvas, the page size shown and the scroll bars follow it.
    void FollowPageSize();
    // Shows the selection's outline as the selection state says.
    void ShowSelection() override;
    // Lists the installed printers in the advanced embosser setup and selects
    // the saved one, once: right after the window is first shown, or when the
    // dialog opens before that.
    void LoadPrinterList();
    // The user's own closing (File, Exit, the window's close box): the run's
    // recovery file goes, a recovery failure is reported, the program ends.
    // Runs once.
    void Shutdown();
    // Stores the setting (section SETTINGS). The first setting of the run
    // that cannot be kept is told to the user, with the reason; false when it
    // was not kept.
    bool KeepSetting(std::string_view key, std::string_view value) override;
    // An end asked from outside (SIGTERM, SIGHUP, SIGINT, the end of the
    // desktop session): the page as it stands goes into the recovery file,
    // which stays for the next start; nothing is shown and the program ends.
    // A command that yields is stopped first, as by a close. Runs once, and
    // not after Shutdown.
    void EndFromOutside();

    void BeginYielding() override { ++yieldingLoops_; }
    void EndYielding() override;
    bool CloseRequested() const override { return closeRequested_; }

    // Twips of the window geometry, converted with the screen's resolution.
    int PixelsX(double twips) const override;
    int PixelsY(double twips) const override;
    double TwipsX(double pixels) const override { return PixelsToTwips(pixels, services_.twipsPerPixelX); }
    double TwipsY(double pixels) const override { return PixelsToTwips(pixels, services_.twipsPerPixelY); }
    QWidget& Widget() override { return *this; }
    QScrollBar& ScrollAcross() override { return *HScroll1; }
    QScrollBar& ScrollDown() override { return *VScroll1; }
    void ShowStatus(int index, const QString& text) override;

    // The tool panel's width, twips: the tool frame's, as made or wider where
    // the desktop's font needs more for the texts of its picture conversion
    // group, and its scroll bar's while the window is too short for the
    // frame's controls.
    double Frame1Width() const override { return toolPanelWidth_; }

    // A menu item by its program name.
    QAction* Action(const QString& name) const override { return actions_.value(name); }
    FaceButton* Button(const QString& name) const override { return buttons_.value(name); }

    // --- controls ------------------------------------------------------------
    QWidget* Client = nullptr;
    QFrame* Ribbon = nullptr;
    QFrame* Frame1 = nullptr;
    // Shows the tool frame under the ribbon; scrolls it where the window is
    // too short for all its controls.
    QScrollArea* ToolPanel = nullptr;
    // The part of the client area the scroll bars bound; the canvas is its
    // child and shows only inside it.
    QWidget* CanvasView = nullptr;
    Canvas* Picture2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 5> Panels{};
    QTimer* Timer2 = nullptr;
    QPushButton* Command19 = nullptr;
    QLineEdit* cGridSize = nullptr;
    QPushButton* SetGridButton = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command11 = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Picture4 = nullptr;
    QTextEdit* Text1 = nullptr;

    // --- windows it owns ---------------------------------------------------
    DWSplash* Splash = nullptr;
    EmbosserSetup* Embosser = nullptr;
    AdvancedEmbosserSetup* AdvancedEmbosser = nullptr;
    PathSelect* BackupDialog = nullptr;
    TextEd* TextEditor = nullptr;
    QPointer<GridFactor> GridWindow;
    QPointer<DWAbout> About;
    FileCommands* Files = nullptr;
    EmbossCommand* Embossing = nullptr;
    SelectionCommands* Selection = nullptr;
    ImageCommands* Images = nullptr;
    LabelCommands* Labels = nullptr;
    ChartCommands* Charts = nullptr;

    // Where the layout last placed the tool palettes (screen twips).
    LayoutResult lastLayout;

    // The tool buttons, the tool palettes and the canvas's pointer handlers.
    ToolButtons& Tools() { return *toolButtons_; }
    ToolPalettes& Palettes() { return *toolPalettes_; }
    CanvasMouse& Mouse() { return *canvasMouse_; }

signals:
    // The shutdown has run: the program ends now.
    void ShutDown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of Form_Load, in its order. False when the six-key table
    // cannot be read: the reason has been shown and the program cannot run.
    bool LoadBrailleKeyTable();
    void LoadTactileFonts();
    // The settings, with the first-run defaults written back, and the
    // run's slot of the backup folder.
    void LoadStartupSettings(const EmbossersListing& embossers);
    void StartBlankPage();
    void RestoreRecoveryPage();
    void SetStartingControls();
    void CreateCommands();
    void BuildMenus();
    QMenu* AddMenu(QMenu* parent, const QString& name, const QString& caption);
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildToolsMenu();
    void BuildOptionsMenu();
    void BuildSetupMenus();
    void BuildRibbon();
    void BuildToolFrame();
    void AddToolButtons();
    void BuildConversionGroup();
    void BuildStatusBar();
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption);
    // A picture button; only the tool buttons, which stay down while their
    // tool is on, get a pressed picture.
    FaceButton* AddFaceButton(QWidget* parent, const QString& name, const QString& tooltip, QRect twips,
                              bool pressedFace = false);
    void PlaceTwips(QWidget* w, QRect twips);
    // The canvas takes the page array's size at the zoom; its size at zoom 1
    // is kept in twips.
    void SizeCanvasToPage();
    // Status bar panel 2: the page's size in dots.
    void ShowPageSize(int across, int down);
    void HScroll1_Change(int value);
    void VScroll1_Change(int value);
    // The canvas's top-left corner in the main window's client area, pixels:
    // the place the scroll bars and the layout give it, whatever the view's.
    QPoint CanvasPlace() const;
    void MoveCanvas(QPoint clientPixels);
    QRect PixelEdges(const TwipsEdges& twips) const;
    void cGridSize_Change();
    void cGridSize_GotFocus();
    GridFactor* LoadGridFactor();
    void GridFactor_Change(GridFactor& window);
    // The page as it stands into the recovery file, unless a stroke is held
    // or a command yields (their end asks again).
    void KeepRecoveryFile();
    // The page as it stands into the recovery file now.
    void WriteRecoveryNow();
    // The close asked while a command yielded, once it has returned.
    void FinishClose();
    void RecoveryWriteTest();
    // True when the folder chosen was taken; a folder that cannot hold the
    // recovery file is refused with a message and the old one stays.
    bool PathSelect_OK();
    // The first failed write of the recovery file since the backup folder was
    // chosen is told to the user, once no stroke and no yielding command is
    // under way.
    void TellRecoveryWriteFailed(const std::string& why);
    // Tells the first trouble with the settings store in the run; later
    // ones have the same cause and are not told again.
    void TellSettingsTrouble(const std::string& text);
    // The window's outer size in twips: the client area with the borders,
    // title bar and menu bar of a desktop window around it.
    double OuterWidthTwips() const;
    double OuterHeightTwips() const;
    // The first size and place on the screen, for a frame of that size:
    // 1100 x 800 where the screen has room for it, frame and all, else as
    // much as it has, at the top-left corner of the screen's free area.
    void PlaceOnScreenFirst(const QMargins& frame);

    Services& services_;
    AppState state_;
    QMap<QString, QAction*> actions_;
    QMap<QString, FaceButton*> buttons_;
    bool shutDown_ = false;
    bool recoveryFailureTold_ = false;
    bool settingsTroubleTold_ = false;
    int yieldingLoops_ = 0;
    bool closeRequested_ = false;
    bool endFromOutside_ = false;
    // The slot of the backup folder this run holds: its recovery file.
    RecoverySlot recoverySlot_;
    QTimer* recoveryTimer_ = nullptr;
    bool shownOnce_ = false;
    double frame1Width_ = kFrame1Width;
    double toolPanelWidth_ = kFrame1Width;
    // The first size, until the desktop has framed the window: a window of
    // that size then (nothing else has sized it) is placed again for its
    // frame as it is.
    QSize firstSize_;
    bool firstPlaced_ = false;
    bool printersListed_ = false;
    // What the tools work with, shared by their controllers.
    std::unique_ptr<ToolContext> tools_;
    std::unique_ptr<ToolPalettes> toolPalettes_;
    std::unique_ptr<ToolButtons> toolButtons_;
    std::unique_ptr<CanvasMouse> canvasMouse_;
};

}  // namespace dw
