// The main dialog driven like a user would: start-up, Start, Stop, the
// side choosers, the win message, keys that end the dialog, the about box,
// resizing.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWheelEvent>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <optional>

#include "model/exceptions.h"
#include "model/winning_line.h"
#include "player/classic/bwplayer.h"
#include "player/strong/strong_player.h"
#include "tests/ui/dialog_fixture.h"
#include "tests/ui/held_player.h"
#include "ui/lines_look.h"
#include "ui/mfc_player.h"
#include "ui/resource.h"
#include "vornak/version.h"

namespace vornak_test {
namespace {

using Vornak::point_t;

constexpr int human = 0;
constexpr int computer = 1;

// The frames the board draws around the winning five and a hint.
constexpr unsigned win_frame = 0xFF8C00;
constexpr unsigned hint_frame = 0x0050FF;

// Counts the board view's paints.
struct paint_counter {
    int paints = 0;
    void on_paint(Platform::device_context_t&) { ++paints; }
};

TEST_F(DialogTest, MissingTreeAtStartUpIsToldInTheStatusLineThenBuiltAndWritten) {
    startup_record& record = startup();
    // Nothing went wrong: no box to answer, a word in the status line.
    EXPECT_TRUE(record.boxes.empty());
    EXPECT_TRUE(record.file_written);
    EXPECT_EQ(record.levels, 2u);

    // That dialog works: its computer cross answers the human's stone.
    open(std::move(record.dialog));
    EXPECT_EQ(label(IDC_STATUS), "Choose the players and press Start.  The computer player's patterns were made and "
                                 "saved in " + QDir::toNativeSeparators(QDir::currentPath()) + ".");
    click(IDC_START);
    click_cell({1, 1});
    ASSERT_TRUE(settle());
    EXPECT_EQ(stones(), 3u);
}

TEST_F(DialogTest, StartsWithComputerCrossHumanNaughtAndEmptyBoard) {
    open();
    EXPECT_EQ(dlg->dialog()->windowTitle(), "vornak");
    EXPECT_EQ(chooser(IDC_PLAYER1)->currentText(), "computer");
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentText(), "human");
    QStringList kinds = {"human", "computer"};
    for (unsigned level = Vornak::lowest_strong_level; level <= Vornak::highest_strong_level; ++level)
        kinds << QString("strong %1").arg(level);
    for (int id : {IDC_PLAYER1, IDC_PLAYER2}) {
        QStringList shown;
        for (int i = 0; i < chooser(id)->count(); ++i) shown << chooser(id)->itemText(i);
        EXPECT_EQ(shown, kinds);
    }
    EXPECT_TRUE(button(IDC_START)->isEnabled());
    EXPECT_FALSE(button(IDC_STOP)->isEnabled());
    EXPECT_EQ(stones(), 0u);
    EXPECT_NE(dynamic_cast<Vornak::bwplayer_t*>(dlg->m_game.krestik_player.get()), nullptr);
    EXPECT_NE(dynamic_cast<mfcPlayer*>(dlg->m_game.nolik_player.get()), nullptr);
    EXPECT_EQ(dlg->m_game.board.get(), static_cast<Vornak::field_t*>(dlg->m_board.get()));

    // Geometry in dialog units of the dialog's font, the window grown from
    // there until the board shows 19 x 19 whole cells in the default look;
    // the board view lies over the hidden placeholder, and the controls keep
    // their distance from the right edge.
    const Platform::dialog_units& units = dlg->units();
    EXPECT_EQ(dlg->m_board->Look(), board_look_id::lines);
    EXPECT_EQ(dlg->m_board->CellSize(), 24);
    const Platform::rect area = dlg->m_board->BoardArea();
    EXPECT_GE(area.width(), CvornakDlg::min_cells_shown * 24);
    EXPECT_GE(area.height(), CvornakDlg::min_cells_shown * 24);
    EXPECT_LT(area.width(), (CvornakDlg::min_cells_shown + 1) * 24);
    EXPECT_GE(dlg->client()->width(), units.x_to_pixels(360));
    EXPECT_GE(dlg->client()->height(), units.y_to_pixels(215));
    const int grown = dlg->client()->width() - units.x_to_pixels(360);
    EXPECT_EQ(button(IDC_START)->geometry(), units.to_pixels({259, 7, 353, 21}).to_qt().translated(grown, 0));
    EXPECT_EQ(button(IDC_STOP)->geometry(), units.to_pixels({259, 23, 353, 37}).to_qt().translated(grown, 0));
    EXPECT_FALSE(dlg->get_dlg_item(IDC_BOARD_PLACE)->isVisible());
    EXPECT_EQ(dlg->m_board->handle()->geometry().topLeft(), units.to_pixels({7, 7, 249, 193}).to_qt().topLeft());
    EXPECT_EQ(dlg->m_board->id(), IDC_BOARD);
    EXPECT_EQ(label(IDC_MOVES_LABEL), "Moves:");
    EXPECT_EQ(dlg->m_moves.get_count(), 0);

    // The labels say which side is which; the status line says what to do.
    EXPECT_EQ(label(IDC_PLAYER1_LABEL), "Cross (X):");
    EXPECT_EQ(label(IDC_PLAYER2_LABEL), "Naught (O):");
    EXPECT_EQ(label(IDC_STATUS), "Choose the players and press Start.");

    // "Game" holds what players look for, with the usual keys, Open and
    // Save once, and "build tree" out of the way; "View" the looks and the
    // zoom; "Moves" the steps through the game.
    QStringList titles;
    for (QAction* action : dlg->menu_bar()->actions()) titles << action->text();
    EXPECT_EQ(titles, QStringList({"&Game", "&View", "&Moves", "&Help"}));
    EXPECT_EQ(menu_items(0), QStringList({"&New game\tCtrl+N", "&Open game...\tCtrl+O", "&Save game...\tCtrl+S", "-",
                                          "&Undo move\tCtrl+Z", "&Hint\tH", "-", "S&tatistics...",
                                          "&Vary the computer's opening", "&Advanced", "-", "&Quit\tCtrl+Q"}));
    EXPECT_EQ(menu_items(1), QStringList({"&Lines and stones", "&Classic", "-", "Zoom &in\tCtrl++",
                                          "Zoom &out\tCtrl+-", "&Normal size\tCtrl+0", "-", "Show &coordinates",
                                          "Show stone n&umbers", "-", "Show &last move\tL"}));
    EXPECT_EQ(menu_items(2), QStringList({"&First move\tHome", "&Previous move\tLeft", "&Next move\tRight",
                                          "&Last move\tEnd", "-", "Play from &here"}));
    EXPECT_EQ(menu_items(3), QStringList({"&How to play\tF1", "-", "&About vornak..."}));
    QAction* advanced = dlg->menu_bar()->actions()[0]->menu()->actions()[9];
    ASSERT_NE(advanced->menu(), nullptr);
    ASSERT_EQ(advanced->menu()->actions().size(), 1);
    EXPECT_EQ(advanced->menu()->actions()[0]->text(), "build tree");
    EXPECT_EQ(dlg->find_menu_item(ID_OPERATION_BUILDTREE), advanced->menu()->actions()[0]);
    // The opening's variety is off in this test's settings; the look is checked.
    EXPECT_FALSE(dlg->find_menu_item(ID_GAME_VARY)->isChecked());
    EXPECT_TRUE(dlg->find_menu_item(ID_VIEW_LOOK_LINES)->isChecked());
    EXPECT_FALSE(dlg->find_menu_item(ID_VIEW_LOOK_CLASSIC)->isChecked());
}

TEST_F(DialogTest, ComputerOpensAgainstHumanWhoRepliesWithTheMouse) {
    open();
    click(IDC_START);
    ASSERT_EQ(stones(), 1u);
    EXPECT_EQ(dlg->m_game.board->get_step(0, 0), Vornak::krestik);
    EXPECT_FALSE(button(IDC_START)->isEnabled());
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());

    EXPECT_EQ(label(IDC_STATUS), "Naught to move: click an empty cell.");
    click_cell({1, 1});
    ASSERT_TRUE(settle());
    ASSERT_EQ(stones(), 3u);
    EXPECT_EQ(dlg->m_game.board->get_step(1, 1), Vornak::nolik);
    EXPECT_EQ(dlg->m_game.board->steps[2].side, Vornak::krestik);

    // The view shows the naught's ring, and the computer's answer as the
    // last move, lit; the list has the three moves, the last one chosen.
    const QImage picture = dlg->m_board->client()->grab().toImage();
    const point_t corner = dlg->m_board->CellToPixel({1, 1});
    const QColor ring = picture.pixelColor(corner.x + 24 / 2, corner.y + 6);
    EXPECT_GT(ring.blue(), ring.red() + 60) << ring.name().toStdString();
    const Vornak::step_t answer = dlg->m_game.board->steps[2];
    const point_t lit = dlg->m_board->CellToPixel({answer.x, answer.y});
    EXPECT_EQ(picture.pixel(lit.x + 3, lit.y + 12) & 0xFFFFFFu, CLinesLook::last_move);
    ASSERT_EQ(dlg->m_moves.get_count(), 3);
    EXPECT_EQ(dlg->m_moves.get_text(0), "1. X (0, 0)");
    EXPECT_EQ(dlg->m_moves.get_text(1), "2. O (1, 1)");
    EXPECT_EQ(dlg->m_moves.get_cur_sel(), 2);

    click_cell({-1, 2});
    ASSERT_TRUE(settle());
    EXPECT_EQ(stones(), 5u);
    EXPECT_TRUE(boxes.empty());
}

// While the computer thinks the window answers and repaints, the board shows
// the busy cursor and the status line says so, and a click on the board is
// no move; the move arrives later and is played.
TEST_F(DialogTest, ClicksWhileTheComputerThinksAreNoMoves) {
    open();
    auto hold = std::make_shared<hold_t>();
    hold->answer = {1, 0};
    dlg->m_game.seat(Vornak::krestik, std::make_shared<held_player>(hold));
    click(IDC_START);
    click_cell({0, 1});
    ASSERT_TRUE(wait_until([&] { return hold->count(&hold_t::began) == 1; }));
    EXPECT_TRUE(dlg->m_runner.IsThinking());
    EXPECT_EQ(label(IDC_STATUS), "Cross (computer) is thinking...");
    EXPECT_EQ(dlg->m_board->client()->cursor().shape(), Qt::BusyCursor);

    // The window paints meanwhile, and a click is no move.
    paint_counter counter;
    Notification::notify_handle painting = dlg->m_board->m_sigPaint.connect(&counter, &paint_counter::on_paint);
    dlg->m_board->invalidate();
    ASSERT_TRUE(wait_until([&] { return counter.paints > 0; }));
    click_cell({-3, 3});
    QCoreApplication::processEvents();
    EXPECT_EQ(stones(), 2u);
    EXPECT_EQ(dlg->m_game.board->get_step(-3, 3), Vornak::empty);
    EXPECT_TRUE(boxes.empty());

    hold->release();
    ASSERT_TRUE(settle());
    ASSERT_EQ(stones(), 3u);
    EXPECT_EQ(dlg->m_game.board->get_step(1, 0), Vornak::krestik);
    EXPECT_EQ(dlg->m_board->client()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(label(IDC_STATUS), "Naught to move: click an empty cell.");
    EXPECT_EQ(hold->count(&hold_t::stopped), 0);
    EXPECT_TRUE(boxes.empty());
}

// Whatever changes the game from outside ends the search at once: its move
// never lands, and nothing waits for the search's own end.
TEST_F(DialogTest, ActionsDuringASearchEndItAndDropItsMove) {
    struct action_case {
        const char* what;
        std::function<void()> act;
        std::size_t stones_after;  // -1: the dialog is closed
        int searches;              // searches begun in all
    };
    const QString loaded = write_file("two_humans.gm", R"(<?xml version="1.0" encoding="UTF-8"?>
<game><field name="field"><vector_step_t name="steps">
<step_t x="0" y="0" step="krestik"/><step_t x="5" y="5" step="nolik"/><step_t x="6" y="5" step="krestik"/>
</vector_step_t></field><mfc_player name="krestik"/><mfc_player name="nolik"/></game>
)");
    constexpr std::size_t closed = static_cast<std::size_t>(-1);
    const action_case cases[] = {
        {"Stop, answered yes", [this] { box_answers = {Platform::id_yes}; click(IDC_STOP); }, 0, 1},
        // "No" keeps the game: the side to move is asked again.
        {"Stop, answered no", [this] { click(IDC_STOP); }, 2, 2},
        {"New game", [this] { box_answers = {Platform::id_yes}; command(ID_GAME_NEW); }, 1, 1},
        {"Undo", [this] { command(ID_GAME_UNDO); }, 1, 1},
        {"Load", [this, loaded] {
             box_answers = {Platform::id_discard};
             file_answers = {loaded};
             command(ID_OPERATION_LOADGAME);
         }, 3, 1},
        {"a human for the cross", [this] { choose(IDC_PLAYER1, human); }, 2, 1},
        {"build tree", [this] { command(ID_OPERATION_BUILDTREE); }, 2, 2},
        {"closing the window", [this] { box_answers = {Platform::id_no}; dlg->dialog()->close(); },
         closed, 1},
    };
    for (const action_case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        open();
        auto hold = std::make_shared<hold_t>();
        dlg->m_game.seat(Vornak::krestik, std::make_shared<held_player>(hold));
        click(IDC_START);
        click_cell({0, 1});
        ASSERT_TRUE(wait_until([&] { return hold->count(&hold_t::began) == 1; }));

        c.act();

        // The search was told to stop and has ended: it did not run out.
        EXPECT_EQ(hold->count(&hold_t::stopped), 1);
        EXPECT_EQ(hold->count(&hold_t::timed_out), 0);
        if (c.stones_after == closed) {
            EXPECT_FALSE(dlg->dialog()->isVisible());
            EXPECT_FALSE(dlg->m_runner.IsBusy());
        } else {
            EXPECT_TRUE(dlg->dialog()->isVisible());
            EXPECT_EQ(stones(), c.stones_after);
        }
        EXPECT_TRUE(wait_until([&] { return hold->count(&hold_t::began) == c.searches; }))
            << hold->count(&hold_t::began) << " searches";
        // Let every search answer now: only a search begun after the action
        // may play, and its move lands on (40, 40).
        hold->release();
        ASSERT_TRUE(settle());
        QTest::qWait(50);
        QCoreApplication::processEvents();
        const bool may_play = c.searches == 2;
        EXPECT_EQ(dlg->m_game.board->get_step(40, 40), may_play ? Vornak::krestik : Vornak::empty);
        for (const shown_box& box : boxes) EXPECT_FALSE(box.error) << box.text.toStdString();
        dlg->m_runner.Cancel();
        dlg.reset();
    }
}

TEST_F(DialogTest, ComputerAgainstComputerPlaysToTheEndAndTheWinIsMarked) {
    open();
    choose(IDC_PLAYER2, computer);
    ASSERT_EQ(stones(), 0u);
    paint_counter counter;
    Notification::notify_handle painting = dlg->m_board->m_sigPaint.connect(&counter, &paint_counter::on_paint);

    click(IDC_START);
    ASSERT_TRUE(settle());

    ASSERT_TRUE(dlg->m_game.check_win());
    ASSERT_EQ(boxes.size(), 1u);
    const shown_box& box = boxes[0];
    EXPECT_FALSE(box.error);
    const bool cross_won = dlg->m_game.board->steps.back().side == Vornak::krestik;
    EXPECT_EQ(box.text, cross_won ? "Cross wins: five in a row." : "Naught wins: five in a row.");
    EXPECT_EQ(box.caption, "Game over");
    // When the box shows, the game is already idle and nobody moves after it.
    EXPECT_TRUE(box.start_enabled);
    EXPECT_FALSE(box.stop_enabled);
    EXPECT_EQ(box.stones, stones());
    // Every move was painted, and the box is not the only trace of the end.
    EXPECT_GE(counter.paints, static_cast<int>(stones()) - 1);
    EXPECT_TRUE(button(IDC_START)->isEnabled());
    EXPECT_FALSE(button(IDC_STOP)->isEnabled());
    EXPECT_FALSE(dlg->m_stepConnection.connected());
    EXPECT_EQ(label(IDC_STATUS), cross_won ? "Cross wins" : "Naught wins");

    // The five is framed on the board; a stone beside it is not.
    const std::vector<point_t> five = Vornak::winning_line(*dlg->m_game.board);
    ASSERT_GE(five.size(), 5u);
    const QImage picture = dlg->m_board->client()->grab().toImage();
    for (const point_t& cell : five) {
        ASSERT_TRUE(dlg->m_board->IsCellVisible(cell));
        const point_t corner = dlg->m_board->CellToPixel(cell);
        EXPECT_EQ(picture.pixel(corner.x, corner.y) & 0xFFFFFFu, win_frame) << cell.x << "," << cell.y;
    }
    const Vornak::step_t loser = dlg->m_game.board->steps[dlg->m_game.board->steps.size() - 2];
    const point_t corner = dlg->m_board->CellToPixel({loser.x, loser.y});
    EXPECT_NE(picture.pixel(corner.x, corner.y) & 0xFFFFFFu, win_frame);
}

// Two computers play at a pace a person can follow: each move waits for the
// pause (a timer: the window keeps turning meanwhile), and Stop ends the
// game at once.
TEST_F(DialogTest, ComputersPlayAtAWatchablePaceAndStopEndsItAtOnce) {
    open();
    constexpr int pause_ms = 60;
    dlg->m_runner.SetPause(std::chrono::milliseconds(pause_ms));
    choose(IDC_PLAYER2, computer);
    struct pace_t {
        QElapsedTimer clock;
        std::vector<qint64> at;
        std::vector<int> turns_of_the_loop;
        int turns = 0;
        void on_step(Vornak::game_t&) {
            at.push_back(clock.elapsed());
            turns_of_the_loop.push_back(turns);
        }
    } pace;
    QTimer loop_turns;
    QObject::connect(&loop_turns, &QTimer::timeout, [&pace] { ++pace.turns; });
    loop_turns.start(0);
    Notification::notify_handle watching = dlg->m_game.step_notify.connect(&pace, &pace_t::on_step);
    pace.clock.start();

    click(IDC_START);
    ASSERT_TRUE(wait_until([&] { return stones() >= 5; }));
    for (std::size_t i = 1; i < pace.at.size(); ++i) {
        EXPECT_GE(pace.at[i] - pace.at[i - 1], pause_ms - 1) << "move " << i + 1;
        EXPECT_GT(pace.turns_of_the_loop[i], pace.turns_of_the_loop[i - 1]) << "the window was frozen before move " << i + 1;
    }

    box_answers = {Platform::id_yes};
    click(IDC_STOP);
    EXPECT_EQ(stones(), 0u);
    EXPECT_FALSE(dlg->m_runner.IsBusy());
    QTest::qWait(3 * pause_ms);
    EXPECT_EQ(stones(), 0u);
    EXPECT_TRUE(button(IDC_START)->isEnabled());
}

TEST_F(DialogTest, ChangingTheNaughtToComputerWhileItIsToMoveMovesAtOnce) {
    open();
    choose(IDC_PLAYER1, human);
    click(IDC_START);
    ASSERT_EQ(stones(), 1u);

    choose(IDC_PLAYER2, computer);
    ASSERT_TRUE(settle());

    EXPECT_EQ(stones(), 2u);  // the computer naught moved; the human cross is to move
    EXPECT_EQ(dlg->m_game.board->steps[1].side, Vornak::nolik);
    EXPECT_NE(dynamic_cast<Vornak::bwplayer_t*>(dlg->m_game.nolik_player.get()), nullptr);
    EXPECT_EQ(dlg->m_game.nolik_player->side, Vornak::nolik);
    EXPECT_EQ(dlg->m_game.nolik_player->game, &dlg->m_game);
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentIndex(), computer);
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());

    click_cell({3, 3});  // the human cross goes on, the computer answers
    ASSERT_TRUE(settle());
    EXPECT_EQ(stones(), 4u);
}

TEST_F(DialogTest, ChangingAChooserWhileIdleOnlyReplacesThePlayer) {
    open();
    const auto before = dlg->m_game.krestik_player;
    choose(IDC_PLAYER1, human);
    EXPECT_EQ(stones(), 0u);
    EXPECT_NE(dlg->m_game.krestik_player, before);
    EXPECT_NE(dynamic_cast<mfcPlayer*>(dlg->m_game.krestik_player.get()), nullptr);
    EXPECT_EQ(dlg->m_game.krestik_player->side, Vornak::krestik);
    EXPECT_TRUE(button(IDC_START)->isEnabled());
    EXPECT_FALSE(button(IDC_STOP)->isEnabled());
    EXPECT_TRUE(boxes.empty());
}

// Stop asks first; once the game is stopped the human no longer listens:
// no hover stone, and a click is no move and no error.
TEST_F(DialogTest, StopAsksThenTheHumanStopsListening) {
    open();
    click(IDC_START);
    click_cell({0, 1});
    ASSERT_TRUE(settle());
    ASSERT_EQ(stones(), 3u);

    click(IDC_STOP);  // answered "No"
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Stop this game? Its stones are cleared from the board.");
    EXPECT_EQ(boxes[0].caption, "Stop");
    EXPECT_EQ(stones(), 3u);
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());

    box_answers = {Platform::id_yes};
    click(IDC_STOP);
    EXPECT_EQ(stones(), 0u);
    EXPECT_FALSE(button(IDC_STOP)->isEnabled());
    EXPECT_TRUE(button(IDC_START)->isEnabled());
    EXPECT_EQ(chooser(IDC_PLAYER1)->currentIndex(), computer);
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentIndex(), human);

    click_cell({2, 2});
    EXPECT_EQ(boxes.size(), 2u);  // the two questions, no error
    EXPECT_EQ(stones(), 0u);
    // No stone under the pointer: the cell inside its lines is bare.
    const QImage picture = dlg->m_board->client()->grab().toImage();  // the cursor is on (2, 2)
    const point_t corner = dlg->m_board->CellToPixel({2, 2});
    int bare = 0;
    const int c = dlg->m_board->CellSize();
    for (int dy = 1; dy < c; ++dy)
        for (int dx = 1; dx < c; ++dx) bare += (picture.pixel(corner.x + dx, corner.y + dy) & 0xFFFFFFu) == CLinesLook::ground;
    EXPECT_EQ(bare, (c - 1) * (c - 1));

    click(IDC_START);
    EXPECT_EQ(stones(), 1u);
    click_cell({1, 0});
    ASSERT_TRUE(settle());
    EXPECT_EQ(stones(), 3u);
}

// Enter and Esc end nothing; closing the window (or Quit) with a game in
// progress asks whether to save it first.
TEST_F(DialogTest, NoKeyEndsAGameAndClosingAsksFirst) {
    open();
    click(IDC_START);
    click_cell({0, 1});
    ASSERT_TRUE(settle());
    chooser(IDC_PLAYER1)->setFocus();
    QTest::keyClick(chooser(IDC_PLAYER1), Qt::Key_Return);
    QTest::keyClick(dlg->dialog(), Qt::Key_Escape);
    QTest::keyClick(dlg->dialog(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(dlg->dialog()->isVisible());
    EXPECT_EQ(stones(), 3u);
    EXPECT_TRUE(boxes.empty());
    dlg.reset();

    struct close_case {
        const char* what;
        bool game;
        bool by_key;  // Ctrl+Q rather than the close box
        std::deque<int> answers;
        QString save_as;  // the Save dialog's answer; empty: cancelled
        bool closes;
        bool saved;
    };
    const close_case cases[] = {
        {"idle", false, false, {}, {}, true, false},
        {"cancel", true, false, {Platform::id_cancel}, {}, false, false},
        {"quit, the game kept", true, true, {Platform::id_no}, {}, true, false},
        {"save, then quit", true, false, {Platform::id_yes}, "quit_saved.gm", true, true},
        {"save cancelled", true, true, {Platform::id_yes}, {}, false, false},
    };
    for (const close_case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        std::filesystem::remove("quit_saved.gm");
        open();
        if (c.game) {
            click(IDC_START);
            click_cell({0, 1});
            ASSERT_TRUE(settle());
        }
        box_answers = c.answers;
        file_answers = {c.save_as};
        if (c.by_key)
            key(Qt::Key_Q, Qt::ControlModifier);
        else
            dlg->dialog()->close();
        EXPECT_EQ(boxes.size(), c.game ? 1u : 0u);
        if (c.game) {
            EXPECT_EQ(boxes[0].text, "The game in progress is kept: Vornak offers it when it starts again. Save it "
                                     "under a name as well?");
            EXPECT_EQ(boxes[0].caption, "Quit");
        }
        // Whatever the answer, the game in progress was kept.
        EXPECT_EQ(QFile::exists(data_folder() + "/unfinished.gm"), c.game);
        QFile::remove(data_folder() + "/unfinished.gm");
        EXPECT_EQ(dlg->dialog()->isVisible(), !c.closes);
        EXPECT_EQ(std::filesystem::exists("quit_saved.gm"), c.saved);
        if (!c.closes) {
            // The game goes on.
            click_cell({-2, 2});
            ASSERT_TRUE(settle());
            EXPECT_EQ(stones(), 5u);
        }
        dlg.reset();
    }
}

TEST_F(DialogTest, EnterOnAFocusedButtonClicksIt) {
    open();
    button(IDC_START)->setFocus();
    QTest::keyClick(button(IDC_START), Qt::Key_Return);
    EXPECT_TRUE(dlg->dialog()->isVisible());
    EXPECT_EQ(stones(), 1u);
}


TEST_F(DialogTest, AboutItemIsLastInTheHelpMenuAndOpensTheAboutBoxModally) {
    open();
    QAction* about = dlg->find_menu_item(IDM_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "&About vornak...");
    QMenu* help = dlg->menu_bar()->actions().last()->menu();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->title(), "&Help");
    ASSERT_EQ(help->actions().size(), 3);
    EXPECT_TRUE(help->actions()[1]->isSeparator());
    EXPECT_EQ(help->actions()[2], about);

    QString title;
    QStringList texts;
    bool was_modal = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        was_modal = box != dlg->dialog();
        title = box->windowTitle();
        for (QLabel* label : box->findChildren<QLabel*>()) texts << label->text();
        QTest::keyClick(box, Qt::Key_Return);  // the default button, OK
    });
    about->trigger();

    EXPECT_TRUE(was_modal);
    EXPECT_EQ(title, "About vornak");
    EXPECT_TRUE(texts.contains("vornak Version " VORNAK_VERSION));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(dlg->dialog()->isVisible());
}

TEST_F(DialogTest, AboutBoxIsReachableFromTheKeyboard) {
    open();
    QString title;
    bool done = false;
    QTimer::singleShot(0, [&] {
        // Alt+H opens the Help menu; its A chooses "&About vornak...".
        QTest::keyClick(dlg->dialog(), Qt::Key_H, Qt::AltModifier);
        QTimer::singleShot(0, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            if (menu) {
                // Runs inside the about box's own loop.
                QTimer::singleShot(0, [&] {
                    if (QWidget* box = QApplication::activeModalWidget()) {
                        title = box->windowTitle();
                        QTest::keyClick(box, Qt::Key_Escape);
                    }
                });
                QTest::keyClick(menu, Qt::Key_A);
            }
            done = true;
        });
    });
    for (int i = 0; i < 250 && !done; ++i) QTest::qWait(20);
    ASSERT_TRUE(done);
    EXPECT_EQ(title, "About vornak");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DialogTest, ResizingMovesTheControlsAndStretchesTheBoard) {
    open();
    const QRect board = dlg->m_board->handle()->geometry();
    const QRect start = button(IDC_START)->geometry();
    const QRect player2 = chooser(IDC_PLAYER2)->geometry();
    const QRect label1 = dlg->get_dlg_item(IDC_PLAYER1_LABEL)->geometry();
    const QRect status = dlg->get_dlg_item(IDC_STATUS)->geometry();
    const int client_width = dlg->m_board->m_cx;

    dlg->dialog()->resize(dlg->dialog()->width() + 120, dlg->dialog()->height() + 90);
    QCoreApplication::processEvents();

    EXPECT_EQ(dlg->m_board->handle()->geometry(), board.adjusted(0, 0, 120, 90));
    EXPECT_EQ(button(IDC_START)->geometry(), start.translated(120, 0));
    EXPECT_EQ(chooser(IDC_PLAYER2)->geometry(), player2.translated(120, 0));
    EXPECT_EQ(dlg->get_dlg_item(IDC_PLAYER1_LABEL)->geometry(), label1.translated(120, 0));
    EXPECT_EQ(dlg->m_board->m_cx, client_width + 120);
    // The status line stays under the board, as wide as it.
    EXPECT_EQ(dlg->get_dlg_item(IDC_STATUS)->geometry(), status.translated(0, 90).adjusted(0, 0, 120, 0));
}

// However small the window is made, every control stays whole and apart
// from the board.
TEST_F(DialogTest, TheWindowNeverShrinksBelowItsControls) {
    open();
    dlg->dialog()->resize(50, 50);
    QCoreApplication::processEvents();
    const QRect client = dlg->client()->rect();
    const QRect board = dlg->m_board->handle()->geometry();
    EXPECT_GE(board.width(), 12 * CMfcField::cell_size);
    for (int id : {IDC_START, IDC_STOP, IDC_PLAYER1_LABEL, IDC_PLAYER1, IDC_PLAYER2_LABEL, IDC_PLAYER2, IDC_STATUS}) {
        const QRect control = dlg->get_dlg_item(id)->geometry();
        EXPECT_TRUE(client.contains(control)) << id;
        EXPECT_FALSE(control.intersects(board)) << id;
    }
}

// The view follows the game: a move beyond the view is brought into it, and
// a window made smaller keeps the last move in sight.
TEST_F(DialogTest, AMoveOutsideTheViewIsBroughtIntoView) {
    open();
    auto hold = std::make_shared<hold_t>();
    hold->answer = {8, -40};
    dlg->m_game.seat(Vornak::krestik, std::make_shared<held_player>(hold));
    click(IDC_START);
    click_cell({0, 1});
    ASSERT_FALSE(dlg->m_board->IsCellVisible(hold->answer));
    hold->release();
    ASSERT_TRUE(settle());
    ASSERT_EQ(dlg->m_game.board->get_step(8, -40), Vornak::krestik);
    EXPECT_TRUE(dlg->m_board->IsCellVisible({8, -40}));
    EXPECT_TRUE(boxes.empty());

    // The human answers at the far edge of a larger window; shrinking the
    // window keeps that stone in sight.
    dlg->m_runner.Cancel();
    dlg->m_game.seat(Vornak::krestik, std::make_shared<mfcPlayer>());
    dlg->m_game.resume();
    dlg->dialog()->resize(dlg->dialog()->width() + 300, dlg->dialog()->height() + 200);
    QCoreApplication::processEvents();
    const point_t far_corner = dlg->m_board->PixelToCell({dlg->m_board->m_cx - 20, dlg->m_board->m_cy - 20});
    click_cell(far_corner);
    ASSERT_EQ(dlg->m_game.board->get_step(far_corner), Vornak::nolik);
    dlg->dialog()->resize(dlg->dialog()->width() - 300, dlg->dialog()->height() - 200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg->m_board->IsCellVisible(far_corner));
}

// The scroll bars, the wheel and a drag with the right button move the view
// over the stones and a margin; L brings the last move back.
TEST_F(DialogTest, ScrollBarsWheelAndDragPanTheView) {
    open();
    std::string moves;
    // Two humans, stones from x = -30 to 30 and y = -20 to 20.
    const std::vector<Vornak::step_t> spread = {{0, 0, Vornak::krestik}, {-30, -20, Vornak::nolik},
                                                {30, 20, Vornak::krestik}, {2, 1, Vornak::nolik}};
    for (const Vornak::step_t& s : spread)
        moves += "<step_t x=\"" + std::to_string(s.x) + "\" y=\"" + std::to_string(s.y) + "\" step=\"" +
                 (s.side == Vornak::krestik ? "krestik" : "nolik") + "\"/>";
    file_answers = {write_file("spread.gm", "<?xml version=\"1.0\"?><game><field name=\"field\"><vector_step_t name=\"steps\">" +
                                                moves + "</vector_step_t></field><mfc_player name=\"krestik\"/>"
                                                        "<mfc_player name=\"nolik\"/></game>")};
    command(ID_OPERATION_LOADGAME);
    ASSERT_EQ(stones(), 4u);
    CMfcField& view = *dlg->m_board;
    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
    for (QScrollBar* bar : view.handle()->findChildren<QScrollBar*>())
        (bar->orientation() == Qt::Horizontal ? horizontal : vertical) = bar;
    ASSERT_TRUE(horizontal && vertical);
    ASSERT_TRUE(horizontal->isEnabled());
    ASSERT_TRUE(vertical->isEnabled());
    const auto top_left = [&] { return view.PixelToCell({0, 0}); };

    // The bar's arrow: one column.
    const point_t start = top_left();
    horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(top_left(), (point_t{start.x + 1, start.y}));
    // Its far end: the last column shown is the stones' edge and the margin.
    horizontal->triggerAction(QAbstractSlider::SliderToMaximum);
    const int c = view.CellSize();
    EXPECT_EQ(view.PixelToCell({view.m_cx / c * c - 1, 0}).x, 30 + CMfcField::pan_margin);
    horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(top_left().x, -30 - CMfcField::pan_margin);

    // A notch of the wheel: three rows down.
    const point_t before_wheel = top_left();
    const QPointF at(40, 40);
    QWheelEvent notch(at, view.client()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.client().data(), &notch);
    EXPECT_EQ(top_left(), (point_t{before_wheel.x, before_wheel.y + 3}));

    // A drag with the right button: the board follows the pointer, a whole
    // cell at a time, and no stone is placed.
    const point_t before_drag = top_left();
    QWidget* client = view.client().data();
    QTest::mousePress(client, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    const QPointF to(100 - 3 * c, 100 - 2 * c);
    QMouseEvent drag(QEvent::MouseMove, to, client->mapToGlobal(to), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &drag);
    QTest::mouseRelease(client, Qt::RightButton, Qt::NoModifier, to.toPoint());
    EXPECT_EQ(top_left(), (point_t{before_drag.x + 3, before_drag.y + 2}));
    EXPECT_EQ(horizontal->value(), top_left().x);
    EXPECT_EQ(stones(), 4u);

    // L centres the last move.
    key(Qt::Key_L);
    EXPECT_EQ(view.m_origin, (point_t{2, 1}));
    EXPECT_TRUE(boxes.empty());
}

// Undo takes back to the human's last move; a hint shows the move the
// computer would play without playing it.
TEST_F(DialogTest, UndoAndHint) {
    open();
    click(IDC_START);
    EXPECT_FALSE(dlg->find_menu_item(ID_GAME_UNDO)->isEnabled());
    click_cell({1, 1});
    ASSERT_TRUE(settle());
    ASSERT_EQ(stones(), 3u);

    key(Qt::Key_Z, Qt::ControlModifier);  // the computer's answer and the human's move
    EXPECT_EQ(stones(), 1u);
    EXPECT_FALSE(dlg->find_menu_item(ID_GAME_UNDO)->isEnabled());
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());
    click_cell({-1, 1});
    ASSERT_TRUE(settle());
    ASSERT_EQ(stones(), 3u);

    // The hint is what the strongest computer player plays for the naught.
    Vornak::strong_player_t adviser(Vornak::highest_strong_level);
    const point_t expected = adviser.choose_move(*dlg->m_game.board, Vornak::nolik);
    key(Qt::Key_H);
    ASSERT_TRUE(wait_until([&] { return dlg->m_board->Hint().has_value(); }));
    EXPECT_EQ(*dlg->m_board->Hint(), expected);
    EXPECT_EQ(stones(), 3u);
    EXPECT_TRUE(label(IDC_STATUS).contains("Hint: the computer would play the framed cell.")) << label(IDC_STATUS).toStdString();
    const QImage picture = dlg->m_board->client()->grab().toImage();
    const point_t corner = dlg->m_board->CellToPixel(expected);
    EXPECT_EQ(picture.pixel(corner.x, corner.y) & 0xFFFFFFu, hint_frame);

    // Playing it is the human's own move; the hint goes.
    click_cell(expected);
    ASSERT_TRUE(settle());
    EXPECT_EQ(stones(), 5u);
    EXPECT_FALSE(dlg->m_board->Hint().has_value());

    // Between two humans, one move goes back.
    box_answers = {Platform::id_yes};
    click(IDC_STOP);
    choose(IDC_PLAYER1, human);
    click(IDC_START);
    click_cell({1, 1});
    click_cell({2, 2});
    ASSERT_EQ(stones(), 3u);
    command(ID_GAME_UNDO);
    EXPECT_EQ(stones(), 2u);
    EXPECT_EQ(dlg->m_game.side_to_move(), Vornak::krestik);
    EXPECT_TRUE(boxes.size() == 1u);  // Stop's question only
}

TEST_F(DialogTest, KeysReachTheNewGameAndHelpCommands) {
    open();
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(stones(), 1u);
    key(Qt::Key_F1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "How to play");
    EXPECT_TRUE(boxes[0].text.contains("Ctrl+Z")) << boxes[0].text.toStdString();
    // A new game while one is in progress asks first; "No" keeps it.
    click_cell({1, 1});
    ASSERT_TRUE(settle());
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Start a new game? The game in progress is lost.");
    EXPECT_EQ(stones(), 3u);
}

}  // namespace
}  // namespace vornak_test
