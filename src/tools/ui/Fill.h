// The fill pattern palette "Fill": an enlarged preview of the 6 x 6 pattern
// whose cells toggle when clicked, the nine built-in patterns stepped through
// with two arrow buttons, "Clear", "Solid" and "Close". A small topmost tool
// window that never takes the activation when shown. The fill button shows
// and hides it; the charts press its "Solid" and next-pattern buttons.
#pragma once

#include <QPushButton>
#include <QWidget>

#include "tools/core/ToolState.h"

namespace dw {

// The preview Picture1: 300 x 300 twips per pattern cell, a grid in the
// paper's raster grey and a black disc on every set cell of FillPatternView.
class FillPreview : public QWidget {
    Q_OBJECT
  public:
    FillPreview(const FillState& fill, double twipsPerPixelX, double twipsPerPixelY, QWidget* parent);

  signals:
    // Pointer events, positions in twips of the preview.
    void MouseMove(double x, double y);
    void MouseDown(double x, double y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    const FillState& fill_;
    double tx_, ty_;
};

class Fill : public QWidget {
    Q_OBJECT
  public:
    // The palette reads and writes the program's fill state.
    Fill(FillState& fill, double twipsPerPixelX, double twipsPerPixelY);

    FillPreview* Picture1;
    QPushButton* Command1;  // "Solid"
    QPushButton* Command2;  // "Close"
    QPushButton* Command3;  // "Clear"
    QPushButton* Command4;  // previous built-in pattern
    QPushButton* Command5;  // next built-in pattern

    // The palette's outer size, pixels, frame and title bar included, as it
    // first shows; its least size where that is more.
    static constexpr int kWidthPixels = 210;
    static constexpr int kHeightPixels = 200;

    // The preview cell under the pointer.
    int PatternCol = 0;
    int PatternRow = 0;

    // First use from another window: shown, topmost and without taking the
    // activation, where it stands (100, 100 screen pixels, 210 x 200 pixels,
    // until the main window's layout places it).
    void Form_Load();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Picture1_MouseMove(double x, double y);
    void Picture1_MouseDown();

  private:
    FillState& fill_;
};

}  // namespace dw
