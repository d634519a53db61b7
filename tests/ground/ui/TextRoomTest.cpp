// The fitting of windows placed in pixels to their texts, on small windows
// made for the purpose, each result measured with the toolkit's own size
// hints; and the texts the program gives a box, shown from their first
// letter, while only the user's keys move a box's caret.
#include "ground/ui/TextRoom.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>

namespace dw::test {
namespace {

// Every case in one font, whatever the desktop's.
class TextRoomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kept_ = QApplication::font();
        QFont font("DejaVu Sans");
        font.setPointSize(12);
        QApplication::setFont(font);
        window = std::make_unique<QWidget>();
    }
    void TearDown() override {
        window.reset();
        QApplication::setFont(kept_);
    }
    template <typename Control, typename... Args>
    Control* Add(QRect at, Args&&... args) {
        auto* control = new Control(std::forward<Args>(args)..., window.get());
        control->setGeometry(at);
        return control;
    }
    int Space() const { return window->fontMetrics().horizontalAdvance(u' '); }

    std::unique_ptr<QWidget> window;

  private:
    QFont kept_;
};

TEST_F(TextRoomTest, ATextTooNarrowWidensAndWhatFollowsOnItsLineMovesOverWithItsColumn) {
    struct Case {
        const char* what;
        std::function<QWidget*()> text;  // at (10, 10), 20 x 24
    };
    const QRect at(10, 10, 20, 24);
    const Case cases[] = {
        {"a label", [&] { return Add<QLabel>(at, "Resolution:"); }},
        {"an option", [&] { return Add<QRadioButton>(at, "Landscape"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window = std::make_unique<QWidget>();
        QWidget* text = c.text();
        auto* box = Add<QLineEdit>(QRect(32, 10, 60, 24));
        auto* boxBelow = Add<QLineEdit>(QRect(32, 60, 60, 24));
        auto* farRight = Add<QLineEdit>(QRect(300, 60, 40, 24));
        const QRect farWas = farRight->geometry();
        FitTexts(window.get());
        const int asked = text->sizeHint().width();
        EXPECT_EQ(text->width(), asked);
        EXPECT_GE(box->x(), text->x() + asked + Space());
        EXPECT_EQ(boxBelow->x(), box->x()) << "the column stays a column";
        EXPECT_EQ(farRight->geometry(), farWas) << "what it does not reach stays";
        EXPECT_GE(window->minimumWidth(), box->x() + box->width());
    }
}

TEST_F(TextRoomTest, APushButtonWidensUntilTheRoomItsStyleGivesTheCaptionHoldsIt) {
    auto* button = Add<QPushButton>(QRect(10, 10, 30, 30), "Convert");
    auto* next = Add<QPushButton>(QRect(46, 10, 30, 30), "Set");
    FitTexts(window.get());
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    EXPECT_GE(room.width(), button->fontMetrics().horizontalAdvance("Convert"));
    // The buttons keep the gap that stood between them, up to a space.
    EXPECT_EQ(next->x() - (button->x() + button->width()), std::min(6, Space()));
}

TEST_F(TextRoomTest, ATextTooLowGrowsDownAndTheRowBelowItMovesDownTogether) {
    auto* label = Add<QLabel>(QRect(10, 10, 200, 8), "Convert Image To:");
    auto* below = Add<QLabel>(QRect(10, 22, 60, 24), "Width:");
    auto* beside = Add<QLineEdit>(QRect(100, 22, 60, 30));
    FitTexts(window.get());
    EXPECT_EQ(label->height(), label->sizeHint().height());
    EXPECT_GT(below->y(), label->y() + label->height());
    EXPECT_EQ(beside->y(), below->y()) << "the row stays a row";
    EXPECT_EQ(below->y() - (label->y() + label->height()), std::min(4, Space())) << "the gap as made";
}

TEST_F(TextRoomTest, ABoxTooLowForALineOfItsFontGrowsToItsLeastHeight) {
    auto* box = Add<QLineEdit>(QRect(10, 10, 60, 12));
    FitTexts(window.get());
    EXPECT_EQ(box->height(), box->minimumSizeHint().height());
}

TEST_F(TextRoomTest, APanelGrowsRoundWhatItHoldsAndWhatFollowsItMovesOver) {
    auto* panel = Add<QFrame>(QRect(10, 10, 60, 40));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* label = new QLabel("Horizontal Dots:", panel);
    label->setGeometry(4, 4, 30, 24);
    auto* after = Add<QPushButton>(QRect(72, 10, 60, 30), "OK");
    FitTexts(window.get());
    EXPECT_GE(panel->contentsRect().right(), label->x() + label->sizeHint().width() - 1);
    EXPECT_GT(after->x(), panel->x() + panel->width() - 1);
}

TEST_F(TextRoomTest, ADescenderDoesNotTouchTheBoxUnderItsLabel) {
    // The label's rectangle reaches 6 pixels into the box, as placed.
    auto* label = Add<QLabel>(QRect(10, 10, 120, 24), "Equation:");
    auto* box = Add<QLineEdit>(QRect(40, 28, 200, 24));
    FitTexts(window.get());
    // Where the glyphs of "q" end: the line set in the middle of the label.
    const QFontMetrics metrics = label->fontMetrics();
    const int lineTop = label->y() + (label->height() - metrics.height()) / 2;
    const int inkBottom = lineTop + metrics.ascent() + metrics.tightBoundingRect("Equation:").bottom();
    EXPECT_GT(box->y(), inkBottom);
    EXPECT_EQ(box->x(), 40) << "it is not on the label's line: it stays in its column";
}

TEST_F(TextRoomTest, AWindowWhoseTextsFitKeepsItsControlsWhereTheyWere) {
    auto* label = Add<QLabel>(QRect(10, 10, 150, 30), "Contrast");
    auto* box = Add<QLineEdit>(QRect(170, 10, 60, 30));
    auto* option = Add<QRadioButton>(QRect(10, 50, 217, 25), ". . . . . .");
    QFont large = option->font();
    large.setPointSize(18);
    option->setFont(large);
    const QRect labelWas = label->geometry(), boxWas = box->geometry(), optionWas = option->geometry();
    FitTexts(window.get());
    EXPECT_EQ(label->geometry(), labelWas);
    EXPECT_EQ(box->geometry(), boxWas);
    // The dots ink well inside the option: it keeps its height.
    EXPECT_EQ(option->geometry(), optionWas);
}

TEST_F(TextRoomTest, AWindowOfAFixedSizeStaysFixedAndGrowsOnlyWhereItsTextsNeedMore) {
    struct Case {
        const char* what;
        const char* text;
        QSize fixed;
    };
    const Case cases[] = {
        {"its texts fit", "OK", QSize(300, 80)},
        {"its text needs more", "A caption longer than the window is", QSize(100, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window = std::make_unique<QWidget>();
        window->setWindowTitle("W");
        window->setFixedSize(c.fixed);
        auto* label = Add<QLabel>(QRect(8, 8, 40, 24), c.text);
        FitTexts(window.get());
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_GE(window->width(), c.fixed.width());
        EXPECT_GE(window->height(), c.fixed.height());
        EXPECT_GE(window->width(), label->x() + label->sizeHint().width());
        if (label->sizeHint().width() + 16 <= c.fixed.width()) {
            EXPECT_EQ(window->size(), c.fixed);
        }
    }
    // A window of no fixed size keeps the least size it was given.
    window = std::make_unique<QWidget>();
    window->setMinimumSize(250, 90);
    Add<QLabel>(QRect(8, 8, 40, 24), "OK");
    FitTexts(window.get());
    EXPECT_EQ(window->minimumSize(), QSize(250, 90).expandedTo(QSize(TitleBarWidth(window.get()), 0)));
    EXPECT_NE(window->minimumSize(), window->maximumSize());
}

TEST_F(TextRoomTest, AWindowALayoutArrangesKeepsTheHeightItsWrappedTextNeedsAtItsWidth) {
    auto* layout = new QVBoxLayout(window.get());
    auto* label = new QLabel(
        "Check every embossed page by touch before it is handed to a reader, and keep the page flat.");
    label->setWordWrap(true);
    layout->addWidget(label);
    window->resize(160, 20);
    FitTexts(window.get());
    window->show();
    QCoreApplication::processEvents();
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    window->resize(120, window->height());
    QCoreApplication::processEvents();
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "narrower: more lines";
}

// ---- Texts the program gives a box --------------------------------------------

class ShowTextTest : public TextRoomTest {
  protected:
    void SetUp() override {
        TextRoomTest::SetUp();
        box = Add<QLineEdit>(QRect(10, 10, 60, 24));
        other = Add<QLineEdit>(QRect(10, 40, 60, 24));
        window->show();
        other->setFocus();
        QCoreApplication::processEvents();
    }
    // The box painted: where its caret is as it shows.
    static int Shown(QLineEdit* b) {
        b->grab();
        return b->cursorPosition();
    }
    // Does the box show its text from the first letter? Its picture, left of
    // the middle of the room its style gives its text, is that of a box of
    // its size holding only the letters that fit.
    bool ShowsItsBeginning(QLineEdit* b) {
        QStyleOptionFrame option;
        option.initFrom(b);
        option.lineWidth = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, b);
        option.state |= QStyle::State_Sunken;
        const QRect room = b->style()->subElementRect(QStyle::SE_LineEditContents, &option, b);
        QString fits = b->text();
        while (b->fontMetrics().horizontalAdvance(fits) > room.width() / 2) fits.chop(1);
        auto* twin = Add<QLineEdit>(QRect(QPoint(100, 10), b->size()), fits);
        const QRect left(room.topLeft(), QSize(room.width() / 2, room.height()));
        const bool same = b->grab().toImage().copy(left) == twin->grab().toImage().copy(left);
        delete twin;
        return same;
    }

    const QString wide = "No Embosser Selected";
    QLineEdit* box = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(ShowTextTest, ATextTheProgramGivesABoxReadsFromItsFirstLetter) {
    ASSERT_GT(box->fontMetrics().horizontalAdvance(wide), box->width());
    struct Road {
        const char* what;
        std::function<void()> go;
    };
    const Road roads[] = {
        {"given by the program", [&] { ShowText(box, wide); }},
        {"given again unchanged (the toolkit would put the caret at the end)",
         [&] {
             ShowText(box, wide);
             box->grab();
             ShowText(box, wide);
         }},
        {"given to the box that has the keyboard",
         [&] {
             box->setFocus();
             ShowText(box, wide);
         }},
        {"after a text the user typed",
         [&] {
             box->setFocus();
             QTest::keyClicks(box, "1234567890123");
             ShowText(box, wide);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        box->clear();
        other->setFocus();
        road.go();
        other->setFocus();
        EXPECT_EQ(box->text(), wide);
        EXPECT_EQ(Shown(box), 0);
        EXPECT_TRUE(ShowsItsBeginning(box));
    }
}

TEST_F(ShowTextTest, OnlyTheUsersKeysMoveTheCaretOfABox) {
    // Typed into, then left for another control: the caret stays at the end
    // of what was typed, as the box repaints.
    box->setFocus();
    QTest::keyClicks(box, wide);
    other->setFocus();
    EXPECT_EQ(Shown(box), wide.size());
    // Moved with the keys, a selection made with them: as the user left them.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Right);
    for (int i = 0; i < 4; ++i) QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Shown(box), 7);
    EXPECT_EQ(box->selectedText(), "Embo");
    // The text it holds, given again, leaves the caret and the selection.
    ShowText(box, wide);
    EXPECT_EQ(Shown(box), 7);
    EXPECT_EQ(box->selectedText(), "Embo");
}

}  // namespace
}  // namespace dw::test
