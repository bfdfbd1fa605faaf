// strong_player_t: the strong computer player ("strong_player").
//
// A computer player beside the classic one (bwplayer.h): instead of the
// back-win tree it searches with threat patterns read from the search
// board's line codes (strong_search.h). Its one stored setting is its
// `level` (strong_level.h); a game file stores it as the attribute
// "level", and a stored level out of range is refused with an error naming
// it. No randomness and no clock: the same position and level always give
// the same move, and the board passed in is never changed.
//
// `playable` limits it to a board of fixed size (cells outside are never
// played and block lines, as for the classic player), and so does a board
// of fixed size itself (field_t::set_size). `clock`, set only by
// a tournament engine under a manager's time control, ends a search by its
// deadline with the best move found so far; with `by_clock` the player
// searches until the clock says to stop instead of for its level's work
// (the level then gives the search's shape only). `set_table_limit` bounds
// its transposition table (16 MiB by default; the lower levels use less)
// to keep within a manager's memory limit, and prepare() makes the tables
// before the clock runs. None of these is stored.
//
// choose_move honours its stop token within about a thousand searched
// stones (well under a millisecond). A copy (clone(), copy_to()) copies the
// settings only; its search tables are made on its first move, so copying
// is cheap. Players share nothing: separate objects may search on separate
// threads at once; one object searches one move at a time.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>

#include "model/computer_player.h"
#include "model/field.h"
#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/board/coded_board.h"
#include "player/strong/strong_level.h"
#include "player/strong/strong_search.h"
#include "serialization/type_name.h"

namespace Vornak {

class strong_player_t : public computer_player_t {
public:
    strong_player_t() = default;
    explicit strong_player_t(unsigned start_level) : level(start_level) {}
    // Copies side, game, level, the playable area, the clock and the table
    // size; not the search's tables.
    strong_player_t(const strong_player_t& other);
    strong_player_t& operator=(const strong_player_t&) = delete;
    ~strong_player_t() override = default;

    void pack(Plinth::ipacker_t& packer, bool with_type) const override;
    void unpack(const Plinth::ipacker_t& packer, bool with_type) override;
    Plinth::packable_t* copy_to(void* where) const override;
    Plinth::packable_t* clone() const override;
    unsigned get_size() const override;
    void on_start() override;

    // The point `mover` plays on `board`. Throws e_exception for a level
    // out of range. Stopped, it returns (0, 0), which means nothing.
    using computer_player_t::choose_move;
    point_t choose_move(const field_t& board, Step mover, std::stop_token stop) override;

    unsigned level = default_strong_level;
    rectT<int> playable = coded_board_t::whole_grid;
    strong::search_clock_t clock;
    bool by_clock = false;
    void set_table_limit(std::size_t bytes) noexcept { table_limit = bytes; }
    // Makes the search's tables for the next move now, as the table limit,
    // the level and by_clock ask (what choose_move would otherwise do on
    // its first move).
    void prepare();
    std::size_t memory_bytes() const noexcept { return search.memory_bytes(); }

    // What the last search found: its score, depth and work.
    const strong::search_result_t& last_result() const noexcept { return last; }

private:
    strong::search_limits_t limits() const noexcept;

    std::size_t table_limit = strong::strong_search_t::default_table_limit;
    strong::strong_search_t search;
    strong::search_result_t last;
};

// The type name a stored strong player carries.
inline const char* plinth_type_name(Plinth::type_tag<strong_player_t>) { return "strong_player"; }

}  // namespace Vornak
