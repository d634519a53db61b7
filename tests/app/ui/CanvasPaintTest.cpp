// The canvas repaints only what changed: the cells of the page that changed,
// and the pixels that the marks and overlays over the page cover now and
// covered before. After random strokes, erasures, selection moves, fills,
// zooms, grid changes, scrolls, placed and reshaped triangles and
// quadrilaterals with their labels, Bezier curves, rubber bands and text
// cursor moves, what the window shows of the canvas must be, pixel for pixel,
// a whole repaint of the page with every mark and overlay over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <random>

#include "app/ui/MainWindowFixture.h"
#include "tools/ui/Fill.h"
#include "tools/ui/PolyStyle.h"
#include "tools/ui/ToolButtons.h"
#include "tools/ui/ToolPalettes.h"

namespace dw::test {
namespace {

enum Preset { kTriangle = 0, kTrapezoid = 5 };

class CanvasPaintTest : public MainWindowTest {
protected:
    void SetUp() override {
        Open();
        ShowWindow();
        // The labels are set in the canvas's font: one that is always there,
        // whatever the desktop's default.
        C()->setFont(QFont("DejaVu Sans"));
        ASSERT_EQ(QFontInfo(C()->font()).family(), "DejaVu Sans");
        NewPage(150, 120);
        Settle();
    }
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    Canvas* C() { return window->Picture2; }
    int Zoom() { return S().view.Zoom; }
    QPointF At(QPoint cell) {
        return QPointF((6 * cell.x() + 3) * Zoom(), (6 * cell.y() + 3) * Zoom());
    }
    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, C()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(C(), &event);
        Settle();
    }
    void Move(QPointF at, Qt::MouseButtons held = Qt::NoButton) { Send(QEvent::MouseMove, at, Qt::NoButton, held); }
    void Down(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, at, button, button);
    }
    void Up(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void Click(QPointF at) {
        Move(at);
        Down(at);
        Up(at);
    }
    // A stroke through the cells with one button held.
    void Stroke(const std::vector<QPoint>& cells, Qt::MouseButton button) {
        Move(At(cells[0]));
        Down(At(cells[0]), button);
        for (const QPoint& c : cells) Move(At(c), button);
        Up(At(cells.back()), button);
    }
    void Key(Qt::Key key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(C(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(C(), &release);
        Settle();
    }
    bool IsOn(Tool tool) { return window->Tools().IsOn(tool); }
    void Press(Tool tool) {
        window->Button(ToolButtonName(tool))->click();
        Settle();
    }
    // The tool on, switching it on when it is off.
    void On(Tool tool) {
        if (!IsOn(tool)) Press(tool);
    }
    // The points that place the visible overlays, canvas pixels, each with
    // its overlay's name: the ends of lines, the corners of boxes and bands,
    // the point the editing handle marks.
    std::vector<std::pair<std::string, QPointF>> OverlayPoints() {
        std::vector<std::pair<std::string, QPointF>> points;
        const Canvas& c = *C();
        auto line = [&](const char* name, const LineOverlay& l) {
            if (!l.visible) return;
            points.emplace_back(name, l.line.p1());
            points.emplace_back(name, l.line.p2());
        };
        auto box = [&](const char* name, const QRectF& r) {
            points.emplace_back(name, r.topLeft());
            points.emplace_back(name, r.bottomRight());
        };
        line("the line's band", c.IndicatorLine);
        if (c.IndicatorBox.visible) box("the box's band", c.IndicatorBox.rect);
        for (const LineOverlay& side : c.PolyLine) line("a side", side);
        if (c.CircleBand.visible) box("the circle's band", c.CircleBand.points.boundingRect());
        if (c.SelectBox.visible) box("the selection's outline", c.SelectBox.rect);
        // The resize handle stands 5 pixels before the outline's corner (see
        // ExpectOverlaysAtTheirPlaces); the editing handle 4 before its point.
        if (c.Handle.visible && !S().selection.ResizeSelectionMode)
            points.emplace_back("the handle", QPointF(c.Handle.rect.topLeft() + QPoint(4, 4)));
        line("the text cursor", c.TCurs);
        return points;
    }
    // The zoom button. Everything over the page follows the zoom at once:
    // each overlay is scaled about the canvas's corner, and the labels of an
    // editable shape and the marks of a curve are shown again.
    void Zoom2() {
        const std::vector<std::pair<std::string, QPointF>> before = OverlayPoints();
        const int from = Zoom();
        window->Command19->click();
        Settle();
        const double scale = static_cast<double>(Zoom()) / from;
        const std::vector<std::pair<std::string, QPointF>> after = OverlayPoints();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_LE((after[i].second - before[i].second * scale).manhattanLength(), 1.0)
                << after[i].first << " after a zoom to " << Zoom();
        }
        ExpectOverlaysAtTheirPlaces("a zoom", true);
    }
    // The band of a line, box or circle pressed on a cell starts there.
    void ExpectBandFrom(QPoint cell, const std::string& band) {
        const double size = 6.0 * Zoom();
        auto inCell = [&](QPointF p) {
            return std::floor(p.x() / size) == cell.x() && std::floor(p.y() / size) == cell.y();
        };
        const Canvas& c = *C();
        bool from = false;
        if (c.IndicatorLine.visible) from = inCell(c.IndicatorLine.line.p1());
        if (c.IndicatorBox.visible) {
            const QRect r = c.IndicatorBox.rect;
            for (QPoint corner : {r.topLeft(), r.topLeft() + QPoint(r.width(), 0), r.topLeft() + QPoint(0, r.height()),
                                  r.topLeft() + QPoint(r.width(), r.height())}) {
                from |= inCell(corner);
            }
        }
        if (c.CircleBand.visible) from = inCell(c.CircleBand.points.boundingRect().center());
        EXPECT_TRUE(from) << band << " at zoom " << Zoom() << " from cell " << cell.x() << "," << cell.y();
    }
    // The polygon tool with a preset of its palette, at zoom 1 (the only zoom
    // that takes the presets).
    void Choose(int preset) {
        if (Zoom() == 2) Zoom2();
        if (IsOn(Tool::Polygon)) Press(Tool::Polygon);
        Press(Tool::Polygon);
        window->Palettes().PolyStyleWindow().Image1[static_cast<size_t>(preset)]->click();
        Settle();
    }

    // The number of canvas pixels in view where the window differs from the
    // whole repaint of the canvas (page, marks and overlays); the first of
    // them goes to `first`. The whole repaint is painted where the window
    // paints the canvas, on a picture of the window's size: a line that
    // leaves the picture is cut at its edge, which moves a pixel of it now
    // and then.
    int Mismatches(QPoint* first = nullptr) {
        Settle();
        // The part of the canvas in view: the scroll bars lie over it.
        QRegion inView = C()->visibleRegion();
        for (QWidget* bar : {static_cast<QWidget*>(window->HScroll1), static_cast<QWidget*>(window->VScroll1)}) {
            if (bar->isVisible()) inView -= QRect(C()->mapFrom(bar->parentWidget(), bar->pos()), bar->size());
        }
        const QPoint canvasAt = C()->mapTo(window.get(), QPoint());
        inView.translate(canvasAt);
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(kPageImageFormat);
        QImage expected(shown.size(), kPageImageFormat);
        {
            QPainter painter(&expected);
            painter.translate(canvasAt);
            C()->PaintWholeCanvas(painter);
        }
        if (inView.isEmpty()) return -1;
        int wrong = 0;
        for (const QRect& r : inView) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    if (shown.pixel(x, y) == expected.pixel(x, y)) continue;
                    if (wrong++ == 0 && first) *first = QPoint(x, y) - canvasAt;
                }
            }
        }
        return wrong;
    }
    void ExpectShown(const std::string& after) {
        QPoint first;
        const int wrong = Mismatches(&first);
        EXPECT_EQ(wrong, 0) << "after " << after << " at zoom " << Zoom() << ", first at canvas pixel " << first.x()
                            << "," << first.y();
    }

    // Every overlay stands where the model puts it at the current zoom: the
    // polygon's sides, its handle on a corner or the middle of a side; the
    // selection's outline round its cells and its resize handle on the
    // outline's corner; the text cursor at its dot. Right after a zoom, the
    // labels of an editable shape and the marks of a curve are shown too
    // (any other redraw takes them away until the pointer next moves).
    void ExpectOverlaysAtTheirPlaces(const std::string& after, bool zoomed = false) {
        SCOPED_TRACE("after " + after + " at zoom " + std::to_string(Zoom()));
        const AppState& s = S();
        const Canvas& c = *C();
        const int zoom = Zoom();
        const double cell = 6.0 * zoom;
        const std::vector<PolySide>& sides = s.polygon.Sides;
        ASSERT_EQ(c.PolyLine.size(), sides.size());
        for (size_t i = 0; i < sides.size(); ++i) {
            const PolySide& side = sides[i];
            EXPECT_EQ(c.PolyLine[i].line, QLineF(side.x1 * zoom, side.y1 * zoom, side.x2 * zoom, side.y2 * zoom))
                << "side " << i;
        }
        if (s.tools.ShapeEditing() && c.Handle.visible) {
            // The handle's top-left corner is 4 pixels before the point it marks.
            const QPointF marks = QPointF(c.Handle.rect.topLeft() + QPoint(4, 4)) / zoom;
            bool onShape = false;
            for (const PolySide& side : sides) {
                const QPointF corner(side.x1, side.y1);
                const QPointF middle((side.x1 + side.x2) / 2, (side.y1 + side.y2) / 2);
                onShape |= QLineF(marks, corner).length() < 1.5 || QLineF(marks, middle).length() < 1.5;
            }
            EXPECT_TRUE(onShape) << "the handle marks " << marks.x() << "," << marks.y();
        }
        const SelectionState& sel = s.selection;
        EXPECT_EQ(c.SelectBox.visible, sel.SelectBoxVisible);
        if (sel.SelectBoxVisible && !sel.MovingSelection) {
            // As big as the selected cells, and at most a part of a cell off
            // them (a drop at zoom 2 moves it by half cells).
            const QRect box = c.SelectBox.rect;
            EXPECT_EQ(box.width(), sel.SelectionDots.Width() * cell) << "the selection's outline";
            EXPECT_EQ(box.height(), sel.SelectionDots.Height() * cell) << "the selection's outline";
            EXPECT_LT(std::abs(box.left() - sel.SelOriginX * cell), cell) << "the selection's outline";
            EXPECT_LT(std::abs(box.top() - sel.SelOriginY * cell), cell) << "the selection's outline";
            if (sel.ResizeSelectionMode) {
                // 9 pixels square, 5 pixels up and left of the far corner.
                EXPECT_EQ(c.Handle.rect.topLeft(), box.topLeft() + QPoint(box.width() - 5, box.height() - 5))
                    << "the resize handle";
            }
        }
        if (c.TCurs.visible) {
            EXPECT_EQ(c.TCurs.line.x1(), cell * s.text.TextCursorX) << "the text cursor";
            EXPECT_EQ(c.TCurs.line.y1(), cell * s.text.TextCursorY) << "the text cursor";
        }
        if (zoomed) {
            if (s.tools.ShapeEditing()) {
                EXPECT_TRUE(c.HasScratch()) << "the shape's labels";
            }
            if (s.tools.BezierToolOn && s.bezier.BezierPointCount > 0) {
                EXPECT_TRUE(c.HasScratch()) << "the curve";
            }
        }
    }

    // A triangle or quadrilateral dragged from one cell to another, left
    // editable; checked half-way when `what` names it.
    void PlaceShape(int preset, QPoint from, QPoint to, const std::string& what = {}) {
        Choose(preset);
        Move(At(from));
        Down(At(from));
        Move((At(from) + At(to)) / 2, Qt::LeftButton);
        if (!what.empty()) ExpectShown(what + ", half-way");
        Move(At(to), Qt::LeftButton);
        Up(At(to));
    }
    // Canvas pixels of corner k of the shape being edited, or of the middle of
    // side k when `middle`.
    QPointF ShapePoint(size_t k, bool middle) {
        const PolySide& side = S().polygon.Sides[k];
        const QPointF start(side.x1, side.y1), end(side.x2, side.y2);
        return (middle ? (start + end) / 2 : start) * Zoom();
    }
};

TEST_F(CanvasPaintTest, EveryEditShowsExactlyTheWholeRepaint) {
    std::mt19937 rng(20261209);
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    // A cell in view: the page's top-left part at either zoom, from the scroll.
    auto inView = [&] {
        const int zoom = Zoom();
        const int sx = window->HScroll1->isVisible() ? window->HScroll1->value() / 15 / (6 * zoom) : 0;
        const int sy = window->VScroll1->isVisible() ? window->VScroll1->value() / 15 / (6 * zoom) : 0;
        return QPoint(std::min(149, sx + number(0, 40 / zoom * 2 - 1)),
                      std::min(119, sy + number(0, 30 / zoom * 2 - 1)));
    };
    auto jitter = [&](QPointF p, int by) { return p + QPointF(number(-by, by), number(-by, by)); };
    // Now and then the view changes in the middle of a drag.
    auto maybeChangeView = [&](const std::string& what) {
        switch (number(0, 5)) {
            case 0:
                Zoom2();
                ExpectShown(what + " and a zoom during it");
                break;
            case 1:
                window->HScroll1->setValue(number(0, window->HScroll1->maximum()));
                Settle();
                ExpectShown(what + " and a scroll during it");
                break;
            default: break;
        }
    };
    // A corner of the shape being edited, or (four sides) the middle of a side.
    auto someShapePoint = [&] {
        const int n = static_cast<int>(S().polygon.Sides.size());
        const size_t k = static_cast<size_t>(number(0, n - 1));
        return ShapePoint(k, n == 4 && number(0, 1) == 1);
    };
    // A drag from a point in three steps of up to `by` pixels, each checked,
    // now and then with a change of view during it; `pressed` checks the press.
    auto dragFrom = [&](QPointF grip, int by, const std::string& what, const std::function<void()>& pressed = {}) {
        Move(grip);
        Down(grip);
        if (pressed) pressed();
        QPointF to = grip;
        for (int k = 0; k < 3; ++k) {
            to = jitter(to, by);
            Move(to, Qt::LeftButton);
            ExpectShown(what);
        }
        maybeChangeView(what);
        Up(to);
    };
    enum Action {
        kFreehand, kErase, kNewSelection, kDragSelection, kResize, kFill, kZoom, kGrid, kScroll, kLine, kBox,
        kCircle, kTextCursor, kPlaceShape, kHover, kDragShape, kBezier, kClick, kActions
    };
    // An editable shape, an unfinished curve and a selection take several
    // steps: while one is there, its own steps (and zooms) come more often.
    auto pick = [&]() -> Action {
        const AppState& s = S();
        if (s.tools.ShapeEditing() && number(0, 2) > 0) {
            return std::array{kHover, kDragShape, kDragShape, kZoom, kScroll}[static_cast<size_t>(number(0, 4))];
        }
        if (s.tools.BezierToolOn && s.bezier.BezierPointCount > 0 && number(0, 2) > 0) {
            return std::array{kBezier, kBezier, kBezier, kZoom, kScroll}[static_cast<size_t>(number(0, 4))];
        }
        if (s.selection.SelectBoxVisible && number(0, 1) > 0) {
            return std::array{kDragSelection, kDragSelection, kResize, kZoom}[static_cast<size_t>(number(0, 3))];
        }
        return static_cast<Action>(number(0, kActions - 1));
    };
    for (int step = 0; step < 200; ++step) {
        std::string what;
        const Action action = pick();
        switch (action) {
            case kFreehand: {
                Press(Tool::Draw);
                std::vector<QPoint> path{inView()};
                for (int k = 0; k < 6; ++k) path.push_back(inView());
                Stroke(path, Qt::LeftButton);
                what = "a freehand stroke";
                break;
            }
            case kErase: {
                std::vector<QPoint> path{inView()};
                for (int k = 0; k < 6; ++k) path.push_back(inView());
                if (S().selection.SelectToolOn) Press(Tool::Select);
                Stroke(path, Qt::RightButton);
                what = "an erasure";
                break;
            }
            case kNewSelection: {
                On(Tool::Select);
                const QPoint a = inView();
                Stroke({a, a + QPoint(number(0, 9), number(0, 7))}, Qt::LeftButton);
                what = "a new selection";
                break;
            }
            case kDragSelection: {
                // A press where the outline shows moves the selection.
                if (!S().selection.SelectToolOn || !S().selection.SelectBoxVisible) continue;
                dragFrom(QRectF(C()->SelectBox.rect).center(), 20, "the selection dragged", [&] {
                    EXPECT_TRUE(S().selection.MovingSelection) << "a press inside the outline at zoom " << Zoom();
                });
                what = "the selection dropped";
                break;
            }
            case kResize: {
                // Resize mode, and a drag from its handle that resizes.
                if (!S().selection.SelectToolOn || !S().selection.SelectBoxVisible) continue;
                window->Button("ResizeButton")->click();
                ExpectShown("resize mode");
                maybeChangeView("resize mode");
                const QPointF handle = QRectF(C()->Handle.rect).center();
                Move(handle);
                Down(handle);
                const QPoint to = inView();
                Move(At(to), Qt::LeftButton);
                ExpectShown("the resize handle dragged");
                Up(At(to));
                what = "a resize";
                break;
            }
            case kFill:
                Press(Tool::Fill);
                Stroke({inView()}, Qt::LeftButton);
                Press(Tool::Fill);
                what = "a fill";
                break;
            case kZoom:
                Zoom2();
                what = "a zoom";
                break;
            case kGrid:
                window->Command17_Click();
                what = "the grid switched";
                break;
            case kScroll:
                window->HScroll1->setValue(number(0, window->HScroll1->maximum()));
                window->VScroll1->setValue(number(0, window->VScroll1->maximum()));
                what = "a scroll";
                break;
            case kLine:
            case kBox:
            case kCircle: {
                std::string band;
                if (action == kLine) {
                    On(Tool::Line);
                    band = "a line's band";
                } else if (action == kCircle) {
                    On(Tool::Circle);
                    band = "a circle's band";
                } else {
                    // The polygon button waits for a choice in box mode.
                    if (!S().tools.RectangleToolOn) {
                        if (IsOn(Tool::Polygon)) Press(Tool::Polygon);
                        Press(Tool::Polygon);
                    }
                    band = "a box's band";
                }
                const QPoint a = inView();
                Move(At(a));
                Down(At(a));
                // Off the press column: a circle's band has a radius then.
                Move(At(a + QPoint(number(1, 8) * (number(0, 1) == 0 ? -1 : 1), number(-8, 8))), Qt::LeftButton);
                ExpectShown(band);
                ExpectBandFrom(a, band);
                maybeChangeView(band);
                ExpectBandFrom(a, band);
                const QPoint b = inView();
                Move(At(b), Qt::LeftButton);
                ExpectShown(band);
                Up(At(b));
                what = band + " released";
                break;
            }
            case kTextCursor:
                On(Tool::Text);
                Click(At(inView()));
                ExpectShown("the text cursor placed");
                Key(Qt::Key_Right);
                Key(Qt::Key_Down);
                Key(Qt::Key_A, "a");
                what = "the text cursor moved";
                break;
            case kPlaceShape: {
                const QPoint from = inView();
                const QPoint to = from + QPoint(number(4, 12) * (number(0, 3) == 0 ? -1 : 1), number(-1, 1));
                const bool triangle = number(0, 1) == 0;
                PlaceShape(triangle ? kTriangle : kTrapezoid, from, to, triangle ? "a triangle" : "a quadrilateral");
                maybeChangeView(triangle ? "a triangle placed" : "a quadrilateral placed");
                what = triangle ? "a triangle placed" : "a quadrilateral placed";
                break;
            }
            case kHover: {
                if (!S().tools.ShapeEditing()) continue;
                for (int k = 0; k < 3; ++k) {
                    Move(jitter(someShapePoint(), 12));
                    ExpectShown("a hover over the shape");
                }
                what = "hovering over the shape";
                break;
            }
            case kDragShape: {
                if (!S().tools.ShapeEditing()) continue;
                dragFrom(someShapePoint(), 24, "a corner or side dragged");
                what = "a corner or side dropped";
                break;
            }
            case kBezier: {
                On(Tool::Bezier);
                const BezierState& b = S().bezier;
                if (b.BezierPointCount < 4 || number(0, 2) == 0) {
                    // A point placed, or with all four, a click that commits
                    // the curve or only shows it again.
                    Click(At(inView()));
                    what = "a Bezier click";
                    break;
                }
                const size_t i = static_cast<size_t>(number(0, 3));
                dragFrom(QPointF(b.BezierX[i], b.BezierY[i]), 30, "a Bezier point dragged");
                what = "a Bezier point dropped";
                break;
            }
            case kClick:
            case kActions:
                // A click away from everything: an editable shape is
                // committed, a curve with all its points written.
                Click(At(inView()));
                what = "a click";
                break;
        }
        ExpectShown(what + " (step " + std::to_string(step) + ")");
        ExpectOverlaysAtTheirPlaces(what + " (step " + std::to_string(step) + ")");
        if (HasFailure()) return;
    }
}

// The page and the fill pattern's preview keep their paper colours whatever
// the desktop's palette: a window made under a dark palette shows, pixel for
// pixel, what one made under the light palette shows.
TEST_F(CanvasPaintTest, ThePaperKeepsItsColoursUnderADarkDesktopPalette) {
    const auto draw = [this] {
        C()->setFont(QFont("DejaVu Sans"));
        NewPage(150, 120);
        Settle();
        Stroke({{2, 2}, {3, 2}, {4, 3}, {5, 4}}, Qt::LeftButton);
        window->Button(ToolButtonName(Tool::Fill))->click();
        Settle();
        FillPreview* preview = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!preview) preview = top->findChild<FillPreview*>();
        }
        EXPECT_TRUE(preview);
        return std::pair{C()->grab().toImage(), preview ? preview->grab().toImage() : QImage()};
    };
    const auto light = draw();
    const QPalette lightPalette = QApplication::palette();
    struct Restore {
        QPalette palette;
        ~Restore() { QApplication::setPalette(palette); }
    } restore{lightPalette};
    // A dark desktop: button #424245, window and base darker still.
    QPalette dark(QColor(0x42, 0x42, 0x45), QColor(0x2b, 0x2b, 0x2e));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    TearDown();
    Open();
    ShowWindow();
    const auto darkShown = draw();
    EXPECT_EQ(darkShown.first, light.first);
    EXPECT_EQ(darkShown.second, light.second);
}

// A pointer move compares and repaints only the cells it can have changed:
// on a large page full of dots, scrolled away from its corner, every move of
// each tool's drag (fast moves that skip cells among them) leaves the canvas
// showing the page as it is, exactly as a whole repaint shows it, at both
// zooms.
TEST_F(CanvasPaintTest, EachMoveOnALargePageShowsExactlyTheWholeRepaint) {
    NewPage(1000, 1000);
    Settle();
    std::mt19937 rng(20261213);
    for (Cell& c : S().page.PageDots.Cells()) c = std::uniform_int_distribution<int>(0, 2)(rng) == 0 ? 1 : 0;
    window->RedrawPage();
    // Cells from the top-left cell in view; the drags go right and down, and
    // back, with steps of 1 to 9 cells.
    const std::vector<QPoint> path{{3, 3}, {4, 3}, {9, 5}, {9, 14}, {2, 6}, {3, 7}, {12, 2}, {5, 5}};
    const struct {
        const char* name;
        std::optional<Tool> tool;
        Qt::MouseButton button;
        bool selectFirst;
    } rows[] = {
        // The erasure first, while the path's cells still hold their dots.
        {"an erasure", std::nullopt, Qt::RightButton, false},
        {"a freehand stroke", Tool::Draw, Qt::LeftButton, false},
        {"a freehand erasure", Tool::Draw, Qt::RightButton, false},
        {"a selection dragged", Tool::Select, Qt::LeftButton, true},
        {"a line's band", Tool::Line, Qt::LeftButton, false},
        {"a circle's band", Tool::Circle, Qt::LeftButton, false},
    };
    for (int zoom : {1, 2}) {
        if (Zoom() != zoom) Zoom2();
        window->HScroll1->setValue(window->HScroll1->maximum() / 3);
        window->VScroll1->setValue(window->VScroll1->maximum() / 2);
        Settle();
        // Six cells in from the view's top-left corner: out of the band at
        // the canvas's edges that scrolls the view (a scroll repaints it all).
        const QPoint corner(window->HScroll1->value() / 15 / (6 * zoom) + 6,
                            window->VScroll1->value() / 15 / (6 * zoom) + 6);
        for (const auto& row : rows) {
            for (Tool t : {Tool::Draw, Tool::Line, Tool::Circle, Tool::Select}) {
                if (IsOn(t)) Press(t);
            }
            if (row.tool) Press(*row.tool);
            if (row.selectFirst) {
                // A block of 6 x 4 cells banded, then dragged by its middle.
                Stroke({corner + QPoint(2, 2), corner + QPoint(7, 5)}, Qt::LeftButton);
                ASSERT_TRUE(S().selection.SelectBoxVisible) << "at zoom " << zoom;
            }
            const QPoint start = corner + (row.selectFirst ? QPoint(4, 3) : path[0]);
            Move(At(start));
            Down(At(start), row.button);
            for (const QPoint& step : path) {
                const int h = window->HScroll1->value(), v = window->VScroll1->value();
                Move(At(start - path[0] + step), row.button);
                ASSERT_EQ(std::pair(window->HScroll1->value(), window->VScroll1->value()), std::pair(h, v))
                    << row.name << " scrolled the view at zoom " << zoom;
                const std::string what = std::string(row.name) + ", at cell " + std::to_string(step.x()) + "," +
                                         std::to_string(step.y()) + " at zoom " + std::to_string(zoom);
                EXPECT_TRUE(C()->ShownPage() == S().page.PageDots) << "the canvas's page after " << what;
                ExpectShown(what);
            }
            Up(At(start - path[0] + path.back()), row.button);
            ExpectShown(std::string(row.name) + " ended");
            if (HasFailure()) return;
        }
    }
}

// A redraw told of a block takes the cells of that block and no others, so a
// move's redraw costs with the block, not with the height of the page's
// columns: with both corners of the block changed, a cell changed outside it,
// in its columns or its rows, stays as the canvas showed it.
TEST(CanvasBlockRedraw, TakesNoCellFromOutsideTheBlock) {
    const PageView view;
    const CellBlock block{3, 40, 4, 41};
    const struct {
        const char* where;
        QPoint cell;
        bool taken;
    } cases[] = {
        {"inside", {4, 40}, true},
        {"in its column, above", {3, 0}, false},
        {"in its column, just above", {4, 39}, false},
        {"in its column, below", {4, 999}, false},
        {"in its row, beside it", {5, 41}, false},
        {"far away", {900, 500}, false},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        DotGrid page(1000, 1000);
        canvas.RedrawPage(page, view);
        for (const QPoint& p : {QPoint(3, 40), QPoint(4, 41), c.cell}) page.At(p.x(), p.y()) = 1;
        canvas.RedrawPage(page, view, block);
        EXPECT_EQ(canvas.ShownPage().At(3, 40), 1);
        EXPECT_EQ(canvas.ShownPage().At(4, 41), 1);
        EXPECT_EQ(canvas.ShownPage().At(c.cell.x(), c.cell.y()), c.taken ? 1 : 0) << "a cell " << c.where;
    }
}

// The comparison with the whole repaint notices repaint areas that fall
// short: with every area of the marks and overlays dropped, or shrunk by a few
// pixels, what the window shows differs from the whole repaint.
TEST_F(CanvasPaintTest, RepaintAreasThatFallShortAreNoticed) {
    struct Fault {
        const char* name;
        std::function<QRegion(const QRegion&)> area;
    };
    const Fault faults[] = {
        {"dropped", [](const QRegion&) { return QRegion(); }},
        {"shrunk by 3 pixels",
         [](const QRegion& area) {
             QRegion shrunk;
             for (const QRect& r : area) shrunk += r.adjusted(3, 3, -3, -3);
             return shrunk;
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        C()->RepaintAreaForTests = fault.area;
        PlaceShape(kTriangle, {10, 10}, {20, 10});
        EXPECT_GT(Mismatches(), 0) << "a triangle with its labels";
        Press(Tool::Line);
        Move(At({12, 30}));
        Down(At({12, 30}));
        Move(At({30, 36}), Qt::LeftButton);
        EXPECT_GT(Mismatches(), 0) << "a line's band";
        Up(At({30, 36}));
        Press(Tool::Line);
        Press(Tool::Bezier);
        Click(At({5, 40}));
        Click(At({25, 44}));
        EXPECT_GT(Mismatches(), 0) << "a curve's preview";
        Press(Tool::Bezier);
        // A whole repaint for the next fault.
        C()->RepaintAreaForTests = nullptr;
        C()->update();
        EXPECT_EQ(Mismatches(), 0);
    }
}

}  // namespace
}  // namespace dw::test
