// The main window's small windows: the splash, the about box, the grid-size
// window and the backup-folder dialog.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <string>

namespace dw {

class FolderTree;

// The program's version: major, minor, revision.
inline constexpr int kVersionMajor = 1, kVersionMinor = 3, kVersionRevision = 1;
inline constexpr const char* kAppTitle = "Dotwright";

// "Version 1.3.1".
QString VersionText(int major = kVersionMajor, int minor = kVersionMinor, int revision = kVersionRevision);

// Shown once at start-up over the main window, topmost, until clicked.
class DWSplash : public QWidget {
    Q_OBJECT
public:
    DWSplash();
    // Placement (screen corner, 600 x 380 pixels, topmost), border and version.
    void Form_Load();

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
    // The picture, the labels and the notice: clicks on them do nothing.
    QList<QWidget*> quiet_;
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
