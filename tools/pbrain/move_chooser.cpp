#include "tools/pbrain/move_chooser.h"

#include <algorithm>

#include "model/error_text.h"
#include "player/classic/backtree.h"

namespace Vornak::pbrain {

std::optional<Step> move_chooser_t::engine_side(const protocol_board_t& board) {
    const std::size_t own = board.count(owner_t::own);
    const std::size_t opponent = board.count(owner_t::opponent);
    if (own == opponent) return krestik;
    if (opponent == own + 1) return nolik;
    return std::nullopt;
}

bool move_chooser_t::lay_out(const protocol_board_t& board, Step side) {
    field_t& field = *checker.board;
    field.clear();
    bool won = false;
    // Five in a row is complete once its last stone is down, and
    // check_win() sees every line through the stone placed last: checking
    // after each stone finds any five, whatever the order of the stones.
    for (const stone_t& s : board.stones()) {
        field.set_step(board.to_game(s.cell), s.owner == owner_t::own ? side : opposite(side));
        if (checker.check_win()) won = true;
    }
    return won;
}

std::size_t move_chooser_t::table_limit(std::size_t table_bytes) noexcept {
    // A manager's memory limit only ever makes the table smaller: a larger
    // one would be made when the limit comes, in the first move's time
    // (managers send INFO and the position without waiting in between).
    constexpr std::size_t most = strong::strong_search_t::default_table_limit;
    return table_bytes != 0 ? std::min(table_bytes, most) : most;
}

strong_player_t& move_chooser_t::strong_for(const move_limits_t& limits) {
    if (!strong) strong.emplace(choice.level);
    strong->clock = limits.clock;
    strong->by_clock = limits.by_clock;
    strong->set_table_limit(table_limit(limits.table_bytes));
    return *strong;
}

void move_chooser_t::prepare(std::size_t table_bytes) {
    if (choice.classic) return;
    move_limits_t limits;
    limits.by_clock = !choice.counted;
    limits.table_bytes = table_bytes;
    strong_for(limits).prepare();
}

point_t move_chooser_t::strong_move(Step side, const rectT<int>& area, const move_limits_t& limits) {
    strong_player_t& player = strong_for(limits);
    player.playable = area;
    const point_t p = player.choose_move(*checker.board, side);
    searched = player.last_result();
    return p;
}

move_result_t move_chooser_t::choose(const protocol_board_t& board, const move_limits_t& limits) {
    move_result_t result;
    searched.reset();
    const std::optional<Step> side = engine_side(board);
    if (!side) {
        result.error = "the engine is not to move with " + std::to_string(board.count(owner_t::own)) +
                       " own stones and " + std::to_string(board.count(owner_t::opponent)) +
                       " of the opponent";
        return result;
    }
    if (board.stones().empty()) {
        result.cell = board.middle();
        return result;
    }
    if (board.full()) {
        result.error = "the board is full";
        return result;
    }
    try {
        if (lay_out(board, *side)) {
            result.error = "the game is already won";
            return result;
        }
        const rectT<int> area = board.game_area();
        point_t p{0, 0};
        if (!choice.classic) {
            p = strong_move(*side, area, limits);
        } else {
            if ((prepared_tree ? *prepared_tree : tree_).level_count() == 0) {
                result.error = "the back-win tree has no levels";
                return result;
            }
            classic_search.playable = area;
            p = classic_search.choose_move(*checker.board, *side);
        }
        // The players keep to their playable area; checked all the same, so
        // a fault there shows as an error and never as a forfeit on an
        // occupied cell.
        if (!area.contains(p.x, p.y) || checker.board->get_step(p) != empty) {
            result.error = "the computer player chose the point (" + std::to_string(p.x) + ", " +
                           std::to_string(p.y) + "), which is no empty cell of the board";
            return result;
        }
        result.cell = board.to_cell(p);
    } catch (...) {
        result.error = current_error_text();
    }
    return result;
}

}  // namespace Vornak::pbrain
