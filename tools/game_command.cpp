// vornak-cli game: a game on a board of fixed size between any two of the
// game's computer players and engines of the managers' protocol.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "model/computer_player.h"
#include "model/error_text.h"
#include "model/game.h"
#include "model/game_persistence.h"
#include "model/records/record_file.h"
#include "player/engine/engine_failure.h"
#include "player/engine/engine_player.h"
#include "player/classic/stored_depth.h"
#include "serialization/documents.h"
#include "tools/cli.h"
#include "tools/player_choice.h"

namespace Vornak::cli {

namespace {

int usage(std::ostream& err) {
    err << "usage: vornak-cli game [--size N] [--move-time MS] [--game-time MS] [--save FILE] [--log] CROSS NAUGHT\n"
           "   (N from "
        << field_t::min_size << " to " << field_t::max_size
        << ", default 15; a player is classic, classic:N, strong, strong:L or engine:PROGRAM)\n";
    return exit_usage;
}

// A whole number of milliseconds from 1 to 24 hours.
std::optional<long long> parse_milliseconds(const std::string& text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 24LL * 3600 * 1000) return std::nullopt;
    return value;
}

struct side_t {
    std::shared_ptr<computer_player_t> player;
    std::string name;
};

// Plays each move when the loop asks for it, not nested in the move before.
class stepping_runner_t : public move_runner_t {
public:
    void run(computer_player_t& player) override { waiting = &player; }
    computer_player_t* take() noexcept { return std::exchange(waiting, nullptr); }

private:
    computer_player_t* waiting = nullptr;
};

}  // namespace

int game_command(const args_t& args, std::ostream& out, std::ostream& err) {
    int size = 15;
    engine::engine_settings_t limits;
    std::string save_path;
    bool log = false;
    std::vector<std::string> players;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool has_value = i + 1 < args.size();
        if (args[i] == "--size" && has_value) {
            const auto n = parse_milliseconds(args[++i]);
            if (!n || *n < field_t::min_size || *n > field_t::max_size) return usage(err);
            size = static_cast<int>(*n);
        } else if ((args[i] == "--move-time" || args[i] == "--game-time") && has_value) {
            const auto ms = parse_milliseconds(args[i + 1]);
            if (!ms) return usage(err);
            (args[i] == "--move-time" ? limits.turn_time : limits.match_time) = std::chrono::milliseconds{*ms};
            ++i;
        } else if (args[i] == "--save" && has_value && !args[i + 1].empty()) {
            save_path = args[++i];
        } else if (args[i] == "--log") {
            log = true;
        } else if (!args[i].empty() && args[i].front() != '-') {
            players.push_back(args[i]);
        } else {
            return usage(err);
        }
    }
    if (players.size() != 2) return usage(err);

    game_t game;
    game.board->set_size(size);
    side_t sides[2];
    bool classic = false;
    for (int i = 0; i < 2; ++i) {
        const std::string& text = players[static_cast<std::size_t>(i)];
        if (text.rfind("engine:", 0) == 0 && text.size() > 7) {
            engine::engine_settings_t settings = limits;
            settings.launch.program = text.substr(7);
            auto engine = std::make_shared<engine::engine_player_t>(settings);
            if (log) {
                const char* side = i == 0 ? "krestik" : "nolik";
                engine->session()->set_event_sink([&err, side](const engine::engine_event_t& e) {
                    using kind_t = engine::engine_event_t::kind_t;
                    if (e.kind == kind_t::message || e.kind == kind_t::debug || e.kind == kind_t::error_output) {
                        const char* what = e.kind == kind_t::message ? "MESSAGE" : e.kind == kind_t::debug ? "DEBUG" : "error output";
                        err << side << " engine " << what << ": " << e.text << '\n';
                    }
                });
            }
            sides[i].player = engine;
            continue;
        }
        const std::optional<player_choice_t> choice = parse_player(text, default_deep);
        if (!choice) return usage(err);
        classic = classic || !choice->strong;
        sides[i].name = "vornak " + player_name(*choice);
        // The game's players keep to the board's cells by themselves.
        sides[i].player = make_player(*choice);
    }
    if (classic) require_stored_tree();
    game.seat(sides[0].player, sides[1].player);
    stepping_runner_t runner;
    game.runner = &runner;

    int status = 0;
    std::string ending;
    try {
        game.new_game();
        while (computer_player_t* player = runner.take()) {
            game.make_step(*player, player->choose_move(*game.board, player->side));
        }
        if (game.check_win()) {
            ending = game.board->steps.back().side == krestik ? "krestik win" : "nolik win";
        } else {
            ending = game.is_drawn() ? "draw" : "stopped";
        }
    } catch (const engine::engine_failure_t& e) {
        // The game so far is kept: printed and saved below.
        err << e.message << '\n';
        status = exit_failure;
    }
    for (const step_t& s : game.board->steps) out << s.x << ' ' << s.y << ' ' << static_cast<int>(s.side) << '\n';
    if (!ending.empty()) out << ending << '\n';
    const bool printed = flush_output(out, err);
    if (!save_path.empty()) {
        if (records::record_kind(save_path) == records::record_kind_t::game_file) {
            Plinth::save_xml_file(save_path, game);
        } else {
            for (int i = 0; i < 2; ++i) {
                if (auto* engine = dynamic_cast<engine::engine_player_t*>(sides[i].player.get())) {
                    sides[i].name = engine->name();
                }
            }
            records::save_record(save_path, *game.board, sides[0].name, sides[1].name);
        }
    }
    if (status != 0) return status;
    return printed ? 0 : exit_failure;
}

}  // namespace Vornak::cli
