#include "ui/layout_anchors.h"

#include <map>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/platform/qt_application.h"
#include "tests/platform/test_dialog.h"

namespace {

using Platform::rect;

// A dialog laid out like the game's main dialog (its dialog units turned
// into pixels at 3/2 across and 13/8 down) that runs the anchoring when it
// is resized, as the main dialog does.
struct anchored_dialog : vornak_test::test_dialog {
    anchored_dialog() : test_dialog("vornak", 480, 325) {
        on_resize = [this] {
            ++sizes;
            layout.OnSize();
        };
    }
    CLayoutAnchors layout;
    int sizes = 0;
};

rect dlu(int x, int y, int w, int h) {
    return rect{x * 3 / 2, y * 13 / 8, (x + w) * 3 / 2, (y + h) * 13 / 8};
}

class LayoutAnchorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vornak_test::qt_application();
        add(new QPushButton("Start", dialog.dialog()), 1000, dlu(263, 7, 50, 14));
        add(new QLabel("Static", dialog.dialog()), 1001, dlu(7, 7, 242, 186))->hide();
        add(new QPushButton("Stop", dialog.dialog()), 1003, dlu(263, 23, 50, 14));
        add(new QLabel("Player1:", dialog.dialog()), 1006, dlu(265, 46, 28, 8));
        add(new QComboBox(dialog.dialog()), 1004, dlu(265, 57, 48, 12));
        add(new QLabel("Player2:", dialog.dialog()), 1007, dlu(265, 77, 28, 8));
        add(new QComboBox(dialog.dialog()), 1005, dlu(265, 88, 48, 12));
        // The board view, created over the placeholder's rectangle.
        add(new QWidget(dialog.dialog()), 1002, dlu(7, 7, 242, 186));
        // Two extra children for the remaining codes.
        add(new QWidget(dialog.dialog()), 2003, rect{40, 300, 90, 320});
        add(new QWidget(dialog.dialog()), 2007, rect{100, 290, 140, 310});
        ASSERT_TRUE(dialog.show());
        outer = Platform::window_rect(dialog.handle());
    }

    QWidget* add(QWidget* w, int id, const rect& where) {
        Platform::set_control_id(w, id);
        w->setGeometry(where.to_qt());
        initial[id] = where;
        return w;
    }

    void anchor_as_main_dialog() {
        dialog.layout.Init(dialog.handle());
        ASSERT_TRUE(dialog.layout.SetAnchor(1002, 6, 6));
        for (int id : {1000, 1003, 1004, 1006, 1005, 1007}) ASSERT_TRUE(dialog.layout.SetAnchor(id, 5, 3));
        ASSERT_TRUE(dialog.layout.SetAnchor(2003, 3, 3));
        ASSERT_TRUE(dialog.layout.SetAnchor(2007, 7, 7));
    }

    // Resizes the dialog's outer rectangle by (dw, dh) from its initial size.
    void resize_outer(int width, int height) {
        Platform::move_window(dialog.handle(), rect{outer.left, outer.top, outer.left + width, outer.top + height},
                              true);
        QCoreApplication::processEvents();
        ASSERT_EQ(Platform::window_rect(dialog.handle()).width(), width);
        ASSERT_EQ(Platform::window_rect(dialog.handle()).height(), height);
    }

    rect now(int id) {
        const Platform::window_handle child = dialog.child_from_id(id);
        return rect::from_qt(child->geometry());
    }

    static rect shifted(const rect& r, int dx, int dy) {
        return rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    }

    // The application before the dialog.
    QApplication& app = vornak_test::qt_application();
    anchored_dialog dialog;
    std::map<int, rect> initial;
    rect outer;
};

TEST_F(LayoutAnchorsTest, InitRecordsEveryChildInWindowOrder) {
    dialog.layout.Init(dialog.handle());
    const auto& entries = dialog.layout.Entries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(Platform::control_id(entries[0].hwnd), 1000);
    EXPECT_EQ(entries[0].rect, initial[1000]);
    EXPECT_EQ(Platform::control_id(entries[1].hwnd), 1001);
    EXPECT_EQ(entries[1].rect, initial[1001]);  // hidden children too
    EXPECT_EQ(Platform::control_id(entries[7].hwnd), 1002);
    EXPECT_EQ(entries[7].hcode, 0);
    EXPECT_EQ(entries[7].vcode, 0);
}

TEST_F(LayoutAnchorsTest, GrowingMovesTheControlsAndStretchesTheBoard) {
    anchor_as_main_dialog();
    resize_outer(outer.width() + 100, outer.height() + 50);
    for (int id : {1000, 1003, 1004, 1006, 1005, 1007}) EXPECT_EQ(now(id), shifted(initial[id], 100, 0)) << id;
    const rect board = initial[1002];
    EXPECT_EQ(now(1002), (rect{board.left, board.top, board.right + 100, board.bottom + 50}));
    EXPECT_EQ(now(2003), initial[2003]);  // code 3 stays
    const rect seven = initial[2007];     // code 7 acts as 6
    EXPECT_EQ(now(2007), (rect{seven.left, seven.top, seven.right + 100, seven.bottom + 50}));
}

TEST_F(LayoutAnchorsTest, ShrinkingBackRestoresEveryChildExactly) {
    anchor_as_main_dialog();
    resize_outer(outer.width() + 137, outer.height() + 61);
    resize_outer(outer.width() - 33, outer.height() + 7);
    resize_outer(outer.width(), outer.height());
    for (const auto& [id, r] : initial) EXPECT_EQ(now(id), r) << id;
}

TEST_F(LayoutAnchorsTest, CodeZeroScalesWithTheDialog) {
    anchor_as_main_dialog();
    resize_outer(outer.width() * 2, outer.height());
    const rect placeholder = initial[1001];
    EXPECT_EQ(now(1001), (rect{placeholder.left * 2, placeholder.top, placeholder.right * 2, placeholder.bottom}));
    // Doubling the width moves the right-hand controls by the whole change.
    EXPECT_EQ(now(1000), shifted(initial[1000], outer.width(), 0));
    EXPECT_EQ(now(2003), initial[2003]);
}

TEST_F(LayoutAnchorsTest, ScaledEdgesAreTruncatedTowardZero) {
    dialog.layout.Init(dialog.handle());  // every child keeps code 0
    // The scale is one of outer sizes: the offscreen frame is 2 pixels a side.
    ASSERT_EQ(outer.width(), 484);
    resize_outer(605, outer.height());  // 1.25 across, 1 down
    EXPECT_EQ(now(2003), (rect{50, 300, 112, 320}));  // 90 * 1.25 = 112.5
    EXPECT_EQ(now(1000).left, 492);                    // 394 * 1.25 = 492.5
}

TEST_F(LayoutAnchorsTest, UnknownWindowsAndSizesBeforeInitChangeNothing) {
    // A size message before Init moves nothing.
    resize_outer(outer.width() + 100, outer.height() + 50);
    EXPECT_GT(dialog.sizes, 0);
    for (const auto& [id, r] : initial) EXPECT_EQ(now(id), r) << id;

    dialog.layout.Init(dialog.handle());
    QWidget stranger;
    EXPECT_FALSE(dialog.layout.SetAnchor(&stranger, 6, 6));
    EXPECT_FALSE(dialog.layout.SetAnchor(4242, 6, 6));
    for (const AnchorEntry& entry : dialog.layout.Entries()) {
        EXPECT_EQ(entry.hcode, 0);
        EXPECT_EQ(entry.vcode, 0);
    }
}

TEST_F(LayoutAnchorsTest, ShrinkingBelowTheChildrenGivesEmptyWindows) {
    anchor_as_main_dialog();
    resize_outer(40, 30);
    // The board's right edge would be left of its left edge: it gets no size.
    EXPECT_EQ(now(1002).width(), 0);
    resize_outer(outer.width(), outer.height());
    EXPECT_EQ(now(1002), initial[1002]);
}

}  // namespace
