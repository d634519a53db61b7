// What the chart window and the equation editor share: their window's
// make-up and its loading and activation, and small helpers.
#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <utility>

#include "ground/ui/Named.h"

class QShowEvent;

namespace dw {

class ChartCommands;
class PageWindow;

// A small topmost tool window of the charts. Its first showing loads it
// (Form_Load); every showing, and every coming to it from another window of
// the program, runs Form_Activate, and a showing makes it the active window,
// so the keyboard goes where Form_Activate put the focus. At its end no
// handler of its controls runs while they are taken down.
class ChartWindow : public QWidget {
    Q_OBJECT
  public:
    ChartWindow(ChartCommands& charts, const QString& name, const QString& title);
    ~ChartWindow() override;

    // Runs Form_Load the first time; the window is loaded from then on.
    void Load();

    virtual void Form_Load() = 0;
    virtual void Form_Activate() = 0;

  protected:
    void showEvent(QShowEvent* event) override;

    ChartCommands& charts_;
    PageWindow& w_;

  private:
    bool loaded_ = false;
    QObject* activation_;
};

// Sets a box's text only when it differs: like a text box, writing the text it
// holds runs no change handling. For a rule's rewrite of what the user typed:
// the caret goes to the end, where typing goes on.
template <typename Box>
void SetBoxText(Box* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

// Puts a tool window at its first showing inside the right edge of the main
// window, `below` pixels under its top, kept on the screen. A desktop can
// tell a topmost window, as it frames it, that it stands elsewhere than it
// does (icewm: a title bar's height lower), and the window would then give
// its controls' places on the screen wrongly: once framed, it is put again
// where it was placed, and the desktop's answer to that is where it stands.
inline void PlaceBesideMainWindow(QWidget* tool, const QWidget* main, int below) {
    const QRect frame = main->frameGeometry();
    PlaceOnScreen(tool, QPoint(frame.right() - tool->width() - 16, frame.top() + below), main);
    const QPoint placed = tool->geometry().topLeft();
    WhenFramed(tool, [tool, placed] { tool->setGeometry(QRect(placed, tool->size())); });
}

// The chart windows go at the end of the run, after the program's state: no
// handler of theirs may run while their controls are taken down.
inline void DisconnectControls(QWidget* window) {
    for (QObject* control : window->findChildren<QObject*>()) QObject::disconnect(control, nullptr, window, nullptr);
}

}  // namespace dw
