// human_player_t: the player kind "human" as the game model knows it.
//
// A human's moves arrive from outside the game (the window's board view),
// so on_start and your_move do nothing here; the window's player derives
// from this class and overrides your_move to wait for a click. What a saved
// game stores of a human player lives here once for both: its type name
// "mfc_player" and no members. Tools without a window register this class
// with the pack library so that game files with human players can be read
// and written.
//
// Like every player, it is used on its game's thread.
#pragma once

#include "model/iplayer.h"
#include "serialization/type_name.h"

namespace Vornak {

class human_player_t : public iplayer_t {
public:
    human_player_t() = default;
    human_player_t(const human_player_t&) = default;
    human_player_t& operator=(const human_player_t&) = delete;
    ~human_player_t() override = default;

    void pack(Plinth::ipacker_t& packer, bool with_type) const override;
    void unpack(const Plinth::ipacker_t& packer, bool with_type) override;
    Plinth::packable_t* copy_to(void* where) const override;
    Plinth::packable_t* clone() const override;
    unsigned get_size() const override;

    void on_start() override;
    void your_move() override;
};

// The type name a stored human player carries.
inline const char* plinth_type_name(Plinth::type_tag<human_player_t>) { return "mfc_player"; }

}  // namespace Vornak
