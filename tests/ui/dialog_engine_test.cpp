// The window as a host of engines, driven like a user would with real
// processes: pbrain-vornak from the build plays whole games on boards of
// fixed size, against a human and against itself; the tests' fake engine
// misbehaves in each way it can, and the window stops the game with the
// engine's sentence, keeps the stones and leaves no process behind.
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

#include "model/records/record_file.h"
#include "player/engine/engine_player.h"
#include "player/strong/strong_level.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/mfc_player.h"
#include "ui/player_kinds.h"
#include "ui/resource.h"

namespace vornak_test {
namespace {

using namespace std::chrono_literals;
using Vornak::point_t;

// An engine as the settings file lists it.
struct listed_engine {
    std::string name;
    std::string program;
};

// A program that runs the fake engine in `mode`, misbehaving after `good`
// good moves; answers its absolute path.
QString fake_engine(const std::string& mode, int good = 0) {
    const std::string name = "fake-" + mode + "-" + std::to_string(good);
    const std::filesystem::path path = std::filesystem::current_path() / name;
    Vornak::testing::write_file(path, "#!/bin/sh\nexec '" FAKE_ENGINE_PATH "' " + mode + " " + std::to_string(good) + "\n");
    ::chmod(path.c_str(), 0755);
    return QString::fromStdString(path.string());
}

// The engine's process is ended and reaped.
bool process_gone(pid_t pid) { return ::kill(pid, 0) == -1 && errno == ESRCH; }
// Its group as well: nothing the engine started lives on. What it started
// (the fake engine's "sleep") was killed with it and may wait a moment as a
// zombie for whoever adopted it to reap it: a zombie runs nothing.
bool group_gone(pid_t group) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!stat || !std::getline(stat, text)) continue;
        // "pid (name) state ppid pgrp ...": the name may hold anything but ends at the last ')'.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 1));
        char state = 0;
        long parent = 0;
        long pgrp = 0;
        if (!(rest >> state >> parent >> pgrp)) continue;
        if (pgrp == group && state != 'Z') return false;
    }
    return true;
}

class DialogEngineTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        CvornakDlg::UseBundledEngine(QStringLiteral(PBRAIN_VORNAK_PATH));
        // Short limits, so that a misbehaving engine is caught within a second.
        EnginePlay().tolerance = 300ms;
        EnginePlay().start_timeout = 1000ms;
    }
    void TearDown() override {
        DialogTest::TearDown();
        EnginePlay() = engine_play_t{};
    }

    // The settings the window starts with: its engines and their games.
    void settings(const std::vector<listed_engine>& engines, int size = 15, int turn_ms = 1000) const {
        std::string text = "[game]\nvary_opening=false\n[engine_game]\nboard_size=" + std::to_string(size) +
                           "\nturn_ms=" + std::to_string(turn_ms) + "\n[engines]\n";
        for (std::size_t i = 0; i < engines.size(); ++i) {
            text += std::to_string(i + 1) + "\\name=" + engines[i].name + "\n";
            text += std::to_string(i + 1) + "\\program=" + engines[i].program + "\n";
        }
        text += "size=" + std::to_string(engines.size()) + "\n";
        write_settings(text);
    }

    // Chooses the entry with that text, with the keyboard.
    void choose_kind(int id, const QString& text) {
        QComboBox* box = chooser(id);
        ASSERT_NE(box, nullptr);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        QTest::keyClick(box, Qt::Key_Home);
        for (int guard = 0; box->currentIndex() < index && guard < 200; ++guard) QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), index);
    }

    const Vornak::engine::engine_player_t* engine(Vornak::Step side) const {
        return dynamic_cast<const Vornak::engine::engine_player_t*>(
            (side == Vornak::krestik ? dlg->m_game.krestik_player : dlg->m_game.nolik_player).get());
    }
    pid_t engine_pid(Vornak::Step side) const {
        const auto* player = engine(side);
        return player && player->session() ? player->session()->last_pid() : -1;
    }

    bool game_over() const { return dlg->m_game.check_win() || dlg->m_game.board->full(); }

    // Every stone inside the board's square.
    bool stones_inside() const {
        for (const Vornak::step_t& step : dlg->m_game.board->steps)
            if (!dlg->m_game.board->on_board(point_t{step.x, step.y})) return false;
        return true;
    }

    // The human naught clicks the empty cells of the board row by row from
    // its top left corner, far from the engine's stones, until the game ends.
    void play_human_naught_to_the_end(int size) {
        const int low = -(size / 2);
        const int high = size - 1 - size / 2;
        for (int y = low; y <= high && !game_over(); ++y)
            for (int x = low; x <= high && !game_over(); ++x) {
                ASSERT_TRUE(wait_until([this] { return game_over() || dlg->m_game.side_to_move() == Vornak::nolik; }));
                ASSERT_TRUE(settle(20000));
                if (game_over()) return;
                if (dlg->m_game.board->get_step(x, y) != Vornak::empty) continue;
                ASSERT_FALSE(dlg->IsHalted()) << dlg->HaltReason().toStdString();
                dlg->m_board->ShowCell(point_t{x, y});
                const std::size_t before = stones();
                click_cell(point_t{x, y});
                ASSERT_EQ(stones(), before + 1);
            }
    }
};

TEST_F(DialogEngineTest, ChoosersOfferPbrainVornakAtEachLevelAndTheAddedEngines) {
    settings({{"fake engine", fake_engine("good").toStdString()}});
    open();
    QComboBox* box = chooser(IDC_PLAYER1);
    const int own = 2 + static_cast<int>(Vornak::highest_strong_level - Vornak::lowest_strong_level + 1);
    ASSERT_EQ(box->count(), own + 5 + 1);
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(box->itemText(own + level - 1), QString("pbrain-vornak %1").arg(level));
    EXPECT_EQ(box->itemText(own + 5), "fake engine");
    EXPECT_EQ(chooser(IDC_PLAYER2)->count(), box->count());
    // Hints stay Vornak's own: an engine is never asked for one.
    EXPECT_FALSE(IsEnginePlayer(CreateHintPlayer().get()));
}

// A whole game between two pbrain-vornak engines on each usual board: the
// board has the size asked for, every stone is inside it, the list holds
// every move and the game ends with no process left.
TEST_F(DialogEngineTest, PbrainVornakPlaysItselfAWholeGameOnEachBoardSize) {
    for (const int size : {15, 20}) {
        SCOPED_TRACE(size);
        settings({}, size, 1000);
        open();
        choose_kind(IDC_PLAYER1, "pbrain-vornak 1");
        choose_kind(IDC_PLAYER2, "pbrain-vornak 2");
        click(IDC_START);
        EXPECT_EQ(dlg->m_game.board->size(), size);
        ASSERT_TRUE(wait_until([this] { return game_over() || dlg->IsHalted(); }, 60000));
        ASSERT_FALSE(dlg->IsHalted()) << dlg->HaltReason().toStdString();
        EXPECT_TRUE(stones_inside());
        EXPECT_EQ(dlg->m_moves.get_count(), static_cast<int>(stones()));
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().caption, "Game over");
        // Both engines were asked (the cross's first stone is the game's own).
        const pid_t naught = engine_pid(Vornak::nolik);
        ASSERT_GT(naught, 0);
        ASSERT_GT(engine_pid(Vornak::krestik), 0);
        EXPECT_TRUE(process_gone(naught) && group_gone(naught));
        EXPECT_TRUE(process_gone(engine_pid(Vornak::krestik)));
        dlg.reset();
        boxes.clear();
    }
}

TEST_F(DialogEngineTest, HumanPlaysPbrainVornakToTheEndOnA15Board) {
    settings({}, 15, 1000);
    open();
    choose_kind(IDC_PLAYER1, "pbrain-vornak 1");
    choose_kind(IDC_PLAYER2, "human");
    click(IDC_START);
    ASSERT_EQ(dlg->m_game.board->size(), 15);
    ASSERT_TRUE(dlg->m_game.board->full() == false);

    // Beyond the edge is no cell: refused plainly, nothing placed.
    dlg->m_board->ShowCell(point_t{8, 0});
    click_cell(point_t{8, 0});
    EXPECT_EQ(stones(), 1u);
    EXPECT_TRUE(label(IDC_STATUS).contains("(8, 0) is outside the 15 x 15 board")) << label(IDC_STATUS).toStdString();

    play_human_naught_to_the_end(15);
    ASSERT_TRUE(game_over());
    EXPECT_TRUE(stones_inside());
    // The engine, free to make five, made it.
    EXPECT_TRUE(dlg->m_game.check_win());
    EXPECT_EQ(dlg->m_game.board->steps.back().side, Vornak::krestik);
    const pid_t pid = engine_pid(Vornak::krestik);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(process_gone(pid) && group_gone(pid));
}

// What the engine prints besides its moves reaches the log pane, which the
// View menu shows and hides, and the setting is remembered.
TEST_F(DialogEngineTest, EngineLinesReachTheLogPane) {
    settings({{"chatty engine", fake_engine("chatty").toStdString()}});
    open();
    EXPECT_FALSE(dlg->ShowsEngineLog());
    EXPECT_FALSE(dlg->get_dlg_item(IDC_ENGINE_LOG)->isVisible());
    const QRect whole = dlg->m_board->handle()->geometry();
    command(ID_VIEW_ENGINE_LOG);
    EXPECT_TRUE(dlg->get_dlg_item(IDC_ENGINE_LOG)->isVisible());
    EXPECT_LT(dlg->m_board->handle()->geometry().height(), whole.height());

    choose_kind(IDC_PLAYER1, "human");
    choose_kind(IDC_PLAYER2, "chatty engine");
    click(IDC_START);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(wait_until([this] { return dlg->m_log.get_count() >= 3; }, 3000));
    QStringList rows;
    for (int i = 0; i < dlg->m_log.get_count(); ++i) rows << dlg->m_log.get_text(i);
    EXPECT_TRUE(rows.contains("O thinking hard")) << rows.join('|').toStdString();
    EXPECT_TRUE(rows.contains("O debug: depth 1")) << rows.join('|').toStdString();
    EXPECT_TRUE(rows.contains("O error output: a line on the error output")) << rows.join('|').toStdString();

    command(ID_VIEW_ENGINE_LOG);
    EXPECT_FALSE(dlg->get_dlg_item(IDC_ENGINE_LOG)->isVisible());
    EXPECT_EQ(dlg->m_board->handle()->geometry(), whole);
    command(ID_VIEW_ENGINE_LOG);
    dlg.reset();
    open();
    EXPECT_TRUE(dlg->ShowsEngineLog());
}

// Each misbehaviour stops the game with one sentence naming the engine;
// the stones stay, can be saved, nothing asks the engine again, and no
// process is left.
TEST_F(DialogEngineTest, AMisbehavingEngineStopsTheGameAndLeavesNothingBehind) {
    struct misbehaviour {
        const char* mode;
        const char* said;  // a part of the sentence
    };
    const std::vector<misbehaviour> cases = {
        {"crash", "crashed"},
        {"exit", "quit"},
        {"slow", "did not move in time"},
        {"occupied", "where a stone already is"},
        {"offboard", "off the 15 x 15 board"},
        {"junk", "hello there"},
        {"error", "out of ideas"},
        {"lines", "printed more than"},
        {"bytes", "far"},
        {"nostart", "did not answer START"},
        {"refuse", "only 20x20 here"},
    };
    for (const misbehaviour& c : cases) {
        SCOPED_TRACE(c.mode);
        settings({{"bad engine", fake_engine(c.mode).toStdString()}}, 15, 500);
        open();
        choose_kind(IDC_PLAYER1, "human");
        choose_kind(IDC_PLAYER2, "bad engine");
        click(IDC_START);
        ASSERT_TRUE(wait_until([this] { return dlg->IsHalted(); }, 5000)) << label(IDC_STATUS).toStdString();
        ASSERT_TRUE(settle());
        // The one sentence, to the user and in the status line.
        const QString reason = dlg->HaltReason();
        EXPECT_TRUE(reason.contains("bad engine")) << reason.toStdString();
        EXPECT_TRUE(reason.contains(c.said, Qt::CaseInsensitive)) << reason.toStdString();
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(boxes.back().error);
        EXPECT_EQ(boxes.back().text, reason);
        EXPECT_EQ(label(IDC_STATUS), "The game stopped. " + reason);
        // The game so far stays; the window goes on.
        EXPECT_EQ(stones(), 1u);
        EXPECT_TRUE(button(IDC_START)->isEnabled());
        const pid_t pid = engine_pid(Vornak::nolik);
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(process_gone(pid) && group_gone(pid));

        // However much it printed, the log pane holds a bounded number of rows.
        QTest::qWait(250);
        EXPECT_LE(dlg->m_log.get_count(), 1000);
        if (std::string(c.mode) == "lines") {
            EXPECT_GT(dlg->m_log.get_count(), 0);
        }

        // Saving asks nobody to move again.
        const QString file = QString("stopped-%1.gm").arg(c.mode);
        file_answers = {file};
        command(ID_OPERATION_SAVEGAME);
        EXPECT_TRUE(QFile::exists(file));
        QTest::qWait(50);
        EXPECT_EQ(engine_pid(Vornak::nolik), pid);
        EXPECT_TRUE(dlg->IsHalted());
        dlg.reset();
        boxes.clear();
    }
}

TEST_F(DialogEngineTest, AnEngineThatCannotBeRunIsSaidSo) {
    const std::string gone = (std::filesystem::current_path() / "no-such-engine").string();
    settings({{"missing engine", gone}});
    open();
    choose_kind(IDC_PLAYER1, "missing engine");
    choose_kind(IDC_PLAYER2, "human");
    click(IDC_START);
    click_cell(point_t{1, 1});
    ASSERT_TRUE(wait_until([this] { return dlg->IsHalted(); }, 5000));
    EXPECT_TRUE(dlg->HaltReason().contains("missing engine")) << dlg->HaltReason().toStdString();
    EXPECT_EQ(stones(), 2u);
    // Another player for the side: the game goes on.
    choose_kind(IDC_PLAYER1, "strong 1");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(dlg->IsHalted());
    EXPECT_EQ(stones(), 3u);
}

// Stop, New game, Undo and closing the window while the engine thinks end
// its thinking and its process.
TEST_F(DialogEngineTest, StoppingAThinkingEngineLeavesNoProcess) {
    enum class action { stop, new_game, undo, close };
    for (const action a : {action::stop, action::new_game, action::undo, action::close}) {
        SCOPED_TRACE(static_cast<int>(a));
        // Thinks for 30 s on its second move, and ignores END.
        settings({{"slow engine", fake_engine("slow", 1).toStdString()}}, 15, 60000);
        open();
        choose_kind(IDC_PLAYER1, "human");
        choose_kind(IDC_PLAYER2, "slow engine");
        click(IDC_START);
        ASSERT_TRUE(settle());
        ASSERT_EQ(stones(), 2u);
        click_cell(point_t{1, 1});
        ASSERT_TRUE(dlg->m_runner.IsThinking());
        const pid_t pid = engine_pid(Vornak::nolik);
        ASSERT_GT(pid, 0);
        ASSERT_FALSE(process_gone(pid));
        // The clock runs in the status line.
        const QRegularExpression running("^Naught \\(slow engine\\) is thinking: (0\\.[4-9]|[1-9]\\.[0-9]) s of 1:00\\.$");
        ASSERT_TRUE(wait_until([&] { return running.match(label(IDC_STATUS)).hasMatch(); }, 3000))
            << label(IDC_STATUS).toStdString();

        QElapsedTimer took;
        took.start();
        switch (a) {
            case action::stop:
                box_answers = {Platform::id_yes};
                click(IDC_STOP);
                break;
            case action::new_game:
                box_answers = {Platform::id_yes};
                command(ID_GAME_NEW);
                break;
            case action::undo: command(ID_GAME_UNDO); break;
            case action::close:
                box_answers = {Platform::id_no};
                command(ID_GAME_QUIT);
                break;
        }
        EXPECT_LT(took.elapsed(), 5000);
        EXPECT_TRUE(process_gone(pid) && group_gone(pid));
        if (a == action::undo) {
            // The human's stone went; nothing thinks until the human moves again.
            EXPECT_EQ(stones(), 2u);
            EXPECT_FALSE(dlg->m_runner.IsBusy());
        }
        const pid_t now = engine_pid(Vornak::nolik);
        dlg.reset();
        if (now > 0) {
            EXPECT_TRUE(process_gone(now) && group_gone(now));
        }
        boxes.clear();
    }
}

// An engine that ignores END is killed after its grace, and Stop does not
// wait for it.
TEST_F(DialogEngineTest, AnEngineThatIgnoresEndIsKilled) {
    settings({{"stubborn engine", fake_engine("stubborn").toStdString()}});
    open();
    choose_kind(IDC_PLAYER1, "human");
    choose_kind(IDC_PLAYER2, "stubborn engine");
    click(IDC_START);
    ASSERT_TRUE(settle());
    ASSERT_EQ(stones(), 2u);
    const pid_t pid = engine_pid(Vornak::nolik);
    ASSERT_GT(pid, 0);
    ASSERT_FALSE(process_gone(pid));
    QElapsedTimer took;
    took.start();
    box_answers = {Platform::id_yes};
    click(IDC_STOP);
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_EQ(stones(), 0u);
    EXPECT_TRUE(process_gone(pid) && group_gone(pid));
}

TEST_F(DialogEngineTest, AddEngineAsksTheProgramItsNameAndRemembersIt) {
    settings({});
    open();
    const int before = chooser(IDC_PLAYER1)->count();

    // Not a program: refused at once.
    file_answers = {write_file("notes.txt", "hello\n")};
    command(ID_GAME_ADD_ENGINE);
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back().text.contains("is no program Vornak can run")) << boxes.back().text.toStdString();
    EXPECT_EQ(chooser(IDC_PLAYER1)->count(), before);

    // A program that refuses the board: the sentence says so.
    boxes.clear();
    file_answers = {fake_engine("refuse")};
    command(ID_GAME_ADD_ENGINE);
    ASSERT_TRUE(wait_until([this] { return !boxes.empty(); }, 5000));
    EXPECT_TRUE(boxes.back().text.contains("could not be added as an engine")) << boxes.back().text.toStdString();
    EXPECT_EQ(chooser(IDC_PLAYER1)->count(), before);

    // A good one, twice under the same ABOUT name: each gets a name of its own.
    for (const char* mode : {"good", "late"}) {
        file_answers = {fake_engine(mode)};
        command(ID_GAME_ADD_ENGINE);
        ASSERT_TRUE(wait_until([this] { return !dlg->IsAddingEngine(); }, 5000));
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(chooser(IDC_PLAYER1)->count(), before + 2);
    EXPECT_EQ(chooser(IDC_PLAYER1)->itemText(before), "fake engine");
    EXPECT_EQ(chooser(IDC_PLAYER2)->itemText(before + 1), "fake engine (2)");

    // Remembered: the next window knows them, and plays one.
    dlg.reset();
    open();
    ASSERT_EQ(chooser(IDC_PLAYER1)->count(), before + 2);
    choose_kind(IDC_PLAYER1, "human");
    choose_kind(IDC_PLAYER2, "fake engine");
    click(IDC_START);
    ASSERT_TRUE(settle());
    EXPECT_EQ(stones(), 2u);
    EXPECT_EQ(dlg->m_game.board->steps.back(), (Vornak::step_t{-7, -7, Vornak::nolik}));
}

// The new-game settings choose the board and the times of the next engine
// game, are remembered, and Cancel changes nothing.
TEST_F(DialogEngineTest, NewGameSettingsChooseTheBoardAndTheTimes) {
    settings({{"fake engine", fake_engine("good").toStdString()}});
    open();
    struct answer {
        Qt::Key key;  // the key that ends the dialog
        QStringList offered;
    };
    const auto run_settings = [this](Qt::Key end_key) {
        answer seen{end_key, {}};
        QTimer::singleShot(0, [&seen] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            const QList<QComboBox*> choosers = box->findChildren<QComboBox*>();
            if (choosers.size() != 3) return;
            for (QComboBox* chooser : choosers) seen.offered << chooser->currentText();
            // 20 x 20, 2 s a move, 5 minutes a game.
            QTest::keyClick(choosers[0], Qt::Key_Down);
            QTest::keyClick(choosers[1], Qt::Key_Down);
            for (int i = 0; i < 4; ++i) QTest::keyClick(choosers[2], Qt::Key_Down);
            QTest::keyClick(box, seen.key);
        });
        command(ID_GAME_NEW_GAME_SETTINGS);
        return seen;
    };
    // What it starts from: the settings' 15 x 15, 1 s a move, no limit for the game.
    EXPECT_EQ(run_settings(Qt::Key_Escape).offered, QStringList({"15 x 15", "1 s", "no limit"}));
    EXPECT_EQ(dlg->m_engineGame.board_size, 15);
    run_settings(Qt::Key_Return);
    EXPECT_EQ(dlg->m_engineGame.board_size, 20);
    EXPECT_EQ(dlg->m_engineGame.turn_time, 2s);
    EXPECT_EQ(dlg->m_engineGame.match_time, 5min);

    // The next engine game has them; a game of Vornak's own players stays unbounded.
    choose_kind(IDC_PLAYER1, "human");
    choose_kind(IDC_PLAYER2, "fake engine");
    click(IDC_START);
    ASSERT_TRUE(settle());
    EXPECT_EQ(dlg->m_game.board->size(), 20);
    const auto* player = engine(Vornak::nolik);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->session()->settings().turn_time, 2s);
    EXPECT_EQ(player->session()->settings().match_time, 5min);
    EXPECT_EQ(player->session()->settings().game_type, 0);  // against a person
    box_answers = {Platform::id_yes};
    choose_kind(IDC_PLAYER2, "strong 1");
    box_answers = {Platform::id_yes};
    command(ID_GAME_NEW);
    ASSERT_TRUE(settle());
    EXPECT_EQ(dlg->m_game.board->size(), 0);

    dlg.reset();
    open();
    EXPECT_EQ(dlg->m_engineGame.board_size, 20);
    EXPECT_EQ(dlg->m_engineGame.match_time, 5min);
}

// A game with an engine saved as each record kind opens again with its
// size; a damaged record is refused naming the file and the line.
TEST_F(DialogEngineTest, RecordsAreSavedAndOpened) {
    settings({{"fake engine", fake_engine("good").toStdString()}}, 20);
    open();
    choose_kind(IDC_PLAYER1, "human");
    choose_kind(IDC_PLAYER2, "fake engine");
    click(IDC_START);
    ASSERT_TRUE(settle());
    click_cell(point_t{1, 1});
    ASSERT_TRUE(settle());
    ASSERT_EQ(stones(), 4u);
    const std::vector<Vornak::step_t> played = dlg->m_game.board->steps;
    for (const char* name : {"game.psq", "game.sgf"}) {
        SCOPED_TRACE(name);
        file_answers = {QString(name)};
        command(ID_OPERATION_SAVEGAME);
        ASSERT_TRUE(QFile::exists(name));
        Vornak::field_t read;
        Vornak::records::load_record(name, read);
        EXPECT_EQ(read.size(), 20);
        EXPECT_EQ(read.steps, played);
    }

    // Open: the game in progress is asked about first, then replaced.
    const std::size_t asked = boxes.size();
    file_answers = {QString("game.psq")};
    box_answers = {Platform::id_discard};
    command(ID_OPERATION_LOADGAME);
    ASSERT_GT(boxes.size(), asked);
    EXPECT_EQ(dlg->m_game.board->size(), 20);
    EXPECT_EQ(dlg->m_game.board->steps, played);

    // The second move is on the first one's stone.
    const QString broken = write_file("broken.psq", "Piskvorky 20x20, 11:11, 0\n11,11,0\n11,11,0\n");
    boxes.clear();
    file_answers = {broken};
    box_answers = {Platform::id_discard};
    command(ID_OPERATION_LOADGAME);
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back().text.contains("broken.psq")) << boxes.back().text.toStdString();
    EXPECT_TRUE(boxes.back().text.contains("line 3")) << boxes.back().text.toStdString();
    EXPECT_EQ(dlg->m_game.board->steps, played);
}

// A full board of fixed size ends the game as a draw, said as such: a 5 x
// 5 record one stone short of full, with no five anywhere, and the human
// cross's last stone.
TEST_F(DialogEngineTest, AFullBoardIsADraw) {
    settings({});
    open();
    choose_kind(IDC_PLAYER1, "human");
    choose_kind(IDC_PLAYER2, "human");
    const QString record = write_file("nearly-full.psq",
                                      "Piskvorky 5x5, 11:11, 0\n3,3,0\n3,1,0\n1,1,0\n4,1,0\n2,1,0\n5,1,0\n1,2,0\n"
                                      "2,2,0\n3,2,0\n1,3,0\n4,2,0\n2,3,0\n5,2,0\n3,4,0\n4,3,0\n4,4,0\n5,3,0\n"
                                      "5,4,0\n1,4,0\n2,5,0\n2,4,0\n3,5,0\n1,5,0\n5,5,0\n");
    file_answers = {record};
    command(ID_OPERATION_LOADGAME);
    ASSERT_EQ(dlg->m_game.board->size(), 5);
    ASSERT_EQ(stones(), 24u);
    ASSERT_TRUE(dlg->m_game.is_running());
    boxes.clear();
    click_cell(point_t{1, 2});
    EXPECT_EQ(stones(), 25u);
    EXPECT_FALSE(dlg->m_game.is_running());
    EXPECT_FALSE(dlg->m_game.check_win());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "A draw: the board is full.");
    EXPECT_EQ(label(IDC_STATUS), "A draw: the board is full.");
}

}  // namespace
}  // namespace vornak_test
