/*
 * Drives a mouse-controlled player with synthetic Qt events on a shown board view and checks the
 * stones played, the hover picture and the reported errors. The fixture makes the view the board
 * of a game and collects error texts in a vector. A typical test calls seat(), then new_game(),
 * which puts the opening cross on (0, 0); the human then waits for a press and a release, and the
 * outcome is read from the view's steps or from rendered pixels. Other tests cover how the player
 * is stored, loaded and copied.
 */
#include "ui/mfc_player.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include <QCursor>
#include <QDir>

#include "model/exceptions.h"
#include "model/game.h"
#include "platform/error_report.h"
#include "serialization/exml_errors.h"
#include "serialization/pack_library.h"
#include "serialization/wrapper_xml.h"
#include "tests/support/scripted_player.h"
#include "tests/ui/view_fixture.h"

namespace {

using Vornak::point_t;

constexpr unsigned grey = 0xC0C0C0;
// Colours of the hover bitmaps themselves, compared with the loaded image; the drawn variants
// below are what the rendered view shows.
constexpr unsigned hover_naught = 0x00FF00;
constexpr unsigned hover_cross = 0xFF0000;
// The hover stones drawn at half strength over the grey cell: never the
// colour of a placed or last-placed stone.
constexpr unsigned hover_naught_drawn = 0x60DF60;
// Each channel is halfway between grey and the stone: red (0xC0 + 0xFF) / 2 gives 0xDF, green and
// blue (0xC0 + 0) / 2 give 0x60.
constexpr unsigned hover_cross_drawn = 0xDF6060;
constexpr unsigned cross_last = 0xE60000;

using Vornak::testing::scripted_player;

// Adds a game, its two players and an error log to the shown view. The error presenter installed
// in SetUp() captures this object, so TearDown() has to put the previous one back before the
// fixture is destroyed.
class MfcPlayerTest : public vornak_test::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // Cells are 16 pixels wide, so 160 / 16 gives ten each way. A cell used for a click or a
        // pixel check must lie in that range, or its centre falls outside the view.
        set_client_size(160, 160);  // cells -5 .. 4 both ways, (0, 0) at pixel 80
        // Must come before seat(): a player looks for its view in the game's board when it is
        // attached. The same object then receives the mouse events and holds the stones.
        game.board = view;
        previous_presenter = Platform::set_error_presenter(
            [this](const std::string& text, const Platform::window_handle&) { errors.push_back(text); });
    }
    void TearDown() override { Platform::set_error_presenter(previous_presenter); }

    // Installs the human for `side` and a scripted player for the other.
    void seat(Vornak::Step human_side) {
        // The fixture and the game both hold the player, so a test that wants it destroyed has to
        // reset this pointer as well.
        human = std::make_shared<mfcPlayer>();
        computer = std::make_shared<scripted_player>();
        game.seat(human_side, human);
        game.seat(Vornak::opposite(human_side), computer);
    }

    // Half a 16-pixel cell is added to its corner: (1, 0) has its corner at (96, 80), so the event
    // goes to (104, 88).
    QPoint centre(point_t cell) {
        const point_t corner = view->CellToPixel(cell);
        return QPoint(corner.x + 8, corner.y + 8);
    }
    // Press and release are separate helpers so that a test can press over one cell and let go
    // over another.
    void press(point_t cell) { QTest::mousePress(view->client().data(), Qt::LeftButton, Qt::NoModifier, centre(cell)); }
    void release(point_t cell) {
        QTest::mouseRelease(view->client().data(), Qt::LeftButton, Qt::NoModifier, centre(cell));
    }
    void click(point_t cell) {
        press(cell);
        release(cell);
    }
    // Moves the real pointer, not just a synthetic event, hence the mapping from client to screen
    // coordinates.
    void put_cursor_on(point_t cell) {
        QCursor::setPos(view->client()->mapToGlobal(centre(cell)));
    }
    // The button-up connection is left out on purpose: it appears only after a press, and tests
    // check it separately.
    bool waiting() const {
        return human->m_connLButtonDown.connected() && human->m_connMouseMove.connected() &&
               human->m_connPaint.connected();
    }
    // Returns a copy, so a list taken before a move does not change with the board.
    std::vector<Vornak::step_t> stones() const { return view->steps; }

    Vornak::game_t game;
    std::shared_ptr<mfcPlayer> human;
    std::shared_ptr<scripted_player> computer;
    std::vector<std::string> errors;
    Platform::error_presenter previous_presenter;
};

TEST_F(MfcPlayerTest, AttachFindsTheViewAndTheHoverStoneOfTheSide) {
    seat(Vornak::nolik);
    EXPECT_EQ(human->m_view, view.get());
    EXPECT_EQ(human->side, Vornak::nolik);
    EXPECT_EQ(human->game, &game);
    EXPECT_EQ(human->m_bmpHover.image().pixel(7, 7) & 0xFFFFFFu, hover_naught);
    // Attaching again with the other side has to replace the hover stone, not keep the one loaded
    // first.
    human->attach(&game, Vornak::krestik);
    EXPECT_EQ(human->m_bmpHover.image().pixel(7, 7) & 0xFFFFFFu, hover_cross);
    // Attaching alone connects nothing; the player starts to listen when it is asked for a move.
    EXPECT_FALSE(waiting());
}

// The game here keeps its default board instead of the fixture's view, so the player has no view
// to find and attach() must throw.
TEST_F(MfcPlayerTest, AttachingToAGameWithAPlainBoardFails) {
    Vornak::game_t plain;
    mfcPlayer player;
    EXPECT_THROW(player.attach(&plain, Vornak::nolik), Vornak::e_exception);
}

TEST_F(MfcPlayerTest, MoveIsMadeWhereTheButtonIsReleased) {
    seat(Vornak::nolik);
    // One scripted reply for the cross. Once the list is used up the scripted player makes no
    // move, which is why tests without replies end with the human's stone.
    computer->moves = {{3, 3}};
    game.new_game();
    ASSERT_TRUE(waiting());
    EXPECT_FALSE(human->m_connLButtonUp.connected());

    // The press only arms the player. Its cell (1, 0) differs from the release cell (2, 1) to show
    // that the release alone picks the point.
    press(point_t{1, 0});
    EXPECT_TRUE(human->m_connLButtonUp.connected());
    release(point_t{2, 1});
    const std::vector<Vornak::step_t> expected = {
        {0, 0, Vornak::krestik}, {2, 1, Vornak::nolik}, {3, 3, Vornak::krestik}};
    EXPECT_EQ(stones(), expected);
    // The cross answered at once and the naught waits again, afresh.
    EXPECT_EQ(computer->asked, 1);
    // The whole round ran inside release(): the naught's stone, the cross's reply and the next
    // request. The button-up connection is gone again, so the next move needs a new press.
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(human->m_connLButtonUp.connected());
    EXPECT_TRUE(errors.empty());
}

TEST_F(MfcPlayerTest, PressOverAnOccupiedCellStillCounts) {
    seat(Vornak::nolik);
    game.new_game();
    // The opening cross already stands on (0, 0). The press is not checked against the board, so
    // it arms the player all the same.
    press(point_t{0, 0});
    release(point_t{1, 1});
    // An assertion that stops the test, since the next line indexes the second stone.
    ASSERT_EQ(stones().size(), 2u);
    EXPECT_EQ(stones()[1], (Vornak::step_t{1, 1, Vornak::nolik}));
}

TEST_F(MfcPlayerTest, ReleaseOverAnOccupiedCellIsIgnoredAndThePlayerKeepsWaiting) {
    seat(Vornak::nolik);
    game.new_game();
    press(point_t{1, 1});
    // The release cell holds the opening cross, so no move is tried and every connection stays,
    // the button-up one included.
    release(point_t{0, 0});
    EXPECT_EQ(stones().size(), 1u);
    EXPECT_TRUE(waiting());
    EXPECT_TRUE(human->m_connLButtonUp.connected());
    // The press already seen is enough for the next release.
    release(point_t{2, 2});
    ASSERT_EQ(stones().size(), 2u);
    EXPECT_EQ(stones()[1], (Vornak::step_t{2, 2, Vornak::nolik}));
}

TEST_F(MfcPlayerTest, ReleaseWithoutAPressMakesNoMove) {
    seat(Vornak::nolik);
    game.new_game();
    // Nothing listens for the button going up until a press has been seen, so this event has no
    // effect.
    release(point_t{1, 1});
    EXPECT_EQ(stones().size(), 1u);
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(human->m_connLButtonUp.connected());
}

// The press goes to the dialog, well beyond the view, so the view never reports it and the release
// inside finds the player unarmed.
TEST_F(MfcPlayerTest, PressOutsideTheViewThenReleaseInsideMakesNoMove) {
    seat(Vornak::nolik);
    game.new_game();
    // Beside the view, on the dialog itself.
    QTest::mousePress(dialog->dialog(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 400));
    release(point_t{1, 1});
    EXPECT_EQ(stones().size(), 1u);
    EXPECT_TRUE(waiting());
}

TEST_F(MfcPlayerTest, AskingAgainWhileWaitingLeavesOneConnectionOfEachKind) {
    seat(Vornak::nolik);
    game.new_game();
    // new_game() has already asked once, so these are the second and third requests. The old
    // connections must be replaced, not added to, or one click would be handled several times.
    human->your_move();
    human->your_move();
    click(point_t{1, 1});
    // A second live connection would have tried a second, refused, move.
    EXPECT_EQ(stones().size(), 2u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MfcPlayerTest, HoverStoneFollowsTheCursorOverEmptyCellsOnly) {
    seat(Vornak::nolik);
    // Two clicks and two replies on top of the opening stone make the five stones asserted below,
    // and (-2, 1) becomes the last one. No reply is left for the third click.
    computer->moves = {{-1, 0}, {-2, 1}};
    game.new_game();
    click(point_t{1, 1});
    click(point_t{2, -2});
    ASSERT_EQ(stones().size(), 5u);
    ASSERT_TRUE(waiting());

    put_cursor_on(point_t{3, -1});
    QImage image = rendered();
    EXPECT_EQ(cell_pixel(image, point_t{3, -1}), hover_naught_drawn);
    // A neighbouring empty cell stays grey, so the hover covers just the cell under the pointer.
    EXPECT_EQ(cell_pixel(image, point_t{3, -2}), grey);
    // Written for a look by eye: stones, the last two marked, and the hover.
    const QString picture = QDir::current().filePath("board_view_hover.png");
    EXPECT_TRUE(image.save(picture)) << picture.toStdString();

    // Over a stone nothing is drawn on top of it.
    put_cursor_on(point_t{-2, 1});
    image = rendered();
    // The cross on (-2, 1) is the last stone, so its cell shows the last-move colour, unmixed with
    // the hover stone.
    EXPECT_EQ(cell_pixel(image, point_t{-2, 1}), cross_last);
    EXPECT_EQ(cell_pixel(image, point_t{3, -1}), grey);

    // With the pointer beside the view, no hover either.
    QCursor::setPos(view->client()->mapToGlobal(QPoint(-30, 40)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view->client().data(), &leave);
    image = rendered();
    // Covers all 100 visible cells and skips those with stones, whose pixels are not grey.
    for (int x = -5; x < 5; ++x)
        for (int y = -5; y < 5; ++y)
            if (view->get_step(x, y) == Vornak::empty) {
                EXPECT_EQ(cell_pixel(image, point_t{x, y}), grey) << x << "," << y;
            }

    // Once the move is made the naught is not waiting: no hover.
    put_cursor_on(point_t{4, 4});
    // The click is sent to (0, 3) while the pointer rests on (4, 4), an empty cell that would show
    // the hover if the player were still waiting. The script is empty, so the cross does not
    // answer and the turn does not come back.
    click(point_t{0, 3});
    image = rendered();
    EXPECT_EQ(cell_pixel(image, point_t{4, 4}), grey);
}

// Stopped waiting (the game was stopped): no hover, and a click is no move
// and no error.
TEST_F(MfcPlayerTest, AfterStopWaitingNothingIsDrawnAndClicksAreNoMoves) {
    seat(Vornak::nolik);
    game.new_game();
    ASSERT_TRUE(waiting());
    // Called on the player directly, so the game and its opening stone stay as they are and the
    // turn is still the naught's. What follows therefore depends on the player's own state.
    human->StopWaiting();
    EXPECT_FALSE(human->IsWaiting());
    put_cursor_on(point_t{2, 2});
    EXPECT_EQ(cell_pixel(rendered(), point_t{2, 2}), grey);
    click(point_t{2, 2});
    EXPECT_EQ(stones().size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MfcPlayerTest, HumanCrossShowsARedCross) {
    seat(Vornak::krestik);
    // The human has the cross, but the opening cross is placed by new_game() itself, so the
    // naught's scripted reply must come before the human is asked.
    computer->moves = {{1, 0}};
    game.new_game();  // the naught answers the opening stone at once
    ASSERT_TRUE(waiting());
    put_cursor_on(point_t{-3, 2});
    EXPECT_EQ(cell_pixel(rendered(), point_t{-3, 2}), hover_cross_drawn);
    click(point_t{-3, 2});
    EXPECT_EQ(stones().back(), (Vornak::step_t{-3, 2, Vornak::krestik}));
}

TEST_F(MfcPlayerTest, ReplacedPlayerReactsToNothing) {
    seat(Vornak::nolik);
    game.new_game();
    ASSERT_TRUE(waiting());
    // A weak pointer watches the player without keeping it alive. With the fixture's pointer
    // reset, the game holds the last reference, and seating another player must destroy the first
    // one.
    std::weak_ptr<mfcPlayer> replaced = human;
    human.reset();
    auto other = std::make_shared<scripted_player>();
    game.seat(Vornak::nolik, other);
    EXPECT_TRUE(replaced.expired());

    put_cursor_on(point_t{1, 1});
    EXPECT_EQ(cell_pixel(rendered(), point_t{1, 1}), grey);
    // These events reach a view whose former listener is destroyed. Connections that outlived the
    // player would call into freed memory here.
    click(point_t{1, 1});
    QTest::mouseMove(view->client().data(), centre(point_t{2, 2}));
    EXPECT_EQ(stones().size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MfcPlayerTest, RefusedMoveIsReportedAndLeavesThePlayerIdle) {
    seat(Vornak::nolik);
    game.new_game();
    game.stop();  // the naught keeps waiting, but on an empty board it is out of turn
    ASSERT_TRUE(waiting());
    click(point_t{1, 1});
    // Exactly one message: the refusal reaches the presenter once and does not escape as an
    // exception from the mouse event.
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid step 2"});
    EXPECT_TRUE(stones().empty());
    // Unlike a release over an occupied cell, a refused move ends the waiting and drops the
    // connections.
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(human->m_connLButtonUp.connected());
}

TEST(MfcPlayerPersistence, StoresItsKindAndNothingElse) {
    mfcPlayer player;
    Plinth::wrapper_xml node;
    // With true the node is given the name of the kind, which is all there is to store; with
    // false, further down, it keeps its empty name.
    player.pack(node, true);
    EXPECT_EQ(node.node()->name(), "mfc_player");
    EXPECT_TRUE(node.node()->attributes().empty());
    EXPECT_TRUE(node.node()->children().empty());

    mfcPlayer read;
    EXPECT_NO_THROW(read.unpack(node, true));
    // Members only: nothing to write or check.
    Plinth::wrapper_xml bare;
    player.pack(bare, false);
    EXPECT_EQ(bare.node()->name(), "");
    EXPECT_NO_THROW(read.unpack(bare, false));
}

TEST(MfcPlayerPersistence, AnotherStoredKindIsATypeMismatch) {
    // A node that carries the name of another player kind. Reading with true compares the names
    // and throws before the node can pass as this player.
    Plinth::wrapper_xml node(std::make_shared<Plinth::xml_node>("backwin_player", 3));
    mfcPlayer player;
    EXPECT_THROW(player.unpack(node, true), Plinth::exml_type_mismatch);
}

TEST(MfcPlayerPersistence, RegisteredItIsWhatAStoredHumanPlayerBecomes) {
    // The object passed in is the prototype for its kind; without it the library could not turn
    // the stored name back into a player.
    Plinth::pack_library::instance().add_class(mfcPlayer());
    Plinth::wrapper_xml node;
    mfcPlayer().pack(node, true);
    std::shared_ptr<Vornak::iplayer_t> loaded;
    Plinth::pack_library::instance().unpack_pointer(node, loaded);
    ASSERT_NE(loaded, nullptr);
    // The pointer is of the base type, so a cast is needed to see which kind was really created.
    EXPECT_NE(dynamic_cast<mfcPlayer*>(loaded.get()), nullptr);
}

// A copy takes over no side, game, view, hover stone or connection. If it shared the connections,
// one click would be handled by two players.
TEST_F(MfcPlayerTest, CopiesStartInTheDefaultState) {
    seat(Vornak::nolik);
    game.new_game();
    ASSERT_TRUE(waiting());
    std::unique_ptr<Plinth::packable_t> copy(human->clone());
    auto* cloned = dynamic_cast<mfcPlayer*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    // The source plays the naught, so the cross here proves a default value and not a copied one.
    EXPECT_EQ(cloned->side, Vornak::krestik);
    EXPECT_EQ(cloned->game, nullptr);
    EXPECT_EQ(cloned->m_view, nullptr);
    EXPECT_TRUE(cloned->m_bmpHover.is_null());
    EXPECT_FALSE(cloned->m_connLButtonDown.connected());
    EXPECT_EQ(cloned->get_size(), sizeof(mfcPlayer));

    EXPECT_EQ(human->copy_to(nullptr), nullptr);
    // Storage with the size and alignment that construction in place needs; a null address, as
    // above, gives null instead of an object.
    alignas(mfcPlayer) unsigned char place[sizeof(mfcPlayer)];
    Plinth::packable_t* made = human->copy_to(place);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<mfcPlayer*>(made)->game, nullptr);
    // The object lives in a local buffer, so its destructor is called by hand and delete must not
    // be used.
    static_cast<mfcPlayer*>(made)->~mfcPlayer();

    // The original still waits and moves.
    copy.reset();
    click(point_t{1, 1});
    EXPECT_EQ(stones().size(), 2u);
}

}  // namespace
