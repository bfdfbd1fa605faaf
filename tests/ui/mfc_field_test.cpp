#include "ui/mfc_field.h"

#include <utility>
#include <vector>

#include <QScrollBar>

#include "tests/ui/view_fixture.h"

namespace {

using Vornak::point_t;
using vornak_test::ViewFixture;

// The colours inside the cell pictures (at their centre pixel).
constexpr unsigned grey = 0xC0C0C0;
constexpr unsigned cross = 0x800000;
constexpr unsigned cross_last = 0xE60000;
constexpr unsigned naught = 0x008080;
constexpr unsigned naught_last = 0x00E600;

TEST(MfcFieldGeometry, PixelsAndCellsFollowTheClientSize) {
    struct geometry_case {
        int width, height;
        point_t pixel, cell;
    };
    const geometry_case cases[] = {
        {400, 400, {0, 0}, {-12, -12}},     // 400 px: columns -12 .. 12
        {400, 400, {15, 15}, {-12, -12}},
        {400, 400, {192, 192}, {0, 0}},     // cell (0, 0) at pixel 192
        {400, 400, {399, 207}, {12, 0}},
        {16, 16, {0, 0}, {0, 0}},           // 16 / 32 = 0: one column, cell 0
        {16, 16, {15, 15}, {0, 0}},
        {31, 48, {20, 47}, {1, 1}},
        {64, 32, {32, 16}, {0, 0}},         // even column count: right of the middle
        {0, 0, {0, 0}, {0, 0}},
    };
    for (const geometry_case& c : cases) {
        CMfcField view;
        view.m_cx = c.width;
        view.m_cy = c.height;
        EXPECT_EQ(view.PixelToCell(c.pixel), c.cell) << c.width << " px at " << c.pixel.x << "," << c.pixel.y;
        // The cell's top left pixel lies in the cell and is a multiple of 16.
        const point_t corner = view.CellToPixel(c.cell);
        EXPECT_EQ(view.PixelToCell(corner), c.cell);
        EXPECT_EQ(corner.x % 16, 0);
        EXPECT_EQ(corner.y % 16, 0);
    }
    CMfcField view;
    view.m_cx = 400;
    view.m_cy = 100;
    EXPECT_EQ(view.CellToPixel(point_t{0, 0}), (point_t{192, 48}));
    EXPECT_EQ(view.CellToPixel(point_t{-12, -3}), (point_t{0, 0}));

    // A moved view: its origin takes the middle column and row.
    view.m_origin = point_t{30, -7};
    EXPECT_EQ(view.CellToPixel(point_t{30, -7}), (point_t{192, 48}));
    EXPECT_EQ(view.PixelToCell(point_t{0, 0}), (point_t{18, -10}));
    EXPECT_TRUE(view.IsCellVisible(point_t{18, -10}));
    EXPECT_FALSE(view.IsCellVisible(point_t{17, -10}));
    EXPECT_FALSE(view.IsCellVisible(point_t{0, 0}));
    // Far from the origin, pixels are held at the ends of their range.
    view.m_origin = point_t{-2147483647, 0};
    EXPECT_EQ(view.CellToPixel(point_t{2147483647, 0}).x, 2147483647);
    view.m_origin = point_t{2147483647, 0};
    EXPECT_EQ(view.PixelToCell(point_t{399, 0}).x, 2147483647);
}

TEST(MfcFieldGeometry, WithoutAWindowTheCursorIsAtTheOrigin) {
    vornak_test::qt_application();
    CMfcField view;
    EXPECT_EQ(view.CursorPos(), (point_t{0, 0}));
    view.UpdateScrollBars();  // no window: only the figures are kept
    EXPECT_EQ(view.get_scroll_info(Platform::scroll_bar::horizontal), (Platform::scroll_info{-8, 8, 1, 0}));
}

class MfcFieldTest : public ViewFixture {};

TEST_F(MfcFieldTest, SizeMessagesSetTheClientSize) {
    set_client_size(400, 240);
    EXPECT_EQ(view->m_cx, 400);
    EXPECT_EQ(view->m_cy, 240);
    const point_t origin = view->CellToPixel(point_t{0, 0});
    EXPECT_EQ(origin, (point_t{192, 112}));
}

TEST_F(MfcFieldTest, PaintsTheLastMoveOfEachSideMarked) {
    set_client_size(160, 160);
    struct paint_case {
        std::vector<Vornak::step_t> stones;
        std::vector<std::pair<point_t, unsigned>> expected;
    };
    const paint_case cases[] = {
        // The opening stone alone is the last move: marked.
        {{{0, 0, Vornak::krestik}}, {{{0, 0}, cross_last}, {{1, 0}, grey}}},
        {{{0, 0, Vornak::krestik}, {1, 0, Vornak::nolik}}, {{{0, 0}, cross_last}, {{1, 0}, naught_last}}},
        {{{0, 0, Vornak::krestik}, {1, 0, Vornak::nolik}, {2, 0, Vornak::krestik}, {3, 0, Vornak::nolik}},
         {{{0, 0}, cross},
          {{1, 0}, naught},
          {{2, 0}, cross_last},
          {{3, 0}, naught_last},
          {{-1, -1}, grey},
          {{-5, -5}, grey},
          {{4, 4}, grey}}},
    };
    for (const paint_case& c : cases) {
        view->set_steps(c.stones);
        const QImage image = rendered();
        ASSERT_EQ(image.width(), 160);
        for (const auto& [cell, colour] : c.expected)
            EXPECT_EQ(cell_pixel(image, cell), colour)
                << "cell " << cell.x << "," << cell.y << " of " << c.stones.size() << " stones";
        // The raised border of a cell: white top left, grey bottom right.
        EXPECT_EQ(cell_pixel(image, point_t{-1, -1}, 0, 0), 0xFFFFFFu);
        EXPECT_EQ(cell_pixel(image, point_t{-1, -1}, 15, 15), 0x808080u);
    }
}

TEST_F(MfcFieldTest, EdgeCellsAreDrawnInPart) {
    set_client_size(40, 40);  // two whole columns and half of a third
    view->set_steps({{0, 0, Vornak::krestik}});
    const QImage image = rendered();
    // 40 / 32 = 1: cell (0, 0) at pixel 16; the third column is cell 1, cut at 40.
    EXPECT_EQ(image.pixel(16 + 7, 16 + 7) & 0xFFFFFFu, cross_last);
    EXPECT_EQ(image.pixel(32 + 2, 32 + 2) & 0xFFFFFFu, grey);
    EXPECT_EQ(image.pixel(39, 39) & 0xFFFFFFu, grey);
}

// The bars count cells: the position is the first whole column (row) shown,
// the page the whole columns shown, and the range the stones' box with the
// margin, and the view itself.
TEST_F(MfcFieldTest, ScrollBarFigures) {
    struct bar_case {
        std::vector<Vornak::step_t> stones;
        Platform::scroll_info horizontal;
        bool enabled;
    };
    constexpr int m = CMfcField::pan_margin;
    const bar_case cases[] = {
        // 400 px: 25 whole columns, the first -12; the view covers the
        // margin around (0, 0) and around one stone near it.
        {{}, {-12, 12, 25, -12}, false},
        {{{3, 1, Vornak::krestik}}, {-12, 12, 25, -12}, false},
        {{{-5, 0, Vornak::krestik}, {5, 0, Vornak::nolik}}, {-5 - m, 5 + m, 25, -12}, true},
        {{{-20, 0, Vornak::krestik}, {0, 0, Vornak::nolik}}, {-20 - m, 12, 25, -12}, true},
        {{{-100, 0, Vornak::krestik}, {100, 0, Vornak::nolik}}, {-100 - m, 100 + m, 25, -12}, true},
    };
    set_client_size(400, 400);
    QScrollBar* bar = nullptr;
    for (QScrollBar* candidate : view->handle()->findChildren<QScrollBar*>())
        if (candidate->orientation() == Qt::Horizontal) bar = candidate;
    ASSERT_NE(bar, nullptr);
    for (const bar_case& c : cases) {
        view->set_steps(c.stones);
        view->UpdateScrollBars();
        EXPECT_EQ(view->get_scroll_info(Platform::scroll_bar::horizontal), c.horizontal) << c.stones.size();
        EXPECT_EQ(bar->isEnabled(), c.enabled);
        EXPECT_TRUE(bar->isVisibleTo(view->handle().data()));
    }
    // The vertical bar reads the rows: every stone above is on row 0.
    EXPECT_EQ(view->get_scroll_info(Platform::scroll_bar::vertical), (Platform::scroll_info{-12, 12, 25, -12}));
    view->set_steps({{0, -3, Vornak::krestik}, {0, 7, Vornak::nolik}});
    view->UpdateScrollBars();
    EXPECT_EQ(view->get_scroll_info(Platform::scroll_bar::vertical), (Platform::scroll_info{-12, 7 + m, 25, -12}));

    // Moving the bar moves the view: the first column shown is its position.
    view->set_steps({{-100, 0, Vornak::krestik}, {100, 0, Vornak::nolik}});
    view->UpdateScrollBars();
    bar->setValue(40);
    EXPECT_EQ(view->PixelToCell(point_t{0, 0}).x, 40);
    EXPECT_EQ(view->m_origin.x, 52);
}

TEST_F(MfcFieldTest, FarStonesDoNotOverflowTheFigures) {
    set_client_size(400, 400);
    view->set_steps({{-2000000000, 0, Vornak::krestik}, {-1999999990, 0, Vornak::nolik}});
    view->UpdateScrollBars();
    const Platform::scroll_info info = view->get_scroll_info(Platform::scroll_bar::horizontal);
    EXPECT_EQ(info.min, -2000000000 - CMfcField::pan_margin);
    EXPECT_EQ(info.max, 12);  // the view lies far right of the stones
    EXPECT_EQ(info.page, 25);
}

TEST_F(MfcFieldTest, StonesAtTheGridsEndDoNotOverflowTheFigures) {
    set_client_size(400, 400);
    view->set_steps({{2147483647, 2147483647, Vornak::krestik}});
    view->CentreOn(point_t{2147483647, 2147483647});
    const Platform::scroll_info info = view->get_scroll_info(Platform::scroll_bar::horizontal);
    EXPECT_EQ(info.max, 2147483647);
    EXPECT_EQ(info.pos, 2147483647 - 12);
    EXPECT_TRUE(view->IsCellVisible(point_t{2147483647, 2147483647}));
}

// The owner brings cells into sight: the whole game when it fits, else the
// cell itself in the middle; a cell in sight moves nothing.
TEST_F(MfcFieldTest, CellsAreBroughtIntoSight) {
    set_client_size(160, 160);  // 10 x 10 cells, (0, 0) at the middle
    struct sight_case {
        const char* what;
        std::vector<Vornak::step_t> stones;
        point_t cell;
        point_t origin;
    };
    const sight_case cases[] = {
        {"in sight already", {{0, 0, Vornak::krestik}, {4, 4, Vornak::nolik}}, {4, 4}, {0, 0}},
        {"the game fits: its middle", {{0, 0, Vornak::krestik}, {6, 2, Vornak::nolik}}, {6, 2}, {3, 1}},
        {"too wide: the cell", {{-9, 0, Vornak::krestik}, {20, 3, Vornak::nolik}}, {20, 3}, {20, 3}},
    };
    for (const sight_case& c : cases) {
        SCOPED_TRACE(c.what);
        view->m_origin = point_t{};
        view->set_steps(c.stones);
        view->ShowCell(c.cell);
        EXPECT_EQ(view->m_origin, c.origin);
        EXPECT_TRUE(view->IsCellVisible(c.cell));
        EXPECT_EQ(view->get_scroll_info(Platform::scroll_bar::horizontal).pos, c.origin.x - 5);
    }
    // A smaller view keeps the last stone in sight.
    view->set_steps({{0, 0, Vornak::krestik}, {4, 4, Vornak::nolik}});
    view->m_origin = point_t{};
    set_client_size(64, 64);
    EXPECT_TRUE(view->IsCellVisible(point_t{4, 4}));
}

// Records the cells the view reports.
struct cell_log {
    void down(int x, int y) { events.push_back({'d', {x, y}}); }
    void up(int x, int y) { events.push_back({'u', {x, y}}); }
    void move(int x, int y) { events.push_back({'m', {x, y}}); }
    std::vector<std::pair<char, point_t>> events;
    Notification::notify_handle h_down, h_up, h_move;
};

TEST_F(MfcFieldTest, MouseMessagesAreReportedAsCells) {
    set_client_size(400, 400);
    cell_log log;
    log.h_down = view->m_sigLButtonDown.connect(&log, &cell_log::down);
    log.h_up = view->m_sigLButtonUp.connect(&log, &cell_log::up);
    log.h_move = view->m_sigMouseMove.connect(&log, &cell_log::move);
    QWidget* client = view->client().data();

    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(client, QPoint(200, 100));
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(210, 230));
    const std::vector<std::pair<char, point_t>> expected = {
        {'d', {-12, -12}}, {'m', {0, -6}}, {'u', {1, 2}}};
    EXPECT_EQ(log.events, expected);

    // A release outside the view is not reported.
    log.events.clear();
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(405, 5));
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(MfcFieldTest, PaintListenersDrawOverTheFinishedBoard) {
    set_client_size(160, 160);
    struct painter_t {
        void paint(Platform::device_context_t& dc) {
            ++calls;
            dc.fill_solid(Platform::rect{0, 0, 4, 4}, 0x0000FF);
        }
        int calls = 0;
        Notification::notify_handle handle;
    } listener;
    listener.handle = view->m_sigPaint.connect(&listener, &painter_t::paint);
    const QImage image = rendered();
    EXPECT_GE(listener.calls, 1);
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(image.pixel(8, 8) & 0xFFFFFFu, grey);
}

}  // namespace
