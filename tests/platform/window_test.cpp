/*
 * Drives the platform's child window through real Qt widgets and checks what it tells its
 * handlers. The fixture brings up the Qt application and a shown parent dialog, the helper creates
 * the window in it and lets pending events run, and the test then acts through the window's own
 * calls or through Qt events sent to its widgets. Handlers leave their trace in the logging
 * window, so most checks compare that log, the last point or the last size with what was sent.
 * Many tests clear the log after creation, because creation itself writes an entry.
 */
#include "platform/window.h"

#include <memory>
#include <string>
#include <vector>

#include <QCursor>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "tests/platform/qt_application.h"
#include "tests/platform/test_dialog.h"

namespace {

using Platform::point;
using Platform::rect;

// Logs the handlers it receives.
class logging_window : public Platform::window_t {
public:
    // Handler names in order of arrival. Paints and sizes are kept out of it, so an exact
    // comparison does not depend on how many of those come in between.
    std::vector<std::string> log;
    int paints = 0;
    // What OnCreate answers. It has to be set before create() runs, since the handler is called
    // from there.
    int create_result = 0;
    // Starts outside the client area, so a mouse event that was not recorded cannot pass for one
    // of the tested points.
    point last{-1, -1};
    // Client size from the latest OnSize; -1 means that none has come yet.
    int cx = -1, cy = -1;

protected:
    int OnCreate() override {
        log.push_back("create");
        return create_result;
    }
    void OnPaint() override { ++paints; }
    void OnSize(unsigned, int w, int h) override {
        cx = w;
        cy = h;
    }
    void OnLButtonDown(unsigned, point p) override { record("down", p); }
    void OnLButtonUp(unsigned, point p) override { record("up", p); }
    void OnMouseMove(unsigned, point p) override { record("move", p); }
    void OnRButtonDown(unsigned, point p) override { record("rdown", p); }
    void OnRButtonUp(unsigned, point p) override { record("rup", p); }
    void OnMButtonDown(unsigned, point p) override { record("mdown", p); }
    void OnMButtonUp(unsigned, point p) override { record("mup", p); }
    void OnMouseLeave() override { log.push_back("leave"); }
    // Bar and position go into one entry, such as "hscroll 2000", so a single string comparison
    // checks both.
    void OnScroll(Platform::scroll_bar bar, int pos) override {
        log.push_back(std::string(bar == Platform::scroll_bar::horizontal ? "hscroll " : "vscroll ") +
                      std::to_string(pos));
    }

private:
    void record(const char* what, point p) {
        log.push_back(what);
        last = p;
    }
};

class WindowTest : public ::testing::Test {
protected:
    // The application must exist before the first widget is made, so it comes before the dialog. A
    // failed ASSERT here keeps the test body from running against a parent that is not shown.
    void SetUp() override {
        vornak_test::qt_application();
        dialog = std::make_unique<vornak_test::test_dialog>("test", 400, 300);
        dialog->dialog()->move(50, 60);
        ASSERT_TRUE(dialog->show());
    }

    // The rectangle is left, top, right, bottom in the parent's coordinates: {10, 20, 210, 170} is
    // 200 wide and 150 high. Events are processed before returning, so that queued resizes and
    // first paints are over when the test starts to look. The result of create() is passed on for
    // the tests that expect a refusal.
    bool make(logging_window& w, unsigned style, rect where = rect{10, 20, 210, 170}) {
        const bool made = w.create(dialog->handle(), where, 1002, style);
        QCoreApplication::processEvents();
        return made;
    }

    // A member of the fixture, so it outlives the windows that the test bodies declare as locals:
    // the child object goes first, then its parent.
    std::unique_ptr<vornak_test::test_dialog> dialog;
};

TEST_F(WindowTest, CreateRunsOnCreateAndPlacesTheWindowInItsParent) {
    logging_window w;
    ASSERT_TRUE(make(w, Platform::style_visible));
    EXPECT_EQ(w.log, std::vector<std::string>{"create"});
    EXPECT_TRUE(w.is_window());
    EXPECT_EQ(w.id(), 1002);
    EXPECT_EQ(dialog->child_from_id(1002), w.handle());
    EXPECT_TRUE(dialog->child_from_id(999).isNull());

    // No border, no scroll bars: the client area is the whole window.
    EXPECT_EQ(w.client_rect(), (rect{0, 0, 200, 150}));
    EXPECT_EQ(w.cx, 200);
    EXPECT_EQ(w.cy, 150);
    const rect on_screen = w.window_rect();
    // The corner goes from the screen back into the dialog, so the check does not depend on where
    // the window system really put the dialog.
    EXPECT_EQ(Platform::screen_to_client(dialog->handle(), point{on_screen.left, on_screen.top}), (point{10, 20}));
    EXPECT_EQ(w.client_to_screen(point{0, 0}), (point{on_screen.left, on_screen.top}));
    EXPECT_EQ(w.screen_to_client(point{on_screen.left + 5, on_screen.top + 7}), (point{5, 7}));
}

TEST_F(WindowTest, BorderAndScrollBarsTakeTheirRoomFromTheClientArea) {
    logging_window w;
    ASSERT_TRUE(make(w, Platform::style_visible | Platform::style_border));
    // The border takes one unit on each side: 200 - 2 = 198 and 150 - 2 = 148.
    EXPECT_EQ(w.client_rect(), (rect{0, 0, 198, 148}));
    w.show_scroll_bar(Platform::scroll_bar::horizontal, true);
    w.show_scroll_bar(Platform::scroll_bar::vertical, true);
    QCoreApplication::processEvents();
    const rect client = w.client_rect();
    // How thick a scroll bar is depends on the Qt style, so the test asks for less room and not
    // for an exact size.
    EXPECT_LT(client.width(), 198);
    EXPECT_LT(client.height(), 148);
    EXPECT_EQ(w.cx, client.width());
    EXPECT_EQ(w.cy, client.height());
    // The bars are taken out of the inside; the outer width stays as created.
    EXPECT_EQ(w.window_rect().width(), 200);
    // What the frame takes is known from the frame alone.
    EXPECT_EQ(w.frame_size(), (point{200 - client.width(), 150 - client.height()}));
}

TEST_F(WindowTest, RefusedCreationLeavesNoWindow) {
    logging_window w;
    // A handler answer of -1 makes create() fail, and afterwards neither the object nor the parent
    // may still know a window.
    w.create_result = -1;
    EXPECT_FALSE(make(w, Platform::style_visible));
    EXPECT_FALSE(w.is_window());
    EXPECT_TRUE(dialog->child_from_id(1002).isNull());
}

TEST_F(WindowTest, SecondCreateIsRefused) {
    logging_window w;
    ASSERT_TRUE(make(w, Platform::style_visible));
    EXPECT_FALSE(make(w, Platform::style_visible));
    // One entry means that the refused second call did not run OnCreate again.
    EXPECT_EQ(w.log.size(), 1u);
}

TEST_F(WindowTest, MouseMessagesArriveInClientCoordinatesOnlyInsideTheClientArea) {
    logging_window w;
    ASSERT_TRUE(make(w, Platform::style_visible | Platform::style_border));
    w.log.clear();
    // Events are sent straight to the client widget, so their positions count from its corner, and
    // (30, 40) has to arrive as (30, 40) despite the border.
    QWidget* client = w.client().data();

    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_EQ(w.last, (point{30, 40}));
    QTest::mouseMove(client, QPoint(31, 41));
    EXPECT_EQ(w.last, (point{31, 41}));
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(32, 42));
    EXPECT_EQ(w.last, (point{32, 42}));
    EXPECT_EQ(w.log, (std::vector<std::string>{"down", "move", "up"}));

    // Released outside after a press inside: not this window's message.
    w.log.clear();
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    // The client area is 198 wide, so x = 500 lies outside it.
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(500, 40));
    EXPECT_EQ(w.log, std::vector<std::string>{"down"});

    // The right and middle buttons have handlers of their own.
    w.log.clear();
    QTest::mousePress(client, Qt::RightButton, Qt::NoModifier, QPoint(30, 40));
    QTest::mouseRelease(client, Qt::RightButton, Qt::NoModifier, QPoint(31, 40));
    QTest::mousePress(client, Qt::MiddleButton, Qt::NoModifier, QPoint(30, 40));
    // Released at x = 500 again, which is why "mup" is absent from the expected log.
    QTest::mouseRelease(client, Qt::MiddleButton, Qt::NoModifier, QPoint(500, 40));
    EXPECT_EQ(w.log, (std::vector<std::string>{"rdown", "rup", "mdown"}));

    // The pointer leaving the client area is told.
    w.log.clear();
    QEvent leave(QEvent::Leave);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the log can be read at once.
    QCoreApplication::sendEvent(client, &leave);
    EXPECT_EQ(w.log, std::vector<std::string>{"leave"});
}

TEST_F(WindowTest, InvalidatePaintsLaterUpdateWindowPaintsNow) {
    logging_window w;
    ASSERT_TRUE(make(w, Platform::style_visible));
    // Creation may already have painted any number of times, so paints are counted from here.
    const int before = w.paints;
    w.invalidate();
    // No events are processed between the two calls; a paint seen here would have been made inside
    // invalidate().
    EXPECT_EQ(w.paints, before);
    w.update_window();
    EXPECT_EQ(w.paints, before + 1);
}

TEST_F(WindowTest, MoveWindowResizesAndReportsTheNewClientSize) {
    logging_window w;
    ASSERT_TRUE(make(w, Platform::style_visible));
    // 105 - 5 = 100 wide and 56 - 6 = 50 high; without border or bars the client area has the same
    // size.
    w.move_window(rect{5, 6, 105, 56});
    QCoreApplication::processEvents();
    EXPECT_EQ(w.cx, 100);
    EXPECT_EQ(w.cy, 50);
    const rect on_screen = w.window_rect();
    EXPECT_EQ(Platform::screen_to_client(dialog->handle(), point{on_screen.left, on_screen.top}), (point{5, 6}));
    // Sizes below zero reach the window system as zero.
    w.move_window(rect{5, 6, 0, 0});
    QCoreApplication::processEvents();
    // The rectangle asked for a width of 0 - 5 = -5.
    EXPECT_EQ(w.window_rect().width(), 0);
}

TEST_F(WindowTest, ScrollBarIsDisabledWhileItsPageCoversTheRange) {
    logging_window w;
    ASSERT_TRUE(make(w, Platform::style_visible));
    w.show_scroll_bar(Platform::scroll_bar::horizontal, true);
    QScrollBar* bar = nullptr;
    // Both bars are children of the window's widget, so the horizontal one is picked by its
    // orientation.
    for (QScrollBar* candidate : w.handle()->findChildren<QScrollBar*>())
        if (candidate->orientation() == Qt::Horizontal) bar = candidate;
    ASSERT_NE(bar, nullptr);

    // In order: lowest, highest, page, position. The range 0 to 0x3FFF has 0x4000 positions,
    // exactly one page, so there is nowhere to scroll to.
    const Platform::scroll_info whole{0, 0x3FFF, 0x4000, 0};
    w.set_scroll_info(Platform::scroll_bar::horizontal, whole);
    EXPECT_EQ(w.get_scroll_info(Platform::scroll_bar::horizontal), whole);
    EXPECT_FALSE(bar->isEnabled());
    // Disabled is not hidden. isVisibleTo asks about the bar relative to its window, whatever the
    // state of the windows above.
    EXPECT_TRUE(bar->isVisibleTo(w.handle().data()));

    const Platform::scroll_info part{0, 0x3FFF, 4096, 1000};
    w.set_scroll_info(Platform::scroll_bar::horizontal, part);
    EXPECT_EQ(w.get_scroll_info(Platform::scroll_bar::horizontal), part);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->pageStep(), 4096);
    // The last position is the one whose page ends on the highest value: 16383 - 4096 + 1 = 12288,
    // and 12288 + 4096 - 1 = 16383.
    EXPECT_EQ(bar->maximum(), 0x3FFF - 4096 + 1);
    EXPECT_EQ(bar->value(), 1000);

    // Moving the bar is the window's to act on; the layer repaints nothing.
    QCoreApplication::processEvents();
    // Taken after the pending events, so paints caused by the earlier set_scroll_info calls are
    // not blamed on the move.
    const int paints = w.paints;
    w.log.clear();
    // Changes the Qt bar directly, past set_scroll_info, so it counts as a move from outside and
    // has to be reported.
    bar->setValue(2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.paints, paints);
    EXPECT_EQ(w.log, std::vector<std::string>{"hscroll 2000"});
    EXPECT_EQ(w.get_scroll_info(Platform::scroll_bar::horizontal).pos, 2000);
    EXPECT_EQ(w.get_scroll_info(Platform::scroll_bar::vertical), Platform::scroll_info{});

    // What the program sets is not reported as a move, even when Qt has to
    // move the bar to fit a smaller range.
    w.log.clear();
    // The new last position is 100 - 10 + 1 = 91, below the current 2000, so Qt pulls the bar back
    // when the range shrinks. Neither that nor the step to 50 may reach the log.
    w.set_scroll_info(Platform::scroll_bar::horizontal, Platform::scroll_info{0, 100, 10, 50});
    EXPECT_EQ(bar->value(), 50);
    EXPECT_TRUE(w.log.empty());
}

TEST_F(WindowTest, TheWheelAndTheBarsArrowsReachOnScroll) {
    logging_window w;
    ASSERT_TRUE(make(w, Platform::style_visible));
    w.show_scroll_bar(Platform::scroll_bar::horizontal, true);
    w.show_scroll_bar(Platform::scroll_bar::vertical, true);
    // Position 0 in the middle of -50 to 50 leaves room on both sides, so a step is not swallowed
    // at an end.
    w.set_scroll_info(Platform::scroll_bar::horizontal, Platform::scroll_info{-50, 50, 10, 0});
    w.set_scroll_info(Platform::scroll_bar::vertical, Platform::scroll_info{-50, 50, 10, 0});
    QCoreApplication::processEvents();
    w.log.clear();

    // A notch down over the client area turns the vertical bar.
    QWidget* client = w.client().data();
    const QPointF at(20, 20);
    // An angle delta of 120 is one notch of a common wheel; the negative sign turns it towards the
    // user, which raises the position.
    QWheelEvent down(at, client->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(client, &down);
    ASSERT_EQ(w.log.size(), 1u);
    // Tests the prefix alone: how far one notch scrolls depends on the system's wheel setting.
    EXPECT_EQ(w.log[0].rfind("vscroll ", 0), 0u) << w.log[0];
    EXPECT_GT(w.get_scroll_info(Platform::scroll_bar::vertical).pos, 0);

    // The arrow of the horizontal bar moves it by one.
    w.log.clear();
    QScrollBar* bar = nullptr;
    for (QScrollBar* candidate : w.handle()->findChildren<QScrollBar*>())
        if (candidate->orientation() == Qt::Horizontal) bar = candidate;
    ASSERT_NE(bar, nullptr);
    // The action that a click on the arrow triggers. Ending at 1 also shows that the wheel left
    // this bar at 0.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.log, std::vector<std::string>{"hscroll 1"});
}

TEST_F(WindowTest, BusyCursorShowsOverTheClientAreaOnly) {
    logging_window w;
    ASSERT_TRUE(make(w, Platform::style_visible));
    w.set_cursor(Platform::cursor_shape::busy);
    EXPECT_EQ(w.client()->cursor().shape(), Qt::BusyCursor);
    // Qt sets this attribute on a widget that is given a cursor of its own, so the busy cursor was
    // not put on the parent.
    EXPECT_FALSE(dialog->dialog()->testAttribute(Qt::WA_SetCursor));
    w.set_cursor(Platform::cursor_shape::arrow);
    EXPECT_EQ(w.client()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WindowTest, CursorPositionIsReadInClientCoordinates) {
    logging_window w;
    ASSERT_TRUE(make(w, Platform::style_visible));
    const point origin = w.client_to_screen(point{0, 0});
    // setPos takes screen coordinates, so the offset (17, 33) is added to the client corner on the
    // screen.
    QCursor::setPos(origin.x + 17, origin.y + 33);
    EXPECT_EQ(w.cursor_pos(), (point{17, 33}));
    EXPECT_TRUE(w.cursor_inside());
    QCursor::setPos(origin.x - 5, origin.y + 33);
    EXPECT_FALSE(w.cursor_inside());
}

TEST_F(WindowTest, WindowDestroyedByItsParentLeavesTheObjectWithoutAWindow) {
    auto owner = std::make_unique<vornak_test::test_dialog>("owner", 100, 100);
    logging_window w;
    ASSERT_TRUE(w.create(owner->handle(), rect{0, 0, 50, 50}, 7, Platform::style_visible));
    // Deleting a Qt parent deletes its child widgets, while the window object here is a local and
    // lives on.
    owner.reset();
    EXPECT_FALSE(w.is_window());
    // With the widget gone these calls have nothing to act on; they must simply return, and the
    // client rectangle reads as empty.
    w.invalidate();
    w.update_window();
    EXPECT_EQ(w.client_rect(), rect{});
}

TEST(WindowHandle, ChildrenComeInCreationOrderWithTheirIds) {
    vornak_test::qt_application();
    vornak_test::test_dialog dialog("ids", 200, 100);
    // No delete is needed: the dialog is the buttons' Qt parent and destroys them.
    auto* first = new QPushButton("a", dialog.dialog());
    auto* second = new QPushButton("b", dialog.dialog());
    Platform::set_control_id(first, 1000);
    Platform::set_control_id(second, 1003);
    const auto children = Platform::child_windows(dialog.handle());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], first);
    EXPECT_EQ(children[1], second);
    EXPECT_EQ(dialog.child_from_id(1003), second);
    // A null handle has id 0 and does not count as a window.
    EXPECT_EQ(Platform::control_id(Platform::window_handle()), 0);
    EXPECT_FALSE(Platform::is_window(Platform::window_handle()));
}

}  // namespace
