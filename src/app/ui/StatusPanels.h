// The panels of the main window's status bar. They stand side by side, each
// as wide as its own width or its text, whichever is more, the last one of a
// row taking what is left of it. A window too narrow for them all puts the
// panels that do not fit on further rows, so no panel's text is cut or
// covered and the window needs no least width.
#pragma once

#include <QLabel>
#include <QWidget>
#include <vector>

namespace dw {

class StatusPanels : public QWidget {
  public:
    explicit StatusPanels(QWidget* parent);

    // A new panel at the end, `width` pixels wide at the least.
    QLabel* Add(const QString& name, int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Where each panel goes in a row of `width` pixels.
    std::vector<QRect> Places(int width) const;
    // Places the panels, and asks for as many rows as they take.
    void Arrange();

    struct Panel {
        QLabel* label;
        int width;
    };
    std::vector<Panel> panels_;
};

}  // namespace dw
