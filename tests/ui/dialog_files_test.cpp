// The "Operation" menu: saving and loading games through the file dialogs
// (answered by the test), and rebuilding the back-win tree.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QCursor>
#include <QFile>
#include <QDir>
#include <QImage>

#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/classic/bwplayer.h"
#include "player/strong/strong_player.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/mfc_player.h"
#include "ui/resource.h"

namespace vornak_test {
namespace {

// Drives the game window's Operation menu through the dialog fixture and checks what reaches the
// disk, the board and the player choosers. A test queues its replies in file_answers and
// box_answers before it sends a command. It then reads file_requests and boxes, which record the
// dialogs and messages that appeared. Both records grow during a test, so the expected counts
// include earlier boxes unless the test clears them. When a computer is to move, settle() has to
// succeed before the stones are counted. The connected state of m_stepConnection shows whether the
// window is still following the game.
constexpr int human = 0;
// These are row numbers in the player choosers, used both to choose a player and to check which
// row a loaded game selects. The strong levels take the rows after this one.
constexpr int computer = 1;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a missing file shows up as a failed comparison in the caller and not as an exception.
std::string read(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A game file with the given stones (x, y, side) and players.
std::string game_file(const std::vector<Vornak::step_t>& moves, const std::string& cross, const std::string& naught) {
    // Nothing is checked here: a cell used twice or two crosses in a row are written as given,
    // which is how the refusal tests get their impossible games.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game>\n  <field name=\"field\">\n"
                       "    <vector_step_t name=\"steps\">\n";
    // Stones are written in play order, and the loader's messages count them from 1 in that same
    // order.
    for (const Vornak::step_t& s : moves)
        text += "      <step_t x=\"" + std::to_string(s.x) + "\" y=\"" + std::to_string(s.y) + "\" step=\"" +
                (s.side == Vornak::krestik ? "krestik" : "nolik") + "\"/>\n";
    // The two player elements go in word for word, cross first, so a caller can also pass an
    // element that the loader does not know.
    return text + "    </vector_step_t>\n  </field>\n  " + cross + "\n  " + naught + "\n</game>\n";
}

// The side must be the file's own word, "krestik" or "nolik". A game loaded with this element
// shows the "computer" row in the chooser.
const std::string computer_tag(const char* side) { return std::string("<backwin_player deep=\"3\" name=\"") + side + "\"/>"; }
const std::string human_tag(const char* side) { return std::string("<mfc_player name=\"") + side + "\"/>"; }

// Six stones: the cross is to move.
const std::vector<Vornak::step_t> six_stones = {
    {0, 0, Vornak::krestik}, {1, 0, Vornak::nolik}, {0, 1, Vornak::krestik},
    {1, 1, Vornak::nolik},   {-1, -1, Vornak::krestik}, {2, 2, Vornak::nolik}};

// The naught holds four in an open row and is to move.
const std::vector<Vornak::step_t> naught_wins_next = {
    {0, 0, Vornak::krestik}, {0, 3, Vornak::nolik}, {5, 5, Vornak::krestik}, {1, 3, Vornak::nolik},
    {6, 7, Vornak::krestik}, {2, 3, Vornak::nolik}, {9, 5, Vornak::krestik}, {3, 3, Vornak::nolik},
    {-3, -3, Vornak::krestik}};

using DialogFilesTest = DialogTest;

// Saves a game between two humans, wipes the board and changes a player, then loads the file.
// Whatever matches afterwards must have come from the file and not from what the window still
// held.
TEST_F(DialogFilesTest, SaveThenLoadGivesBackTheGameAndItsPlayers) {
    open();
    choose(IDC_PLAYER1, human);
    click(IDC_START);
    click_cell({1, 1});
    click_cell({2, 0});
    // Start puts down the first cross itself, so two clicks make 1 + 2 = 3 stones and leave Naught
    // to move.
    ASSERT_EQ(stones(), 3u);
    // This has to be a copy, because the board is emptied before the comparison.
    const std::vector<Vornak::step_t> played = dlg->m_game.board->steps;

    file_answers = {QString("saved")};  // no extension: ".gm" is added
    command(ID_OPERATION_SAVEGAME);
    ASSERT_EQ(file_requests.size(), 1u);
    EXPECT_FALSE(file_requests[0].open);
    EXPECT_EQ(Platform::name_filters(file_requests[0].filter), QStringList({"Games (*.gm)"}));
    EXPECT_TRUE(file_requests[0].flags & Platform::overwrite_prompt);
    // The first file dialog opens in the documents folder (user-dirs.dirs).
    EXPECT_EQ(file_requests[0].initial_folder, documents_folder());
    ASSERT_TRUE(std::filesystem::exists("saved.gm"));
    EXPECT_EQ(stones(), 3u);  // saving changes nothing
    EXPECT_TRUE(dlg->m_stepConnection.connected());

    box_answers = {Platform::id_yes};
    click(IDC_STOP);
    // The chooser is moved away from "human" so that the check after loading proves the load set
    // it back.
    choose(IDC_PLAYER1, computer);
    ASSERT_EQ(stones(), 0u);

    file_answers = {QString("saved.gm")};
    command(ID_OPERATION_LOADGAME);
    ASSERT_EQ(file_requests.size(), 2u);
    EXPECT_TRUE(file_requests[1].open);
    EXPECT_TRUE(file_requests[1].flags & Platform::file_must_exist);
    // The next one where the last file went.
    EXPECT_EQ(file_requests[1].initial_folder, QDir::toNativeSeparators(QDir::currentPath()));

    // The sizes must match before the loop runs, since it indexes both lists by the length of the
    // played one.
    ASSERT_EQ(dlg->m_game.board->steps.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(dlg->m_game.board->steps[i].x, played[i].x);
        EXPECT_EQ(dlg->m_game.board->steps[i].y, played[i].y);
        EXPECT_EQ(dlg->m_game.board->steps[i].side, played[i].side);
    }
    // The cast gives null for a player of another type, so this checks the kind of player that was
    // created and not just the chooser's row.
    EXPECT_NE(dynamic_cast<mfcPlayer*>(dlg->m_game.krestik_player.get()), nullptr);
    EXPECT_NE(dynamic_cast<mfcPlayer*>(dlg->m_game.nolik_player.get()), nullptr);
    EXPECT_EQ(chooser(IDC_PLAYER1)->currentIndex(), human);
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentIndex(), human);
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());
    EXPECT_FALSE(button(IDC_START)->isEnabled());
    EXPECT_TRUE(dlg->m_stepConnection.connected());

    // The loaded game goes on: the naught human is to move, and its ring
    // hovers, pale, under the cursor.
    QWidget* view = dlg->m_board->client().data();
    // This cell is still empty. The hover has to be examined before the click below puts a real
    // stone there.
    const Vornak::point_t corner = dlg->m_board->CellToPixel({-2, 2});
    QCursor::setPos(view->mapToGlobal(QPoint(corner.x + 8, corner.y + 8)));
    const int c = dlg->m_board->CellSize();
    // The sampled point is 6 pixels in from the cell's left edge and halfway down, where the left
    // side of the ring passes. More blue than red there means a naught's colour.
    const QRgb hover = view->grab().toImage().pixel(corner.x + 6, corner.y + c / 2);
    EXPECT_GT(qBlue(hover), qRed(hover));
    EXPECT_GT(qRed(hover), 0x60);  // translucent: not a placed stone's colour
    click_cell({-2, 2});
    EXPECT_EQ(stones(), 4u);
    EXPECT_EQ(dlg->m_game.board->steps.back().side, Vornak::nolik);
    EXPECT_EQ(boxes.size(), 1u);  // Stop's question
}

// The strong player is chosen by level; it answers, and its level goes
// into the game file and comes back with it.
TEST_F(DialogFilesTest, StrongPlayerLevelIsPlayedSavedAndLoaded) {
    const int level = 2;
    // For level 2 the row is 1 + 2 = 3.
    const int strong_row = computer + level;  // "strong 1" follows "computer"
    open();
    ASSERT_EQ(chooser(IDC_PLAYER1)->itemText(strong_row), QString("strong %1").arg(level));
    choose(IDC_PLAYER1, strong_row);
    click(IDC_START);
    // The cross is a computer here, so the window must come to rest after Start before the human
    // clicks.
    ASSERT_TRUE(settle());
    click_cell({1, 1});
    ASSERT_TRUE(settle());
    // The opening stone, the human's naught and the strong player's reply make three.
    ASSERT_EQ(stones(), 3u);
    const auto* cross = dynamic_cast<const Vornak::strong_player_t*>(dlg->m_game.krestik_player.get());
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->level, static_cast<unsigned>(level));

    file_answers = {QString("strong.gm")};
    command(ID_OPERATION_SAVEGAME);
    EXPECT_NE(read("strong.gm").find("<strong_player level=\"2\""), std::string::npos) << read("strong.gm");

    box_answers = {Platform::id_yes};
    click(IDC_STOP);
    // Another row is chosen before loading, so both the level and row 3 must come back from the
    // file.
    choose(IDC_PLAYER1, computer);
    file_answers = {QString("strong.gm")};
    command(ID_OPERATION_LOADGAME);
    ASSERT_EQ(stones(), 3u);
    // The player is looked up again because the earlier raw pointer belonged to the stopped game
    // and did not keep its player alive.
    cross = dynamic_cast<const Vornak::strong_player_t*>(dlg->m_game.krestik_player.get());
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->level, static_cast<unsigned>(level));
    EXPECT_EQ(chooser(IDC_PLAYER1)->currentIndex(), strong_row);
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentIndex(), human);
    click_cell({-1, 1});
    ASSERT_TRUE(settle());
    // Three loaded stones, one click and one reply make five, so the loaded strong player really
    // plays.
    EXPECT_EQ(stones(), 5u);
}

// Covers both replies to the overwrite question: refusing leaves the old bytes alone, agreeing
// replaces them. No game has been started, so this also shows that an idle window can save.
TEST_F(DialogFilesTest, SavingOverAnExistingFileAsksFirst) {
    open();
    const QString path = write_file("old.gm", "old content");

    file_answers = {path, QString()};  // "No" shows the dialog again; then Cancel
    command(ID_OPERATION_SAVEGAME);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("old.gm"));
    // The low four bits of a message box type hold its set of buttons. The mask keeps icon and
    // default button flags out of the comparison.
    EXPECT_EQ(boxes[0].type & 0xFu, static_cast<unsigned>(Platform::mb_yes_no));
    EXPECT_EQ(file_requests.size(), 2u);
    EXPECT_EQ(read(path), "old content");

    file_answers = {path};
    box_answers = {Platform::id_yes};
    command(ID_OPERATION_SAVEGAME);
    EXPECT_NE(read(path).find("<game"), std::string::npos) << read(path);
    // The count runs on from the first attempt: one question there and one here.
    EXPECT_EQ(boxes.size(), 2u);
}

// Agreeing to discard the running game must not clear it yet. The board may change only after a
// file has really been loaded.
TEST_F(DialogFilesTest, OpenAcceptsOnlyAnExistingFile) {
    open();
    click(IDC_START);
    box_answers = {Platform::id_discard};
    // The first name is refused because no such file exists, and the dialog comes back for the
    // second answer.
    file_answers = {QString("nowhere.gm"), QString()};
    command(ID_OPERATION_LOADGAME);
    ASSERT_EQ(boxes.size(), 2u);  // Open's question, then the refusal
    EXPECT_TRUE(boxes[1].text.contains("nowhere.gm"));
    EXPECT_EQ(file_requests.size(), 2u);
    // The opening stone is still on the board although "discard" was answered.
    EXPECT_EQ(stones(), 1u);
}

// Backing out of the load must leave the window following the game, or the computer's reply to the
// next click would not arrive.
TEST_F(DialogFilesTest, CancelledOpenLeavesTheGameBeingPlayedAndWatched) {
    open();
    click(IDC_START);
    command(ID_OPERATION_LOADGAME);  // no answer: Cancel
    EXPECT_EQ(stones(), 1u);
    EXPECT_TRUE(dlg->m_stepConnection.connected());
    click_cell({1, 1});
    ASSERT_TRUE(settle());
    // The opening stone, the click and the reply make three.
    EXPECT_EQ(stones(), 3u);
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());
}

// After six stones it is Cross's turn, and Cross is the computer. Loading must therefore set it
// thinking without Start being pressed.
TEST_F(DialogFilesTest, LoadingAGameWithTheComputerToMoveMakesItMoveAtOnce) {
    open();
    file_answers = {write_file("cross_to_move.gm", game_file(six_stones, computer_tag("krestik"), human_tag("nolik")))};
    command(ID_OPERATION_LOADGAME);
    ASSERT_TRUE(settle());
    // Six stones from the file plus the computer's one.
    ASSERT_EQ(stones(), 7u);
    EXPECT_EQ(dlg->m_game.board->steps.back().side, Vornak::krestik);
    EXPECT_EQ(chooser(IDC_PLAYER1)->currentIndex(), computer);
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentIndex(), human);
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());
    EXPECT_TRUE(dlg->m_stepConnection.connected());
    EXPECT_TRUE(boxes.empty());
}

// Naught has (0, 3) to (3, 3), and both (-1, 3) and (4, 3) are free, so either one completes five.
// The test accepts both by checking the win and the count, not the cell.
TEST_F(DialogFilesTest, LoadedComputerNaughtWinsAndTheWinIsAnnounced) {
    open();
    file_answers = {write_file("naught_next.gm", game_file(naught_wins_next, human_tag("krestik"), computer_tag("nolik")))};
    command(ID_OPERATION_LOADGAME);
    ASSERT_TRUE(settle());
    // Nine stones from the file plus the winning one.
    ASSERT_EQ(stones(), 10u);
    EXPECT_TRUE(dlg->m_game.check_win());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Naught wins: five in a row.");
    // These flags are the button states kept with the message. They show the window already back
    // in its idle state when the winner is announced.
    EXPECT_TRUE(boxes[0].start_enabled);
    EXPECT_FALSE(boxes[0].stop_enabled);
}

// Both players are computers, so a window that failed to notice the finished game would have
// somebody to set moving. The disabled Stop and the dropped connection show that it did not.
TEST_F(DialogFilesTest, LoadingAFinishedGameShowsItAndStaysIdle) {
    std::vector<Vornak::step_t> won = naught_wins_next;
    // This stone joins (0, 3) to (3, 3) and makes five in a row, ten stones in all.
    won.push_back({4, 3, Vornak::nolik});
    open();
    click(IDC_START);
    box_answers = {Platform::id_discard};
    file_answers = {write_file("won.gm", game_file(won, computer_tag("krestik"), computer_tag("nolik")))};
    command(ID_OPERATION_LOADGAME);
    EXPECT_EQ(stones(), won.size());
    EXPECT_TRUE(button(IDC_START)->isEnabled());
    EXPECT_FALSE(button(IDC_STOP)->isEnabled());
    EXPECT_EQ(chooser(IDC_PLAYER1)->currentIndex(), computer);
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentIndex(), computer);
    EXPECT_FALSE(dlg->m_stepConnection.connected());
    // Open's question, and no winner message for a loaded result.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Open game");
}

// A file that is no game, or whose stones no game leaves behind, is refused
// with a sentence in plain words and the detail below it (for the second
// kind, vornak-cli's words with the sides and cells as the window names
// them); the game being played stays and goes on.
TEST_F(DialogFilesTest, BadFilesAreRefusedAndTheGameBeingPlayedStays) {
    struct bad_case {
        const char* name;
        std::string content;
        const char* lead;
        std::string detail;  // part of the text below the sentence
    };
    // The nine stones gain the winning naught as stone 10 and then a cross as stone 11, the one
    // the message must name.
    std::vector<Vornak::step_t> after_five = naught_wins_next;
    after_five.push_back({4, 3, Vornak::nolik});
    after_five.push_back({7, 7, Vornak::krestik});
    const char* not_a_game = "This file is not a Vornak game.";
    const char* impossible = "This file does not hold a game that can be played.";
    // The two leads separate files that cannot be read as a game from those that read well but
    // break the rules of play. An unknown player element, a wrong root element and a cell used
    // twice belong to the first kind. In two_crosses.gm stones 3 and 4 are both crosses, so stone
    // 4 is the one reported.
    const bad_case cases[] = {
        {"malformed.gm", "<?xml version=\"1.0\"?>\n<game>\n  <field name=\"field\">\n", not_a_game, ""},
        {"robot.gm", game_file(six_stones, "<robot_player name=\"krestik\"/>", human_tag("nolik")), not_a_game,
         "robot_player"},
        {"busy.gm", game_file({{0, 0, Vornak::krestik}, {0, 0, Vornak::nolik}}, human_tag("krestik"), human_tag("nolik")),
         not_a_game, ""},
        {"page.gm", "<?xml version=\"1.0\"?>\n<html/>\n", not_a_game, "html"},
        {"two_crosses.gm",
         game_file({{0, 0, Vornak::krestik}, {1, 0, Vornak::nolik}, {2, 0, Vornak::krestik}, {3, 0, Vornak::krestik}},
                   human_tag("krestik"), human_tag("nolik")),
         impossible, "stone 4 at (3, 0) is Cross's, but Naught is to move (the sides alternate, Cross first)"},
        {"after_five.gm", game_file(after_five, human_tag("krestik"), human_tag("nolik")), impossible,
         "stone 11 at (7, 7) comes after the end of the game: Naught completed five in a row with stone 10 at (4, 3)"},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes of the previous case would otherwise be counted in this one.
        boxes.clear();
        open();
        click(IDC_START);
        click_cell({1, 1});
        ASSERT_TRUE(settle());
        ASSERT_EQ(stones(), 3u);
        const std::vector<Vornak::step_t> before = dlg->m_game.board->steps;
        // Copying the smart pointer keeps this player alive, so the later equality means the very
        // same player and not a new one that looks like it.
        const auto cross = dlg->m_game.krestik_player;

        const QString path = write_file(c.name, c.content);
        box_answers = {Platform::id_discard};
        file_answers = {path};
        command(ID_OPERATION_LOADGAME);

        ASSERT_EQ(boxes.size(), 2u);  // Open's question, then the refusal
        EXPECT_FALSE(boxes[1].error);
        EXPECT_EQ(boxes[1].caption, "Load game");
        const QString text = boxes[1].text;
        // The sentence must stand alone before the first blank line, with nothing added to it.
        EXPECT_TRUE(text.startsWith(QString(c.lead) + "\n\n")) << text.toStdString();
        // Taking the text from the first blank line onward makes sure that the file's name is in
        // the detail part.
        EXPECT_TRUE(text.section("\n\n", 1).contains(c.name)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString(c.detail))) << text.toStdString();
        // The game being played is still there, with its players, watched,
        // and goes on.
        EXPECT_EQ(dlg->m_game.board->steps, before);
        EXPECT_EQ(dlg->m_game.krestik_player, cross);
        EXPECT_EQ(chooser(IDC_PLAYER1)->currentIndex(), computer);
        EXPECT_TRUE(dlg->m_stepConnection.connected());
        EXPECT_TRUE(button(IDC_STOP)->isEnabled());
        click_cell({-1, 1});
        ASSERT_TRUE(settle());
        // Three stones, one click and one reply: the computer still answers after the refusal.
        EXPECT_EQ(stones(), 5u);
        // The window is closed here so that the next case opens a fresh one with its own game.
        dlg.reset();
    }
}

// A game file with one bad value leads with the file's name and, in plain
// words, which value it is and what it should be; the detail below says
// Cross and Naught, never the file's own names for them.
TEST_F(DialogFilesTest, ABadValueIsNamedInPlainWords) {
    struct value_case {
        const char* name;
        std::string cross;  // the cross's player element
        std::string root;   // the game element's attributes
        const char* stone_x;
        QString lead;
    };
    const auto level = [](const char* text) {
        return std::string("<strong_player level=\"") + text + "\" name=\"krestik\"/>";
    };
    const QString level_lead = "\"%1\" cannot be opened: the level of the Cross's player is %2, which is not a "
                               "whole number from 1 to 5 (line 5).";
    // Several values would pass a careless conversion. 4294967297 is 2 to the 32nd plus 1 and
    // would wrap to level 1, " 3" would become 3 if leading spaces were skipped, and "1q" would
    // become 1 if reading stopped at the first bad character. The twenty nines do not fit even in
    // 64 bits.
    const value_case cases[] = {
        {"minus.gm", level("-1"), "", "1", level_lead.arg("minus.gm", "\"-1\"")},
        {"letters.gm", level("abc"), "", "1", level_lead.arg("letters.gm", "\"abc\"")},
        {"huge.gm", level("99999999999999999999"), "", "1", level_lead.arg("huge.gm", "\"99999999999999999999\"")},
        {"wrapped.gm", level("4294967297"), "", "1", level_lead.arg("wrapped.gm", "\"4294967297\"")},
        {"space.gm", level(" 3"), "", "1", level_lead.arg("space.gm", "\" 3\"")},
        {"empty.gm", level(""), "", "1", level_lead.arg("empty.gm", "empty")},
        {"nine.gm", level("9"), "", "1", level_lead.arg("nine.gm", "\"9\"")},
        {"column.gm", computer_tag("krestik"), "", "1q",
         "\"column.gm\" cannot be opened: the column of stone 2 is \"1q\", which is not a whole number from "
         "-2147483648 to 2147483647 (line 4)."},
        {"seed.gm", computer_tag("krestik"), " seed=\"x\"", "1",
         "\"seed.gm\" cannot be opened: the opening's seed is \"x\", which is not a whole number from 0 to "
         "4294967295 (line 2)."},
    };
    // One window serves the whole list: no game is started and no load succeeds, so it stays idle.
    // Loading then asks nothing first, and the refusal is the single box.
    open();
    for (const value_case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const std::string text = "<?xml version=\"1.0\"?>\n<game" + c.root + ">\n<field name=\"field\"><vector_step_t "
                                 "name=\"steps\">\n<step_t x=\"0\" y=\"0\" step=\"krestik\"/><step_t x=\"" +
                                 c.stone_x + "\" y=\"0\" step=\"nolik\"/></vector_step_t></field>\n" + c.cross +
                                 "\n<mfc_player name=\"nolik\"/></game>\n";
        file_answers = {write_file(c.name, text)};
        command(ID_OPERATION_LOADGAME);
        ASSERT_EQ(boxes.size(), 1u);
        const QString lead = boxes[0].text.section("\n\n", 0, 0);
        const QString detail = boxes[0].text.section("\n\n", 1);
        // The whole sentence is compared, so the value, its allowed range and the line number must
        // all be right.
        EXPECT_EQ(lead, c.lead);
        EXPECT_FALSE(detail.contains("krestik")) << detail.toStdString();
        EXPECT_FALSE(detail.contains("lexical")) << detail.toStdString();
        EXPECT_TRUE(detail.contains(c.name)) << detail.toStdString();
        EXPECT_EQ(stones(), 0u);
    }
}

// A failed save says where and why in plain words; the game stays.
TEST_F(DialogFilesTest, AFailedSaveSaysWhereAndWhy) {
    open();
    click(IDC_START);
    // This folder is not created, so the file cannot be opened for writing. The path is absolute
    // because the message has to show the folder in full.
    const QString folder = QDir::current().absoluteFilePath("no_such_folder");
    file_answers = {folder + "/game.gm"};
    command(ID_OPERATION_SAVEGAME);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Save game");
    EXPECT_TRUE(boxes[0].text.startsWith("Vornak could not save the game in " + QDir::toNativeSeparators(folder) +
                                         ": no such file or directory.\n\n"))
        << boxes[0].text.toStdString();
    // The opening stone is still there and, as Stop shows, the game is still running.
    EXPECT_EQ(stones(), 1u);
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());
}

// Checks the rebuilt tree in three places: in memory, in the file read back, and in a game played
// afterwards.
TEST_F(DialogFilesTest, BuildTreeWritesTheFileAnew) {
    open();
    // Removing any earlier file makes its existence afterwards proof that the command wrote it.
    // Removing a file that is not there is no error.
    std::filesystem::remove("backtree.bin");
    command(ID_OPERATION_BUILDTREE);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(std::filesystem::exists("backtree.bin"));
    EXPECT_EQ(Vornak::the_backtree().level_count(), 2u);
    // The status line says it was done, and where.
    EXPECT_TRUE(label(IDC_STATUS).endsWith("The pattern file was rebuilt and saved in " +
                                           QDir::toNativeSeparators(QDir::currentPath()) + "."))
        << label(IDC_STATUS).toStdString();

    // The file read back is a tree the computer plays with.
    Vornak::backtree_t reread;
    Vornak::load_backtree("backtree.bin", reread);
    EXPECT_EQ(reread.level_count(), 2u);
    click(IDC_START);
    click_cell({1, 1});
    ASSERT_TRUE(settle());
    EXPECT_EQ(stones(), 3u);
}

// A tree that cannot be saved is still used: the message explains why the file was not written,
// the status line says the patterns hold until the game ends, and the computer goes on answering.
TEST_F(DialogFilesTest, TreeThatCannotBeWrittenIsReportedAndPlayGoesOn) {
    open();
    // A plain file of this name would keep the folder below from being created.
    std::filesystem::remove("backtree.bin");
    std::filesystem::create_directory("backtree.bin");  // a folder is left alone
    command(ID_OPERATION_BUILDTREE);
    EXPECT_TRUE(std::filesystem::is_directory("backtree.bin"));
    // The folder is removed before the first ASSERT, which would leave the test early and let the
    // folder stay behind. This call removes a folder only when it is empty.
    std::filesystem::remove("backtree.bin");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].error);
    EXPECT_TRUE(boxes[0].text.contains("\"backtree.bin\" in the folder")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("is a folder, not a file")) << boxes[0].text.toStdString();
    EXPECT_TRUE(label(IDC_STATUS).endsWith("The patterns were rebuilt; they are used until the game ends."));
    click(IDC_START);
    click_cell({1, 1});
    ASSERT_TRUE(settle());
    EXPECT_EQ(stones(), 3u);
}

}  // namespace
}  // namespace vornak_test
