// scripted_player: a test player that plays a fixed list of points, one
// per turn; with none left it only counts that it was asked.
//
// With `at_once` (the default) it moves inside your_move, like the computer
// player, so whole games nest inside new_game(); without it the test moves
// for it, like a human click. Every call is written to the log, when there
// is one. Packing is test scaffolding and does nothing.
#pragma once

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "model/game.h"
#include "model/iplayer.h"

namespace Vornak::testing {

class scripted_player : public iplayer_t {
public:
    std::vector<point_t> moves;
    std::size_t next = 0;
    bool at_once = true;
    int started = 0;
    int asked = 0;
    std::vector<std::string>* log = nullptr;

    scripted_player() = default;
    scripted_player(std::vector<point_t> script, bool immediate, std::vector<std::string>* calls)
        : moves(std::move(script)), at_once(immediate), log(calls) {}

    void pack(Plinth::ipacker_t&, bool) const override {}
    void unpack(const Plinth::ipacker_t&, bool) override {}
    Plinth::packable_t* copy_to(void* where) const override {
        return where ? new (where) scripted_player(*this) : nullptr;
    }
    Plinth::packable_t* clone() const override { return new scripted_player(*this); }
    unsigned get_size() const override { return sizeof(*this); }

    void on_start() override {
        ++started;
        if (log) log->push_back("start " + std::to_string(side));
    }
    void your_move() override {
        ++asked;
        if (log) log->push_back("move " + std::to_string(side));
        if (at_once && next < moves.size()) play();
    }
    // Plays the next scripted point now.
    void play() { game->make_step(*this, moves[next++]); }
};

}  // namespace Vornak::testing
