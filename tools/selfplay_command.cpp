#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <ostream>
#include <string>

#include "model/computer_player.h"
#include "model/game.h"
#include "model/game_persistence.h"
#include "notification/notify_handle.h"
#include "player/classic/bwplayer.h"
#include "player/classic/stored_depth.h"
#include "player/strong/strong_level.h"
#include "serialization/documents.h"
#include "tools/cli.h"
#include "tools/player_choice.h"

namespace Vornak::cli {

namespace {

// A game of two players that defend well can go on and on on the open
// grid: it is cut off after this many stones.
constexpr std::size_t max_stones = 1000;

// Times each computer move: from the moment the game asks for it (the
// start, or the previous stone's signal) to the signal of its stone.
class move_timer_t {
public:
    explicit move_timer_t(std::ostream& to) : err(to), last(clock::now()) {}

    void on_step(game_t&) {
        const auto now = clock::now();
        print_milliseconds(err, std::chrono::duration<double, std::milli>(now - last).count());
        last = clock::now();
    }

private:
    using clock = std::chrono::steady_clock;
    std::ostream& err;
    clock::time_point last;
};

// Plays each computer move when the loop asks for it, not nested in the
// move before: a long game needs no deep stack, and can be cut off.
class stepping_runner_t : public move_runner_t {
public:
    void run(computer_player_t& player) override { waiting = &player; }
    computer_player_t* take() noexcept { return std::exchange(waiting, nullptr); }

private:
    computer_player_t* waiting = nullptr;
};

int usage(std::ostream& err) {
    err << "usage: vornak-cli selfplay [--deep N] [--cross PLAYER] [--naught PLAYER] [--save FILE] [--times]\n"
           "   (N from 0 to "
        << max_stored_deep << "; PLAYER classic, classic:N, strong or strong:L, L from " << lowest_strong_level
        << " to " << highest_strong_level << ")\n";
    return exit_usage;
}

}  // namespace

int selfplay_command(const args_t& args, std::ostream& out, std::ostream& err) {
    unsigned deep = default_deep;
    std::string cross_text = "classic";
    std::string naught_text = "classic";
    std::string save_path;
    bool times = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--deep" && i + 1 < args.size()) {
            if (!parse_depth(args[++i], deep)) return usage(err);
        } else if ((args[i] == "--cross" || args[i] == "--naught") && i + 1 < args.size()) {
            (args[i] == "--cross" ? cross_text : naught_text) = args[i + 1];
            ++i;
        } else if (args[i] == "--save" && i + 1 < args.size() && !args[i + 1].empty()) {
            // An empty name names no file: saying so beats saving nothing.
            save_path = args[++i];
        } else if (args[i] == "--times") {
            times = true;
        } else {
            return usage(err);
        }
    }
    // --deep is the depth of the classic players whose own is not given.
    const std::optional<player_choice_t> cross_choice = parse_player(cross_text, deep);
    const std::optional<player_choice_t> naught_choice = parse_player(naught_text, deep);
    if (!cross_choice || !naught_choice) return usage(err);
    if (!cross_choice->strong || !naught_choice->strong) {
        require_stored_tree();
        register_players();
    }

    game_t game;
    game.seat(make_player(*cross_choice), make_player(*naught_choice));
    stepping_runner_t runner;
    game.runner = &runner;

    move_timer_t timer(err);
    Notification::notify_handle timing;
    if (times) timing = game.step_notify.connect(&timer, &move_timer_t::on_step);
    // The opening stone, then one computer move at a time until a side has
    // five in a row, or the stones run out.
    game.new_game();
    while (computer_player_t* player = runner.take()) {
        if (game.board->steps.size() >= max_stones) break;
        game.make_step(*player, player->choose_move(*game.board, player->side));
    }
    timing.disconnect();

    for (const step_t& s : game.board->steps) out << s.x << ' ' << s.y << ' ' << static_cast<int>(s.side) << '\n';
    if (game.check_win()) {
        out << (game.board->steps.back().side == krestik ? "krestik win" : "nolik win") << '\n';
    } else {
        out << "no winner after " << max_stones << " stones\n";
    }
    // The moves go out before the file is written: saved to standard
    // output, the game then follows them. Moves that cannot be printed do
    // not keep the game from being saved.
    const bool printed = flush_output(out, err);
    if (!save_path.empty()) Plinth::save_xml_file(save_path, game);
    return printed ? 0 : exit_failure;
}

}  // namespace Vornak::cli
