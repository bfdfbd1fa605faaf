// vornak-tune: fits the strong player's evaluation to its own games.
//
//   vornak-tune games [--round R] [--count N] [--seed S] [--level L]
//                     [--work W] [--board N] [--opening K] --out FILE
//       plays N self-play games of the strong player (level L's search,
//       or without --level the search the games of fit R were played
//       with; W stones a move when given), on an N x N board (0: the open
//       grid), from openings of K stones drawn with seed S, and writes one
//       game a line to FILE (self_play_games.h). Round 1 (the default):
//       both sides evaluate with the hand-set weights (start_weights.h)
//       and narrow their moves to double threats only (strong_search.h);
//       round 2: with the first fit's weights (first_fit_weights.h),
//       narrowing for every threat.
//   vornak-tune fit [--round R] [--iterations N] [--board N] [--skip K]
//                   [--out FILE] [--weights-out FILE] GAMES...
//       fits the evaluation's weights to the positions of the games (the
//       first K stones of each skipped), starting from the weights the
//       games of round R were played with, and prints the figures; --out
//       writes the header tuned_weights.h, --weights-out the forty weights
//       for a match's ",weights=FILE".
//   vornak-tune match --a LIMITS --b LIMITS [--openings N] [--seed S]
//                     [--board N] [--opening K] [--out FILE]
//       plays N drawn openings twice, each side once first, A's search
//       limits against B's at fixed work (LIMITS: "level=L" and any of
//       ",work=W", ",depth=D", ",width=N", ",vct=W", ",threes=N",
//       ",weights=FILE"); a quick
//       look for the developer: a change is kept on a match through the
//       strength kit (bench/strength/match.sh).
//
// The same arguments give the same games and the same weights on every
// machine. Exit status 0 on success, 1 on a failure, 2 on a usage error.
#include <cstdint>
#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <iostream>
#include <string>
#include <vector>

#include "player/strong/strong_level.h"
#include "tools/tune/first_fit_weights.h"
#include "tools/tune/start_weights.h"
#include "tools/tune/self_play_games.h"
#include "tools/tune/texel_fit.h"

namespace {

using namespace Vornak;

int usage() {
    std::cerr << "usage: vornak-tune games [--round R] [--count N] [--seed S] [--level L] [--work W] [--board N] "
                 "[--opening K] --out FILE\n"
                 "       vornak-tune fit [--round R] [--iterations N] [--board N] [--skip K] [--out FILE] "
                 "[--weights-out FILE] GAMES...\n"
                 "       vornak-tune match --a LIMITS --b LIMITS [--openings N] [--seed S] [--board N] "
                 "[--opening K] [--out FILE]\n";
    return 2;
}

bool number(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// The weights the games of each round of fitting are played with, and
// every fit of that round starts from: never the weights in use, so that
// the same command gives the same games and table after a fit is adopted.
const strong::eval_weights_t& round_weights(std::uint64_t round) {
    return round == 2 ? tune::first_fit_weights : tune::start_weights;
}

bool round_of(const std::string& value, std::uint64_t& round) { return number(value, round) && round >= 1 && round <= 2; }

int games_command(const std::vector<std::string>& args) {
    tune::game_options_t options;
    std::uint64_t round = 1;
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::uint64_t v = 0;
        if (i + 1 == args.size()) return usage();
        const std::string& name = args[i];
        const std::string& value = args[++i];
        if (name == "--out") {
            out = value;
            continue;
        }
        if (!number(value, v)) return usage();
        if (name == "--round" && round_of(value, round)) continue;
        if (name == "--count") options.count = static_cast<int>(v);
        else if (name == "--seed") options.seed = v;
        else if (name == "--level" && is_strong_level(static_cast<unsigned>(v))) options.level = static_cast<unsigned>(v);
        else if (name == "--work") options.work = v;
        else if (name == "--board" && v <= 100) options.board = static_cast<int>(v);
        else if (name == "--opening" && v >= 1 && v <= 12) options.opening_stones = static_cast<int>(v);
        else return usage();
    }
    if (out.empty()) return usage();
    options.weights = &round_weights(round);
    // The first fit's games narrowed to double threats only.
    options.narrow_threats = round == 1;
    if (round == 2) options.search = tune::second_fit_games_search;
    std::ofstream file(out);
    if (!file) {
        std::cerr << "vornak-tune: cannot write " << out << '\n';
        return 1;
    }
    int wins[3] = {0, 0, 0};
    std::size_t stones = 0;
    tune::play_games(options, [&](const tune::game_record_t& game) {
        tune::write_game(file, game);
        ++wins[game.winner];
        stones += game.stones.size();
    });
    file.close();
    if (!file) {
        std::cerr << "vornak-tune: cannot write " << out << '\n';
        return 1;
    }
    std::cout << options.count << " games: krestik " << wins[krestik] << ", nolik " << wins[nolik] << ", unfinished "
              << wins[empty] << "; " << stones << " stones\n";
    return 0;
}

// Weights read for matches, kept for the program's life.
std::vector<std::unique_ptr<strong::eval_weights_t>> loaded_weights;

// A weights file: the forty numbers of tuned_weights in its order (the
// mover's line patterns, the waiting side's, then the threat classes).
const strong::eval_weights_t* read_weights(const std::string& path) {
    std::ifstream file(path);
    auto w = std::make_unique<strong::eval_weights_t>();
    for (auto* table : {&w->line[0], &w->line[1], &w->threat[0], &w->threat[1]}) {
        for (int& v : *table) {
            if (!(file >> v)) throw std::runtime_error("cannot read forty weights from " + path);
        }
    }
    loaded_weights.push_back(std::move(w));
    return loaded_weights.back().get();
}

// LIMITS: "level=L" and any of ",work=W", ",depth=D", ",width=N",
// ",vct=W" (root and defence threat work), ",threes=N", ",weights=FILE".
bool parse_limits(const std::string& text, strong::search_limits_t& limits) {
    std::size_t start = 0;
    bool have_level = false;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos) return false;
        const std::string name = item.substr(0, eq);
        if (name == "weights" && have_level) {
            limits.weights = read_weights(item.substr(eq + 1));
            start = end + 1;
            continue;
        }
        std::uint64_t v = 0;
        if (!number(item.substr(eq + 1), v)) return false;
        if (name == "level") {
            if (!is_strong_level(static_cast<unsigned>(v))) return false;
            limits = strong_level_limits(static_cast<unsigned>(v));
            have_level = true;
        } else if (!have_level) {
            return false;
        } else if (name == "work") {
            limits.work = v;
        } else if (name == "depth" && v >= 1 && v <= strong::strong_search_t::max_depth) {
            limits.depth = static_cast<int>(v);
        } else if (name == "width" && v <= 64) {
            limits.width = static_cast<int>(v);
        } else if (name == "vct") {
            limits.root_vct_work = v;
            limits.defence_vct_work = v;
        } else if (name == "threes" && v <= 8) {
            limits.vct_threes = static_cast<int>(v);
        } else {
            return false;
        }
        start = end + 1;
    }
    return have_level;
}

int match_command(const std::vector<std::string>& args) {
    strong::search_limits_t a;
    strong::search_limits_t b;
    bool have_a = false;
    bool have_b = false;
    std::uint64_t openings = 50;
    std::uint64_t seed = 1;
    std::uint64_t board = 15;
    std::uint64_t stones = 4;
    std::string out;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string& name = args[i];
        const std::string& value = args[i + 1];
        if (name == "--a") have_a = parse_limits(value, a);
        else if (name == "--b") have_b = parse_limits(value, b);
        else if (name == "--out") out = value;
        else if (name == "--openings" && number(value, openings) && openings > 0) continue;
        else if (name == "--seed" && number(value, seed)) continue;
        else if (name == "--board" && number(value, board) && board <= 100) continue;
        else if (name == "--opening" && number(value, stones) && stones >= 1 && stones <= 12) continue;
        else return usage();
    }
    if (args.size() % 2 != 0 || !have_a || !have_b) return usage();
    std::ofstream file;
    if (!out.empty()) file.open(out);
    int played = 0;
    int a_points2 = 0;
    const tune::match_result_t r = tune::play_match(
        a, b, static_cast<int>(openings), seed, static_cast<int>(board), static_cast<int>(stones),
        [&](const tune::game_record_t& game, Step a_side) {
            if (file.is_open()) tune::write_game(file, game);
            ++played;
            a_points2 += game.winner == a_side ? 2 : game.winner == empty ? 1 : 0;
            if (played % 20 == 0) std::cerr << played << " games, A " << a_points2 / 2.0 << "\n";
        });
    const int games = r.wins + r.losses + r.draws;
    std::cout << "A " << r.wins << " wins, " << r.losses << " losses, " << r.draws << " draws of " << games
              << ": " << (games ? (100.0 * (r.wins + 0.5 * r.draws) / games) : 0) << " %\n";
    return 0;
}

int fit_command(const std::vector<std::string>& args) {
    int iterations = 3000;
    int board = 15;
    int skip = 4;
    std::string out;
    std::string weights_out;
    std::uint64_t round = 1;
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name.rfind("--", 0) != 0) {
            inputs.push_back(name);
            continue;
        }
        if (i + 1 == args.size()) return usage();
        const std::string& value = args[++i];
        std::uint64_t v = 0;
        if (name == "--out") out = value;
        else if (name == "--weights-out") weights_out = value;
        else if (!number(value, v)) return usage();
        else if (name == "--round" && round_of(value, round)) continue;
        else if (name == "--iterations" && v > 0 && v <= 1000000) iterations = static_cast<int>(v);
        else if (name == "--board" && v <= 100) board = static_cast<int>(v);
        else if (name == "--skip" && v <= 225) skip = static_cast<int>(v);
        else return usage();
    }
    if (inputs.empty()) return usage();
    std::vector<tune::game_record_t> games;
    std::string data;
    for (const std::string& name : inputs) {
        std::ifstream file(name);
        if (!file) {
            std::cerr << "vornak-tune: cannot read " << name << '\n';
            return 1;
        }
        std::vector<tune::game_record_t> more = tune::read_games(file, name);
        data += (data.empty() ? "" : ", ") + name + " (" + std::to_string(more.size()) + " games)";
        games.insert(games.end(), more.begin(), more.end());
    }
    // Every fifth game is held out of the fit, to measure it.
    std::vector<tune::game_record_t> fitted;
    std::vector<tune::game_record_t> held;
    for (std::size_t i = 0; i < games.size(); ++i) (i % 5 == 4 ? held : fitted).push_back(games[i]);
    const std::vector<tune::sample_t> samples = tune::samples_of(fitted, tune::board_area(board), skip);
    const std::vector<tune::sample_t> held_out = tune::samples_of(held, tune::board_area(board), skip);
    const tune::fit_report_t report = tune::fit(samples, held_out, round_weights(round), iterations);
    std::string command = "vornak-tune fit " + (round == 1 ? std::string() : "--round " + std::to_string(round) + " ") +
                          "--iterations " + std::to_string(iterations) + " --board " +
                          std::to_string(board) + " --skip " + std::to_string(skip);
    for (const std::string& name : inputs) command += " " + name;
    const std::string header = tune::weights_header(report, command, data);
    std::cout << header;
    if (!weights_out.empty()) {
        std::ofstream file(weights_out);
        for (const auto* table : {&report.weights.line[0], &report.weights.line[1], &report.weights.threat[0],
                                  &report.weights.threat[1]}) {
            for (const int v : *table) file << v << ' ';
            file << '\n';
        }
    }
    if (!out.empty()) {
        std::ofstream file(out);
        file << header;
        file.close();
        if (!file) {
            std::cerr << "vornak-tune: cannot write " << out << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    try {
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (args[0] == "games") return games_command(rest);
        if (args[0] == "fit") return fit_command(rest);
        if (args[0] == "match") return match_command(rest);
        return usage();
    } catch (const std::exception& e) {
        std::cerr << "vornak-tune: " << e.what() << '\n';
        return 1;
    }
}
