#include "app/ui/TextRoom.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTitleBar>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <vector>

namespace dw {

namespace {

// The space QCommonStyle leaves between a button's icon and its text.
constexpr int kIconSpacing = 4;

// Where controls stood before a window was fitted.
using Places = std::map<const QWidget*, QRect>;

// The line box of `text` laid out in `room` with `flags`, and its ink: down
// only where the glyphs are (the ink of a single line, from its baseline).
ShownText Laid(const QStyle* style, const QFontMetrics& metrics, QRect room, int flags, const QString& text,
               QString reads) {
    ShownText shown{std::move(reads), style->itemTextRect(metrics, room, flags, true, text), {}, room};
    shown.ink = shown.taken;
    if (!(flags & Qt::TextWordWrap) && !text.contains('\n')) {
        const QRect glyphs = metrics.tightBoundingRect(shown.text);
        const int baseline = shown.taken.top() + metrics.ascent();
        shown.ink.setTop(baseline + glyphs.top());
        shown.ink.setBottom(baseline + glyphs.bottom());
    }
    return shown;
}

// What a text with a mnemonic reads: each '&' shows the character after it.
QString WithoutMnemonic(const QString& text) {
    QString reads;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        reads += text[i];
    }
    return reads;
}

// A label's text: QLabel lays it out in its contents less its margin and,
// when it has a frame and no indent of its own, half an 'x' of indent.
std::optional<ShownText> LabelText(const QLabel* label) {
    QString text = label->text();
    if (text.isEmpty()) return std::nullopt;
    const Qt::TextFormat format = label->textFormat();
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    const QFontMetrics metrics = label->fontMetrics();
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0) indent = metrics.horizontalAdvance(u'x') / 2 - margin;
    if (indent > 0) {
        if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight) room.setRight(room.right() - indent);
        if (align & Qt::AlignTop) room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    int flags = static_cast<int>(align);
    if (label->wordWrap()) flags |= Qt::TextWordWrap;
    // A label shows a mnemonic only for its buddy.
    const bool mnemonic = label->buddy() && text.contains('&');
    if (mnemonic) flags |= Qt::TextShowMnemonic;
    return Laid(label->style(), metrics, room, flags, text, mnemonic ? WithoutMnemonic(text) : text);
}

QStyleOptionButton ButtonOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
        if (push->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->menu()) option.features |= QStyleOptionButton::HasMenu;
    }
    return option;
}

// A push button centres its icon and text together in its contents; a check
// box and an option button set theirs left of centre beside the indicator.
std::optional<ShownText> ButtonText(const QAbstractButton* button) {
    const QString text = button->text();
    if (text.isEmpty()) return std::nullopt;
    const QStyle* style = button->style();
    const QStyleOptionButton option = ButtonOption(button);
    const QFontMetrics metrics = button->fontMetrics();
    const int flags = Qt::TextShowMnemonic;
    const bool icon = !button->icon().isNull();
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        const auto element = qobject_cast<const QCheckBox*>(button) ? QStyle::SE_CheckBoxContents
                                                                    : QStyle::SE_RadioButtonContents;
        const QRect room = style->subElementRect(element, &option, button);
        QRect textRoom = room;
        if (icon) textRoom.setLeft(textRoom.left() + button->iconSize().width() + kIconSpacing);
        ShownText shown = Laid(style, metrics, textRoom, flags | Qt::AlignLeft | Qt::AlignVCenter, text,
                               WithoutMnemonic(text));
        shown.room = room;
        if (icon) shown.taken.setLeft(room.left());
        return shown;
    }
    QRect room;
    if (const auto* tool = qobject_cast<const QToolButton*>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return std::nullopt;
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        room = button->rect().adjusted(frame, frame, -frame, -frame);
    } else {
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    ShownText shown = Laid(style, metrics, room, flags | Qt::AlignCenter, text, WithoutMnemonic(text));
    if (icon) {
        const int width = shown.taken.width() + button->iconSize().width() + kIconSpacing;
        const int left = room.left() + (room.width() - width) / 2;
        shown.taken.moveLeft(left);
        shown.taken.setWidth(width);
        shown.ink.setLeft(left);
        shown.ink.setWidth(width);
    }
    return shown;
}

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

bool HoldsControls(const QWidget* widget) {
    return PlacesItsControls(widget) && !ControlsOf(widget).empty() && !TextOf(widget);
}

// Lays out the controls of one widget that places them itself; see FitTexts.
class TextFit {
  public:
    explicit TextFit(QWidget* holder) : controls_(ControlsOf(holder)) {
        for (QWidget* c : controls_) placed_[c] = c->geometry();
        std::stable_sort(controls_.begin(), controls_.end(),
                         [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    }

    void Run() {
        for (QWidget* control : controls_) {
            const QRect was = control->geometry();
            if (HoldsControls(control)) {
                TextFit(control).Run();
                GrowRound(control);
            } else if (const int width = WidthForText(control); width > control->width()) {
                control->resize(width, control->height());
            }
            if (control->width() > was.width()) MakeRoomRightOf(control, was);
            SpaceAfter(control);
        }
    }

  private:
    // A panel takes in what it holds, inside its frame.
    static void GrowRound(QWidget* panel) {
        int right = 0;
        for (QWidget* c : ControlsOf(panel)) right = std::max(right, c->x() + WidthForText(c));
        const int frame = panel->width() - panel->contentsRect().right() - 1;
        if (right + frame > panel->width()) panel->resize(right + frame, panel->height());
    }

    // The controls of the row that `grown` (which stood at `was`) now runs
    // into move right until they clear it.
    void MakeRoomRightOf(const QWidget* grown, QRect was) {
        for (QWidget* other : controls_) {
            if (other == grown || other->x() <= was.right()) continue;
            const QRect now = grown->geometry();
            if (now.intersects(other->geometry())) MoveRightTo(other, now.right() + 1);
        }
    }

    // A text that follows this control's text on its line starts a space
    // after it at the least, so that the two never read as one.
    void SpaceAfter(const QWidget* control) {
        const std::optional<ShownText> text = TextOf(control);
        if (!text) return;
        const QRect ink = text->ink.translated(control->pos());
        const int space = control->fontMetrics().horizontalAdvance(u' ');
        for (QWidget* other : controls_) {
            const std::optional<ShownText> next = TextOf(other);
            if (other == control || !next || other->x() <= control->x()) continue;
            const QRect nextInk = next->ink.translated(other->pos());
            const int gap = nextInk.left() - ink.right() - 1;
            if (nextInk.top() <= ink.bottom() && ink.top() <= nextInk.bottom() && gap < space) {
                MoveRightTo(other, other->x() + space - gap);
            }
        }
    }

    // Moves a control right to `left`, and with it every control that stood
    // in line with it (the same left edge), as far.
    void MoveRightTo(QWidget* control, int left) {
        if (control->x() >= left) return;
        const int column = placed_[control].x();
        const QRect was = control->geometry();
        control->move(left, control->y());
        MakeRoomRightOf(control, was);
        for (QWidget* other : controls_) {
            if (other != control && placed_[other].x() == column) MoveRightTo(other, left);
        }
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

// What a control needs of its parent: a text's control as wide as its text
// needs, a panel what it holds, a control that moved its whole rectangle.
// Other controls stand where the window's own size was made for.
QRect Needed(const QWidget* control, const Places& placed) {
    if (TextOf(control)) return QRect(control->pos(), QSize(WidthForText(control), control->height()));
    if (HoldsControls(control)) {
        QRect needed;
        for (const QWidget* c : ControlsOf(control)) needed |= Needed(c, placed);
        return needed.translated(control->pos());
    }
    return placed.at(control) == control->geometry() ? QRect() : control->geometry();
}

}  // namespace

std::optional<ShownText> TextOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return LabelText(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return ButtonText(button);
    return std::nullopt;
}

QRect ShownPart(const QWidget* control) {
    QRect shown = control->rect();
    QPoint offset;
    for (const QWidget* w = control; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

int WidthForText(const QWidget* control) {
    const std::optional<ShownText> shown = TextOf(control);
    if (!shown) return control->width();
    return control->width() - shown->room.width() + shown->taken.width();
}

void FitTexts(QWidget* window) {
    if (!PlacesItsControls(window)) return;
    Places placed;
    NotePlaces(window, placed);
    TextFit(window).Run();
    QRect needed;
    int margin = QWIDGETSIZE_MAX;
    for (const QWidget* c : ControlsOf(window)) {
        needed |= Needed(c, placed);
        margin = std::min({margin, std::max(0, c->x()), std::max(0, c->y())});
    }
    if (needed.isEmpty()) margin = 0;
    const QSize least(std::max(needed.right() + 1 + margin, TitleBarWidth(window)),
                      needed.bottom() + 1 + margin);
    // A window of a fixed size grows as far too.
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

}  // namespace dw
