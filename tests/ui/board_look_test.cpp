// The board view's looks, zoom, coordinates, stone numbers and review,
// read back from the picture it paints. Also run on a screen of twice the
// density (the ui_high_density test), where every line must stay as sharp
// as on an ordinary one: the picture's pixels are read at the screen's own
// detail.
#include <cmath>
#include <vector>

#include <QImage>
#include <QWheelEvent>

#include "tests/ui/view_fixture.h"
#include "ui/classic_look.h"
#include "ui/lines_look.h"
#include "ui/mfc_field.h"

namespace {

using Vornak::point_t;

class BoardLookTest : public vornak_test::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        view->SetLook(board_look_id::lines);
        view->SetCellSize(24);
        set_client_size(240, 240);  // 10 x 10 cells, (0, 0) in the middle
    }

    // The picture, and the colour at logical (x, y) of it.
    void paint() {
        image = rendered();
        scale = image.devicePixelRatio();
        // Read at the screen's own detail.
        EXPECT_EQ(image.width(), static_cast<int>(std::lround(view->m_cx * scale)));
    }
    unsigned at(double x, double y) const {
        return image.pixel(static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale))) &
               0xFFFFFFu;
    }
    // The colour at (dx, dy) of the cell, in logical pixels from its corner.
    unsigned in_cell(point_t cell, double dx, double dy) const {
        const point_t corner = view->CellToPixel(cell);
        return at(corner.x + dx, corner.y + dy);
    }

    QImage image;
    double scale = 1;
};

TEST_F(BoardLookTest, LinesLookDrawsSharpLinesAndTheMarksOfBothSides) {
    view->set_steps({{0, 0, Vornak::krestik}, {1, 0, Vornak::nolik}, {0, 1, Vornak::krestik}});
    paint();
    const int c = view->CellSize();
    // The ground, and a line a pixel wide on each cell's left and top edge,
    // sharp at any density: its device pixels are all line, those beside it
    // all ground.
    EXPECT_EQ(in_cell({-3, -3}, c / 2.0, c / 2.0), CLinesLook::ground);
    const point_t corner = view->CellToPixel({-3, -3});
    for (int d = 0; d < static_cast<int>(scale); ++d) {
        EXPECT_EQ(image.pixel(static_cast<int>(corner.x * scale) + d, static_cast<int>((corner.y + 10) * scale)) &
                      0xFFFFFFu,
                  CLinesLook::line);
    }
    EXPECT_EQ(image.pixel(static_cast<int>((corner.x + 1) * scale), static_cast<int>((corner.y + 10) * scale)) &
                  0xFFFFFFu,
              CLinesLook::ground);
    // The cross where its strokes meet, the naught on its ring and not in
    // its middle.
    EXPECT_EQ(in_cell({0, 0}, c / 2.0, c / 2.0), CLinesLook::cross);
    EXPECT_EQ(in_cell({1, 0}, 6.5, c / 2.0), CLinesLook::naught);
    EXPECT_EQ(in_cell({1, 0}, c / 2.0, c / 2.0), CLinesLook::ground);
    // Only the last move is lit.
    EXPECT_EQ(in_cell({0, 1}, 2.5, c / 2.0), CLinesLook::last_move);
    EXPECT_EQ(in_cell({0, 0}, 2.5, c / 2.0), CLinesLook::ground);
    EXPECT_EQ(in_cell({1, 0}, 2.5, c / 2.0), CLinesLook::ground);
}

TEST_F(BoardLookTest, ClassicLookIsTheGreyCellsAtAnySize) {
    view->SetLook(board_look_id::classic);
    view->set_steps({{0, 0, Vornak::krestik}, {1, 0, Vornak::nolik}, {0, 1, Vornak::krestik}});
    struct size_case {
        int cell;
    };
    for (const size_case& size : {size_case{16}, size_case{32}, size_case{24}}) {
        SCOPED_TRACE(size.cell);
        view->SetCellSize(size.cell);
        paint();
        const double k = size.cell / 16.0;
        // The bitmaps' centres, scaled: grey, the last two moves bright, an
        // older stone dark; the raised border white at the top left.
        EXPECT_EQ(in_cell({-2, -2}, 7.5 * k, 7.5 * k), 0xC0C0C0u);
        EXPECT_EQ(in_cell({-2, -2}, 0.5 * k, 0.5 * k), 0xFFFFFFu);
        EXPECT_EQ(in_cell({0, 1}, 7.5 * k, 7.5 * k), 0xE60000u);
        EXPECT_EQ(in_cell({1, 0}, 7.5 * k, 7.5 * k), 0x00E600u);
        EXPECT_EQ(in_cell({0, 0}, 7.5 * k, 7.5 * k), 0x800000u);
    }
}

TEST_F(BoardLookTest, ZoomKeepsTheMiddleAndCtrlWheelKeepsTheCellUnderThePointer) {
    EXPECT_EQ(CMfcField::ZoomedIn(24), 28);
    EXPECT_EQ(CMfcField::ZoomedOut(24), 20);
    EXPECT_EQ(CMfcField::ZoomedIn(CMfcField::max_cell), CMfcField::max_cell);
    EXPECT_EQ(CMfcField::ZoomedOut(CMfcField::min_cell), CMfcField::min_cell);
    view->SetCellSize(1000);
    EXPECT_EQ(view->CellSize(), CMfcField::max_cell);
    view->SetCellSize(-5);
    EXPECT_EQ(view->CellSize(), CMfcField::min_cell);

    view->SetCellSize(24);
    view->m_origin = point_t{3, -2};
    view->SetCellSize(48);
    // The middle cell stays in the middle; cells are 48 pixels apart.
    EXPECT_EQ(view->m_origin, (point_t{3, -2}));
    EXPECT_EQ(view->CellToPixel({4, -2}).x - view->CellToPixel({3, -2}).x, 48);

    struct zoom_log {
        void zoomed(int cell) { sizes.push_back(cell); }
        std::vector<int> sizes;
    } log;
    const Notification::notify_handle watching = view->m_sigZoom.connect(&log, &zoom_log::zoomed);
    view->SetCellSize(24);
    const QPointF at(200, 50);
    const point_t under = view->PixelToCell({200, 50});
    const auto wheel = [&](int delta, Qt::KeyboardModifiers keys) {
        QWheelEvent turn(at, view->client()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->client().data(), &turn);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(view->CellSize(), 28);
    EXPECT_EQ(view->PixelToCell({200, 50}), under);
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(view->CellSize(), 20);
    EXPECT_EQ(view->PixelToCell({200, 50}), under);
    EXPECT_EQ(log.sizes, (std::vector<int>{28, 24, 20}));
    // Without Ctrl the wheel scrolls, as before: no zoom.
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(view->CellSize(), 20);
    EXPECT_EQ(log.sizes.size(), 3u);
}

TEST_F(BoardLookTest, CoordinatesTakeABandAndClicksOnItAreNoMoves) {
    view->set_steps({{0, 0, Vornak::krestik}});
    view->ShowCoordinates(true);
    const Platform::rect area = view->BoardArea();
    EXPECT_GT(area.left, 0);
    EXPECT_GT(area.top, 0);
    // The board's area begins after the bands; cells fill it from there.
    EXPECT_EQ(view->PixelToCell({area.left, area.top}), view->PixelToCell({area.left + 23, area.top + 23}));
    EXPECT_EQ(view->CellToPixel(view->PixelToCell({area.left, area.top})), (point_t{area.left, area.top}));
    EXPECT_TRUE(view->IsCellVisible({0, 0}));
    paint();
    EXPECT_EQ(at(1, 1), CLinesLook().BandColour());
    EXPECT_EQ(at(1, area.top + 30), CLinesLook().BandColour());
    // The figure of the column of (0, 0) is written above it.
    const point_t origin = view->CellToPixel({0, 0});
    int ink = 0;
    for (int x = origin.x; x < origin.x + 24; ++x)
        for (int y = 0; y < area.top; ++y) ink += at(x, y) != CLinesLook().BandColour();
    EXPECT_GT(ink, 3);

    struct press_log {
        void down(int, int) { ++presses; }
        int presses = 0;
    } log;
    const Notification::notify_handle watching = view->m_sigLButtonDown.connect(&log, &press_log::down);
    QWidget* client = view->client().data();
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(area.left + 30, 2));
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(area.left + 30, 2));
    EXPECT_EQ(log.presses, 0);
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(area.left + 30, area.top + 30));
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(area.left + 30, area.top + 30));
    EXPECT_EQ(log.presses, 1);

    view->ShowCoordinates(false);
    EXPECT_EQ(view->BoardArea(), (Platform::rect{0, 0, 240, 240}));
}

TEST_F(BoardLookTest, StoneNumbersAndReviewShowAnEarlierPosition) {
    const std::vector<Vornak::step_t> game = {{0, 0, Vornak::krestik}, {1, 0, Vornak::nolik},
                                              {0, 1, Vornak::krestik}, {1, 1, Vornak::nolik}};
    view->set_steps(game);
    view->ShowNumbers(true);
    paint();
    // A number is written over each stone in its side's colour.
    const auto inked = [&](point_t cell, unsigned colour) {
        int count = 0;
        for (int dy = 2; dy < 22; ++dy)
            for (int dx = 2; dx < 22; ++dx) count += in_cell(cell, dx, dy) == colour;
        return count;
    };
    EXPECT_GT(inked({1, 1}, CLinesLook::naught), 5);
    EXPECT_GT(inked({0, 0}, CLinesLook::cross), 5);

    struct press_log {
        void down(int, int) { ++presses; }
        void paint(Platform::device_context_t&) { ++paints; }
        int presses = 0;
        int paints = 0;
    } log;
    const Notification::notify_handle pressing = view->m_sigLButtonDown.connect(&log, &press_log::down);
    const Notification::notify_handle painting = view->m_sigPaint.connect(&log, &press_log::paint);
    view->ShowNumbers(false);
    view->ShowPosition(2);
    EXPECT_TRUE(view->IsReviewing());
    EXPECT_EQ(view->ShownStones(), 2u);
    paint();
    // The later stones are not drawn; the last one shown is lit; the board
    // itself keeps every stone.
    EXPECT_EQ(in_cell({0, 1}, 12, 12), CLinesLook::ground);
    EXPECT_EQ(in_cell({1, 0}, 2.5, 12), CLinesLook::last_move);
    EXPECT_EQ(view->steps.size(), 4u);
    // Nobody moves on a past position: no press, no listener's paint.
    QWidget* client = view->client().data();
    const point_t free_cell = view->CellToPixel({-2, -2});
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(free_cell.x + 5, free_cell.y + 5));
    EXPECT_EQ(log.presses, 0);
    EXPECT_EQ(log.paints, 0);

    view->ShowPosition(4);  // every stone: back to the game
    EXPECT_FALSE(view->IsReviewing());
    paint();
    EXPECT_EQ(in_cell({0, 1}, 12, 12), CLinesLook::cross);
    EXPECT_GT(log.paints, 0);
}

}  // namespace
