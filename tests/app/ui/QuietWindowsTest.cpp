#include "ground/ui/QuietWindows.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QWindow>
#include <functional>

#include "app/ui/MainWindowFixture.h"
#include "app/ui/SmallWindows.h"
#include "tools/ui/Fill.h"
#include "tools/ui/LineStyle.h"
#include "tools/ui/PolyStyle.h"
#include "tools/ui/ToolPalettes.h"

namespace dw::test {
namespace {

// What the desktop reads: the flags of the window it is shown.
bool DesktopMayFocus(const QWidget* window) {
    return !window->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// The splash and the palettes show over the main window without ever taking
// the keyboard, also while their controls are clicked; the controls work.
TEST_F(MainWindowTest, TheSplashAndThePalettesNeverTakeTheKeyboardYetWorkByMouse) {
    struct Quiet {
        const char* what;
        std::function<QWidget*()> show;
        std::function<void(QWidget*)> click;
        std::function<bool()> didItsWork;
    };
    const Quiet windows[] = {
        {"the splash",
         [&] {
             window->show();
             QCoreApplication::processEvents();
             return static_cast<QWidget*>(window->Splash);
         },
         [&](QWidget* splash) {
             QTest::mouseClick(splash->windowHandle(), Qt::LeftButton, {}, QPoint(3, 3));
         },
         [&] { return !window->Splash->isVisible(); }},
        {"the line style palette",
         [&] {
             ShowWindow();
             window->Button("Command4")->click();
             return static_cast<QWidget*>(window->Palettes().LineStyleWindow());
         },
         [&](QWidget*) { QTest::mouseClick(window->Palettes().LineStyleWindow()->lso[2], Qt::LeftButton); },
         [&] { return S().lineStyle.LineStyleIndex == 3; }},
        {"the fill palette",
         [&] {
             ShowWindow();
             window->Button("Command2")->click();
             return static_cast<QWidget*>(window->Palettes().FillWindow());
         },
         [&](QWidget*) { QTest::mouseClick(window->Palettes().FillWindow()->Command1, Qt::LeftButton); },
         [&] { return S().fill.FillPatternChosen; }},
        {"the polygon palette",
         [&] {
             ShowWindow();
             window->Button("Command5")->click();
             return static_cast<QWidget*>(&window->Palettes().PolyStyleWindow());
         },
         [&](QWidget*) { QTest::mouseClick(window->Palettes().PolyStyleWindow().Image1[0], Qt::LeftButton); },
         [&] { return S().tools.PolygonToolOn && S().tools.PolygonSides == 3; }},
    };
    for (const Quiet& quiet : windows) {
        SCOPED_TRACE(quiet.what);
        Open();
        QWidget* shown = quiet.show();
        ASSERT_TRUE(shown && shown->isVisible());
        EXPECT_TRUE(shown->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_FALSE(DesktopMayFocus(shown));
        quiet.click(shown);
        EXPECT_TRUE(quiet.didItsWork());
        EXPECT_FALSE(DesktopMayFocus(shown));
        window.reset();
    }
}

// The polygon palette's box takes typing: a click into it lets the palette
// take the keyboard, until it is hidden; shown again, it takes none.
TEST_F(MainWindowTest, AClickIntoThePolygonBoxLetsThePaletteTakeTheKeyboardUntilItHides) {
    Open();
    ShowWindow();
    window->Button("Command5")->click();
    PolyStyle& palette = window->Palettes().PolyStyleWindow();
    ASSERT_TRUE(palette.isVisible());
    QTest::mouseClick(palette.Text1, Qt::LeftButton);
    EXPECT_TRUE(DesktopMayFocus(&palette));
    ASSERT_TRUE(WaitFor([&] { return palette.isActiveWindow(); }));
    QTest::keyClicks(palette.Text1, "5");
    EXPECT_EQ(S().tools.PolygonSides, 5);
    EXPECT_TRUE(S().tools.PolygonToolOn);
    // The tool off and on again: the palette hides and shows.
    window->Button("Command5")->click();
    ASSERT_FALSE(palette.isVisible());
    EXPECT_FALSE(DesktopMayFocus(&palette));
    window->Button("Command5")->click();
    ASSERT_TRUE(palette.isVisible());
    EXPECT_FALSE(DesktopMayFocus(&palette));
}

// A desktop that gives the splash the keyboard all the same (the offscreen
// one activates every window it shows): the keys typed at it go to the main
// window, shortcuts and all, and the splash stays up until the last is let
// go, so that the keyboard has no moment on the desktop between two keys.
TEST_F(MainWindowTest, KeysTypedAtTheSplashGoToTheMainWindowAndItHidesWhenTheyAreLetGo) {
    struct Typed {
        const char* what;
        std::function<void(QWidget*)> press;  // all but the last key's release
        Qt::Key last;
        std::function<bool()> arrived;
    };
    auto menuShows = [&](const char* name) { return window->findChild<QMenu*>(name)->isVisible(); };
    const auto altAnd = [](Qt::Key key) {
        return [key](QWidget* at) {
            QTest::keyPress(at, key, Qt::AltModifier);  // Alt, then the key
            QTest::keyRelease(at, key);
        };
    };
    const Typed keys[] = {
        {"Alt+F", altAnd(Qt::Key_F), Qt::Key_Alt, [&] { return menuShows("MenuFile"); }},
        {"Alt+H", altAnd(Qt::Key_H), Qt::Key_Alt, [&] { return menuShows("MenuHelp"); }},
        {"7 and 5 into the height box",
         [](QWidget* at) {
             QTest::keyClick(at, Qt::Key_7);
             QTest::keyPress(at, Qt::Key_5);
         },
         Qt::Key_5, [&] { return window->Text3->text().endsWith("75"); }},
    };
    for (const Typed& typed : keys) {
        SCOPED_TRACE(typed.what);
        Open();
        window->Text3->setFocus();
        window->show();
        DWSplash* splash = window->Splash;
        ASSERT_TRUE(WaitFor([&] { return splash->isActiveWindow(); }));
        typed.press(splash);
        EXPECT_TRUE(WaitFor(typed.arrived));
        EXPECT_TRUE(window->isActiveWindow());
        EXPECT_TRUE(splash->isVisible());
        QWidget* at = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : window->focusWidget();
        QTest::keyRelease(at, typed.last);
        EXPECT_FALSE(splash->isVisible());
        for (QMenu* menu : window->findChildren<QMenu*>()) menu->close();
        window.reset();
    }
}

// The splash keeps its size where the screen has the room, and shrinks, as
// a whole, on a screen without it: the free area of a laptop's screen at
// 200 % (683 x 384 less a panel) keeps two fifths of its height free.
TEST(SplashSize, ItKeepsItsSizeWhereThereIsRoomAndLeavesMostOfASmallScreenFree) {
    const QSize rooms[] = {{1280, 1024}, {1920, 1080}, {800, 800}, {1366, 740}, {911, 512},
                           {683, 384},   {683, 354},   {640, 480}, {320, 240}};
    for (const QSize room : rooms) {
        SCOPED_TRACE(std::to_string(room.width()) + " x " + std::to_string(room.height()));
        const QSize size = DWSplash::SizeFor(room);
        if (room.width() * 3 >= 600 * 4 && room.height() * 3 >= 380 * 5) {
            EXPECT_EQ(size, QSize(600, 380));
            continue;
        }
        EXPECT_LE(size.width() * 4, room.width() * 3);
        EXPECT_LE(size.height() * 5, room.height() * 3);
        // Shrunk alike across and down, as far as whole pixels allow.
        EXPECT_NEAR(size.width() * 380.0 / 600.0, size.height(), 1.0);
        EXPECT_TRUE(size.width() * 4 >= room.width() * 3 - 4 || size.height() * 5 >= room.height() * 3 - 5);
    }
}

}  // namespace
}  // namespace dw::test
