// The engine client and the engine player against a fake engine of the
// tests' own (fake_engine.sh): each misbehaviour gives its sentence, keeps
// the game and leaves no process; the protocol's lines as sent, the
// engine's lines as received; stopping, ending and RESTART's stand-in.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/computer_player.h"
#include "model/game.h"
#include "model/game_persistence.h"
#include "model/human_player.h"
#include "player/engine/engine_failure.h"
#include "player/engine/engine_player.h"
#include "player/engine/engine_probe.h"
#include "serialization/documents.h"
#include "serialization/pack_library.h"
#include "tests/engine/engine_checks.h"
#include "tests/support/scripted_player.h"
#include "tests/support/temp_folder.h"

namespace Vornak::engine {
namespace {

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

engine_settings_t fake(const std::string& mode, int good = 0) {
    engine_settings_t s;
    s.launch = {FAKE_ENGINE_PATH, {mode, std::to_string(good)}};
    // Generous, so that a busy machine never makes a fake engine late; the
    // cases about time set their own.
    s.turn_time = 5000ms;
    s.tolerance = 3000ms;
    s.start_timeout = 5000ms;
    return s;
}

// Events as the sink got them, from any thread.
struct recorder_t {
    std::mutex lock;
    std::vector<engine_event_t> events;

    event_sink_t sink() {
        return [this](const engine_event_t& e) {
            const std::lock_guard guard(lock);
            events.push_back(e);
        };
    }
    std::vector<std::string> texts(engine_event_t::kind_t kind) {
        const std::lock_guard guard(lock);
        std::vector<std::string> found;
        for (const engine_event_t& e : events) {
            if (e.kind == kind) found.push_back(e.text);
        }
        return found;
    }
};

// A 15 x 15 game: a scripted cross along the row y = 5 from x = -3, the
// engine as the naught.
struct engine_game_t {
    game_t game;
    std::shared_ptr<Vornak::testing::scripted_player> cross;
    std::shared_ptr<engine_player_t> naught;

    explicit engine_game_t(engine_settings_t settings) {
        game.board->set_size(15);
        std::vector<point_t> row;
        for (int x = -3; x <= 7; ++x) row.push_back(point_t{x, 5});
        cross = std::make_shared<Vornak::testing::scripted_player>(row, true, nullptr);
        naught = std::make_shared<engine_player_t>(std::move(settings));
        game.seat(cross, naught);
    }
};

TEST(EngineClientTest, EachMisbehaviourGivesItsSentenceKeepsTheGameAndLeavesNoProcess) {
    struct case_t {
        const char* mode;
        int good;
        misbehaviour_t kind;
        std::string sentence;
        std::chrono::milliseconds turn = 5000ms;
        std::chrono::milliseconds tolerance = 3000ms;
        std::chrono::milliseconds start = 5000ms;
        std::chrono::milliseconds match = 0ms;
    };
    const std::string fake_name = "The engine \"fake engine\" ";
    const case_t cases[] = {
        {"crash", 0, misbehaviour_t::crashed,
         fake_name + "crashed while thinking about its move: it was killed by signal 11 (Segmentation fault)."},
        {"exit", 2, misbehaviour_t::crashed, fake_name + "quit while thinking about its move: it exited with status 3."},
        {"slow", 0, misbehaviour_t::timed_out,
         fake_name + "did not move in time: no move 0.3 s after TURN 7,7, with 0.1 s a move and 0.2 s of tolerance.",
         100ms, 200ms},
        {"slow", 0, misbehaviour_t::timed_out,
         fake_name +
             "ran out of time for its game: no move 0.3 s after TURN 7,7, with 0.1 s left of its game and 0.2 s of "
             "tolerance.",
         5000ms, 200ms, 5000ms, 100ms},
        {"occupied", 0, misbehaviour_t::occupied, fake_name + "played 7,7, where a stone already is."},
        {"offboard", 1, misbehaviour_t::off_board, fake_name + "played 15,3, which is off the 15 x 15 board."},
        {"junk", 0, misbehaviour_t::unreadable_move, fake_name + "answered \"hello there\" instead of a move."},
        {"error", 0, misbehaviour_t::error_reply, fake_name + "reported an error instead of a move: out of ideas."},
        {"unknown", 0, misbehaviour_t::not_understood, fake_name + "did not understand TURN 7,7: what is that."},
        {"lines", 0, misbehaviour_t::flood,
         fake_name + "printed more than 10000 lines while thinking about its move, far more than any answer needs."},
        {"bytes", 0, misbehaviour_t::flood,
         fake_name +
             "printed more than 1048576 bytes while thinking about its move, far more than any answer needs."},
        {"nostart", 0, misbehaviour_t::no_start_answer,
         "The engine \"fake_engine.sh\" did not answer START 15 within 0.3 s.", 5000ms, 3000ms, 300ms},
        {"refuse", 0, misbehaviour_t::refused_start,
         "The engine \"fake_engine.sh\" refused the 15 x 15 board: only 20x20 here."},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " after " + std::to_string(c.good));
        engine_settings_t settings = fake(c.mode, c.good);
        settings.turn_time = c.turn;
        settings.tolerance = c.tolerance;
        settings.start_timeout = c.start;
        settings.match_time = c.match;
        engine_game_t g(settings);
        const auto started = clock_type::now();
        try {
            g.game.new_game();
            ADD_FAILURE() << "no failure";
        } catch (const engine_failure_t& e) {
            EXPECT_EQ(e.kind, c.kind);
            EXPECT_EQ(e.message, c.sentence);
        }
        // Failing is quick: the time and tolerance at most, and a little.
        EXPECT_LT(clock_type::now() - started, c.start + c.turn + c.tolerance);
        // The game as it was: the opening stone, the good moves of both
        // sides, the naught to move.
        EXPECT_EQ(g.game.board->steps.size(), 1u + 2u * static_cast<unsigned>(c.good));
        EXPECT_TRUE(g.game.is_running());
        EXPECT_EQ(testing::leftovers(g.naught->session()->last_pid()), "");
    }
}

TEST(EngineClientTest, AProgramThatCannotRunIsSaidSo) {
    Vornak::testing::temp_folder_t folder("engine-start");
    const auto plain = folder.write("pbrain-plain", "#!/bin/sh\n");
    ::chmod(plain.c_str(), 0644);
    struct case_t {
        std::string program;
        std::string sentence;
    };
    const case_t cases[] = {
        {(folder / "pbrain-none").string(), "The engine \"pbrain-none\" cannot be started: \"" +
                                                 (folder / "pbrain-none").string() + "\" does not exist."},
        {folder.path().string(),
         "The engine \"" + folder.path().filename().string() + "\" cannot be started: \"" + folder.path().string() +
             "\" is a folder, not a program."},
        {plain.string(), "The engine \"pbrain-plain\" cannot be started: \"" + plain.string() + "\" is not executable."},
    };
    for (const case_t& c : cases) {
        engine_settings_t settings;
        settings.launch.program = c.program;
        engine_game_t g(settings);
        try {
            g.game.new_game();
            ADD_FAILURE() << "no failure for " << c.program;
        } catch (const engine_failure_t& e) {
            EXPECT_EQ(e.kind, misbehaviour_t::not_started);
            EXPECT_EQ(e.message, c.sentence);
        }
        EXPECT_EQ(g.game.board->steps.size(), 1u);
        EXPECT_EQ(g.naught->session()->last_pid(), -1);
    }
}

TEST(EngineClientTest, TheProtocolAsSentAndTheEnginesWordsAsReceived) {
    Vornak::testing::temp_folder_t folder("engine-folder");
    engine_settings_t settings = fake("chatty");
    settings.match_time = 60000ms;
    settings.folder = folder.path().string();
    recorder_t seen;
    engine_game_t g(settings);
    g.naught->session()->set_event_sink(seen.sink());
    // Two moves of the engine, then the scripted cross has no more.
    g.cross->moves.resize(1);
    g.game.new_game();
    ASSERT_EQ(g.game.board->steps.size(), 4u);
    EXPECT_EQ(g.game.board->steps[1].x, -7);  // the engine's 0,0
    EXPECT_EQ(g.game.board->steps[1].y, -7);
    EXPECT_EQ(g.game.board->steps[3].x, -6);  // and its 1,0

    const std::vector<std::string> sent = seen.texts(engine_event_t::kind_t::sent);
    const std::vector<std::string> expected = {
        "START 15",
        "INFO timeout_turn 5000",
        "INFO timeout_match 60000",
        "INFO max_memory 367001600",
        "INFO game_type 1",
        "INFO rule 0",
        "INFO folder " + folder.path().string(),
        "ABOUT",
        "INFO time_left 60000",
        "TURN 7,7",
    };
    ASSERT_GE(sent.size(), expected.size() + 2);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sent.begin()));
    // The next move goes by TURN: the engine knows the position.
    EXPECT_EQ(sent[expected.size()].rfind("INFO time_left ", 0), 0u);
    EXPECT_EQ(sent[expected.size() + 1], "TURN 4,12");

    EXPECT_EQ(seen.texts(engine_event_t::kind_t::message), (std::vector<std::string>{"thinking hard", "thinking hard"}));
    EXPECT_EQ(seen.texts(engine_event_t::kind_t::debug), (std::vector<std::string>{"depth 1", "depth 1"}));
    const auto errors = seen.texts(engine_event_t::kind_t::error_output);
    EXPECT_FALSE(errors.empty());
    if (!errors.empty()) {
        EXPECT_EQ(errors.front(), "a line on the error output");
    }
    const auto received = seen.texts(engine_event_t::kind_t::received);
    EXPECT_NE(std::find(received.begin(), received.end(), "0,0"), received.end());

    EXPECT_EQ(g.naught->name(), "fake engine");
    ASSERT_TRUE(g.naught->session()->about());
    EXPECT_EQ(g.naught->session()->about()->author, "the tests");
    const auto left = g.naught->session()->time_left();
    ASSERT_TRUE(left);
    EXPECT_LE(*left, 60000ms);
    EXPECT_GT(*left, 50000ms);

    const pid_t pid = g.naught->session()->last_pid();
    EXPECT_GT(pid, 1);
    g.game.seat(nolik, std::make_shared<human_player_t>());
    g.naught.reset();
    EXPECT_EQ(testing::leftovers(pid), "");
}

// A board of 15 x 15 with the cross's opening stone.
field_t opened_board() {
    field_t board;
    board.set_size(15);
    board.set_step(point_t{0, 0}, krestik);
    return board;
}

TEST(EngineClientTest, AStopEndsTheEnginesThinkingAtOnce) {
    engine_player_t player(fake("slow"));
    const field_t board = opened_board();
    // As the window's move runner does: a clone thinks on another thread.
    std::unique_ptr<Plinth::packable_t> copy(player.clone());
    auto* thinker = dynamic_cast<engine_player_t*>(copy.get());
    ASSERT_NE(thinker, nullptr);
    point_t answer{5, 5};
    std::jthread worker([&](std::stop_token stop) { answer = thinker->choose_move(board, nolik, stop); });
    std::this_thread::sleep_for(200ms);
    const auto asked = clock_type::now();
    worker.request_stop();
    worker.join();
    const auto took = clock_type::now() - asked;
    EXPECT_EQ(answer, (point_t{0, 0}));
    // END, the grace of 100 ms, the process's end: some 100 ms; a bound
    // that holds on a busy machine and under valgrind.
    EXPECT_LT(took, 2000ms);
    const pid_t pid = player.session()->last_pid();
    EXPECT_EQ(testing::leftovers(pid), "");

    // The next move starts the engine again, and a stop ends it again.
    std::jthread second([&](std::stop_token stop) { answer = player.choose_move(board, nolik, stop); });
    std::this_thread::sleep_for(200ms);
    second.request_stop();
    second.join();
    const pid_t next = player.session()->last_pid();
    EXPECT_NE(next, pid);
    EXPECT_EQ(testing::leftovers(next), "");
}

TEST(EngineClientTest, AMoveWithinTheToleranceIsTakenAndNoted) {
    engine_settings_t settings = fake("late");
    settings.turn_time = 100ms;
    recorder_t seen;
    engine_session_t session(settings);
    session.set_event_sink(seen.sink());
    EXPECT_EQ(session.move(opened_board(), nolik), (point_t{-7, -7}));
    const auto notes = seen.texts(engine_event_t::kind_t::note);
    ASSERT_FALSE(notes.empty());
    EXPECT_NE(notes.back().find(", past its 0.1 s but within the tolerance"), std::string::npos) << notes.back();
}

TEST(EngineClientTest, AnEngineThatIgnoresEndIsEndedAfterTheGrace) {
    auto session = std::make_shared<engine_session_t>(fake("stubborn"));
    const field_t board = opened_board();
    EXPECT_EQ(session->move(board, nolik), (point_t{-7, -7}));
    const pid_t pid = session->last_pid();
    const auto asked = clock_type::now();
    session->end();
    EXPECT_LT(clock_type::now() - asked, 2000ms);
    EXPECT_EQ(testing::leftovers(pid), "");
}

TEST(EngineClientTest, WithoutRestartTheEngineStartsAgainBeforeBoard) {
    recorder_t seen;
    engine_session_t session(fake("norestart"));
    session.set_event_sink(seen.sink());
    field_t board = opened_board();
    EXPECT_EQ(session.move(board, nolik), (point_t{-7, -7}));
    // Another game: not the position it knows plus one stone.
    field_t other;
    other.set_size(15);
    other.set_steps({{0, 0, krestik}, {3, 3, nolik}, {2, 2, krestik}});
    EXPECT_EQ(session.move(other, nolik), (point_t{-7, -7}));
    other.set_steps({{0, 0, krestik}, {3, 4, nolik}, {1, 1, krestik}});
    EXPECT_EQ(session.move(other, nolik), (point_t{-7, -7}));

    std::vector<std::string> sent = seen.texts(engine_event_t::kind_t::sent);
    std::vector<std::string> protocol;
    std::copy_if(sent.begin(), sent.end(), std::back_inserter(protocol),
                 [](const std::string& line) { return line.rfind("INFO", 0) != 0; });
    const std::vector<std::string> expected = {
        "START 15", "ABOUT",  "TURN 7,7", "RESTART", "START 15", "BOARD", "7,7,2",   "10,10,1", "9,9,2", "DONE",
        // Known to have no RESTART: START at once.
        "START 15", "BOARD",  "7,7,2",    "10,11,1", "8,8,2",    "DONE",
    };
    EXPECT_EQ(protocol, expected);
}

TEST(EngineClientTest, AProbeSaysWhyAnEngineCannotBeAdded) {
    client_options_t options;
    options.launch = {FAKE_ENGINE_PATH, {"refuse"}};
    try {
        probe_engine(options);
        ADD_FAILURE() << "a refusing engine was probed";
    } catch (const engine_failure_t& e) {
        EXPECT_EQ(e.message, "The engine \"fake_engine.sh\" refused the 15 x 15 board: only 20x20 here.");
    }
    options.launch = {FAKE_ENGINE_PATH, {"good"}};
    const std::optional<about_t> about = probe_engine(options);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->name, "fake engine");
    // Stopped before it starts: no answer.
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(probe_engine(options, 15, stopped.get_token()));
}

TEST(EngineClientTest, BoardsWithoutSizeAndEnginesFromFilesAreRefused) {
    engine_player_t player(fake("good"));
    field_t unbounded;
    unbounded.set_step(point_t{0, 0}, krestik);
    try {
        player.choose_move(unbounded, nolik);
        ADD_FAILURE() << "an unbounded board was played";
    } catch (const e_exception& e) {
        EXPECT_EQ(e.message,
                  "The engine \"fake_engine.sh\" plays on a board of fixed size only: start a game on one (15 x 15 "
                  "or 20 x 20)");
    }
    EXPECT_EQ(player.session()->last_pid(), -1);
}

TEST(EngineClientTest, AGameFileKeepsTheEnginesNameAndNeverItsProgram) {
    Plinth::pack_library::instance().add_class(human_player_t());
    Plinth::pack_library::instance().add_class(engine_player_t());
    Vornak::testing::temp_folder_t folder("engine-file");
    engine_settings_t settings = fake("good");
    settings.name = "My Engine";
    game_t game;
    game.seat(std::make_shared<human_player_t>(), std::make_shared<engine_player_t>(settings));
    game.board->set_step(point_t{0, 0}, krestik);
    const std::string path = (folder / "engine.gm").string();
    Plinth::save_xml_file(path, game);
    const std::string text = Vornak::testing::read_file(path);
    EXPECT_NE(text.find("<engine_player engine=\"My Engine\" name=\"nolik\""), std::string::npos) << text;
    EXPECT_EQ(text.find("fake_engine"), std::string::npos) << text;

    game_t read;
    Plinth::load_xml_file(path, read);
    const auto* naught = dynamic_cast<const engine_player_t*>(read.nolik_player.get());
    ASSERT_NE(naught, nullptr);
    EXPECT_EQ(naught->name(), "My Engine");
    EXPECT_EQ(naught->session(), nullptr);
    field_t board = opened_board();
    try {
        read.nolik_player->attach(&read, nolik);
        dynamic_cast<computer_player_t&>(*read.nolik_player).choose_move(board, nolik);
        ADD_FAILURE() << "an engine without a program played";
    } catch (const e_exception& e) {
        EXPECT_EQ(e.message, "The engine \"My Engine\" of this game is not set up here: choose an engine for this side");
    }
}

}  // namespace
}  // namespace Vornak::engine
