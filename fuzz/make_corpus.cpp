// make_corpus: writes the seed corpora of the fuzzing targets, made by the
// program's own code: game files in every state (stopped, just started,
// under way, won, both player kinds, stones far from the opening), the real
// back-win tree of two levels and small trees, sample drawings in both
// forms, and sessions of the engine protocol (a game the engine played,
// BOARD blocks of many lines, every command).
//
//     make_corpus <corpus folder>     (creates <folder>/<target>/...)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/entries.h"
#include "model/error_text.h"
#include "model/game.h"
#include "model/game_persistence.h"
#include "model/human_player.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/classic/bwplayer.h"
#include "player/strong/strong_player.h"
#include "serialization/documents.h"
#include "serialization/file_io.h"
#include "tests/support/sample_drawing.h"
#include "tools/pbrain/pbrain_session.h"
#include "tools/pbrain/protocol_board.h"
#include "tools/pbrain/protocol_text.h"

namespace fs = std::filesystem;
using namespace Vornak;

namespace {

fs::path out_root;
// The real tree, two levels, which the computer players of the games search.
backtree_t real_tree;

void write(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(out_root / target);
    Plinth::save_content((out_root / target / name).string(), bytes);
}

void write(const std::string& target, const std::string& name, const std::vector<char>& bytes) {
    write(target, name, std::string(bytes.begin(), bytes.end()));
}

std::shared_ptr<iplayer_t> computer(unsigned deep) {
    auto p = std::make_shared<bwplayer_t>(real_tree);
    p->deep = deep;
    return p;
}

std::shared_ptr<iplayer_t> human() { return std::make_shared<human_player_t>(); }

// Plays the moves of a human naught (and of a human cross) through the game.
void play(game_t& g, const std::vector<point_t>& moves) {
    for (point_t p : moves) {
        g.make_step(*g.player_to_move(), p);
        if (g.check_win()) return;
    }
}

void save_game(const std::string& name, const game_t& g) {
    const std::string text = Plinth::to_xml(g);
    write("game", name, text);
    write("xml", name, text);
}

void make_games() {
    {  // Stopped: both players, empty board.
        game_t g;
        g.seat(computer(3), human());
        save_game("stopped.gm", g);
    }
    {  // Right after Start, the naught (human) to move.
        game_t g;
        g.seat(computer(3), human());
        g.new_game();
        save_game("started.gm", g);
    }
    {  // Under way: human against the computer.
        game_t g;
        g.seat(computer(3), human());
        g.new_game();
        play(g, {{1, 1}, {2, -1}, {-1, 2}});
        save_game("human_vs_computer.gm", g);
    }
    {  // Under way: two humans, a few moves.
        game_t g;
        g.seat(human(), human());
        g.new_game();
        play(g, {{1, 0}, {0, 1}, {2, 2}, {-3, 4}, {5, -5}});
        save_game("two_humans.gm", g);
    }
    {  // Won by the cross, two humans.
        game_t g;
        g.seat(human(), human());
        g.new_game();
        play(g, {{0, 5}, {1, 0}, {1, 5}, {2, 0}, {2, 5}, {3, 0}, {3, 5}, {4, 0}});
        save_game("cross_won.gm", g);
    }
    {  // Computer against computer to the end, depths 2 and 1.
        game_t g;
        g.seat(computer(2), computer(1));
        g.new_game();
        save_game("computers_played_out.gm", g);
    }
    {  // Stones far from the opening and near the 32-bit limits.
        game_t g;
        g.seat(human(), computer(0));
        g.board->set_steps({{2147483647, 2147483647, krestik},
                            {2147483600, 2147483640, nolik},
                            {2147483646, 2147483647, krestik}});
        save_game("far_corner.gm", g);
    }
    {
        game_t g;
        g.seat(computer(5), human());
        g.board->set_steps({{-2147483647, -2147483647, krestik}, {-2147483647, -2147482000, nolik}});
        save_game("low_edge.gm", g);
    }
    {  // The strong player against the classic one, under way.
        game_t g;
        g.seat(std::make_shared<strong_player_t>(2), computer(1));
        g.board->set_steps({{0, 0, krestik}, {1, 1, nolik}, {1, 0, krestik}});
        save_game("strong_against_classic.gm", g);
    }
}

void make_trees() {
    // Small trees: a few templates, one level with a null root, a bbox only.
    {
        backtree_t t;
        t.levels.resize(2);
        t.levels[0].tree.add_template({{0, 0, empty}, {1, 0, krestik}, {2, 0, krestik}}, 0);
        t.levels[0].tree.add_template({{0, 0, empty}, {0, 1, krestik}, {0, 2, nolik}}, 1);
        t.levels[0].tree.add_template({{-1, -1, krestik}, {0, 0, empty}}, 2);
        t.levels[0].tree.optimize();
        t.levels[1].tree.bbox = rectT<int>(-2, -3, 4, 5);
        std::vector<char> image;
        Plinth::to_bin(t, image);
        write("backtree", "small_tree.bin", image);
        write("bin", "small_tree.bin", image);
    }
    {
        // Every translation of a template: a tree of another shape than the
        // stored back-win tree may hold, for the binary reader alone.
        backtree_t t;
        t.levels.resize(1);
        t.levels[0].tree.add_translations({{0, 0, krestik}, {1, 1, krestik}, {2, 2, empty}}, 7);
        std::vector<char> image;
        Plinth::to_bin(t, image);
        write("bin", "translations.bin", image);
    }
    {
        backtree_t t;
        t.build(1);
        std::vector<char> image;
        Plinth::to_bin(t, image);
        write("backtree", "level0.bin", image);
        write("bin", "level0.bin", image);
    }
    // The real tree, two levels, as "build tree" writes it.
    real_tree.build(game_tree_levels);
    std::vector<char> image;
    Plinth::to_bin(real_tree, image);
    write("backtree", "backtree.bin", image);
}

// Seed 0 is a plain drawing; each later seed adds special characters, every
// optional member, and the drawing of the seed before as its child.
sample::drawing sample_drawing(int seed) {
    sample::drawing d;
    d.title = seed ? "nested <&> 'doc' \"x\"" : "plain";
    d.stamp = -1234567890123LL * (seed + 1);
    d.scale = 0.5 + seed;
    d.visible = seed % 2 == 1;
    d.mark = static_cast<char>('A' + seed);
    d.background = sample::colour::blue;
    d.origin = {-3, 2147483647};
    d.path = {{1, 2}, {3, -4}};
    d.weights = {1, -2, 2147483647};
    d.flags = {true, false, true};
    d.tags = {"one", ""};
    d.levels = {1.5, -0.25};
    auto circle = std::make_shared<sample::circle_t>();
    circle->radius = 4294967295u;
    circle->fill = sample::colour::green;
    d.main_shape = circle;
    auto polygon = std::make_shared<sample::polygon_t>();
    polygon->corners = {{0, 0}, {1, 1}};
    d.shapes = {polygon, std::make_shared<sample::circle_t>()};
    if (seed > 0) {
        d.blob = {0, 255, 10};
        d.next = std::make_shared<sample::drawing>(sample_drawing(seed - 1));
        d.other = std::make_shared<sample::drawing>();
    }
    return d;
}

void make_samples() {
    for (int seed = 0; seed < 3; ++seed) {
        const sample::drawing d = sample_drawing(seed);
        std::vector<char> image;
        Plinth::to_bin(d, image);
        const std::string text = Plinth::to_xml(d);
        const std::string n = std::to_string(seed);
        write("sample", "sample" + n + ".bin", image);
        write("sample", "sample" + n + ".xml", text);
        write("bin", "sample" + n + ".bin", image);
        write("xml", "sample" + n + ".xml", text);
    }
}

// One engine's answer to `line`, its last line (the move after a
// MESSAGE, say).
std::string answer_of(pbrain::pbrain_session_t& engine, std::ostringstream& out, const std::string& line) {
    out.str(std::string());
    engine.handle(line);
    std::string text = out.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
}

// The BOARD block of a position, as a manager sends it to the engine that
// holds the stones of `own`.
std::string board_block(const pbrain::protocol_board_t& board) {
    std::string text = "BOARD\r\n";
    for (const pbrain::stone_t& s : board.stones()) {
        text += pbrain::format_cell(s.cell) + (s.owner == pbrain::owner_t::own ? ",1\r\n" : ",2\r\n");
    }
    return text + "DONE\r\n";
}

// Sessions of the engine protocol: a whole game as one engine hears it,
// the position of that game in one BOARD block, a full large board in
// one BOARD block, and every command with its errors.
void make_protocol() {
    // Two engines play each other on 20 x 20 at depth 2, as a manager
    // relays them; the first one's session is the seed.
    std::ostringstream out_a;
    std::ostringstream out_b;
    pbrain::pbrain_session_t a(out_a, pbrain::engine_choice_t::classic_player(2));
    pbrain::pbrain_session_t b(out_b, pbrain::engine_choice_t::classic_player(2));
    std::string session = "START 20\r\nINFO timeout_turn 5000\r\nINFO rule 0\r\nBEGIN\r\n";
    answer_of(a, out_a, "START 20");
    answer_of(b, out_b, "START 20");
    std::string move = answer_of(a, out_a, "BEGIN");
    pbrain::protocol_board_t before_last;
    for (int turn = 0; turn < 200; ++turn) {
        const std::string reply = answer_of(b, out_b, "TURN " + move);
        if (!pbrain::parse_cell(reply)) break;
        before_last = a.board();
        session += "TURN " + reply + "\r\n";
        move = answer_of(a, out_a, "TURN " + reply);
        if (!pbrain::parse_cell(move)) break;
    }
    write("protocol", "game.txt", session + "END\r\n");
    write("protocol", "game_position.txt", "START 20\r\n" + board_block(before_last) + "ABOUT\r\nEND\r\n");

    // The largest board nearly full, no five anywhere: rows of the pattern
    // OOXX shifted by two cells a row (at most two alike in every
    // direction), the engine's stones and the opponent's in equal numbers,
    // a hole of 10 x 10 in a corner.
    pbrain::protocol_board_t full(pbrain::protocol_board_t::max_side, pbrain::protocol_board_t::max_side);
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            if (x < 10 && y < 10) continue;
            full.place(pbrain::cell_t{x, y}, (x + 2 * y) % 4 < 2 ? pbrain::owner_t::own : pbrain::owner_t::opponent);
        }
    }
    write("protocol", "full_board.txt",
          "START " + std::to_string(full.width()) + "\r\n" + board_block(full) + "TAKEBACK 50,50\r\nEND\r\n");

    // Every command, well and badly formed, on small and odd boards.
    write("protocol", "commands.txt",
          "ABOUT\r\nBEGIN\r\nTURN 1,1\r\nRESTART\r\nTAKEBACK 1,1\r\nBOARD\r\n1,1,1\r\nDONE\r\n"
          "START 4\r\nSTART 101\r\nSTART x\r\nSTART 99999999999\r\nRECTSTART 20\r\nRECTSTART 5,101\r\n"
          "RECTSTART 7,5\r\nbegin\r\n\tTurn  2 , 1 \r\nTURN\r\nTURN a,b\r\nTURN -1,5\r\nTURN 7,0\r\nTURN 3,2\r\n"
          "TAKEBACK 3,2\r\nTAKEBACK 0,0\r\nRESTART\r\nSTART 15\r\n"
          "BOARD\r\n1,1,1\r\n1,1,2\r\nDONE\r\nBOARD\r\n20,1,1\r\nDONE\r\nBOARD\r\n1,1,3\r\nDONE\r\n"
          "BOARD\r\n1,1\r\nhello\r\nDONE\r\nBOARD\r\n7,7,2\r\nABOUT\r\nDONE\r\n"
          "BOARD\r\n0,0,2\r\n1,0,2\r\n2,0,2\r\n3,0,2\r\n0,5,1\r\n1,5,1\r\n2,5,1\r\n3,5,1\r\nDONE\r\n"
          "TURN 4,0\r\nTAKEBACK 4,0\r\n"
          "INFO timeout_turn 5000\r\nINFO time_left -12\r\nINFO max_memory 1e9\r\nINFO rule 13\r\nINFO rule 1\r\n"
          "INFO evaluate 3,4\r\nINFO game_type 1\r\nINFO\r\nINFO some_new_key x\r\n"
          "HELLO\r\nSUGGEST 1,1\r\nTU\x01RN 1,1\r\nDONE\r\n\r\n  \r\nRESTART\r\nBEGIN\r\nTURN 7,6\r\nEND\r\nABOUT");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus <corpus folder>\n");
        return 2;
    }
    try {
        out_root = argv[1];
        make_trees();  // the real tree first: the computer players use it
        fuzz::setup();
        make_games();
        make_samples();
        make_protocol();
    } catch (...) {
        std::fprintf(stderr, "make_corpus: %s\n", current_error_text().c_str());
        return 1;
    }
    return 0;
}
