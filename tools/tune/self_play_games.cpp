/*
 * Plays the strong player against itself under one or two sets of limits, and turns game records
 * into text lines and back. Both playing functions draw an opening, set it on a fresh field, then
 * repeat search, stone and five-in-a-row test until a side wins or the stones run out, and hand
 * the record to the callback. A stone's side is read from its index, so the stones must stay in
 * playing order.
 */
#include "tools/tune/self_play_games.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "model/directions.h"
#include "model/field.h"
#include "player/strong/strong_level.h"
#include "player/strong/strong_search.h"

namespace Vornak::tune {

namespace {

Step side_of(std::size_t index) { return index % 2 == 0 ? krestik : nolik; }

// An opening: (0, 0), then stones of both sides in turn within two cells
// of it, each on an empty cell.
std::vector<point_t> draw_opening(std::mt19937_64& random, int stones) {
    std::vector<point_t> opening = {{0, 0}};
    // The offsets cover 5 by 5 = 25 cells, so stones must not exceed 25 or the loop would never
    // end. A cell already taken is drawn again.
    std::uniform_int_distribution<int> offset(-2, 2);
    while (static_cast<int>(opening.size()) < stones) {
        const point_t p{offset(random), offset(random)};
        if (std::find(opening.begin(), opening.end(), p) == opening.end()) opening.push_back(p);
    }
    return opening;
}

}  // namespace

bool completes_five(const std::vector<point_t>& stones, std::size_t last) {
    const point_t p = stones[last];
    const auto own = [&](int x, int y) {
        // Indices of the same parity as last belong to the same side; stopping at last leaves
        // later stones out.
        for (std::size_t i = last % 2; i <= last; i += 2) {
            if (stones[i].x == x && stones[i].y == y) return true;
        }
        return false;
    };
    for (const point_t& d : line_directions) {
        int run = 1;
        // Four steps each way are enough to find five. With own stones at x = -2, -1, 1, 2 and the
        // last at 0, run goes from 1 to 3 to 5; longer rows count too.
        for (int k = 1; k < 5 && own(p.x + k * d.x, p.y + k * d.y); ++k) ++run;
        for (int k = 1; k < 5 && own(p.x - k * d.x, p.y - k * d.y); ++k) ++run;
        if (run >= 5) return true;
    }
    return false;
}

rectT<int> board_area(int side) {
    if (side <= 0) return coded_board_t::whole_grid;
    // The minus applies before the division, which rounds toward zero: side 15 gives -7 to 7, and
    // side 4 gives -3 / 2 = -1, so -1 to 2.
    const int low = -(side - 1) / 2;
    return rectT<int>(low, low, low + side - 1, low + side - 1);
}

void play_games(const game_options_t& options, const std::function<void(const game_record_t&)>& each) {
    std::mt19937_64 random(options.seed);
    strong::search_limits_t limits = options.level == 0 ? options.search : strong_level_limits(options.level);
    if (options.work > 0) limits.work = options.work;
    // Weights and narrowing come from the options even when a level supplied the other limits.
    limits.weights = options.weights;
    limits.narrow_threats = options.narrow_threats;
    strong::strong_search_t search;
    const rectT<int> area = board_area(options.board);
    // Capped at the number of cells, so that no move is asked for on a full board: 15 by 15 ends
    // at 225 stones at the latest.
    const int most = options.board > 0 ? std::min(options.max_stones, options.board * options.board) : options.max_stones;
    for (int g = 0; g < options.count; ++g) {
        game_record_t game;
        game.stones = draw_opening(random, options.opening_stones);
        field_t board;
        for (std::size_t i = 0; i < game.stones.size(); ++i) board.set_step(game.stones[i], side_of(i));
        while (static_cast<int>(game.stones.size()) < most) {
            const Step side = side_of(game.stones.size());
            const point_t p = search.run(board, side, area, limits).move;
            board.set_step(p, side);
            game.stones.push_back(p);
            if (completes_five(game.stones, game.stones.size() - 1)) {
                game.winner = side;
                break;
            }
        }
        each(game);
    }
}

match_result_t play_match(const strong::search_limits_t& a, const strong::search_limits_t& b, int openings,
                          std::uint64_t seed, int board, int opening_stones,
                          const std::function<void(const game_record_t&, Step a_side)>& each) {
    std::mt19937_64 random(seed);
    strong::strong_search_t search_a;
    strong::strong_search_t search_b;
    const rectT<int> area = board_area(board);
    const int most = board > 0 ? board * board : 400;
    match_result_t result;
    for (int o = 0; o < openings; ++o) {
        // Drawn once for both games of the pair, so each set of limits plays the same opening as
        // krestik and as nolik; 50 openings make 100 games.
        const std::vector<point_t> opening = draw_opening(random, opening_stones);
        for (const Step a_side : {krestik, nolik}) {
            game_record_t game;
            game.stones = opening;
            field_t position;
            for (std::size_t i = 0; i < game.stones.size(); ++i) position.set_step(game.stones[i], side_of(i));
            while (static_cast<int>(game.stones.size()) < most) {
                const Step side = side_of(game.stones.size());
                const bool a_moves = side == a_side;
                const point_t p =
                    (a_moves ? search_a : search_b).run(position, side, area, a_moves ? a : b).move;
                position.set_step(p, side);
                game.stones.push_back(p);
                if (completes_five(game.stones, game.stones.size() - 1)) {
                    game.winner = side;
                    break;
                }
            }
            // The winner is still empty when the stone limit ended the game, which counts as a
            // draw.
            if (game.winner == empty) {
                ++result.draws;
            } else if (game.winner == a_side) {
                ++result.wins;
            } else {
                ++result.losses;
            }
            each(game, a_side);
        }
    }
    return result;
}

void write_game(std::ostream& out, const game_record_t& game) {
    out << static_cast<int>(game.winner);
    for (const point_t& p : game.stones) out << ' ' << p.x << ',' << p.y;
    out << '\n';
}

std::vector<game_record_t> read_games(std::istream& in, const std::string& source) {
    std::vector<game_record_t> games;
    std::string line;
    // Blank lines are skipped but still counted, so the number in an error matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        game_record_t game;
        int winner = -1;
        fields >> winner;
        bool ok = !fields.fail() && winner >= 0 && winner <= 2;
        game.winner = static_cast<Step>(winner);
        std::string stone;
        while (ok && fields >> stone) {
            int x = 0;
            int y = 0;
            char comma = 0;
            std::istringstream pair(stone);
            pair >> x >> comma >> y;
            // Nothing may follow y: 3,4 passes, while 3,4x leaves a character to peek at and is
            // refused.
            ok = !pair.fail() && comma == ',' && pair.peek() == std::char_traits<char>::eof();
            game.stones.push_back(point_t{x, y});
        }
        if (!ok || game.stones.empty()) {
            throw std::runtime_error(source + " line " + std::to_string(number) + ": not a game record");
        }
        games.push_back(std::move(game));
    }
    return games;
}

}  // namespace Vornak::tune
