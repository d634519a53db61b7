// The tool palettes of the main window: the line style palette with its
// mirror in the Options menu (ls1 ... ls10), the fill pattern palette and the
// polygon palette. The line style and fill palettes are made on first use,
// the polygon palette with the main window; each then stays for the whole
// run, and the main window's layout puts them at their places.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/core/WindowLayout.h"

namespace dw {

class Fill;
class LineStyle;
class PolyStyle;
class WinDWmain;

class ToolPalettes : public QObject {
    Q_OBJECT
  public:
    // Connects the Line Style menu items of the main window.
    explicit ToolPalettes(WinDWmain& window);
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
    void Place(const LayoutResult& layout);

  private:
    // The palette, made hidden if it was not made yet.
    Fill& MakeFill();
    // Option lsoN became the selected one.
    void lso_Chosen(int n);
    void CheckMenuItem(int n);

    WinDWmain& w_;
    std::unique_ptr<LineStyle> lineStyle_;
    std::unique_ptr<Fill> fill_;
    bool fillLoaded_ = false;
    std::unique_ptr<dw::PolyStyle> polyStyleWindow_;
    QPointer<QWidget> polyStyle_;
    std::function<void()> clearPresetMarks_;
};

}  // namespace dw
