// The main window's small windows: the splash, the about box, the grid-size
// window and the backup-folder dialog.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dw {

class FolderTree;

// The program's version: major, minor, revision.
inline constexpr int kVersionMajor = 1, kVersionMinor = 3, kVersionRevision = 1;
inline constexpr const char* kAppTitle = "Dotwright";

// "Version 1.3.1".
QString VersionText(int major = kVersionMajor, int minor = kVersionMinor, int revision = kVersionRevision);

// Shown once at start-up over the main window, topmost, until clicked. It
// never takes the keyboard from the main window; a desktop that gives it the
// keyboard all the same loses it at the first key, which goes on to the main
// window with the keys after it; the splash hides when they are let go.
class DWSplash : public QWidget {
    Q_OBJECT
public:
    // `main` is the window the splash shows over, which keys go on to.
    explicit DWSplash(QWidget* main = nullptr);
    // Placement (screen corner, 600 x 380 pixels, less on a screen without
    // the room, topmost), border and version.
    void Form_Load();

    // The splash's size on a screen whose free area is `room`: 600 x 380,
    // shrunk alike across and down to take at most three quarters of the
    // screen's width and three fifths of its height (a small screen scaled
    // to 200 %).
    static QSize SizeFor(QSize room);

protected:
    // While it shows, it watches the program's other windows: the first
    // press of a mouse button or a key there hides it, as taking the focus
    // from it would, and the press goes on to do its own work.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key that came to the splash goes to the main window once that has
    // the keyboard again, with the keys after it; the splash hides when the
    // keys held down are let go.
    void PassOn(const QKeyEvent* key);
    void PassKeys();
    void NoteHeld(const QKeyEvent* key);
    void EndHandOver();

    // The picture, the labels and the notice: clicks on them do nothing.
    QList<QWidget*> quiet_;
    QPointer<QWidget> main_;
    std::vector<std::unique_ptr<QKeyEvent>> keys_;
    // From the first key typed at the splash until the splash goes.
    bool handingOver_ = false;
    QSet<int> held_;
    // Keys go on when the main window has not taken the keyboard by then,
    // and the splash goes when keys held down are not seen let go.
    QTimer keysDeadline_;
};

// The Help menu's about box; it is destroyed by OK and built anew each time.
class DWAbout : public QDialog {
    Q_OBJECT
public:
    explicit DWAbout(QWidget* parent);
    static QPixmap DrawIcon();
};

// "Grid Size": one box for the grid spacing; Enter closes it, Esc closes it
// as its title bar's close does.
class GridFactor : public QWidget {
    Q_OBJECT
public:
    // textChanged runs the box's rule; closed runs after Enter unloaded it.
    GridFactor(QWidget* parent, std::function<void(GridFactor&)> textChanged, std::function<void()> closed);
    QLineEdit* Text1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> closed_;
};

// Chooses the backup folder, the folder of recover.vim.
class PathSelect : public QDialog {
    Q_OBJECT
public:
    explicit PathSelect(QWidget* parent);

    QLabel* Label1;
    QComboBox* Drive1;
    QTreeView* Dir1;
    QCheckBox* RecoverCheck;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The folder the folder list shows as chosen; until the list has shown
    // one, the folder it was last asked to show ("/" when none).
    QString CurrentFolder() const;
    // Shows the folder in the list, chosen and scrolled into view, once the
    // folders on its road are read (at once when they were read before; not
    // before the dialog shows). A folder that does not exist leaves the list
    // at its folder.
    void SetCurrentFolder(const QString& folder);

    // Run when the dialog becomes the active window; and by OK, which hides
    // the dialog only when the folder was taken.
    std::function<void()> onActivate;
    std::function<bool()> onOk;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Drive1_Change();
    // SetCurrentFolder; a folder to open is also opened in the list, read
    // afresh.
    void ShowFolder(const QString& folder, bool open);
    // The folder asked for has a row (or none: it does not exist).
    void FolderRevealed(const std::string& path, const QModelIndex& index);
    FolderTree* folders_;
    // The folder asked for and not shown yet.
    QString wanted_;
    // The folder asked for is to be opened.
    bool openWanted_ = false;
};

}  // namespace dw
