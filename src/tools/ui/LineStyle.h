// The line style palette "Line Styles": ten options whose captions draw the
// ten dash patterns. A small topmost tool window that never takes the
// activation when shown; the line, polygon and circle buttons show and hide it.
#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <functional>

namespace dw {

class LineStyle : public QWidget {
    Q_OBJECT
  public:
    // twipsPerPixel: the screen's twips per pixel across and down, for the
    // options' places. `chosen` runs with N whenever option lsoN becomes the
    // selected one, by a click or from code.
    LineStyle(double twipsPerPixelX, double twipsPerPixelY, std::function<void(int)> chosen);

    // lso[0] ... lso[9] are lso1 ... lso10.
    std::array<QRadioButton*, 10> lso{};

    // The palette's outer size, pixels, frame and title bar included,
    // restored at every activation; a desktop font that needs more makes its
    // least size more.
    static constexpr int kWidthPixels = 150;
    static constexpr int kHeightPixels = 300;

    // The number (1 to 10) of the selected option.
    int SelectedStyle() const;

  protected:
    bool event(QEvent* event) override;

  private:
    // Given its size again, keeping its place.
    void Form_Activate();
    void lso_Click(int n);

    QButtonGroup* group_;
    std::function<void(int)> chosen_;
};

// The caption of option lsoN (1 to 10).
QString LineStyleOptionCaption(int n);

}  // namespace dw
