#include "tools/ui/LineStyle.h"

#include <QEvent>
#include <QFont>

#include "ground/ui/Named.h"
#include "ground/ui/QuietWindows.h"

namespace dw {

QString LineStyleOptionCaption(int n) {
    static const char* const kCaptions[] = {
        ".............",   ". . . . . . . ", ".. .. .. .. ..", "..  ..  ..  ..", "...  ...  ...",
        "...   ...   ...", "....   ....",    "....    ....",   ".....    .....", ".....     ....."};
    if (n < 1 || n > 10) return {};
    return kCaptions[n - 1];
}

LineStyle::LineStyle(double twipsPerPixelX, double twipsPerPixelY, std::function<void(int)> chosen)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), chosen_(std::move(chosen)) {
    setObjectName("LineStyle");
    setWindowTitle("Line Styles");
    setAccessibleName("Line Styles");
    TakeNoKeyboard(this);

    // A large face, so that the dots of each caption read as the pattern.
    QFont font = this->font();
    font.setPointSize(18);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (int n = 1; n <= 10; ++n) {
        auto* option = new QRadioButton(LineStyleOptionCaption(n), this);
        option->setObjectName(QString("lso%1").arg(n));
        option->setAccessibleName(QString("Line style %1").arg(n));
        option->setFont(font);
        PlaceTwips(option, QRect(240, 120 + 360 * (n - 1), 3255, 375), twipsPerPixelX, twipsPerPixelY);
        group_->addButton(option, n);
        lso[n - 1] = option;
    }
    // The first option is selected when the window is made; that is no choice.
    lso[0]->setChecked(true);
    for (int n = 1; n <= 10; ++n) {
        // Selecting an option from code runs its handler as a click does.
        connect(lso[n - 1], &QRadioButton::toggled, this, [this, n](bool on) {
            if (on) lso_Click(n);
        });
    }
    // Where the desktop's font sets the captions wider than the palette, it
    // grows to hold them and its title.
    FitTexts(this);
    ResizeToOuter(this, QSize(kWidthPixels, kHeightPixels));
}

int LineStyle::SelectedStyle() const { return group_->checkedId(); }

void LineStyle::lso_Click(int n) {
    if (chosen_) chosen_(n);
}

void LineStyle::Form_Activate() {
    // It is topmost by its window flags; only its size needs restoring (its
    // least size where that is more).
    ResizeToOuter(this, QSize(kWidthPixels, kHeightPixels));
}

bool LineStyle::event(QEvent* event) {
    // Showing does not activate the palette; both showing and a later
    // activation by the user restore its size.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

}  // namespace dw
