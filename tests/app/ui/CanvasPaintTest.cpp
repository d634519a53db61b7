// The canvas repaints only what changed: after every stroke, erasure,
// selection move, fill, zoom, grid change and scroll, what the window shows
// of the canvas must be, pixel for pixel, a whole redraw from the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <random>

#include "app/ui/MainWindowFixture.h"
#include "tools/ui/ToolButtons.h"

namespace dw::test {
namespace {

class CanvasPaintTest : public MainWindowTest {
protected:
    void SetUp() override {
        Open();
        ShowWindow();
        NewPage(150, 120);
        Settle();
    }
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    Canvas* C() { return window->Picture2; }
    QPointF At(int x, int y) {
        const int zoom = S().view.Zoom;
        return QPointF((6 * x + 3) * zoom, (6 * y + 3) * zoom);
    }
    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, C()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(C(), &event);
        Settle();
    }
    // A stroke through the cells with one button held.
    void Stroke(const std::vector<QPoint>& cells, Qt::MouseButton button) {
        Send(QEvent::MouseMove, At(cells[0].x(), cells[0].y()), Qt::NoButton, Qt::NoButton);
        Send(QEvent::MouseButtonPress, At(cells[0].x(), cells[0].y()), button, button);
        for (const QPoint& c : cells) Send(QEvent::MouseMove, At(c.x(), c.y()), Qt::NoButton, button);
        Send(QEvent::MouseButtonRelease, At(cells.back().x(), cells.back().y()), button, Qt::NoButton);
    }
    void Press(Tool tool) {
        window->Button(ToolButtonName(tool))->click();
        Settle();
    }

    // What the window shows of the canvas against a whole redraw from the
    // page with the selection's outline over it, in the canvas's visible part.
    void ExpectCanvasIsAWholeRedraw(const std::string& after) {
        Settle();
        // The part of the canvas in view: the scroll bars lie over it.
        QRegion inView = C()->visibleRegion();
        for (QWidget* bar : {static_cast<QWidget*>(window->HScroll1), static_cast<QWidget*>(window->VScroll1)}) {
            if (bar->isVisible()) inView -= QRect(C()->mapFrom(bar->parentWidget(), bar->pos()), bar->size());
        }
        const QRect visible = inView.boundingRect();
        ASSERT_FALSE(visible.isEmpty()) << after;
        const QPoint inWindow = C()->mapTo(window.get(), visible.topLeft());
        const QImage shown = window->screen()
                                 ->grabWindow(window->winId(), inWindow.x(), inWindow.y(), visible.width(),
                                              visible.height())
                                 .toImage()
                                 .convertToFormat(kPageImageFormat);
        PageColours colours;
        colours.rasterLine = C()->palette().color(QPalette::Button).rgb();
        QImage expected(visible.size(), kPageImageFormat);
        PaintPageArea(expected, visible.topLeft(), S().page.PageDots, S().view, colours);
        if (C()->SelectBox.visible) {
            QPainter painter(&expected);
            painter.translate(-visible.topLeft());
            painter.setPen(QPen(C()->SelectBox.colour, 1));
            painter.drawRect(C()->SelectBox.rect.adjusted(0, 0, -1, -1));
        }
        ASSERT_EQ(shown.size(), expected.size()) << after;
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (!inView.contains(visible.topLeft() + QPoint(x, y))) continue;
                if (shown.pixel(x, y) != expected.pixel(x, y) && wrong++ == 0) first = QPoint(x, y) + visible.topLeft();
            }
        }
        EXPECT_EQ(wrong, 0) << "after " << after << ", first at canvas pixel " << first.x() << "," << first.y()
                            << ": shown " << std::hex << shown.pixel(first - visible.topLeft()) << ", redrawn "
                            << expected.pixel(first - visible.topLeft());
    }
};

TEST_F(CanvasPaintTest, EveryEditShowsExactlyTheRedrawnPage) {
    std::mt19937 rng(20261209);
    auto cell = [&](int across, int down) {
        return QPoint(std::uniform_int_distribution<int>(0, across)(rng),
                      std::uniform_int_distribution<int>(0, down)(rng));
    };
    // The cells in view: the page's top-left part at either zoom.
    auto inView = [&] {
        const int zoom = S().view.Zoom;
        const int sx = window->HScroll1->isVisible() ? window->HScroll1->value() / 15 / (6 * zoom) : 0;
        const int sy = window->VScroll1->isVisible() ? window->VScroll1->value() / 15 / (6 * zoom) : 0;
        const QPoint c = cell(40 / zoom * 2 - 1, 30 / zoom * 2 - 1);
        return QPoint(std::min(149, sx + c.x()), std::min(119, sy + c.y()));
    };
    for (int step = 0; step < 60; ++step) {
        const int action = std::uniform_int_distribution<int>(0, 7)(rng);
        std::string what;
        switch (action) {
            case 0: {
                Press(Tool::Draw);
                std::vector<QPoint> path{inView()};
                for (int k = 0; k < 6; ++k) path.push_back(inView());
                Stroke(path, Qt::LeftButton);
                what = "a freehand stroke";
                break;
            }
            case 1: {
                std::vector<QPoint> path{inView()};
                for (int k = 0; k < 6; ++k) path.push_back(inView());
                if (S().selection.SelectToolOn) Press(Tool::Select);
                Stroke(path, Qt::RightButton);
                what = "an erasure";
                break;
            }
            case 2: {
                if (!S().selection.SelectToolOn) Press(Tool::Select);
                const QPoint a = inView();
                const QPoint b = a + QPoint(8, 6);
                Stroke({a, b}, Qt::LeftButton);
                const QPoint inside = a + QPoint(2, 2);
                Stroke({inside, inside + QPoint(3, 1), inside + QPoint(5, -2)}, Qt::LeftButton);
                what = "a selection moved";
                break;
            }
            case 3: {
                Press(Tool::Fill);
                const QPoint seed = inView();
                Stroke({seed}, Qt::LeftButton);
                Press(Tool::Fill);
                what = "a fill";
                break;
            }
            case 4:
                window->Command19_Click();
                what = "a zoom";
                break;
            case 5:
                window->Command17_Click();
                what = "the grid switched";
                break;
            case 6:
                window->HScroll1->setValue(std::uniform_int_distribution<int>(0, window->HScroll1->maximum())(rng));
                window->VScroll1->setValue(std::uniform_int_distribution<int>(0, window->VScroll1->maximum())(rng));
                what = "a scroll";
                break;
            default:
                Press(Tool::Line);
                Stroke({inView(), inView()}, Qt::LeftButton);
                what = "a line";
                break;
        }
        ExpectCanvasIsAWholeRedraw(what + " (step " + std::to_string(step) + ")");
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace dw::test
