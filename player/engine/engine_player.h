// engine_player_t: a player of the game whose moves come from an engine
// program of the managers' protocol ("engine_player").
//
// A computer player (computer_player.h) over an engine session
// (engine_session.h): choose_move asks the engine for its move on the
// board, which must have a fixed size (field_t::set_size), and answers it
// in the game's coordinates. Copies and clones share the session, so the
// window's move runner, which works moves out on a clone off the window's
// thread, talks to the one engine process of this side; the process ends
// when the last of them goes (END, then the process). A stop request ends
// the engine's thinking at once (choose_move then returns (0, 0), which
// means nothing) and the next move starts it again. Misbehaviour leaves
// choose_move as engine_failure_t, whose message says in one sentence what
// the engine did; the game is left as it was. on_start() at a new game
// (one stone on the board) starts the engine's clock for the game afresh.
//
// A game file keeps the engine's name only (attribute "engine"), never its
// program: a file must not name a program to run. A player read from a
// file has no engine until the window gives it one of those the user
// added; until then choose_move refuses with a sentence naming it.
//
// Threads: as every computer player, one choose_move at a time per object;
// clones may be used on other threads (the session orders their calls).
#pragma once

#include <memory>
#include <stop_token>
#include <string>

#include "model/computer_player.h"
#include "model/field.h"
#include "model/point.h"
#include "model/step.h"
#include "player/engine/engine_session.h"
#include "player/engine/engine_settings.h"
#include "serialization/type_name.h"

namespace Vornak::engine {

class engine_player_t : public computer_player_t {
public:
    // No engine: the prototype the pack library reads game files with.
    engine_player_t() = default;
    explicit engine_player_t(engine_settings_t settings);
    explicit engine_player_t(std::shared_ptr<engine_session_t> session);
    engine_player_t(const engine_player_t& other) = default;
    engine_player_t& operator=(const engine_player_t&) = delete;
    ~engine_player_t() override = default;

    void pack(Plinth::ipacker_t& packer, bool with_type) const override;
    void unpack(const Plinth::ipacker_t& packer, bool with_type) override;
    Plinth::packable_t* copy_to(void* where) const override;
    Plinth::packable_t* clone() const override;
    unsigned get_size() const override;
    void on_start() override;

    using computer_player_t::choose_move;
    point_t choose_move(const field_t& board, Step mover, std::stop_token stop) override;

    // The engine's session; null for a player read from a file.
    const std::shared_ptr<engine_session_t>& session() const noexcept { return session_; }
    // Its name: the session's, or the one a game file gave.
    std::string name() const;

private:
    std::shared_ptr<engine_session_t> session_;
    std::string stored_name;
};

}  // namespace Vornak::engine

namespace Vornak {
// The type name a stored engine player carries.
inline const char* plinth_type_name(Plinth::type_tag<engine::engine_player_t>) { return "engine_player"; }
}  // namespace Vornak
