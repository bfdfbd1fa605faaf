#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "model/game.h"
#include "model/game_persistence.h"
#include "notification/notify_handle.h"
#include "player/bwplayer.h"
#include "player/stored_depth.h"
#include "serialization/documents.h"
#include "tools/cli.h"

namespace Vornak::cli {

namespace {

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

int usage(std::ostream& err) {
    err << "usage: vornak-cli selfplay [--deep N] [--save FILE] [--times]   (N from 0 to "
        << max_stored_deep << ")\n";
    return exit_usage;
}

}  // namespace

int selfplay_command(const args_t& args, std::ostream& out, std::ostream& err) {
    unsigned deep = default_deep;
    std::string save_path;
    bool times = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--deep" && i + 1 < args.size()) {
            if (!parse_depth(args[++i], deep)) return usage(err);
        } else if (args[i] == "--save" && i + 1 < args.size() && !args[i + 1].empty()) {
            // An empty name names no file: saying so beats saving nothing.
            save_path = args[++i];
        } else if (args[i] == "--times") {
            times = true;
        } else {
            return usage(err);
        }
    }
    require_stored_tree();
    register_players();

    game_t game;
    auto cross = std::make_shared<bwplayer_t>();
    auto naught = std::make_shared<bwplayer_t>();
    cross->deep = deep;
    naught->deep = deep;
    game.seat(cross, naught);

    move_timer_t timer(err);
    Notification::notify_handle timing;
    if (times) timing = game.step_notify.connect(&timer, &move_timer_t::on_step);
    // The whole game runs inside this call, one computer move nested in the
    // previous one, until a side has five in a row.
    game.new_game();
    timing.disconnect();
    if (!game.check_win()) throw cli_error{"The game stopped without a winner"};

    for (const step_t& s : game.board->steps) out << s.x << ' ' << s.y << ' ' << static_cast<int>(s.side) << '\n';
    out << (game.board->steps.back().side == krestik ? "krestik win" : "nolik win") << '\n';
    // The moves go out before the file is written: saved to standard
    // output, the game then follows them. Moves that cannot be printed do
    // not keep the game from being saved.
    const bool printed = flush_output(out, err);
    if (!save_path.empty()) Plinth::save_xml_file(save_path, game);
    return printed ? 0 : exit_failure;
}

}  // namespace Vornak::cli
