#include "ground/ui/TextRoom.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace dw {

namespace {

// Where controls stood before a widget was fitted.
using Places = std::map<const QWidget*, QRect>;

// The text a control shows beside others: a label's, or a button's or an
// option's caption. A picture has none.
QString CaptionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* tool = qobject_cast<const QToolButton*>(control)) {
        return tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : tool->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

bool IsText(const QWidget* control) { return !CaptionOf(control).isEmpty(); }

// A frame of the control's own stands between its text and its neighbours.
bool Framed(const QWidget* control) {
    if (const auto* frame = qobject_cast<const QFrame*>(control)) return frame->frameWidth() > 0;
    return qobject_cast<const QPushButton*>(control) != nullptr;
}

// The room the style gives a button's or an option's caption, and how it sets
// the caption there.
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
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
        if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        return {style->subElementRect(QStyle::SE_PushButtonContents, &option, button), Qt::AlignCenter};
    }
    return {button->rect(), Qt::AlignCenter};
}

// The rows of a control's text, in its own pixels: of its line as the style
// sets it in the room it gives, and of its glyphs' ink. All of a label of
// several lines.
struct TextRows {
    std::pair<int, int> line, ink;
};

TextRows RowsOfText(const QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    QRect room = control->rect();
    int flags = Qt::AlignCenter;
    QString text = CaptionOf(control);
    if (label) {
        const bool plain = label->textFormat() == Qt::PlainText ||
                           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
        if (!plain || label->wordWrap() || text.contains('\n')) {
            const std::pair<int, int> all{0, control->height() - 1};
            return {all, all};
        }
        room = label->contentsRect();
        flags = static_cast<int>(label->alignment());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        std::tie(room, flags) = CaptionRoom(button);
        flags |= Qt::TextShowMnemonic;
    }
    const QFontMetrics metrics = control->fontMetrics();
    const QRect line = control->style()->itemTextRect(metrics, room, flags, true, text);
    // A caption's '&' marks the letter of its shortcut, and shows no ink.
    if (!label) text.remove('&');
    const QRect glyphs = metrics.tightBoundingRect(text);
    const int baseline = line.top() + metrics.ascent();
    return {{line.top(), line.bottom()}, {baseline + glyphs.top(), baseline + glyphs.bottom()}};
}

// Where a control's text ends across, in its own pixels.
int TextEnd(const QWidget* control) {
    const int asked = SizeForText(control).width();
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignRight) return control->width();
        if (align & Qt::AlignHCenter) return (control->width() + asked) / 2;
    }
    return std::min(asked, control->width());
}

// Where a control's text stands, in its parent's pixels: across from where it
// starts to where it ends, down the rows of its line and of its ink.
struct TextPlace {
    int left = 0, right = 0;
    std::pair<int, int> line, ink;
    QRect Inked() const { return QRect(QPoint(left, ink.first), QPoint(right - 1, ink.second)); }
};

TextPlace PlaceOfText(const QWidget* control) {
    TextPlace place;
    place.right = control->x() + TextEnd(control);
    place.left = place.right - std::min(SizeForText(control).width(), control->width());
    const TextRows rows = RowsOfText(control);
    const int y = control->y();
    place.line = {y + rows.line.first, y + rows.line.second};
    place.ink = {y + rows.ink.first, y + rows.ink.second};
    return place;
}

// The room the style gives a box's text.
QRect TextRoomOf(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.state |= QStyle::State_Sunken;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
}

// A box's room for its text holds a line of its font.
bool HoldsALine(const QLineEdit* box) { return TextRoomOf(box).height() >= box->fontMetrics().height(); }

bool PlacesItsControls(const QWidget* widget) { return !widget->layout(); }

// The controls a widget holds (not the windows it owns, nor the toolkit's
// own parts of a control).
std::vector<QWidget*> ControlsOf(const QWidget* widget) {
    std::vector<QWidget*> controls;
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->objectName().startsWith("qt_")) controls.push_back(child);
    }
    return controls;
}

// A panel: a plain widget, frame or group that places the controls it holds.
bool HoldsControls(const QWidget* widget) {
    const QMetaObject* kind = widget->metaObject();
    const bool panel = kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject ||
                       qobject_cast<const QGroupBox*>(widget);
    return panel && PlacesItsControls(widget) && !ControlsOf(widget).empty();
}

// Lays out the controls of one widget that places them itself; see
// FitControls.
class TextFit {
  public:
    explicit TextFit(QWidget* holder) : controls_(ControlsOf(holder)) {
        for (QWidget* c : controls_) placed_[c] = c->geometry();
    }

    void Run() {
        // Across, left to right: texts widen, what they run into moves over.
        SortBy([](const QWidget* c) { return c->x(); });
        for (QWidget* control : controls_) {
            const QRect was = control->geometry();
            if (HoldsControls(control)) {
                TextFit(control).Run();
                GrowRound(control);
            } else if (const int width = SizeForText(control).width(); width > control->width()) {
                control->resize(width, control->height());
            }
            if (control->width() > was.width()) MakeRoomRightOf(control, was);
        }
        // Down, top to bottom: texts and boxes grow, what they run into moves
        // down; a panel grown across may have grown down too.
        SortBy([](const QWidget* c) { return c->y(); });
        for (QWidget* control : controls_) {
            if (!HoldsControls(control)) {
                const int height = SizeForText(control).height();
                if (height > control->height()) control->resize(control->width(), height);
            }
            const QRect was(control->pos(), QSize(control->width(), placed_[control].height()));
            if (control->height() > was.height()) MakeRoomBelow(control, was);
        }
        // Then every text keeps clear of its neighbours, until none moves
        // (each round moves controls only right or down).
        for (size_t round = 0; round <= controls_.size(); ++round) {
            bool moved = false;
            for (QWidget* control : controls_) moved |= KeepClear(control);
            if (!moved) break;
        }
    }

  private:
    template <typename Key>
    void SortBy(Key key) {
        std::stable_sort(controls_.begin(), controls_.end(),
                         [&key](const QWidget* a, const QWidget* b) { return key(a) < key(b); });
    }

    // A panel takes in what it holds, inside its frame.
    static void GrowRound(QWidget* panel) {
        QRect held;
        for (const QWidget* c : ControlsOf(panel)) {
            held |= IsText(c) ? QRect(c->pos(), SizeForText(c).expandedTo(QSize(1, 1))) : c->geometry();
        }
        const QRect inside = panel->contentsRect();
        const QSize frame(panel->width() - inside.right() - 1, panel->height() - inside.bottom() - 1);
        panel->resize(std::max(panel->width(), held.right() + 1 + frame.width()),
                      std::max(panel->height(), held.bottom() + 1 + frame.height()));
    }

    // The controls beside `grown` (which stood at `was`), right of where it
    // ended or below where it ended, that it now runs into or comes closer to
    // than they stood when made (up to a space) move on by as much.
    void MakeRoomRightOf(const QWidget* grown, QRect was) { MakeRoom(grown, was, true); }
    void MakeRoomBelow(const QWidget* grown, QRect was) { MakeRoom(grown, was, false); }

    void MakeRoom(const QWidget* grown, QRect was, bool across) {
        std::vector<QWidget*> crowded;
        int by = 0;
        for (QWidget* other : controls_) {
            if (other == grown) continue;
            if (const int need = Crowding(grown, grown->geometry(), was, other, across); need > 0) {
                crowded.push_back(other);
                by = std::max(by, need);
            }
        }
        Shift(crowded, across ? QPoint(by, 0) : QPoint(0, by), grown);
    }

    // How far `other` must move on (right, or down) to clear `mover` standing
    // at `at`, where it stood at `was`: `other` starts past `was` and lies
    // beside it (on its row, or in its column), and keeps the gap that stood
    // between the two when they were made, up to a space.
    int Crowding(const QWidget* mover, QRect at, QRect was, const QWidget* other, bool across) const {
        if (!Beyond(other, was, across)) return 0;
        const QRect o = other->geometry();
        const bool beside = across ? o.top() <= at.bottom() && at.top() <= o.bottom()
                                   : o.left() <= at.right() && at.left() <= o.right();
        if (!beside) return 0;
        const QRect made = placed_.at(mover), otherMade = placed_.at(other);
        const int gap = across ? otherMade.left() - made.right() - 1 : otherMade.top() - made.bottom() - 1;
        const int keep = std::clamp(gap, 0, mover->fontMetrics().horizontalAdvance(u' '));
        return std::max(0, (across ? at.right() - o.left() : at.bottom() - o.top()) + 1 + keep);
    }

    // A text keeps clear of its neighbours: on its line a space lies between
    // it and what stands before or after it (a framed text has its frame
    // between, and neighbours as placed), what lies below its line starts
    // below its glyphs (a descender does not touch the box under its label),
    // and it starts below the glyphs or the control above its line. What a text lies on (a
    // picture, a panel) is no neighbour. What follows or lies below moves;
    // the text itself moves from what stands before or above it. True when
    // anything moved.
    bool KeepClear(QWidget* control) {
        if (!IsText(control)) return false;
        const TextPlace text = PlaceOfText(control);
        const bool framed = Framed(control);
        const int space = control->fontMetrics().horizontalAdvance(u' ');
        const int end = text.right + space;
        std::vector<QWidget*> after, below;
        int right = 0, down = 0, up = 0, over = 0;
        const QWidget* before = nullptr;
        const QWidget* above = nullptr;
        for (QWidget* other : controls_) {
            if (other == control || other->geometry().contains(control->geometry())) continue;
            const QRect taken = IsText(other) ? PlaceOfText(other).Inked() : other->geometry();
            const int middle = (taken.top() + taken.bottom()) / 2;
            const bool acrossText = taken.left() <= text.right && text.left <= taken.right();
            // In its column, a text set lower than this one is below it.
            const bool lower =
                other->x() == control->x() && middle > (text.line.first + text.line.second) / 2;
            if (middle > text.line.second || lower) {
                if (acrossText && taken.top() <= text.ink.second) {
                    below.push_back(other);
                    down = std::max(down, text.ink.second + 1 - taken.top());
                }
            } else if (middle < text.line.first) {
                if (acrossText && taken.bottom() >= text.ink.first) {
                    up = std::max(up, taken.bottom() + 1 - text.ink.first);
                    above = other;
                }
            } else if (framed) {
                continue;
            } else if (other->x() > control->x()) {
                if (other->x() < end) {
                    after.push_back(other);
                    right = std::max(right, end - other->x());
                }
            } else if (other->x() < control->x() && taken.right() + space >= text.left) {
                over = std::max(over, taken.right() + 1 + space - text.left);
                before = other;
            }
        }
        Shift(after, QPoint(right, 0), control);
        Shift(below, QPoint(0, down), control);
        if (over > 0) Shift({control}, QPoint(over, 0), before);
        if (up > 0) Shift({control}, QPoint(0, up), above);
        return right > 0 || down > 0 || over > 0 || up > 0;
    }

    // Does `other` start past the right edge (the bottom edge) of `at`?
    static bool Beyond(const QWidget* other, QRect at, bool across) {
        return across ? other->x() > at.right() : other->y() > at.bottom();
    }

    // Moves `first` right (or down) by `by`, and with them, as far, every
    // control that stood in line with one of them (the same left edge, or the
    // same top edge) and every control beyond one of them that it would
    // crowd; `stays` stays. Each control moves once, by the
    // same distance, so the controls moved keep their places among
    // themselves.
    void Shift(const std::vector<QWidget*>& first, QPoint by, const QWidget* stays) {
        if (first.empty() || by.isNull()) return;
        const bool across = by.x() > 0;
        std::set<QWidget*> moving(first.begin(), first.end());
        std::vector<QWidget*> next = first;
        while (!next.empty()) {
            const QWidget* mover = next.back();
            next.pop_back();
            const QRect was = mover->geometry();
            const int line = across ? placed_[mover].x() : placed_[mover].y();
            for (QWidget* other : controls_) {
                if (other == stays || moving.count(other)) continue;
                const bool inLine = (across ? placed_[other].x() : placed_[other].y()) == line;
                if (inLine || Crowding(mover, was.translated(by), was, other, across) > 0) {
                    moving.insert(other);
                    next.push_back(other);
                }
            }
        }
        for (QWidget* control : moving) control->move(control->pos() + by);
    }

    std::vector<QWidget*> controls_;
    Places placed_;
};

void NotePlaces(const QWidget* holder, Places& places) {
    for (const QWidget* c : ControlsOf(holder)) {
        places[c] = c->geometry();
        NotePlaces(c, places);
    }
}

// What a control needs of its parent: a text's control the size its text
// needs, a panel what it holds, a control that moved or grew its whole
// rectangle. Other controls stand where the holder's own size was made for.
QRect Needed(const QWidget* control, const Places& placed) {
    if (IsText(control)) return QRect(control->pos(), SizeForText(control));
    if (HoldsControls(control)) {
        QRect needed;
        for (const QWidget* c : ControlsOf(control)) needed |= Needed(c, placed);
        return needed.translated(control->pos());
    }
    return placed.at(control) == control->geometry() ? QRect() : control->geometry();
}

// Keeps a window that a layout arranges at least as high as its layout needs
// at the window's width, where a wrapped text needs more lines than the
// layout's least size holds.
class LayoutHeight : public QObject {
  public:
    explicit LayoutHeight(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        Keep();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            Keep();
        return false;
    }

  private:
    void Keep() {
        QLayout* layout = window_->layout();
        if (!layout || !layout->hasHeightForWidth()) return;
        const int least =
            std::max(layout->totalMinimumSize().height(), layout->totalHeightForWidth(window_->width()));
        if (window_->minimumHeight() != least) window_->setMinimumHeight(least);
    }

    QWidget* window_;
};

}  // namespace

QSize SizeForText(const QWidget* control) {
    QSize size = control->size();
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        if (!HoldsALine(box)) size.setHeight(box->minimumSizeHint().height());
        return size;
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (!label->pixmap().isNull() || label->movie()) return size;
        if (label->wordWrap()) return {size.width(), label->heightForWidth(size.width())};
        if (!label->text().isEmpty()) return label->sizeHint();
        // A label the program writes later (a status line) holds a line now:
        // as high as the same label with a letter in it.
        QLabel line(QStringLiteral("X"));
        line.setFont(label->font());
        line.setFrameStyle(label->frameStyle());
        line.setLineWidth(label->lineWidth());
        line.setMargin(label->margin());
        line.setIndent(label->indent());
        line.setContentsMargins(label->contentsMargins());
        return {0, line.sizeHint().height()};
    }
    if (!IsText(control)) return size;
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (qobject_cast<const QPushButton*>(button) && button->icon().isNull()) {
        // The style sets the caption in the room it gives; the rest of the
        // button is its frame and margins.
        const int room = CaptionRoom(button).first.width();
        const int caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        size.setWidth(size.width() - room + caption);
    } else {
        size.setWidth(button->sizeHint().width());
    }
    const auto [top, bottom] = RowsOfText(button).ink;
    if (top < 0 || bottom >= size.height()) size.setHeight(button->sizeHint().height());
    return size;
}

QSize FitControls(QWidget* holder) {
    if (!PlacesItsControls(holder)) return holder->minimumSize();
    Places placed;
    NotePlaces(holder, placed);
    TextFit(holder).Run();
    QRect needed;
    int margin = QWIDGETSIZE_MAX;
    for (const QWidget* c : ControlsOf(holder)) {
        needed |= Needed(c, placed);
        margin = std::min({margin, std::max(0, c->x()), std::max(0, c->y())});
    }
    if (needed.isEmpty()) return {};
    return {needed.right() + 1 + margin, needed.bottom() + 1 + margin};
}

void FitTexts(QWidget* window) {
    if (!PlacesItsControls(window)) {
        new LayoutHeight(window);
        return;
    }
    // Never below the least size given: a window of a fixed size (its least
    // size its greatest) stays fixed, at a size that holds its texts.
    const QSize least =
        FitControls(window).expandedTo(QSize(TitleBarWidth(window), 0)).expandedTo(window->minimumSize());
    window->setMaximumSize(window->maximumSize().expandedTo(least));
    window->setMinimumSize(least);
}

int TitleBarWidth(const QWidget* window) {
    // As a desktop's title bar lays it out, wide enough for the common ones
    // (openbox's among them): the window's icon, its minimize, maximize and
    // close buttons, half a button's room on either side of the caption, and
    // the caption in bold set off by a space each side.
    QStyleOptionTitleBar option;
    option.initFrom(window);
    option.text = window->windowTitle();
    option.icon = window->windowIcon();
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint;
    option.subControls = QStyle::SC_All;
    const QStyle* style = window->style();
    const int across = 1000;
    option.rect = QRect(0, 0, across, style->pixelMetric(QStyle::PM_TitleBarHeight, &option, window));
    const QRect label = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, window);
    QFont title = window->font();
    title.setBold(true);
    return across - label.width() + option.rect.height() +
           QFontMetrics(title).horizontalAdvance(" " + option.text + " ");
}

void ShowText(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    box->setText(text);
    box->setCursorPosition(0);
}

}  // namespace dw
