// The polygon palette "Polygon": six preset shapes as pictures (Triangle,
// Rectangle, Trapezoid, Pentagon, Hexagon, Octagon from the top) and the
// "Number of Sides?" box. A choice sets the polygon tool's mode and number of
// sides; the polygon button, waiting for the first choice, hears of it. A
// small topmost tool window that never takes the activation when shown nor
// when its pictures are clicked; the polygon button shows and hides it. At
// zoom 2 a preset is refused and the tool switched off.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <array>

namespace dw {

struct ToolContext;

class PolyStyle : public QWidget {
    Q_OBJECT
  public:
    explicit PolyStyle(ToolContext& tools);

    // The preset pictures by index (0 Triangle, 1 Rectangle, 2 Pentagon,
    // 3 Hexagon, 4 Octagon, 5 Trapezoid), named Image1_0 ... Image1_5. A
    // picture's mark (shown pressed) is the preset chosen last.
    std::array<QToolButton*, 6> Image1{};
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;

    // The palette's outer size, pixels, frame and title bar included,
    // restored at every activation; its least size (wide enough for its
    // title) where that is more.
    static constexpr int kWidthPixels = 75;
    static constexpr int kHeightPixels = 340;

    void Image1_Click(int index);
    void Text1_Change();
    // Every mark off.
    void ClearMarks();
    bool Marked(int index) const;

  protected:
    bool event(QEvent* event) override;
    // A click into the box lets the palette take the keyboard, for typing,
    // until it is hidden; showing it never takes the keyboard.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Given its size again, keeping its place, and the box emptied.
    void Form_Activate();

    ToolContext& w_;
};

}  // namespace dw
