// What the commands of the subsystems ask of the window that shows the page:
// to show the page again, to keep an undo step and the recovery file, a new
// page, the dot clipboard pasted, a setting stored, and the menu items they
// answer. The main window is that window; a command is given it along with
// the parts of the program's state it works on.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "page/core/DotGrid.h"
#include "page/core/PageImage.h"

class QAction;

namespace dw {

class FaceButton;

class PageWindow {
public:
    virtual ~PageWindow() = default;

    // The canvas shows the page as it stands; the recovery file follows once
    // the edit has ended.
    virtual void RedrawPage() = 0;
    // The same when every cell that changed since the last redraw lies in
    // `changed`: only that block is compared.
    virtual void RedrawPage(const CellBlock& changed) = 0;
    // The page as it stands becomes an undo step, before an edit.
    virtual void SaveUndoAndRecovery() = 0;
    // The page goes into the recovery file once the edit has ended, or after
    // `afterMs` without a further edit.
    virtual void KeepRecoverySoon(int afterMs = 0) = 0;
    // How long typing must pause before the text typed goes into the
    // recovery file.
    static constexpr int kTypingPauseMs = 500;
    // A new page of the size in the embosser setup, or of these dots; false,
    // with the old page kept, when that size cannot be a page.
    virtual bool NewPage(std::optional<DotGrid> dots = std::nullopt) = 0;
    // The window lays itself out again for the page's size.
    virtual void Form_Resize() = 0;
    // The dot clipboard becomes the selection at the first cell in view.
    virtual void PasteClipboard() = 0;
    // Clicks on the canvas are ignored for a moment (after a file dialog,
    // whose last click could land on the page).
    virtual void HoldCanvasClicks() = 0;
    // Stores a setting; the first that cannot be kept is told to the user.
    virtual bool KeepSetting(std::string_view key, std::string_view value) = 0;
    // Status bar panel `index` (0 to 4) shows `text`.
    virtual void ShowStatus(int index, const QString& text) = 0;
    // The selection's outline follows the selection as it stands.
    virtual void ShowSelection() = 0;
    // A command yields to the event loop inside its handler (the edge filter,
    // a scan, a picture's read) while it holds a YieldingLoop. A close
    // meanwhile hides the window and only asks the command to stop
    // (CloseRequested()); the shutdown runs once the last such command has
    // returned, so nothing the command still does comes after it.
    virtual void BeginYielding() = 0;
    virtual void EndYielding() = 0;
    class YieldingLoop {
    public:
        explicit YieldingLoop(PageWindow& window) : window_(window) { window_.BeginYielding(); }
        ~YieldingLoop() { window_.EndYielding(); }
        YieldingLoop(const YieldingLoop&) = delete;
        YieldingLoop& operator=(const YieldingLoop&) = delete;

    private:
        PageWindow& window_;
    };
    // The window was closed while a command yielded: the command stops at
    // once, says nothing more and leaves the page as its cancel does.
    virtual bool CloseRequested() const = 0;
    // A menu item by its program name.
    virtual QAction* Action(const QString& name) const = 0;
    // A picture button of the window by its program name.
    virtual FaceButton* Button(const QString& name) const = 0;
};

}  // namespace dw
