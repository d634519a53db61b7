#include "app/ui/SmallWindows.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/ui/FolderTree.h"
#include "ground/ui/QuietWindows.h"
#include "ground/ui/ScreenFit.h"
#include "ground/ui/TextBoxes.h"
#include "ground/ui/TextRoom.h"

namespace dw {

QString VersionText(int major, int minor, int revision) {
    return QString("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

namespace {

// The splash's size where the screen has the room.
constexpr int kSplashWidth = 600, kSplashHeight = 380;

// The splash artwork: the program's name with its braille underneath.
QPixmap SplashArtwork(QSize size) {
    QPixmap art(size);
    art.fill(QColor(250, 250, 246));
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    QFont title("DejaVu Serif");
    title.setPixelSize(size.height() / 3);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(20, 40, 90));
    p.drawText(QRect(0, 0, size.width(), size.height() * 2 / 3), Qt::AlignCenter, kAppTitle);
    // "DOTWRIGHT" in braille cells, as dots would stand on the page.
    const int masks[] = {25, 21, 30, 58, 23, 10, 27, 19, 30};
    const double pitch = size.height() / 14.0;
    const double cellWidth = pitch * 3.2;
    double x = (size.width() - cellWidth * 9) / 2;
    const double y = size.height() * 0.72;
    p.setPen(Qt::NoPen);
    for (int mask : masks) {
        for (int bit = 0; bit < 6; ++bit) {
            const QPointF c(x + (bit / 3) * pitch + pitch / 2, y + (bit % 3) * pitch);
            p.setBrush((mask >> bit) & 1 ? QColor(20, 20, 20) : QColor(220, 220, 214));
            p.drawEllipse(c, pitch * 0.32, pitch * 0.32);
        }
        x += cellWidth;
    }
    return art;
}

QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAccessibleName(text);
    return label;
}

}  // namespace

DWSplash::DWSplash(QWidget* main)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint), main_(main) {
    setObjectName("DWSplash");
    TakeNoKeyboard(this);
    setWindowTitle(kAppTitle);
    // The artwork is drawn when the splash is first shown.
    auto* image = NamedLabel("Image2", QString(), this);
    auto* forLabel = NamedLabel("Label1", "For Linux", this);
    forLabel->setAlignment(Qt::AlignCenter);
    auto* version = NamedLabel("Label2", QString(), this);
    version->setAlignment(Qt::AlignCenter);
    auto* notice = new TextBox(this);
    notice->setObjectName("Notice");
    notice->setReadOnly(true);
    notice->setFrameStyle(QFrame::NoFrame);
    notice->setPlainText("A tactile graphics editor: draw a page of raised dots, label it in braille, "
                         "Moon type or dot letters, and emboss it.");
    auto* border = new QFrame(this);
    border->setObjectName("Border");
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    quiet_ = {image, forLabel, version, notice, notice->viewport()};
    keysDeadline_.setSingleShot(true);
    keysDeadline_.setInterval(2000);
    connect(&keysDeadline_, &QTimer::timeout, this, [this] {
        held_.clear();
        PassKeys();
    });
}

QSize DWSplash::SizeFor(QSize room) {
    const double scale =
        std::min({1.0, room.width() * 0.75 / kSplashWidth, room.height() * 0.6 / kSplashHeight});
    return QSize(static_cast<int>(kSplashWidth * scale), static_cast<int>(kSplashHeight * scale));
}

void DWSplash::Form_Load() {
    const QScreen* screen = this->screen();
    const QSize size =
        screen ? SizeFor(screen->availableGeometry().size()) : QSize(kSplashWidth, kSplashHeight);
    setGeometry(0, 0, size.width(), size.height());
    // The controls and their texts shrink with the splash.
    const double scale = static_cast<double>(size.width()) / kSplashWidth;
    const auto place = [scale](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(QRectF(left * scale, top * scale, width * scale, height * scale).toRect());
    };
    place(findChild<QLabel*>("Image2"), 20, 20, 560, 220);
    place(findChild<QLabel*>("Label1"), 20, 250, 560, 24);
    place(findChild<QLabel*>("Label2"), 20, 278, 560, 24);
    place(findChild<TextBox*>("Notice"), 20, 310, 560, 56);
    if (scale < 1) {
        QFont small = font();
        if (small.pointSizeF() > 0)
            small.setPointSizeF(small.pointSizeF() * scale);
        else
            small.setPixelSize(std::max(1, static_cast<int>(small.pixelSize() * scale)));
        setFont(small);
    }
    auto* border = findChild<QFrame*>("Border");
    border->setGeometry(0, 0, width(), height());
    border->lower();
    findChild<QLabel*>("Label2")->setText(VersionText());
}

void DWSplash::showEvent(QShowEvent* event) {
    auto* image = findChild<QLabel*>("Image2");
    if (image->pixmap().isNull()) image->setPixmap(SplashArtwork(image->size()));
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void DWSplash::hideEvent(QHideEvent* event) {
    // Keys on their way to the main window keep the watch until they are there.
    if (!handingOver_) qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void DWSplash::mousePressEvent(QMouseEvent*) { hide(); }

bool DWSplash::event(QEvent* event) {
    // Losing the keyboard hides it; keys typed at it first go on, and it
    // hides once they are let go (PassKeys).
    if (event->type() == QEvent::WindowDeactivate && isVisible() && !isActiveWindow() && !handingOver_) hide();
    return QWidget::event(event);
}

bool DWSplash::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (key && event->spontaneous()) {
        // From the first key typed at the splash, the keys held down are
        // counted, wherever they go.
        if (widget->window() == this) handingOver_ = true;
        if (handingOver_) NoteHeld(static_cast<QKeyEvent*>(event));
    }
    if (widget->window() == this) {
        if (key) {
            PassOn(static_cast<QKeyEvent*>(event));
            return true;
        }
        // Only the window's own surface (its border included) hides it: a
        // click on its picture, labels or notice does nothing.
        return click && quiet_.contains(widget);
    }
    // Keys that reach the main window while earlier ones still wait to be
    // passed on wait behind them, so that they all arrive in the order typed
    // (Alt, then the H of Alt+H); a shortcut waits with its key.
    if (!keys_.empty() && widget->window() == main_) {
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (key) {
            keys_.emplace_back(static_cast<QKeyEvent*>(event)->clone());
            return true;
        }
    }
    if (widget == main_ && type == QEvent::WindowActivate && !keys_.empty()) {
        // Once the activation is through and a control of the window has the focus.
        QTimer::singleShot(0, this, &DWSplash::PassKeys);
    }
    if (handingOver_) {
        // It goes when the keys typed at it are passed on and the last is let go.
        if (click)
            hide();
        else if (type == QEvent::KeyRelease && keys_.empty() && held_.empty())
            EndHandOver();
        return false;
    }
    // A key reaches a shortcut (Alt+F opens the File menu) before it arrives
    // as a key press, if it arrives at all.
    if (click || type == QEvent::KeyPress || type == QEvent::ShortcutOverride) hide();
    return false;
}

void DWSplash::NoteHeld(const QKeyEvent* key) {
    if (key->isAutoRepeat()) return;
    if (key->type() == QEvent::KeyPress)
        held_.insert(key->key());
    else
        held_.remove(key->key());
}

void DWSplash::PassOn(const QKeyEvent* key) {
    if (!main_) return;
    keys_.emplace_back(key->clone());
    if (main_->isActiveWindow()) {
        PassKeys();
        return;
    }
    // The splash keeps the keyboard until the main window has it: hidden at
    // once, the keyboard would go back to the desktop for a moment, and the
    // keys typed meanwhile (the H of Alt+H) would go astray.
    main_->activateWindow();
    if (!keysDeadline_.isActive()) keysDeadline_.start();
}

void DWSplash::PassKeys() {
    keysDeadline_.stop();
    const auto keys = std::exchange(keys_, {});
    if (main_) {
        // Sent from here, a key press meets the main window's shortcuts
        // first, as one typed there does.
        QPointer<QWidget> to = main_->focusWidget() ? main_->focusWidget() : main_.data();
        for (const auto& key : keys) {
            if (!to) break;
            QCoreApplication::sendEvent(to, key.get());
        }
    }
    // The splash stays up while keys typed at it are held down: some window
    // managers, when a window that had the keyboard goes, put the keyboard
    // on the desktop for a moment, and the next key of Alt+H would be lost.
    // Should a key be let go where the splash does not see it, the deadline
    // ends the wait.
    if (!main_ || held_.empty()) {
        EndHandOver();
        return;
    }
    keysDeadline_.start();
}

void DWSplash::EndHandOver() {
    keysDeadline_.stop();
    keys_.clear();
    held_.clear();
    handingOver_ = false;
    hide();
    qApp->removeEventFilter(this);
}

DWAbout::DWAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("DWAbout");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QString("About ") + kAppTitle);
    auto* icon = NamedLabel("picIcon", QString(), this);
    icon->setPixmap(DrawIcon());
    auto* title = NamedLabel("lblTitle", kAppTitle, this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    auto* version = NamedLabel("lblVersion", VersionText(), this);
    auto* description = NamedLabel(
        "lblDescription",
        "Draws tactile graphics: pages of raised dots for a braille embosser, with lines, boxes, "
        "circles, fills, braille and Moon labels, pictures and charts.",
        this);
    description->setWordWrap(true);
    auto* disclaimer = NamedLabel("lblDisclaimer",
                                  "Check every embossed page by touch before it is handed to a reader.", this);
    disclaimer->setWordWrap(true);
    auto* credits = NamedLabel("Label1", "Made by the Dotwright team.", this);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);

    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(description, 2, 1);
    grid->addWidget(disclaimer, 3, 1);
    grid->addWidget(credits, 4, 1);
    grid->addWidget(ok, 5, 1, Qt::AlignRight);
    resize(382, 258);
    // The wrapped texts take more lines in a larger font.
    FitTexts(this);
}

QPixmap DWAbout::DrawIcon() {
    QPixmap icon(48, 48);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 40, 90));
    p.setPen(Qt::NoPen);
    for (int bit = 0; bit < 6; ++bit) {
        if ((25 >> bit) & 1) p.drawEllipse(QPointF(16 + (bit / 3) * 16, 8 + (bit % 3) * 16), 6, 6);
    }
    return icon;
}

GridFactor::GridFactor(QWidget* parent, std::function<void(GridFactor&)> textChanged, std::function<void()> closed)
    : QWidget(parent, Qt::Tool), closed_(std::move(closed)) {
    setObjectName("GridFactor");
    setWindowTitle("Grid Size");
    auto* label = NamedLabel("Label1", "Grid Size (in dots)", this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setAccessibleName("Grid Size (in dots)");
    Text1->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Text1);
    connect(Text1, &QLineEdit::textChanged, this, [this, textChanged] { textChanged(*this); });
}

bool GridFactor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter unloads the window; the page is redrawn with the new grid.
            auto closed = closed_;
            hide();
            deleteLater();
            if (closed) closed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GridFactor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

PathSelect::PathSelect(QWidget* parent) : QDialog(parent) {
    setObjectName("PathSelect");
    setWindowTitle(kAppTitle);
    setModal(false);
    Label1 = NamedLabel("Label1",
                        "Set Backup File Folder.    This is the folder where a copy of your current work is "
                        "stored. This is automatically recovered if Dotwright unexpectedly shuts down. Select an "
                        "alternate folder if you receive a Recovery File Error when exiting Dotwright",
                        this);
    Label1->setWordWrap(true);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    Drive1->setAccessibleName("Drive");
    // The drives are taken from the mount table alone: asking a mounted file
    // system about itself (its size, whether it is ready) waits as long as a
    // network mount that does not answer. A drive that cannot be read is
    // found out when it is chosen, and leaves the list as it was.
    for (const std::string& mounted : MountedFolders()) {
        const QString root = QFile::decodeName(QByteArray::fromStdString(mounted));
        if (root == "/" || root.startsWith("/media") || root.startsWith("/mnt") || root.startsWith("/run/media") ||
            root.startsWith("/home")) {
            Drive1->addItem(root);
        }
    }
    if (Drive1->findText(QDir::homePath()) < 0) Drive1->addItem(QDir::homePath());
    if (Drive1->findText("/") < 0) Drive1->insertItem(0, "/");

    Dir1 = new QTreeView(this);
    Dir1->setObjectName("Dir1");
    Dir1->setAccessibleName("Folder");
    Dir1->setHeaderHidden(true);
    Dir1->setUniformRowHeights(true);
    // Folders only, read off the window's thread as they are opened: nothing
    // is read before the dialog first shows.
    folders_ = new FolderTree(this);
    Dir1->setModel(folders_);
    connect(folders_, &FolderTree::Revealed, this, &PathSelect::FolderRevealed);

    RecoverCheck = new QCheckBox("Recovery OK", this);
    RecoverCheck->setObjectName("RecoverCheck");
    RecoverCheck->setAccessibleName("Recovery OK");
    RecoverCheck->setAttribute(Qt::WA_TransparentForMouseEvents);
    RecoverCheck->setFocusPolicy(Qt::NoFocus);
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");

    // All but the row of buttons scrolls where the screen is too short.
    auto* content = new QWidget;
    auto* choice = new QVBoxLayout(content);
    choice->setContentsMargins(0, 0, 0, 0);
    choice->addWidget(Label1);
    choice->addWidget(Drive1);
    choice->addWidget(Dir1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ScrollingContent("Backup Folder", content), 1);
    auto* row = new QHBoxLayout;
    row->addWidget(RecoverCheck);
    row->addStretch();
    row->addWidget(OKButton);
    row->addWidget(CancelButton);
    layout->addLayout(row);
    resize(426, 300);
    // The wrapped text takes more lines in a larger font.
    FitTexts(this);

    connect(Drive1, &QComboBox::currentTextChanged, this, [this] { Drive1_Change(); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (!onOk || onOk()) hide();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

void PathSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Dir1->expand(folders_->TopIndex());
    if (!wanted_.isEmpty()) {
        folders_->Reveal(QFile::encodeName(wanted_).toStdString());
    } else if (Dir1->currentIndex().isValid()) {
        // Once the dialog has its size, not before.
        QTimer::singleShot(0, this, [this] { Dir1->scrollTo(Dir1->currentIndex()); });
    }
}

QString PathSelect::CurrentFolder() const {
    const QModelIndex index = Dir1->currentIndex();
    if (index.isValid()) return QFile::decodeName(QByteArray::fromStdString(folders_->PathOf(index)));
    return wanted_.isEmpty() ? QString("/") : wanted_;
}

void PathSelect::SetCurrentFolder(const QString& folder) { ShowFolder(folder, false); }

void PathSelect::ShowFolder(const QString& folder, bool open) {
    if (folder.isEmpty()) return;
    wanted_ = QDir::cleanPath(QDir::isAbsolutePath(folder) ? folder : QDir::current().absoluteFilePath(folder));
    openWanted_ = open;
    if (isVisible()) folders_->Reveal(QFile::encodeName(wanted_).toStdString());
}

void PathSelect::FolderRevealed(const std::string& path, const QModelIndex& index) {
    // The answer to a question asked before the last.
    if (path != QFile::encodeName(wanted_).toStdString()) return;
    wanted_.clear();
    if (!index.isValid()) {
        openWanted_ = false;
        return;
    }
    Dir1->setCurrentIndex(index);
    if (openWanted_) {
        openWanted_ = false;
        folders_->Refresh(index);
        Dir1->expand(index);
    }
    Dir1->scrollTo(index);
}

void PathSelect::Drive1_Change() {
    // A drive that cannot be read leaves the list at its folder.
    ShowFolder(Drive1->currentText(), true);
}

bool PathSelect::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && onActivate) onActivate();
    return QDialog::event(event);
}

}  // namespace dw
