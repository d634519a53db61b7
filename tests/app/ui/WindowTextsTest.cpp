// No window shows a text cut, or run into its neighbour, in the desktop's
// fonts: every window of the program is opened, at the desktop's own font and
// at 9, 11, 12 and 14 points, and in each, every label, button, option and
// group title that shows a text must have the room the toolkit itself asks
// for that text (its size hints; for a push button's caption, the room its
// style gives it), within what the window shows of it; a text keeps half a
// space from what stands beside it on its line (two texts a space between
// them), and its glyphs touch nothing above or below it; a box is tall
// enough for a line of its font, and one whose text (the program's: the
// check types nothing) is wider than it shows that text's beginning. Every
// window fits the screen's free area, the program's own placed wholly on it,
// with its push buttons (OK, Cancel) whole on the screen where what it holds
// scrolls; a window of a fixed size keeps that size. The main window is
// checked narrowed too. The build also runs the check on a laptop's screen,
// 1366 x 768, scaled by 150 % and 200 % (tests/app/ui/Laptop1366x768.json).
// scripts/check-window-layout.sh runs these on a real X server with a
// desktop's font, bare and under a window manager.
//
// The check asks the toolkit, never the code that fits the windows: what it
// measures is what Qt says a control needs.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <future>
#include <map>
#include <set>
#include <sstream>

#include "app/ui/MainWindowFixture.h"
#include "charts/ui/ChartCommands.h"
#include "charts/ui/Graph.h"
#include "charts/ui/frmGraph.h"
#include "documents/ui/EmbossProgress.h"
#include "image/ui/ImageCommands.h"
#include "image/ui/ImageWindows.h"
#include "tools/ui/ToolButtons.h"

namespace dw::test {
namespace {

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

// Calls `seen` with each event the object receives while the watch lives.
class EventWatch : public QObject {
  public:
    EventWatch(QObject* watched, std::function<void(QObject*, QEvent*)> seen)
        : watched_(watched), seen_(std::move(seen)) {
        watched_->installEventFilter(this);
    }
    ~EventWatch() override {
        if (watched_) watched_->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        seen_(watched, event);
        return false;
    }

  private:
    QPointer<QObject> watched_;
    std::function<void(QObject*, QEvent*)> seen_;
};

std::string NameOf(const QWidget* control) {
    return control->window()->objectName().toStdString() + "." + control->objectName().toStdString();
}

// ---- What the toolkit asks for a control's text -----------------------------

// The text a control shows: a label's (not a picture's), a button's or an
// option's caption, a group's title.
QString CaptionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* tool = qobject_cast<const QToolButton*>(control)) {
        return tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : tool->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    return {};
}

// A control that shows a text beside others; a group's title heads what it holds.
bool IsText(const QWidget* control) {
    return !CaptionOf(control).isEmpty() && !qobject_cast<const QGroupBox*>(control);
}

const QPushButton* PushButton(const QWidget* control) { return qobject_cast<const QPushButton*>(control); }

// What the toolkit says a text needs and where the control shows it, in the
// control's own pixels.
struct TextNeeds {
    // Across: where the text stands, as wide as the toolkit asks, set as the
    // control aligns it; down: the rows its glyphs ink, as the style sets its
    // line in the room it gives (a label of several lines: all of it).
    QRect place;
    // What the control gives the text across.
    QRect room;
    // The height the toolkit asks for a label or a group; 0 where the
    // caption's inked rows are checked instead.
    int height = 0;
};

// The room the style gives a button's or an option's caption, and how it
// sets the caption there.
std::pair<QRect, int> CaptionRoom(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle* style = button->style();
    if (qobject_cast<const QCheckBox*>(button))
        return {style->subElementRect(QStyle::SE_CheckBoxContents, &option, button),
                Qt::AlignLeft | Qt::AlignVCenter};
    if (qobject_cast<const QRadioButton*>(button))
        return {style->subElementRect(QStyle::SE_RadioButtonContents, &option, button),
                Qt::AlignLeft | Qt::AlignVCenter};
    if (const QPushButton* push = PushButton(button)) {
        if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
        if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        return {style->subElementRect(QStyle::SE_PushButtonContents, &option, button), Qt::AlignCenter};
    }
    return {button->rect(), Qt::AlignCenter};
}

// The rows a line of `text`, set by the style in `room` with `flags`, inks.
std::pair<int, int> LineRows(const QWidget* control, QRect room, int flags, const QString& text) {
    const QFontMetrics metrics = control->fontMetrics();
    const QRect line = control->style()->itemTextRect(metrics, room, flags, true, text);
    QString reads = text;
    reads.remove('&');
    const QRect glyphs = metrics.tightBoundingRect(reads);
    const int baseline = line.top() + metrics.ascent();
    return {baseline + glyphs.top(), baseline + glyphs.bottom()};
}

TextNeeds NeedsOf(const QWidget* control) {
    TextNeeds needs;
    needs.room = control->rect();
    int asked = control->sizeHint().width();
    int left = 0;
    std::pair<int, int> rows{0, control->height() - 1};
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (label->wordWrap()) {
            asked = control->width();
            needs.height = control->heightForWidth(control->width());
        } else {
            needs.height = control->sizeHint().height();
            if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()))
                rows = LineRows(control, label->contentsRect(), align, label->text());
        }
        if (align & Qt::AlignRight) left = control->width() - asked;
        if (align & Qt::AlignHCenter) left = (control->width() - asked) / 2;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        const auto [room, flags] = CaptionRoom(button);
        rows = LineRows(control, room, flags | Qt::TextShowMnemonic, button->text());
        if (PushButton(control)) {
            // The style sets a push button's caption, as wide as the button
            // measures it, in the middle of the room it gives.
            needs.room = room;
            asked = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
            left = room.left() + (room.width() - asked) / 2;
        }
    } else if (qobject_cast<const QGroupBox*>(control)) {
        asked = control->minimumSizeHint().width();
        needs.height = control->minimumSizeHint().height();
    }
    needs.place = QRect(QPoint(left, rows.first), QPoint(left + asked - 1, rows.second));
    return needs;
}

// Does a frame of its own stand between the text and what is beside it?
bool Framed(const QWidget* control) {
    if (const auto* frame = qobject_cast<const QFrame*>(control)) return frame->frameWidth() > 0;
    return PushButton(control) != nullptr;
}

// The part of a control that its window shows: its rectangle cut by each
// parent's, in its own pixels. What a scrolling area holds is shown as far as
// the area's content goes: scrolling brings the rest into view.
QRect PartShown(const QWidget* control) {
    QRect shown = control->rect();
    QPoint offset;
    for (const QWidget* w = control; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()->parentWidget());
        if (area && area->viewport() == w->parentWidget()) break;
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

bool Shows(const QWidget* control, const QWidget* window) {
    return control->window() == window && control->isVisibleTo(window) && !PartShown(control).isEmpty();
}

// ---- The faults of one window -------------------------------------------------

void TextCut(const QWidget* control, std::vector<std::string>& faults) {
    const TextNeeds needs = NeedsOf(control);
    const QRect part = PartShown(control);
    const QRect room = needs.room & part;
    std::ostringstream fault;
    fault << NameOf(control) << " " << Quoted(CaptionOf(control)) << " is cut: ";
    const auto before = fault.str().size();
    if (needs.place.left() < room.left() || needs.place.right() > room.right()) {
        fault << "it needs " << needs.place.width() << " px across, it shows it " << room.width();
    } else if (needs.height > part.height()) {
        fault << "it needs " << needs.height << " px down, it shows " << part.height();
    } else if (!needs.height && (needs.place.top() < part.top() || needs.place.bottom() > part.bottom())) {
        fault << "its glyphs reach past its top or bottom";
    }
    if (fault.str().size() > before) faults.push_back(fault.str());
}

// A box holds a line of its font in the room its style gives its text, and
// one whose text is wider than that room shows the beginning of it: the
// windows are only opened, so every text is one the program gave its box.
void BoxFaults(const QLineEdit* box, std::vector<std::string>& faults) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect room =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box) & PartShown(box);
    const bool wider = box->fontMetrics().horizontalAdvance(box->displayText()) > room.width();
    if (room.height() < box->fontMetrics().height()) {
        std::ostringstream fault;
        fault << NameOf(box) << " is too low for a line of its text: it needs " << box->fontMetrics().height()
              << " px down, it shows " << room.height();
        faults.push_back(fault.str());
    }
    if (wider && box->cursorPosition() != 0) {
        faults.push_back(NameOf(box) + " " + Quoted(box->text()) + " shows its end, not its beginning");
    }
}

// The texts of one window that show cut or run into their neighbours, and its
// boxes that cut their text or show their end, one line each.
std::vector<std::string> TextFaults(const QWidget* window) {
    std::vector<std::string> faults;
    std::map<const QWidget*, std::vector<const QWidget*>> byParent;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!Shows(control, window) || control->objectName().startsWith("qt_")) continue;
        byParent[control->parentWidget()].push_back(control);
        if (const auto* box = qobject_cast<const QLineEdit*>(control)) BoxFaults(box, faults);
        if (!CaptionOf(control).isEmpty()) TextCut(control, faults);
    }
    // A text keeps half a space from what stands beside it on its line (two
    // texts a space between them), unless a frame of its own stands between
    // them; a control that it lies on (a picture, a panel) is no neighbour.
    // Two texts that meet are told once.
    std::set<std::pair<const QWidget*, const QWidget*>> told;
    auto taken = [](const QWidget* control) {
        if (!IsText(control)) return control->geometry();
        QRect place = NeedsOf(control).place;
        if (Framed(control)) {
            place.setLeft(0);
            place.setRight(control->width() - 1);
        } else {
            const int half = control->fontMetrics().horizontalAdvance(u' ') / 2;
            place.adjust(-half, 0, half, 0);
        }
        return place.translated(control->pos());
    };
    for (const auto& [parent, controls] : byParent) {
        for (const QWidget* text : controls) {
            if (!IsText(text)) continue;
            const QRect place = taken(text);
            for (const QWidget* other : controls) {
                if (other == text || other->geometry().contains(text->geometry())) continue;
                if (!place.intersects(taken(other)) || !told.insert(std::minmax(text, other)).second)
                    continue;
                faults.push_back(NameOf(text) + " " + Quoted(CaptionOf(text)) + " runs into " +
                                 NameOf(other) +
                                 (IsText(other) ? " " + Quoted(CaptionOf(other)) : std::string()));
            }
        }
    }
    return faults;
}

// A window on the screen's free area: every window as large as the area or
// less, frame and all; one the program places lies wholly on it; and every
// push button outside a scrolling area (OK, Cancel) shows whole on the
// screen, not cut by the window's edge.
std::vector<std::string> ScreenFaults(const QWidget* top, bool placed) {
    std::vector<std::string> faults;
    const QRect screen = top->screen()->availableGeometry();
    const QRect at = top->frameGeometry();
    const auto where = [&] {
        std::ostringstream text;
        text << at.width() << " x " << at.height() << " at " << at.x() << ", " << at.y() << " on "
             << screen.width() << " x " << screen.height();
        return text.str();
    };
    if (at.width() > screen.width() || at.height() > screen.height()) {
        faults.push_back(top->objectName().toStdString() + " is larger than the screen by " +
                         std::to_string(std::max(0, at.width() - screen.width())) + " x " +
                         std::to_string(std::max(0, at.height() - screen.height())) + ": " + where());
    } else if (placed && !screen.contains(at)) {
        faults.push_back(top->objectName().toStdString() + " lies partly off the screen: " + where());
    }
    for (const QPushButton* button : top->findChildren<QPushButton*>()) {
        if (button->window() != top || !button->isVisibleTo(top)) continue;
        bool scrolled = false;
        for (const QWidget* up = button->parentWidget(); up && up != top; up = up->parentWidget()) {
            scrolled = scrolled || qobject_cast<const QAbstractScrollArea*>(up);
        }
        if (scrolled) continue;
        const QRect shown = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (button->visibleRegion() != QRegion(button->rect()) || !screen.contains(shown)) {
            faults.push_back(NameOf(button) + " " + Quoted(button->text()) + " does not show whole: " +
                             std::to_string(shown.width()) + " x " + std::to_string(shown.height()) + " at " +
                             std::to_string(shown.x()) + ", " + std::to_string(shown.y()) + " in " + where());
        }
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string lines;
    for (const std::string& f : faults) lines += "  " + f + "\n";
    return lines;
}

// ---- The windows at each font ----------------------------------------------------

// 0: the font the desktop gives the program.
class WindowTexts : public MainWindowTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        desktopFont_ = QApplication::font();
        // The check on a real desktop reads which font the desktop gave.
        if (GetParam() == 0) {
            std::printf("The desktop's font: %s, %g pt\n", qPrintable(desktopFont_.family()),
                        desktopFont_.pointSizeF());
        } else {
            QFont font = desktopFont_;
            font.setPointSize(GetParam());
            QApplication::setFont(font);
        }
        Open();
        // The main window as start-up shows it: its splash over it from the
        // event loop's first pass. (Hidden and shown again at once, a window
        // may be left unmapped by a window manager that is behind.)
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(WaitFor([&] { return window->Splash->isVisible(); }));
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QApplication::setFont(desktopFont_);
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Checks every window that shows now, once each: its texts, and that a
    // window the program places lies wholly on the screen. On a desktop a
    // window takes its size and place once it is on the screen.
    void CheckShownWindows() {
        Settle();
        const std::set<QString> placed = {"DWSplash", "LineStyle", "PolyStyle", "Fill",       "Graph",
                                          "frmGraph", "Scanning",  "Searching", "Convert",    "EdgeCancel"};
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || checked.count(top->objectName())) continue;
            checked.insert(top->objectName());
            EXPECT_TRUE(QTest::qWaitForWindowExposed(top)) << top->objectName().toStdString();
            Settle();
            for (const std::string& fault : TextFaults(top)) faults.push_back(fault);
            for (const std::string& fault : ScreenFaults(top, placed.count(top->objectName()) > 0)) {
                faults.push_back(fault);
            }
        }
    }
    ImageCommands& Images() { return *window->Images; }

    std::set<QString> checked;
    std::vector<std::string> faults;

  private:
    QFont desktopFont_;
};

std::string FontName(const ::testing::TestParamInfo<int>& info) {
    return info.param ? std::to_string(info.param) + "pt" : std::string("DesktopFont");
}

INSTANTIATE_TEST_SUITE_P(Fonts, WindowTexts, ::testing::Values(0, 9, 11, 12, 14), FontName);

TEST_P(WindowTexts, EveryWindowShowsEachTextWholeAndApart) {
    // The scanner reads, and the search for scanners goes on, until the
    // Scanning or the Searching window has been looked at (a fault that never
    // shows it lets the scanner go after a while, and fails).
    std::promise<void> looked, searchLooked;
    const std::shared_future<void> lookedAt = looked.get_future().share();
    const std::shared_future<void> searchLookedAt = searchLooked.get_future().share();
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"the main window and its splash, as start-up shows them", [] {}},
        {"the polygon button: the polygon and line style palettes",
         [&] { window->Button(ToolButtonName(Tool::Polygon))->click(); }},
        {"the fill button: the fill palette", [&] { window->Button(ToolButtonName(Tool::Fill))->click(); }},
        {"the graph button: the chart window", [&] { window->Button(ToolButtonName(Tool::Graph))->click(); }},
        {"Equation Editor, Solve!",
         [&] {
             window->Charts->GraphWindow().findChild<QPushButton*>("Command6")->click();
             window->Charts->EquationEditor().cmdSolve->click();
         }},
        {"Tools, Text Editor",
         [&] {
             window->Button(ToolButtonName(Tool::Text))->click();
             window->Action("Ted")->trigger();
         }},
        {"Setup, Embosser and Advanced",
         [&] {
             window->Action("MenuEmbosser")->trigger();
             window->Embosser->findChild<QPushButton*>("Command3")->click();
         }},
        {"Options, Contrast", [&] { window->Action("Lighten")->trigger(); }},
        {"Grid, Size", [&] { window->Action("GSizeMenu")->trigger(); }},
        {"Setup, Default Folder", [&] { window->Action("DefFold")->trigger(); }},
        {"Help, About", [&] { window->Action("MenuAbout")->trigger(); }},
        {"File, Select Source: Searching, looked at while the search goes on, then Select Source",
         [&] {
             Images().listScanners = [searchLookedAt](ScanLink&) {
                 searchLookedAt.wait_for(std::chrono::seconds(10));
                 ScanOutcome found;
                 found.devices = {{"test:0", "Noname", "frontend-tester", "virtual device"}};
                 return found;
             };
             QTimer::singleShot(0, window.get(), [&] {
                 CheckShownWindows();
                 searchLooked.set_value();
             });
             window->Action("SelectSrc")->trigger();
         }},
        {"File, Acquire Image: Scanning, looked at while the scanner reads",
         [&] {
             Images().scanImage = [lookedAt](const std::string&, ScanLink& link) {
                 link.FrameStarted(1000);
                 lookedAt.wait_for(std::chrono::seconds(10));
                 return ScanOutcome{};
             };
             QTimer::singleShot(0, window.get(), [&] {
                 CheckShownWindows();
                 looked.set_value();
             });
             window->Action("AcqIm")->trigger();
         }},
        {"Options, Convert: Converting, looked at while the conversion runs",
         [&] {
             // The conversion shows its window and hides it again before it
             // returns, never letting the window system in: the window is
             // looked at as it shows. (Shown again at once after the
             // conversion has hidden it, a window manager may leave it
             // unmapped.)
             bool looked = false;
             const EventWatch shows(qApp, [&](QObject* watched, QEvent* event) {
                 if (looked || event->type() != QEvent::ShowToParent || watched->objectName() != "Convert") return;
                 looked = true;
                 CheckShownWindows();
             });
             window->Action("MenuConvert")->trigger();
         }},
        {"Options, Edge Filter: its cancel window, looked at while the filter runs",
         [&] {
             // The filter lets the window system in as soon as its window
             // shows. (Shown again at once after the filter has hidden it, a
             // window manager may leave it unmapped.)
             QTimer::singleShot(0, window.get(), [&] { CheckShownWindows(); });
             window->Action("MenuEdgeFilter")->trigger();
         }},
    };
    for (const auto& [what, open] : roads) {
        SCOPED_TRACE(what);
        open();
        CheckShownWindows();
    }
    // Embossing to a port shows its progress only while the port is slow.
    EmbossProgress progress(window.get());
    progress.Begin("COM1: (/dev/ttyS0)", 40000);
    progress.ShowSent(12000, 40000);
    progress.show();
    CheckShownWindows();

    const std::set<QString> all = {
        "WinDWmain",   "DWSplash",   "PolyStyle",  "LineStyle",     "Fill",
        "Graph",       "frmGraph",   "TextEd",     "EmbosserSetup", "AdvancedEmbosserSetup",
        "ContrastSet", "GridFactor", "PathSelect", "DWAbout",       "SelectSource",
        "Searching",   "Scanning",   "Convert",    "EdgeCancel",    "EmbossProgress"};
    for (const QString& name : all) EXPECT_TRUE(checked.count(name)) << name.toStdString() << " did not show";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts cut or run together, windows off the screen:\n"
                                << Lines(faults);
}

// A window made at a fixed size keeps it: neither the desktop nor the user can
// make it smaller than that, at any font, and it grows only where its texts
// need more.
TEST_P(WindowTexts, AWindowOfAFixedSizeKeepsIt) {
    window->Action("MenuConvert")->trigger();
    window->Action("Lighten")->trigger();
    ASSERT_TRUE(Images().ConvertWindow);
    ASSERT_TRUE(Images().Contrast);
    const std::vector<std::pair<QWidget*, QSize>> fixed = {{Images().ConvertWindow, QSize(312, 42)},
                                                           {Images().Contrast, QSize(142, 54)}};
    for (const auto& [made, size] : fixed) {
        SCOPED_TRACE(made->objectName().toStdString());
        EXPECT_EQ(made->minimumSize(), made->maximumSize());
        EXPECT_GE(made->minimumWidth(), size.width());
        EXPECT_GE(made->minimumHeight(), size.height());
        made->resize(made->width(), 0);
        made->resize(0, made->height());
        EXPECT_EQ(made->size(), made->minimumSize());
    }
}

// The main window has no least width: narrowed, it cuts none of its texts and
// lays none over another (the status bar's panels take more rows).
TEST_P(WindowTexts, TheMainWindowNarrowedShowsEachTextWholeAndApart) {
    // The width the window system last gave the window: it takes a size in
    // its own time, and a window manager may first confirm an older one.
    int given = window->width();
    const EventWatch resizes(window->windowHandle(), [&](QObject*, QEvent* event) {
        if (event->type() == QEvent::Resize && event->spontaneous())
            given = static_cast<QResizeEvent*>(event)->size().width();
    });
    for (const int width : {700, 520}) {
        SCOPED_TRACE(width);
        window->resize(width, 800);
        EXPECT_TRUE(WaitFor([&] { return given == width; })) << "the window system gave " << given;
        Settle();
        EXPECT_EQ(window->width(), width);
        const std::vector<std::string> found = TextFaults(window.get());
        EXPECT_TRUE(found.empty()) << found.size() << " texts cut or run together:\n" << Lines(found);
    }
}

}  // namespace
}  // namespace dw::test
