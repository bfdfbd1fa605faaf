// What the window keeps from one run to the next: the game in progress at
// quitting, the statistics, the window's size, place and look; and the
// opening's variety, which a game's seed carries.
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "tests/ui/dialog_fixture.h"
#include "ui/resource.h"
#include "ui/statistics.h"

namespace vornak_test {
namespace {

using Vornak::point_t;

// Positions of the entries in a player chooser, as choose() takes them.
constexpr int human = 0;
constexpr int computer = 1;

// A game file of these stones and player elements.
std::string game_text(const std::vector<Vornak::step_t>& stones, const std::string& cross, const std::string& naught) {
    // Stones are written in the order played: {0, 3, nolik} becomes a step_t element with x 0, y 3
    // and step nolik. `cross` and `naught` are inserted as they stand, so they must be complete
    // XML elements.
    std::string text = "<?xml version=\"1.0\"?><game><field name=\"field\"><vector_step_t name=\"steps\">";
    for (const Vornak::step_t& s : stones)
        text += "<step_t x=\"" + std::to_string(s.x) + "\" y=\"" + std::to_string(s.y) + "\" step=\"" +
                (s.side == Vornak::krestik ? "krestik" : "nolik") + "\"/>";
    return text + "</vector_step_t></field>" + cross + naught + "</game>";
}

// The naught holds four in an open row and is to move.
const std::vector<Vornak::step_t> naught_wins_next = {
    {0, 0, Vornak::krestik}, {0, 3, Vornak::nolik}, {5, 5, Vornak::krestik}, {1, 3, Vornak::nolik},
    {6, 7, Vornak::krestik}, {2, 3, Vornak::nolik}, {9, 5, Vornak::krestik}, {3, 3, Vornak::nolik},
    {-3, -3, Vornak::krestik}};

class DialogKeepingTest : public DialogTest {
protected:
    // Built from the fixture's own folder and not from XDG_DATA_HOME, so it does not follow a test
    // that points the variable elsewhere.
    QString kept() const { return data_folder() + "/unfinished.gm"; }
};

// Goes through four starts: play and quit, resume with Yes and quit again, discard with No, and a
// last start that must ask nothing. The fixture's folders stay the same throughout, so files are
// the link between one dialog and the next.
TEST_F(DialogKeepingTest, AGameInProgressAtQuittingIsOfferedAtTheNextStart) {
    open();
    click(IDC_START);
    click_cell({1, 1});
    ASSERT_TRUE(settle());
    // A copy, because the board goes away with the dialog before the comparison.
    const std::vector<Vornak::step_t> played = dlg->m_game.board->steps;
    // The answer has to be queued: an unanswered question with a Cancel button gets Cancel, and
    // that would keep the window open.
    box_answers = {Platform::id_no};  // no name of its own
    key(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_FALSE(dlg->dialog()->isVisible());
    // Checked while the dialog object still exists, so the keeping must happen at closing and not
    // in the destructor.
    ASSERT_TRUE(QFile::exists(kept()));
    dlg.reset();

    // The next start asks, once the window is up; Yes resumes it.
    boxes.clear();
    // Queued before open(), since the question comes up while open() is still running.
    box_answers = {Platform::id_yes};
    open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Unfinished game");
    EXPECT_EQ(boxes[0].text, "A game you left unfinished is kept from last time: Cross (computer) against Naught "
                             "(human), 3 moves played. Resume it? (No discards it.)");
    EXPECT_EQ(dlg->m_game.board->steps, played);
    EXPECT_TRUE(dlg->m_game.is_running());
    // Three moves: the computer's first cross, the human's naught at (1, 1) and the computer's
    // reply.
    EXPECT_EQ(dlg->m_moves.get_count(), 3);
    EXPECT_EQ(label(IDC_STATUS), "Naught to move: click an empty cell.  The game kept from last time goes on.");
    // Resuming uses the file up, so the next quit has to write it anew.
    EXPECT_FALSE(QFile::exists(kept()));
    click_cell({-1, 1});
    ASSERT_TRUE(settle());
    // The three resumed stones, the click at (-1, 1) and the computer's reply make five.
    EXPECT_EQ(stones(), 5u);

    // Quitting again keeps it again; this time No discards it.
    box_answers = {Platform::id_no};
    dlg->dialog()->close();
    dlg.reset();
    boxes.clear();
    // This No answers the offer to resume; the one queued before closing answered the question
    // about saving under a name.
    box_answers = {Platform::id_no};
    open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(stones(), 0u);
    EXPECT_FALSE(QFile::exists(kept()));
    dlg.reset();
    // Nothing is offered any more; quitting an idle window keeps nothing.
    boxes.clear();
    open();
    EXPECT_TRUE(boxes.empty());
    dlg->dialog()->close();
    EXPECT_FALSE(QFile::exists(kept()));
}

// A data folder that cannot be made: quitting says the game could not be
// kept, and Cancel keeps playing.
TEST_F(DialogKeepingTest, AGameThatCannotBeKeptIsToldAtQuitting) {
    // A plain file stands where a folder is needed, so making the data folder below it fails
    // whatever rights the user running the tests has.
    const QString blocked = write_file("not_a_folder", "a file");
    // Replaces the value that SetUp gave, and must come before open(). The next test's SetUp sets
    // the variable again.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked + "/data"));
    open();
    click(IDC_START);
    box_answers = {Platform::id_cancel};
    dlg->dialog()->close();
    // The failure and the question about saving arrive together in a single box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Vornak could not make its data folder " + blocked + "/data/vornak.\n\nSave the game in "
                             "progress under a name before quitting?");
    EXPECT_TRUE(dlg->dialog()->isVisible());
    EXPECT_TRUE(dlg->m_game.is_running());
}

TEST_F(DialogKeepingTest, AKeptGameThatCannotBeReadIsSetAsideAndTold) {
    // The window has not run yet, so the test makes the data folder itself.
    std::filesystem::create_directories(data_folder().toStdString());
    // The text breaks off inside a tag, so it cannot be parsed as XML.
    Vornak::testing::write_file(kept().toStdString(), "<?xml version=\"1.0\"?><game><field");
    open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Unfinished game");
    EXPECT_TRUE(boxes[0].text.startsWith("This file is not a Vornak game.")) << boxes[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(kept()));
    // The damaged file is renamed, not deleted: its contents survive, and the old name is free for
    // the next kept game.
    EXPECT_TRUE(QFile::exists(kept() + ".unreadable"));
    EXPECT_TRUE(label(IDC_STATUS).contains("unfinished.gm.unreadable")) << label(IDC_STATUS).toStdString();
    EXPECT_EQ(stones(), 0u);
}

TEST_F(DialogKeepingTest, GamesAHumanFinishesAgainstTheComputerAreCounted) {
    struct count_case {
        const char* what;
        std::string cross, naught;
        point_t click;  // the human's winning move, if any
    };
    // The position loaded has naughts at x 0 to 3 on y 3 and five crosses against four naughts, so
    // naught is to move and (4, 3) completes the five. The empty point in the second case is never
    // clicked.
    const count_case cases[] = {
        {"the human naught beats strong 3", "<strong_player level=\"3\" name=\"krestik\"/>",
         "<mfc_player name=\"nolik\"/>", {4, 3}},
        {"the classic computer beats the human cross", "<mfc_player name=\"krestik\"/>",
         "<backwin_player deep=\"3\" name=\"nolik\"/>", {}},
        {"two humans: not counted", "<mfc_player name=\"krestik\"/>", "<mfc_player name=\"nolik\"/>", {4, 3}},
    };
    // The cases share one data folder, so their counts add up and are checked together after the
    // loop.
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        file_answers = {write_file("next_wins.gm", game_text(naught_wins_next, c.cross, c.naught))};
        command(ID_OPERATION_LOADGAME);
        ASSERT_TRUE(settle());
        // When the computer holds the naughts, it has already made the winning move during
        // settle() and the game is over; otherwise the human still has to click.
        if (dlg->m_game.is_running()) click_cell(c.click);
        ASSERT_TRUE(dlg->m_game.check_win());
        // The window goes before the next case opens its own, and before the counts are read back
        // from the folder.
        dlg.reset();
    }
    CStatistics statistics(data_folder());
    // Records come back in the order of the names asked for, and count from the human's side:
    // beating strong 3 gives records[1] a win, and losing to the classic computer gives records[0]
    // a loss. The game of two humans must leave all of them unchanged.
    const std::vector<opponent_record_t> records = statistics.Records({"computer", "strong 3", "strong 5"});
    EXPECT_EQ(records[0].won, 0u);
    EXPECT_EQ(records[0].lost, 1u);
    EXPECT_EQ(records[1].won, 1u);
    EXPECT_EQ(records[1].lost, 0u);
    EXPECT_EQ(records[2].won + records[2].lost, 0u);
    EXPECT_TRUE(statistics.Problems().isEmpty());
}

TEST_F(DialogKeepingTest, TheStatisticsDialogShowsTheCountsAndResetsThem) {
    std::filesystem::create_directories(data_folder().toStdString());
    // %20 is how QSettings writes a space in a group name, so the second group is "strong 5". Its
    // won value is deliberately not a number, while its lost value is valid.
    Vornak::testing::write_file((data_folder() + "/statistics.ini").toStdString(),
                                "[computer]\nwon=2\nlost=5\n[strong%205]\nwon=abc\nlost=1\n");
    open();
    QStringList rows;
    QString note;
    bool reset_done = false;
    // Rows are read afresh at each call, but the note keeps the first match, so it still shows the
    // text from before the reset.
    const auto read_dialog = [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) return;
        rows.clear();
        if (auto* list = shown->findChild<QListWidget*>())
            for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
        for (QLabel* text : shown->findChildren<QLabel*>())
            if (note.isEmpty() && text->text().contains("Games")) note = text->text();
    };
    // The menu command does not return while the modal dialog is open, so the work on it is queued
    // first and runs in the dialog's own event loop. The captured locals outlive it, because
    // command() is still on the stack.
    QTimer::singleShot(0, [&] {
        read_dialog();
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->windowTitle(), "Statistics");
        // Reset asks, and clears every count.
        box_answers = {Platform::id_yes};
        // The Yes is queued because an unanswered yes/no box gets No, which would leave the counts
        // alone. The box is answered inside the click, so the list can be read again right after
        // it.
        for (QPushButton* button : shown->findChildren<QPushButton*>())
            if (button->text() == "&Reset...") {
                QTest::mouseClick(button, Qt::LeftButton);
                reset_done = true;
            }
        QStringList before = rows;
        read_dialog();
        // Rows from before and after the reset are kept in one list with "--" between them, so the
        // checks below can find the second half without knowing how many opponents are listed.
        rows = before + QStringList{"--"} + rows;
        // Closes the modal dialog, which lets command() return.
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    command(ID_GAME_STATISTICS);
    // An ASSERT inside the timer's lambda leaves just the lambda, so this flag is what shows that
    // the button was found and clicked.
    ASSERT_TRUE(reset_done);
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[0], "computer: won 2, lost 5");
    EXPECT_EQ(rows[1], "strong 1: won 0, lost 0");
    // The unreadable won value becomes 0, yet the valid loss beside it is kept.
    EXPECT_EQ(rows[5], "strong 5: won 0, lost 1");
    // A value that is no count is read as 0 and told, naming it.
    EXPECT_TRUE(note.contains("\"abc\"")) << note.toStdString();
    EXPECT_TRUE(note.contains("strong 5")) << note.toStdString();
    const qsizetype after = rows.indexOf("--") + 1;
    EXPECT_EQ(rows[after], "computer: won 0, lost 0");
    EXPECT_EQ(rows[after + 5], "strong 5: won 0, lost 0");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Reset the statistics? Every count goes back to 0.");
}

TEST_F(DialogKeepingTest, TheWindowsSizePlaceLookAndZoomAreRemembered) {
    open();
    command(ID_VIEW_LOOK_CLASSIC);
    key(Qt::Key_Plus, Qt::ControlModifier);
    command(ID_VIEW_COORDINATES);
    EXPECT_EQ(dlg->m_board->Look(), board_look_id::classic);
    // One step up gives 28 here, although the classic look's normal size is 16, as Ctrl+0 shows
    // further down.
    EXPECT_EQ(dlg->m_board->CellSize(), 28);
    EXPECT_TRUE(dlg->find_menu_item(ID_VIEW_LOOK_CLASSIC)->isChecked());
    // Moves the size away from the one the window opened with, so a second window opening at its
    // default size would not pass.
    dlg->dialog()->resize(dlg->dialog()->width() + 40, dlg->dialog()->height() + 30);
    QCoreApplication::processEvents();
    // Taken after the events have run, so it is the size the window really settled on.
    const QSize size = dlg->dialog()->size();
    dlg->dialog()->close();
    dlg.reset();

    open();
    EXPECT_EQ(dlg->m_board->Look(), board_look_id::classic);
    EXPECT_EQ(dlg->m_board->CellSize(), 28);
    EXPECT_TRUE(dlg->m_board->ShowsCoordinates());
    EXPECT_EQ(dlg->dialog()->size(), size);
    // Ctrl+0: the look's normal size; Ctrl+minus: a step down.
    key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(dlg->m_board->CellSize(), 16);
    key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(dlg->m_board->CellSize(), 14);
    // Read while the window is still open, so a zoom has to be stored when it happens and not at
    // closing.
    QSettings stored(settings_file(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("board/cell").toInt(), 14);
    EXPECT_EQ(stored.value("board/look").toString(), "classic");
}

TEST_F(DialogKeepingTest, DamagedSettingsGiveTheDefaults) {
    // Each damaged key has a fault of its own: no valid geometry, an unknown look, a cell size out
    // of range, a word that is no boolean and a folder that does not exist. The text replaces what
    // SetUp wrote, so vary_opening=false is repeated.
    write_settings("[window]\ngeometry=@ByteArray(nonsense)\n[board]\nlook=plaid\ncell=99999\ncoordinates=maybe\n"
                   "[game]\nvary_opening=false\n[files]\nlast_folder=/no/such/folder\n");
    open();
    EXPECT_EQ(dlg->m_board->Look(), board_look_id::lines);
    EXPECT_EQ(dlg->m_board->CellSize(), 24);
    EXPECT_FALSE(dlg->m_board->ShowsCoordinates());
    EXPECT_GE(dlg->m_board->BoardArea().width(), CvornakDlg::min_cells_shown * 24);
    // No file answer is queued, so the dialog is cancelled, but the request is recorded first and
    // shows which folder it would have opened in.
    command(ID_OPERATION_LOADGAME);  // cancelled
    ASSERT_EQ(file_requests.size(), 1u);
    EXPECT_EQ(file_requests[0].initial_folder, documents_folder());
}

// With coordinates and another cell size remembered, but no window size yet,
// the window still opens showing 19 x 19 whole cells beside the bands.
TEST_F(DialogKeepingTest, ANewWindowShowsNineteenCellsBesideTheCoordinates) {
    write_settings("[board]\nlook=lines\ncell=20\ncoordinates=true\n[game]\nvary_opening=false\n");
    open();
    EXPECT_EQ(dlg->m_board->CellSize(), 20);
    const Platform::rect area = dlg->m_board->BoardArea();
    // A left edge above 0 shows that the coordinate band takes its room beside the board area.
    EXPECT_GT(area.left, 0);
    // For 19 cells of 20 pixels the board area alone must be at least 380 pixels wide, not
    // counting the band.
    EXPECT_GE(area.width(), CvornakDlg::min_cells_shown * 20);
    EXPECT_GE(area.height(), CvornakDlg::min_cells_shown * 20);
}

TEST_F(DialogKeepingTest, TheOpeningVariesFromASeedTheGameKeeps) {
    open();
    EXPECT_FALSE(dlg->VariesOpening());
    click(IDC_START);
    // With variety off the game carries no seed at all, rather than a fixed one.
    EXPECT_FALSE(dlg->m_game.opening_seed.has_value());
    command(ID_GAME_VARY);
    EXPECT_TRUE(dlg->VariesOpening());
    EXPECT_TRUE(dlg->find_menu_item(ID_GAME_VARY)->isChecked());
    EXPECT_TRUE(QSettings(settings_file(), QSettings::IniFormat).value("game/vary_opening").toBool());
    // From the next game on.
    EXPECT_FALSE(dlg->m_game.opening_seed.has_value());
    // Lets the new game replace the one still running.
    box_answers = {Platform::id_yes};
    command(ID_GAME_NEW);
    ASSERT_TRUE(dlg->m_game.opening_seed.has_value());
    // The seed goes into the game's file and comes back with it.
    const std::uint32_t saved_seed = *dlg->m_game.opening_seed;
    file_answers = {QStringLiteral("seeded.gm")};
    command(ID_OPERATION_SAVEGAME);
    // Makes the seed in memory differ from the one in the file, so the check after loading cannot
    // pass on a leftover value. Unsigned arithmetic wraps, so the two differ even at the largest
    // seed.
    dlg->m_game.opening_seed = saved_seed + 1;
    box_answers = {Platform::id_discard};
    file_answers = {QStringLiteral("seeded.gm")};
    command(ID_OPERATION_LOADGAME);
    EXPECT_EQ(dlg->m_game.opening_seed, std::optional<std::uint32_t>(saved_seed));

    // Two computers with the same seed play the same opening; another seed
    // (of a few) another.
    choose(IDC_PLAYER2, computer);
    std::vector<std::vector<Vornak::step_t>> openings;
    // Seed 11 comes twice to test repetition; the other four test variety.
    for (const std::uint32_t seed : {11u, 11u, 12u, 13u, 14u, 15u}) {
        // A computer may still be thinking about the old position, so it is stopped before the
        // seed and the board are changed.
        dlg->m_runner.Cancel();
        dlg->m_game.opening_seed = seed;
        // Each round starts from the same single cross at the origin, which leaves the seed as the
        // difference between them.
        dlg->m_game.board->set_steps({{0, 0, Vornak::krestik}});
        dlg->m_game.resume();
        ASSERT_TRUE(wait_until([&] { return stones() >= 5; }));
        dlg->m_runner.Cancel();
        // The computers may have played past five stones before the wait noticed, so just the
        // first five are kept for comparison.
        openings.emplace_back(dlg->m_game.board->steps.begin(), dlg->m_game.board->steps.begin() + 5);
    }
    EXPECT_EQ(openings[0], openings[1]);
    bool another = false;
    // Starts at 2 because entry 1 has the same seed as entry 0. One differing opening is enough,
    // as two seeds may happen to lead to the same moves.
    for (std::size_t i = 2; i < openings.size(); ++i) another = another || openings[i] != openings[0];
    EXPECT_TRUE(another);
    dlg->m_runner.Cancel();
}

}  // namespace
}  // namespace vornak_test
