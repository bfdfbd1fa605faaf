#include "player/work_signature.h"

#include <memory>

#include "model/field.h"
#include "model/game.h"
#include "player/classic/search.h"
#include "player/strong/strong_level.h"
#include "player/strong/strong_search.h"

namespace Vornak {

namespace {

constexpr std::uint64_t fnv_offset = 14695981039346656037ull;
constexpr std::uint64_t fnv_prime = 1099511628211ull;

// Counts the searches and work of a set and hashes its moves.
class tally_t {
public:
    void add(point_t p, std::uint64_t work) {
        part.searches += 1;
        part.work += work;
        for (const int coordinate : {p.x, p.y}) {
            const auto bits = static_cast<std::uint32_t>(coordinate);
            for (int shift = 0; shift < 32; shift += 8) {
                hash = (hash ^ ((bits >> shift) & 0xFFu)) * fnv_prime;
            }
        }
    }

    // Ends a part: tells of it and adds it to the whole.
    void end_part(const std::string& name, const signature_progress_t& progress) {
        part.moves = hash;
        if (progress) progress(name, part);
        whole.searches += part.searches;
        whole.work += part.work;
        part = work_signature_t{};
    }

    work_signature_t whole_signature() const {
        work_signature_t s = whole;
        s.moves = hash;
        return s;
    }

private:
    std::uint64_t hash = fnv_offset;
    work_signature_t part;
    work_signature_t whole;
};

class signer_t : public tally_t {
public:
    explicit signer_t(const backtree_t& tree) : search(tree) {}

    // The move of `mover` on `board` at depth `deep`, signed.
    point_t move(const field_t& board, Step mover, unsigned deep) {
        search.deep = deep;
        const point_t p = search.choose_move(board, mover);
        add(p, search.work());
        return p;
    }

private:
    search_t search;
};

// A game of the strong player against itself at its top level: the
// positions of its set are stages of it.
constexpr point_t signature_game[] = {
    {0, 0},  {-1, 1}, {-2, 1}, {0, 1},   {-2, 0}, {-2, -1}, {-1, 0},  {-3, 0}, {-1, -1}, {-4, 1}, {-5, 2},
    {1, 0},  {-4, 2}, {-1, -2}, {0, -3}, {0, -2}, {-3, 2},  {0, -1},  {-2, 2}, {-1, 2},  {-6, 2},
};

named_position_t game_stage(std::size_t stones) {
    named_position_t p{"game " + std::to_string(stones), {}};
    for (std::size_t i = 0; i < stones; ++i) {
        p.stones.push_back(step_t{signature_game[i].x, signature_game[i].y, i % 2 == 0 ? krestik : nolik});
    }
    return p;
}

// The search against itself from the opening stone until a five.
void self_play(signer_t& signer, unsigned deep) {
    // The game's end-of-game check on a board of its own.
    game_t judge;
    judge.board = std::make_shared<field_t>();
    field_t& board = *judge.board;
    board.set_step(point_t{0, 0}, krestik);
    // A game that never ends is no game of this search: the limit is far
    // beyond any it plays.
    for (int ply = 0; ply < 400 && !judge.check_win(); ++ply) {
        const Step side = board.side_to_move();
        board.set_step(signer.move(board, side, deep), side);
    }
}

}  // namespace

std::vector<named_position_t> spread_shapes(int w, int h) {
    const int r = w - 1;
    const int b = h - 1;
    const std::string box = std::to_string(w) + "x" + std::to_string(h) + " ";
    return {
        {box + "corners", {{0, 0, krestik}, {r, b, nolik}, {r, 0, krestik}, {0, b, nolik}}},
        {box + "three", {{0, 0, krestik}, {r, b, nolik}, {1, 1, krestik}}},
        {box + "pairs", {{0, 0, krestik}, {r, b, nolik}, {1, 0, krestik}, {r - 1, b, nolik}}},
        {box + "six",
         {{0, 0, krestik}, {r, b, nolik}, {r, 0, krestik}, {0, b, nolik}, {r / 2, b / 2, krestik},
          {r / 2 + 1, b / 2, nolik}}},
    };
}

std::vector<signature_position_t> strong_signature_positions() {
    std::vector<signature_position_t> list;
    for (const std::size_t stones : {3u, 6u, 10u, 14u, 17u}) {
        list.push_back({game_stage(stones), coded_board_t::whole_grid});
    }
    // The stones reach within one cell of the board's top edge and two of
    // its left one.
    signature_position_t edge{game_stage(10), rectT<int>(-6, -3, 8, 11)};
    edge.position.name += " at the edges of 15x15";
    list.push_back(edge);
    return list;
}

work_signature_t strong_work_signature(const signature_progress_t& progress) {
    tally_t whole;
    strong::strong_search_t search;
    const std::vector<signature_position_t> positions = strong_signature_positions();
    for (unsigned level = lowest_strong_level; level <= highest_strong_level; ++level) {
        // Each level's moves hashed apart too, so that a change shows at
        // which levels it moved.
        tally_t own;
        for (const signature_position_t& p : positions) {
            field_t board;
            board.set_steps(p.position.stones);
            const strong::search_result_t found =
                search.run(board, board.side_to_move(), p.playable, strong_level_limits(level));
            whole.add(found.move, found.work);
            own.add(found.move, found.work);
        }
        own.end_part("strong level " + std::to_string(level), progress);
        whole.end_part("", {});
    }
    return whole.whole_signature();
}

work_signature_t work_signature(const backtree_t& tree, const signature_progress_t& progress) {
    signer_t signer(tree);
    for (const unsigned deep : {3u, 4u}) {
        self_play(signer, deep);
        signer.end_part("self-play at depth " + std::to_string(deep), progress);
    }
    for (const int size : signature_boxes) {
        for (const named_position_t& p : spread_shapes(size, size)) {
            field_t board;
            board.set_steps(p.stones);
            signer.move(board, board.side_to_move(), default_deep);
            signer.end_part(p.name, progress);
        }
    }
    return signer.whole_signature();
}

}  // namespace Vornak
