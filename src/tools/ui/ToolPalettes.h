// The tool palettes of the main window: the line style palette with its
// mirror in the Options menu (ls1 ... ls10), the fill pattern palette and the
// polygon palette. The line style and fill palettes are made on first use,
// the polygon palette with the main window; each then stays for the whole
// run, and the main window's layout puts them at their places. Their sizes
// are outer sizes, frame and title bar included; palettes that show together
// never lie over one another; and a palette that a press of the tool buttons
// hides and shows again stays on the screen throughout, so the desktop keeps
// it above the other windows.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <functional>
#include <map>
#include <memory>

#include "ground/core/WindowLayout.h"

namespace dw {

class Fill;
class LineStyle;
class PolyStyle;
struct ToolContext;

class ToolPalettes : public QObject {
    Q_OBJECT
  public:
    // Connects the Line Style menu items of the main window.
    explicit ToolPalettes(ToolContext& tools);
    ~ToolPalettes() override;

    // The palettes, made hidden on first use.
    LineStyle& LoadLineStyle();
    // Its first use shows it (topmost, not activated), at 100, 100 unless the
    // window's layout has placed it already.
    Fill& LoadFill();
    // The palettes if they were made already, else null.
    LineStyle* LineStyleWindow() const { return lineStyle_.get(); }
    Fill* FillWindow() const { return fill_.get(); }

    // Menu item lsN chosen (N 1 to 10).
    void ls_Click(int n);

    // The polygon palette in use: the window and how to clear the marks of
    // its six presets (the program's own PolyStyle unless replaced). Without
    // one, the polygon button works in rectangle mode only.
    void SetPolyStyle(QWidget* polyStyle, std::function<void()> clearPresetMarks);
    // The program's own polygon palette.
    dw::PolyStyle& PolyStyleWindow() const { return *polyStyleWindow_; }
    QWidget* PolyStyle() const { return polyStyle_; }
    void ClearPolyStyleMarks();

    // Shows a palette without activating it (making it first when needed),
    // or hides it.
    void ShowLineStyle(bool show);
    void ShowFill(bool show);
    void ShowPolyStyle(bool show);

    // Puts the palettes at the screen places of the layout (twips); a palette
    // not made yet is made hidden for this. Placing never shows a palette.
    // A palette goes as far towards its place as lets it lie wholly on the
    // screen, frame and all, and clear of the palettes that show with it.
    void Place(const LayoutResult& layout);

    // Held while the tool buttons are pressed (a press and the presses it
    // makes): a palette hidden meanwhile goes from the screen only when the
    // last press has ended, and not at all when it is shown again before
    // then. A window manager can drop a window's "stay above" when the
    // window is hidden and shown again at once.
    class Changes {
      public:
        explicit Changes(ToolPalettes& palettes);
        ~Changes();
        Changes(const Changes&) = delete;
        Changes& operator=(const Changes&) = delete;

      private:
        ToolPalettes& palettes_;
    };

  private:
    // The palette, made hidden if it was not made yet.
    Fill& MakeFill();
    // Option lsoN became the selected one.
    void lso_Chosen(int n);
    void CheckMenuItem(int n);
    // Shows or hides a palette without taking the activation; a hide during
    // a press of the tool buttons waits for its end.
    void ShowQuietly(QWidget* palette, bool show);
    // Given its outer size (frame and title bar included), placed and kept
    // clear of the others once the desktop has framed it, and whenever its
    // frame changes.
    void WatchFrame(QWidget* palette, QSize outer);
    // At its place from the layout (or where it stands, before the layout
    // has placed it), wholly on the screen.
    void PlaceAtHome(QWidget* palette);
    // Moves palettes that show over one another apart: the line style
    // palette gives way to the polygon palette, the fill palette to both.
    void KeepApart();
    bool Showing(const QWidget* palette) const;

    ToolContext& w_;
    std::unique_ptr<LineStyle> lineStyle_;
    std::unique_ptr<Fill> fill_;
    bool fillLoaded_ = false;
    std::unique_ptr<dw::PolyStyle> polyStyleWindow_;
    QPointer<QWidget> polyStyle_;
    std::function<void()> clearPresetMarks_;
    // Where the layout places each palette, screen pixels.
    std::map<const QWidget*, QPoint> homes_;
    // Presses of the tool buttons under way, and the palettes they hid.
    int pressing_ = 0;
    QSet<QWidget*> hiding_;
};

}  // namespace dw
