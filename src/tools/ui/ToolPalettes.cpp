/*
 * Makes, shows, hides and places the main window's three tool palettes, and keeps the Options
 * menu's ls1 to ls10 items in step with the line style palette's options. The line style and fill
 * palettes are created lazily. WatchFrame hooks each palette so that, once framed, it is resized
 * to its outer size, put at its home and moved clear of the others. Every show or hide goes
 * through ShowQuietly. While a Changes object lives, hides are only collected in hiding_ and run
 * when the last Changes ends. Place records home points from the layout, and KeepApart resolves
 * overlaps in the order polygon, line style, fill.
 */
#include "tools/ui/ToolPalettes.h"

#include <QScreen>
#include <algorithm>
#include <utility>

#include "ground/ui/Named.h"
#include "page/ui/Canvas.h"
#include "tools/ui/Fill.h"
#include "tools/ui/LineStyle.h"
#include "tools/ui/PolyStyle.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

namespace {

// The menu item name for option n; 3 gives "ls3".
QString MenuItem(int n) { return QString("ls%1").arg(n); }

}  // namespace

ToolPalettes::ToolPalettes(ToolContext& tools) : w_(tools) {
    // Items the window lacks are skipped; each connected item passes its own number to ls_Click.
    for (int n = 1; n <= 10; ++n) {
        QAction* item = w_.window.Action(MenuItem(n));
        if (!item) continue;
        connect(item, &QAction::triggered, this, [this, n] { ls_Click(n); });
    }
    polyStyleWindow_ = std::make_unique<dw::PolyStyle>(w_);
    // Registers the program's own polygon palette as the one in use, which also starts watching
    // its frame; a later SetPolyStyle call can replace it.
    SetPolyStyle(polyStyleWindow_.get(), [this] { polyStyleWindow_->ClearMarks(); });
}

ToolPalettes::~ToolPalettes() = default;

LineStyle& ToolPalettes::LoadLineStyle() {
    if (!lineStyle_) {
        // Each option chosen on the palette comes back through lso_Chosen, which ticks the
        // matching menu item and stores the index.
        lineStyle_ = std::make_unique<LineStyle>(w_.desktop.twipsPerPixelX, w_.desktop.twipsPerPixelY,
                                                 [this](int n) { lso_Chosen(n); });
        WatchFrame(lineStyle_.get(), {LineStyle::kWidthPixels, LineStyle::kHeightPixels});
    }
    return *lineStyle_;
}

Fill& ToolPalettes::MakeFill() {
    if (!fill_) {
        fill_ =
            std::make_unique<Fill>(w_.state.fill, w_.desktop.twipsPerPixelX, w_.desktop.twipsPerPixelY);
        WatchFrame(fill_.get(), {Fill::kWidthPixels, Fill::kHeightPixels});
    }
    return *fill_;
}

Fill& ToolPalettes::LoadFill() {
    Fill& fill = MakeFill();
    // The first use shows it, even when the layout made it earlier to place it.
    if (!fillLoaded_) {
        fillLoaded_ = true;
        fill.Form_Load();
        KeepApart();
    }
    return fill;
}

void ToolPalettes::CheckMenuItem(int n) {
    // Clears every item first so that only item n ends up checked; an n without an item leaves
    // them all unchecked.
    for (int k = 1; k <= 10; ++k) {
        if (QAction* item = w_.window.Action(MenuItem(k))) item->setChecked(false);
    }
    if (QAction* item = w_.window.Action(MenuItem(n))) item->setChecked(true);
}

void ToolPalettes::lso_Chosen(int n) {
    CheckMenuItem(n);
    w_.state.lineStyle.LineStyleIndex = static_cast<int16_t>(n);
}

void ToolPalettes::ls_Click(int n) {
    // Numbers outside 1 to 10 are ignored, which keeps lso[n - 1] in range: n 1 picks lso[0], n 10
    // picks lso[9].
    if (n < 1 || n > 10) return;
    CheckMenuItem(n);
    // Selecting the option runs its own handler, which does the same again.
    LoadLineStyle().lso[n - 1]->setChecked(true);
    w_.state.lineStyle.LineStyleIndex = static_cast<int16_t>(n);
}

void ToolPalettes::SetPolyStyle(QWidget* polyStyle, std::function<void()> clearPresetMarks) {
    polyStyle_ = polyStyle;
    clearPresetMarks_ = std::move(clearPresetMarks);
    if (polyStyle_) WatchFrame(polyStyle_, {dw::PolyStyle::kWidthPixels, dw::PolyStyle::kHeightPixels});
}

void ToolPalettes::ClearPolyStyleMarks() {
    if (polyStyle_ && clearPresetMarks_) clearPresetMarks_();
}

void ToolPalettes::ShowLineStyle(bool show) {
    if (!lineStyle_ && !show) return;  // never made: nothing to hide
    ShowQuietly(&LoadLineStyle(), show);
}

void ToolPalettes::ShowFill(bool show) {
    // Without this check a hide would go through LoadFill and so run the palette's first-use load.
    if (!fillLoaded_ && !show) return;
    ShowQuietly(&LoadFill(), show);
}

void ToolPalettes::ShowPolyStyle(bool show) { ShowQuietly(polyStyle_, show); }

void ToolPalettes::ShowQuietly(QWidget* palette, bool show) {
    if (!palette) return;
    // During a press the hide is deferred: only a visible palette is recorded, and it stays on the
    // screen until the last Changes ends.
    if (!show && pressing_ > 0) {
        if (palette->isVisible()) hiding_.insert(palette);
        return;
    }
    // A show, or a hide outside a press, cancels any deferred hide of this palette, so a palette
    // hidden and shown again within one press never leaves the screen.
    hiding_.remove(palette);
    // Topmost by its window flags; it never takes the activation.
    palette->setVisible(show);
    if (show) KeepApart();
}

ToolPalettes::Changes::Changes(ToolPalettes& palettes) : palettes_(palettes) { ++palettes_.pressing_; }

ToolPalettes::Changes::~Changes() {
    // Changes nest: with a press inside a press, pressing_ goes 2 to 1 and returns, and only the
    // step from 1 to 0 runs the hides.
    if (--palettes_.pressing_ > 0) return;
    // The set is emptied before hiding, so the next press starts with none pending.
    const QSet<QWidget*> hiding = std::exchange(palettes_.hiding_, {});
    for (QWidget* palette : hiding) palette->hide();
}

void ToolPalettes::WatchFrame(QWidget* palette, QSize outer) {
    WhenFramed(palette, [this, palette, outer] {
        ResizeToOuter(palette, outer);
        PlaceAtHome(palette);
        KeepApart();
    });
}

void ToolPalettes::PlaceAtHome(QWidget* palette) {
    const auto home = homes_.find(palette);
    // Without a home from the layout, the palette's own frame position is kept and only pulled
    // onto the screen.
    PlaceOnScreen(palette, home != homes_.end() ? home->second : FrameRect(palette).topLeft(), &w_.window.Widget());
}

bool ToolPalettes::Showing(const QWidget* palette) const {
    // A palette waiting for a deferred hide counts as not showing, so KeepApart makes no room for
    // it.
    return palette && palette->isVisible() && !hiding_.contains(const_cast<QWidget*>(palette));
}

void ToolPalettes::KeepApart() {
    const QScreen* screen = w_.window.Widget().screen();
    if (!screen) return;
    std::vector<QRect> taken;
    // The order sets priority: earlier palettes keep their place and later ones move; a null
    // polygon palette is skipped by Showing.
    for (QWidget* palette : {static_cast<QWidget*>(polyStyle_), static_cast<QWidget*>(lineStyle_.get()),
                             static_cast<QWidget*>(fill_.get())}) {
        if (!Showing(palette)) continue;
        QRect frame = FrameRect(palette);
        if (std::any_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(frame); })) {
            // Only an overlapping palette moves, and its new frame is the one added to taken, so
            // each later palette avoids it there.
            frame.moveTopLeft(PlaceApart(frame, taken, RoomOnScreen(screen)));
            MoveFrame(palette, frame.topLeft());
        }
        taken.push_back(frame);
    }
}

void ToolPalettes::Place(const LayoutResult& layout) {
    // Each at its place on the screen, moved in as far as it needs to lie
    // wholly on it (a main window as wide as the screen would put the line
    // style palette partly past its right edge).
    auto place = [this](QWidget* palette, double left, double top) {
        // The layout's twips become screen pixels at the window's resolution.
        homes_[palette] = QPoint(w_.window.PixelsX(left), w_.window.PixelsY(top));
        PlaceAtHome(palette);
    };
    place(&LoadLineStyle(), layout.lineStyleLeft, layout.lineStyleTop);
    // Made for its place, hidden; its first use shows it.
    place(&MakeFill(), layout.fillLeft, layout.fillTop);
    // Without a polygon palette, only the line style and fill palettes are placed.
    if (polyStyle_) place(polyStyle_, layout.polyStyleLeft, layout.polyStyleTop);
    KeepApart();
}

}  // namespace dw
