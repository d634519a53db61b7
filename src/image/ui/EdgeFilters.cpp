// The outline and edge filters over the selection.
#include "image/ui/ImageCommands.h"

#include <QApplication>
#include <QElapsedTimer>

#include "image/core/DotFilters.h"
#include "image/ui/BusyPointer.h"
#include "image/ui/ImageWindows.h"
#include "page/core/UndoHistory.h"
#include "page/ui/Canvas.h"
#include "tools/core/FloodFill.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

void ImageCommands::OutlineSelection() {
    w_.SaveUndoAndRecovery();
    ImageState& s = state_;
    if (!s.selection.SelectToolOn) return;
    NormalizePage(s.page.PageDots);
    w_.RedrawPage();
    const DotGrid& block = s.selection.SelectionDots;
    OutlineRectangle(s.page.PageDots, s.selection.SelOriginX, s.selection.SelOriginY, block.MaxX(), block.MaxY());
    // A move of the selection now carries the outline.
    RefreshSelectionFromPage(s.page.PageDots, s.selection);
    w_.RedrawPage();
}

void ImageCommands::MenuEdgeFilter_Click() {
    // A close while the filter yields acts as its cancel button; the
    // shutdown follows.
    PageWindow::YieldingLoop yielding(w_);
    ImageState& s = state_;
    canvas_.setCursor(Qt::WaitCursor);
    canvas_.repaint();
    w_.Widget().setCursor(Qt::WaitCursor);
    QAction* item = w_.Action("MenuEdgeFilter");
    item->setEnabled(false);
    EdgeFilter();
    EdgeCancelWindow->hide();
    if (EdgeFilterCancel) {
        // The page as it was before the filter; UndoCount stays as it is.
        RestoreNewestUndo(s.page);
    } else if (s.selection.SelectToolOn) {
        RefreshSelectionFromPage(s.page.PageDots, s.selection);
    }
    // The fills leave the solid pattern behind: the fill tool goes on with
    // the pattern its palette shows.
    s.fill.FillPattern = s.fill.FillPatternView;
    w_.RedrawPage();
    // The canvas keeps the hourglass until the pointer next moves over it.
    w_.Widget().unsetCursor();
    item->setEnabled(true);
}

void ImageCommands::EdgeFilter() {
    ImageState& s = state_;
    EdgeFilterCancel = false;
    if (!EdgeCancelWindow) {
        EdgeCancelWindow = new EdgeCancel(&w_.Widget());
        EdgeCancelWindow->onCancel = [this] { EdgeFilterCancel = true; };
    }
    // Nothing but the cancel button may act while the filter yields: no
    // command can change the page under it.
    InputBlocker blocker(EdgeCancelWindow);
    EdgeCancelWindow->Form_Activate();
    QApplication::processEvents();
    w_.SaveUndoAndRecovery();
    NormalizePage(s.page.PageDots);
    w_.RedrawPage();

    QElapsedTimer sinceYield, sinceRepaint;
    sinceYield.start();
    sinceRepaint.start();
    EdgeFilterHooks hooks;
    hooks.Cancelled = [this, &sinceYield] {
        if (sinceYield.elapsed() >= kYieldMs) {
            QApplication::processEvents();
            sinceYield.restart();
        }
        if (w_.CloseRequested()) EdgeFilterCancel = true;
        return EdgeFilterCancel;
    };
    hooks.AreaFlooded = [this, &sinceRepaint] {
        if (sinceRepaint.elapsed() < kRepaintMs) return;
        w_.RedrawPage();
        canvas_.repaint();
        sinceRepaint.restart();
    };
    if (EdgeFilterPasses(s.page.PageDots, s.points, s.fill.FillPattern, hooks)) w_.RedrawPage();
}

}  // namespace dw
