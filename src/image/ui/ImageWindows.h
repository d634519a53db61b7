// The small windows of the picture commands: the conversion's progress window
// Convert, the contrast dialog ContrastSet, the edge filter's EdgeCancel, the
// scanner's progress window Scanning, the search for scanners Searching and
// the source list SelectSource;
// and InputBlocker, which keeps every other window from taking input while a
// loop that yields to the event loop runs.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

namespace dw {

// "Converting": one progress bar. While the picture that the conversion will
// take is still being read, the bar is busy and a Cancel button shows below
// it. Placed when first shown, only hidden after.
class Convert : public QWidget {
    Q_OBJECT
public:
    // Sizes from twips with the screen's twips per pixel.
    Convert(QWidget* owner, double twipsPerPixelX, double twipsPerPixelY);
    QProgressBar* ProgressBar1;
    QPushButton* CancelButton;
    // The read of a picture: the bar busy, Cancel below it, the window as
    // much taller as Cancel needs.
    void ShowReading();
    // The conversion's own look: the bar at 0 and nothing else.
    void ShowConverting();

protected:
    // While Cancel shows, Esc and a close of the window press it.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QSize conversionSize_;
};

// "Contrast": a box for the contrast as a number. Its activation fills the
// box from the slider; Enter, Esc and the loss of activation hide it.
class ContrastSet : public QWidget {
    Q_OBJECT
public:
    ContrastSet(double twipsPerPixelX, double twipsPerPixelY);
    QLabel* Label1;
    QLineEdit* Text1;

    // The window became the active window / stopped being it.
    std::function<void()> onActivate;
    void Form_Deactivate() { hide(); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The edge filter's cancel window: one button that fills it.
class EdgeCancel : public QWidget {
    Q_OBJECT
public:
    explicit EdgeCancel(QWidget* owner);
    QPushButton* Command1;
    // Shows it topmost at 400, 200 pixels (moved in where that would put it
    // partly off the screen), 170 by 32, without activating it.
    void Form_Activate();
    std::function<void()> onCancel;
};

// The window a scanner command shows while it runs: a progress bar that
// tells what goes on, and its Cancel button, at the foot of its layout.
class ScannerCommandWindow : public QWidget {
    Q_OBJECT
public:
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    // Topmost over the main window.
    explicit ScannerCommandWindow(QWidget* owner);
    // The bar, named `what`, and Cancel at the foot of the layout.
    void AddProgressAndCancel(QVBoxLayout* layout, const QString& what);
};

// "Scanning": the progress of a scan and its Cancel button.
class Scanning : public ScannerCommandWindow {
    Q_OBJECT
public:
    explicit Scanning(QWidget* owner);
};

// "Searching for Scanners": a search for the scanners under way (a busy bar)
// and its Cancel button.
class Searching : public ScannerCommandWindow {
    Q_OBJECT
public:
    explicit Searching(QWidget* owner);
    QLabel* Label1;
};

// "Select Source": the scanners found, one to choose for the rest of the run.
class SelectSource : public QWidget {
    Q_OBJECT
public:
    explicit SelectSource(QWidget* owner);
    QLabel* Label1;
    QListWidget* List1;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    // OK with a device chosen: its name.
    std::function<void(const QString& device)> onChoose;

protected:
    // Esc is its Cancel.
    void keyPressEvent(QKeyEvent* event) override;
};

// While it lives, the pointer and the keyboard reach only the one window it
// was given (and menus' shortcuts reach nothing).
class InputBlocker : public QObject {
    Q_OBJECT
public:
    explicit InputBlocker(QWidget* allowed);
    ~InputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* allowed_;
};

}  // namespace dw
