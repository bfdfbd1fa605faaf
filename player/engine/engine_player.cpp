#include "player/engine/engine_player.h"

#include <new>
#include <utility>

#include "model/exceptions.h"
#include "model/game.h"
#include "serialization/packing.h"

namespace Vornak::engine {

engine_player_t::engine_player_t(engine_settings_t settings)
    : session_(std::make_shared<engine_session_t>(std::move(settings))) {}

engine_player_t::engine_player_t(std::shared_ptr<engine_session_t> session) : session_(std::move(session)) {}

std::string engine_player_t::name() const { return session_ ? session_->name() : stored_name; }

void engine_player_t::pack(Plinth::ipacker_t& packer, bool with_type) const {
    if (with_type && Plinth::pack_type(packer, *this)) return;
    Plinth::pack_attribute(packer, "engine", name());
}

void engine_player_t::unpack(const Plinth::ipacker_t& packer, bool with_type) {
    if (with_type && Plinth::unpack_type(packer, *this)) return;
    std::string stored;
    Plinth::unpack_attribute(packer, "engine", stored);
    stored_name = std::move(stored);
    session_.reset();
}

Plinth::packable_t* engine_player_t::copy_to(void* where) const {
    return where ? new (where) engine_player_t(*this) : nullptr;
}

Plinth::packable_t* engine_player_t::clone() const { return new engine_player_t(*this); }

unsigned engine_player_t::get_size() const { return sizeof(engine_player_t); }

void engine_player_t::on_start() {
    if (session_ && game && game->board->steps.size() <= 1) session_->reset_clock();
}

point_t engine_player_t::choose_move(const field_t& board, Step mover, std::stop_token stop) {
    if (!session_) {
        throw e_exception("The engine \"" + stored_name +
                          "\" of this game is not set up here: choose an engine for this side");
    }
    const std::optional<point_t> p = session_->move(board, mover, std::move(stop));
    return p.value_or(point_t{0, 0});
}

}  // namespace Vornak::engine
