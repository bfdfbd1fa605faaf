// Looking back over a game and going on from an earlier move: the move
// list, Left/Right/Home/End, "Play from here"; Open's question over a game
// in progress; saving while two computers play.
#include <filesystem>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>

#include "tests/ui/dialog_fixture.h"
#include "tests/ui/held_player.h"
#include "ui/resource.h"

namespace vornak_test {
namespace {

using Vornak::point_t;

constexpr int human = 0;

class DialogReviewTest : public DialogTest {
protected:
    // Two humans play `cells` after the opening stone.
    void play(const std::vector<point_t>& cells) {
        open();
        choose(IDC_PLAYER1, human);
        click(IDC_START);
        for (const point_t& cell : cells) click_cell(cell);
        ASSERT_EQ(stones(), cells.size() + 1);
    }
    std::size_t shown() const { return dlg->m_board->ShownStones(); }
    QListWidget* list() const { return qobject_cast<QListWidget*>(dlg->get_dlg_item(IDC_MOVES).data()); }
};

TEST_F(DialogReviewTest, StepBackAndForthThenPlayFromAnEarlierMove) {
    play({{1, 1}, {2, 0}, {-1, 1}, {3, -1}, {1, -1}});
    EXPECT_EQ(dlg->m_moves.get_count(), 6);
    EXPECT_EQ(dlg->m_moves.get_text(5), "6. O (1, -1)");
    EXPECT_EQ(dlg->m_moves.get_cur_sel(), 5);
    EXPECT_FALSE(dlg->find_menu_item(ID_MOVE_PLAY_FROM_HERE)->isEnabled());

    // The keys, as a player presses them over the board.
    dlg->m_board->client()->setFocus();
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(shown(), 4u);
    EXPECT_TRUE(dlg->m_board->IsReviewing());
    EXPECT_EQ(dlg->m_moves.get_cur_sel(), 3);
    EXPECT_EQ(label(IDC_STATUS), "Move 4 of 6: Naught at (-1, 1). End goes back to the game.");
    EXPECT_TRUE(dlg->find_menu_item(ID_MOVE_PLAY_FROM_HERE)->isEnabled());
    EXPECT_FALSE(dlg->find_menu_item(ID_GAME_HINT)->isEnabled());
    key(Qt::Key_Right);
    EXPECT_EQ(shown(), 5u);
    key(Qt::Key_Home);
    EXPECT_EQ(shown(), 1u);
    key(Qt::Key_Left);  // nothing before the opening stone
    EXPECT_EQ(shown(), 1u);
    key(Qt::Key_End);
    EXPECT_FALSE(dlg->m_board->IsReviewing());
    EXPECT_EQ(shown(), 6u);

    // A click on a row shows the board after that move.
    QListWidget* rows = list();
    ASSERT_NE(rows, nullptr);
    const QRect third = rows->visualItemRect(rows->item(2));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    EXPECT_EQ(shown(), 3u);
    // Meanwhile a click on the board is no move.
    click_cell({-5, -5});
    EXPECT_EQ(stones(), 6u);
    EXPECT_EQ(dlg->m_game.board->get_step(-5, -5), Vornak::empty);

    // "Play from here" asks; No changes nothing.
    command(ID_MOVE_PLAY_FROM_HERE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Play on from move 3? The 3 later moves are dropped.");
    EXPECT_EQ(boxes[0].caption, "Play from here");
    EXPECT_EQ(stones(), 6u);
    EXPECT_TRUE(dlg->m_board->IsReviewing());
    // Yes drops the later moves; the naught is to move and plays.
    box_answers = {Platform::id_yes};
    command(ID_MOVE_PLAY_FROM_HERE);
    EXPECT_EQ(stones(), 3u);
    EXPECT_FALSE(dlg->m_board->IsReviewing());
    EXPECT_EQ(dlg->m_moves.get_count(), 3);
    EXPECT_EQ(label(IDC_STATUS), "Naught to move: click an empty cell.");
    click_cell({-5, -5});
    EXPECT_EQ(stones(), 4u);
    EXPECT_EQ(dlg->m_game.board->get_step(-5, -5), Vornak::nolik);
    EXPECT_EQ(dlg->m_moves.get_text(3), "4. O (-5, -5)");
    for (const shown_box& box : boxes) EXPECT_FALSE(box.error) << box.text.toStdString();
}

TEST_F(DialogReviewTest, AFocusedChooserKeepsItsKeys) {
    play({{1, 1}, {2, 0}});
    chooser(IDC_PLAYER2)->setFocus();
    QTest::keyClick(chooser(IDC_PLAYER2), Qt::Key_End);
    // End chose the chooser's last entry; the board was not reviewed.
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentIndex(), chooser(IDC_PLAYER2)->count() - 1);
    EXPECT_FALSE(dlg->m_board->IsReviewing());
}

// A game read from a file steps like one played here, and a finished one
// can be played on from an earlier move.
TEST_F(DialogReviewTest, ALoadedFinishedGameIsSteppedAndPlayedOn) {
    std::string stones_text;
    const std::vector<Vornak::step_t> won = {{0, 0, Vornak::krestik}, {0, 3, Vornak::nolik}, {5, 5, Vornak::krestik},
                                             {1, 3, Vornak::nolik},   {6, 7, Vornak::krestik}, {2, 3, Vornak::nolik},
                                             {9, 5, Vornak::krestik}, {3, 3, Vornak::nolik},  {-3, -3, Vornak::krestik},
                                             {4, 3, Vornak::nolik}};
    for (const Vornak::step_t& s : won)
        stones_text += "<step_t x=\"" + std::to_string(s.x) + "\" y=\"" + std::to_string(s.y) + "\" step=\"" +
                       (s.side == Vornak::krestik ? "krestik" : "nolik") + "\"/>";
    open();
    file_answers = {write_file("won.gm", "<?xml version=\"1.0\"?><game><field name=\"field\"><vector_step_t name=\"steps\">" +
                                             stones_text +
                                             "</vector_step_t></field><mfc_player name=\"krestik\"/>"
                                             "<mfc_player name=\"nolik\"/></game>")};
    command(ID_OPERATION_LOADGAME);
    ASSERT_EQ(stones(), 10u);
    EXPECT_FALSE(dlg->m_game.is_running());
    EXPECT_EQ(dlg->m_moves.get_count(), 10);
    EXPECT_EQ(dlg->m_moves.get_text(9), "10. O (4, 3)");
    command(ID_MOVE_BACK);
    command(ID_MOVE_BACK);
    EXPECT_EQ(shown(), 8u);
    box_answers = {Platform::id_yes};
    command(ID_MOVE_PLAY_FROM_HERE);
    EXPECT_EQ(stones(), 8u);
    EXPECT_TRUE(dlg->m_game.is_running());
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());
    EXPECT_TRUE(dlg->m_stepConnection.connected());
    click_cell({-4, -4});  // the cross, now to move
    EXPECT_EQ(dlg->m_game.board->get_step(-4, -4), Vornak::krestik);
}

// The worst a file can hold: a board filled with 20 000 stones (none of
// them five in a row). It opens, lists, steps and paints in a moment.
TEST_F(DialogReviewTest, AGameOfTwentyThousandStonesOpensAndSteps) {
    // Cells of a 200 x 100 block, cross where (x + 2y) % 4 < 2: no line of
    // either side runs longer than two. Both sides' cells are interleaved.
    std::vector<point_t> crosses;
    std::vector<point_t> naughts;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) ((x + 2 * y) % 4 < 2 ? crosses : naughts).push_back({x - 100, y - 50});
    ASSERT_EQ(crosses.size(), naughts.size());
    std::string text = "<?xml version=\"1.0\"?><game><field name=\"field\"><vector_step_t name=\"steps\">";
    for (std::size_t i = 0; i < crosses.size(); ++i)
        for (const auto& [cell, side] : {std::pair{crosses[i], "krestik"}, std::pair{naughts[i], "nolik"}})
            text += "<step_t x=\"" + std::to_string(cell.x) + "\" y=\"" + std::to_string(cell.y) + "\" step=\"" +
                    side + "\"/>";
    text += "</vector_step_t></field><mfc_player name=\"krestik\"/><mfc_player name=\"nolik\"/></game>";
    open();
    file_answers = {write_file("full.gm", text)};
    QElapsedTimer clock;
    clock.start();
    command(ID_OPERATION_LOADGAME);
    QCoreApplication::processEvents();
    ASSERT_EQ(stones(), 20000u);
    EXPECT_EQ(dlg->m_moves.get_count(), 20000);
    key(Qt::Key_Home);
    key(Qt::Key_Right);
    dlg->m_board->update_window();
    key(Qt::Key_End);
    dlg->m_board->update_window();
    EXPECT_EQ(shown(), 20000u);
    const qint64 took = clock.elapsed();
    RecordProperty("milliseconds", static_cast<int>(took));
    EXPECT_LT(took, 30000);  // far beyond any machine's time: a hang fails
    EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
}

// Open over a game in progress asks first: save it, let it go, or keep
// playing.
TEST_F(DialogReviewTest, OpenOverAGameInProgressAsks) {
    const QString other = write_file("other.gm", "<?xml version=\"1.0\"?><game><field name=\"field\"><vector_step_t "
                                                 "name=\"steps\"><step_t x=\"7\" y=\"7\" step=\"krestik\"/>"
                                                 "</vector_step_t></field><mfc_player name=\"krestik\"/>"
                                                 "<mfc_player name=\"nolik\"/></game>");
    struct open_case {
        const char* what;
        int answer;
        std::deque<QString> files;  // the Save dialog's answer first when saving
        bool opened;
        bool saved;
    };
    const open_case cases[] = {
        {"cancel: the game goes on", Platform::id_cancel, {other}, false, false},
        {"discard", Platform::id_discard, {other}, true, false},
        {"save, then open", Platform::id_save, {"before_open.gm", other}, true, true},
        {"save cancelled: nothing opens", Platform::id_save, {QString()}, false, false},
    };
    for (const open_case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        file_requests.clear();
        std::filesystem::remove("before_open.gm");
        open();
        click(IDC_START);
        click_cell({1, 1});
        ASSERT_TRUE(settle());
        ASSERT_EQ(stones(), 3u);
        box_answers = {c.answer};
        file_answers = c.files;
        command(ID_OPERATION_LOADGAME);
        ASSERT_GE(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "The game in progress is replaced by the one you open. Save it first?");
        EXPECT_EQ(boxes[0].caption, "Open game");
        EXPECT_EQ(boxes[0].type & 0xFu, static_cast<unsigned>(Platform::mb_save_discard_cancel));
        EXPECT_EQ(std::filesystem::exists("before_open.gm"), c.saved);
        if (c.opened) {
            EXPECT_EQ(stones(), 1u);
            EXPECT_EQ(dlg->m_game.board->get_step(7, 7), Vornak::krestik);
        } else {
            // Nothing replaced: the game is there and goes on.
            EXPECT_EQ(stones(), 3u);
            click_cell({-1, 1});
            ASSERT_TRUE(settle());
            EXPECT_EQ(stones(), 5u);
        }
        dlg.reset();
    }
}

// The Save dialog pauses two computers: nothing is searched or played
// while it is open, and the game goes on after it.
TEST_F(DialogReviewTest, SavingDuringComputerAgainstComputerPausesIt) {
    open();
    auto hold = std::make_shared<hold_t>();
    dlg->m_game.seat(Vornak::krestik, std::make_shared<held_player>(hold));
    dlg->m_game.seat(Vornak::nolik, std::make_shared<held_player>(hold));
    click(IDC_START);
    ASSERT_TRUE(wait_until([&] { return hold->count(&hold_t::began) == 1; }));
    bool busy_while_open = true;
    int searches_while_open = -1;
    Platform::set_file_dialog_provider([&](const Platform::file_dialog_request&) {
        // The dialog is open: let time pass; no search may run.
        QTest::qWait(50);
        busy_while_open = dlg->m_runner.IsBusy();
        searches_while_open = hold->count(&hold_t::began);
        return std::optional<QString>(QStringLiteral("paused.gm"));
    });
    command(ID_OPERATION_SAVEGAME);
    EXPECT_FALSE(busy_while_open);
    EXPECT_EQ(searches_while_open, 1);
    EXPECT_EQ(hold->count(&hold_t::stopped), 1);
    EXPECT_TRUE(std::filesystem::exists("paused.gm"));
    // After the dialog the computer to move is asked again.
    EXPECT_TRUE(wait_until([&] { return hold->count(&hold_t::began) == 2; }));
    EXPECT_EQ(stones(), 1u);
    dlg->m_runner.Cancel();
}

}  // namespace
}  // namespace vornak_test
