/*
 * Builds the picture commands' small tool windows and the application-wide filter that blocks
 * input while a wait loop yields to the event loop. Convert, ContrastSet and EdgeCancel are sized
 * and placed by hand, in twips or pixels. Scanning and Searching share a progress bar and a Cancel
 * button laid out by ScannerCommandWindow, and SelectSource lays out a list with OK and Cancel.
 * The windows report back through std::function members set by their owner, or through their
 * public buttons. Convert switches between a reading look, with a busy bar and Cancel, and a
 * converting look that restores the size it saved at construction.
 */
#include "image/ui/ImageWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "ground/core/Numbers.h"
#include "ground/ui/Named.h"

namespace dw {

Convert::Convert(QWidget* owner, double tppX, double tppY) : QWidget(owner, Qt::Tool) {
    setObjectName("Convert");
    setWindowTitle("Converting");
    setAccessibleName("Converting");
    // At 15 twips per pixel this is 4680 / 15 = 312 by 630 / 15 = 42 pixels.
    setFixedSize(TwipsToWholePixels(4680, tppX), TwipsToWholePixels(630, tppY));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setAccessibleName("Converting");
    ProgressBar1->setTextVisible(false);
    // The bar's top sits 120 twips down; ShowReading reuses that offset as the gap under Cancel.
    PlaceTwips(ProgressBar1, QRect(0, 120, 4695, 375), tppX, tppY);
    FitTexts(this);
    // Saved after FitTexts, so ShowConverting can return to it after ShowReading has grown the
    // window.
    conversionSize_ = size();
    CancelButton = Named<QPushButton>("CancelButton", "Cancel", "Cancel", this);
    // Hidden until ShowReading; keyPressEvent and closeEvent act on Cancel only while it is
    // visible.
    CancelButton->hide();
}

void Convert::ShowReading() {
    // A range of 0 to 0 makes the bar busy, with no value shown.
    ProgressBar1->setRange(0, 0);
    const QSize button = CancelButton->sizeHint();
    const int gap = ProgressBar1->y();
    // Centred at the old bottom edge: with a width of 312 and a button hint 80 wide, Cancel sits
    // at x = 116.
    CancelButton->setGeometry((conversionSize_.width() - button.width()) / 2, conversionSize_.height(),
                              button.width(), button.height());
    // Grown by the button's height plus the bar's top offset, so the gap under Cancel matches the
    // gap over the bar.
    setFixedSize(conversionSize_.width(), conversionSize_.height() + button.height() + gap);
    CancelButton->show();
}

void Convert::keyPressEvent(QKeyEvent* e) {
    // Only an unmodified Esc while Cancel is visible presses it; any other key goes on to QWidget.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && CancelButton->isVisible()) {
        CancelButton->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Convert::closeEvent(QCloseEvent* e) {
    // A close during the read counts as Cancel; the close itself still goes ahead.
    if (CancelButton->isVisible()) CancelButton->click();
    QWidget::closeEvent(e);
}

void Convert::ShowConverting() {
    CancelButton->hide();
    // The fixed size undoes the growth from ShowReading.
    setFixedSize(conversionSize_);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
}

ContrastSet::ContrastSet(double tppX, double tppY) : QWidget(nullptr, Qt::Tool) {
    setObjectName("ContrastSet");
    setWindowTitle("Contrast");
    setAccessibleName("Contrast");
    setFixedSize(TwipsToWholePixels(2130, tppX), TwipsToWholePixels(810, tppY));
    Label1 = new QLabel("Contrast", this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    PlaceTwips(Label1, QRect(120, 240, 900, 330), tppX, tppY);
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setAccessibleName("Contrast");
    PlaceTwips(Text1, QRect(1080, 210, 900, 375), tppX, tppY);
    Label1->setBuddy(Text1);
    // The filter sees Return and Enter in the box before the line edit handles them.
    Text1->installEventFilter(this);
    FitTexts(this);
}

bool ContrastSet::event(QEvent* e) {
    // Both activation and deactivation still go on to QWidget::event after the callback or the
    // hide.
    if (e->type() == QEvent::WindowActivate && onActivate) onActivate();
    if (e->type() == QEvent::WindowDeactivate) Form_Deactivate();
    return QWidget::event(e);
}

bool ContrastSet::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Text1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            hide();
            // Returning true consumes the key, so the line edit never handles Return or Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void ContrastSet::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The stay-on-top hint and WA_ShowWithoutActivating keep it above the main window without taking
// the focus.
EdgeCancel::EdgeCancel(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("EdgeCancel");
    setWindowTitle("Form1");
    setAccessibleName("Cancel Edge Filter");
    setAttribute(Qt::WA_ShowWithoutActivating);
    Command1 = new QPushButton("Cancel Edge Filter", this);
    Command1->setObjectName("Command1");
    Command1->setAccessibleName("Cancel Edge Filter");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Command1);
    // The window hides before onCancel runs, so the callback finds it already hidden.
    connect(Command1, &QPushButton::clicked, this, [this] {
        hide();
        if (onCancel) onCancel();
    });
}

void EdgeCancel::Form_Activate() {
    resize(170, 32);
    PlaceOnScreen(this, QPoint(400, 200), parentWidget());
    show();
}

ScannerCommandWindow::ScannerCommandWindow(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {}

void ScannerCommandWindow::AddProgressAndCancel(QVBoxLayout* layout, const QString& what) {
    ProgressBar1 = Named<QProgressBar>("ProgressBar1", what, this);
    CancelButton = Named<QPushButton>("CancelButton", "Cancel", "Cancel", this);
    // Both are added at the end of the layout, so anything a subclass added first, such as
    // Searching's label, stays above them.
    layout->addWidget(ProgressBar1);
    layout->addWidget(CancelButton);
}

Scanning::Scanning(QWidget* owner) : ScannerCommandWindow(owner) {
    setObjectName("Scanning");
    setWindowTitle("Scanning");
    setAccessibleName("Scanning");
    AddProgressAndCancel(new QVBoxLayout(this), "Scanning");
    resize(300, 90);
}

Searching::Searching(QWidget* owner) : ScannerCommandWindow(owner) {
    setObjectName("Searching");
    setWindowTitle("Searching for Scanners");
    setAccessibleName("Searching for Scanners");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("Looking for scanners on this computer and the network.", this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1);
    AddProgressAndCancel(layout, "Searching for Scanners");
    // It cannot tell how far the search has come.
    ProgressBar1->setRange(0, 0);
    resize(300, 110);
}

SelectSource::SelectSource(QWidget* owner) : QWidget(owner, Qt::Dialog) {
    setObjectName("SelectSource");
    setWindowTitle("Select Source");
    setAccessibleName("Select Source");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("Sources:", this);
    Label1->setObjectName("Label1");
    // It may say why no scanner can be found.
    Label1->setWordWrap(true);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setAccessibleName("Sources");
    Label1->setBuddy(List1);
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setAccessibleName("OK");
    OKButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setAccessibleName("Cancel");
    layout->addWidget(Label1);
    layout->addWidget(List1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    resize(360, 240);
    // OK and activating an item both choose; with no current item nothing happens and the window
    // stays open.
    auto choose = [this] {
        QListWidgetItem* item = List1->currentItem();
        if (!item) return;
        hide();
        // The device passed on is the item's UserRole data, not its shown text.
        if (onChoose) onChoose(item->data(Qt::UserRole).toString());
    };
    connect(OKButton, &QPushButton::clicked, this, choose);
    connect(List1, &QListWidget::itemActivated, this, choose);
    // Cancel only hides the window, and onChoose is not called.
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

void SelectSource::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Esc clicks Cancel rather than hiding the window directly, so anything else connected to
        // Cancel's clicked also runs.
        CancelButton->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Installed on the application, so it sees every object's events before they are delivered.
InputBlocker::InputBlocker(QWidget* allowed) : allowed_(allowed) { qApp->installEventFilter(this); }

// Removed here, so input is blocked exactly as long as the object lives.
InputBlocker::~InputBlocker() { qApp->removeEventFilter(this); }

bool InputBlocker::eventFilter(QObject* watched, QEvent* e) {
    // Only input events are judged; every other event, such as paint or timer events, passes
    // untouched.
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::Drop:
            break;
        default:
            return false;
    }
    if (auto* widget = qobject_cast<QWidget*>(watched)) {
        // A widget's input passes only when the widget is in the allowed window; when allowed_ is
        // null, every widget is blocked.
        return !(allowed_ && widget->window() == allowed_->window());
    }
    // Pointer and key events reach a window first, which hands them on to
    // its widgets; shortcuts go to actions, which no allowed window has.
    if (watched->isWindowType()) return false;
    // Any other receiver is blocked, such as an action that would get a shortcut.
    return true;
}

}  // namespace dw
