// The stored form of a game: its board with the move history and its two
// players, as a saved game file holds them.
//
//   game   "game"     attribute "seed" (unsigned 32 bits) when the game has
//                     an opening seed; children "field", "krestik", "nolik"
//   board  "field"    attribute "size" (int, 5 to 100) for a board of fixed
//                     size only (none: the unbounded grid); child "steps"
//                     (vector_step_t, one "step_t" per stone)
//   player registered type name ("mfc_player", "backwin_player"), with the
//          player's own attributes, under the type name "iplayer" until the
//          player writes its own
//
// Reading empties the board, gives it the stored size (a size out of range
// is refused, naming it, before any stone is placed) and refills it
// through set_steps (the stones in order; a refused stone, one beyond a
// board of fixed size among them, leaves those before it on the board),
// then creates both players through the pack library and only then stores
// and attaches them as sides 1 and 2: a failure while reading a player leaves the
// game's players as they were. A game read without a "seed" has none (the
// files written before there were seeds); a seed that is no whole number
// from 0 to 4294967295 is refused before anything else is read. A refused stone (side not 1 or 2, a busy
// point) arrives as exml_unknown "unknown exception" with the context
// "field"; a stone the board cannot hold at all (too far from the others)
// arrives as exml_unknown with the board's own text. Reading neither starts
// nor resumes play. Both players must be set when a game is written.
//
// A game holds "field", "krestik" and "nolik" once each and nothing else:
// a second player for a side, a third one or any other element of the
// game is refused before anything is read; a player that holds an element
// (a player inside a player) or an attribute it does not write itself (a
// "deep" on the strong player) is refused once it is read. These refusals
// are exml_unknown naming what was found, with its line. Every stored
// number is read as text_convert.h says: a plain decimal whole number
// within its range, refused with exml_bad_number otherwise.
//
//     Plinth::save_xml_file("game.gm", game);
//     Plinth::load_xml_file("game.gm", game);
//
// A game file larger than max_game_file_size is refused before it is read.
//
// Reading creates players through the process-wide pack library, whose classes
// must be registered first, on one thread; a game is read or written by one
// thread at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "model/field.h"
#include "model/game.h"
#include "model/iplayer.h"
#include "model/step_persistence.h"
#include "serialization/file_io.h"
#include "serialization/ipacker.h"
#include "serialization/type_name.h"

namespace Vornak {

// 4 MiB: some 60 000 stones as the program writes them. A game ends with
// five in a row long before (real games hold dozens of stones, a few
// hundred at the very most); only a made-up file comes near the bound.
inline constexpr std::uintmax_t max_game_file_size = std::uintmax_t{4} << 20;
inline constexpr Plinth::file_limit_t game_file_limit{max_game_file_size, "a game file"};
inline Plinth::file_limit_t plinth_file_limit(Plinth::type_tag<game_t>) { return game_file_limit; }

inline const char* plinth_type_name(Plinth::type_tag<game_t>) { return "game"; }
inline const char* plinth_type_name(Plinth::type_tag<field_t>) { return "field"; }
inline const char* plinth_type_name(Plinth::type_tag<std::shared_ptr<iplayer_t>>) { return "iplayer"; }

void pack_member(Plinth::ipacker_t& packer, const game_t& game);
void unpack_member(const Plinth::ipacker_t& packer, game_t& game);

void pack_member(Plinth::ipacker_t& packer, const field_t& board);
void unpack_member(const Plinth::ipacker_t& packer, field_t& board);

}  // namespace Vornak
