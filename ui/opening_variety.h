// Variety in the computer's opening, without giving up replaying a game
// exactly.
//
// A game may carry a seed (game_t::seed, kept in its file). While the
// board holds fewer than varied_stones stones, the move a computer player
// chose is then exchanged for one drawn from the seed and the stones among
// a few balanced openings: the empty cells next to the last stone that lie
// within two cells of one of the mover's own (any cell next to the last
// stone for the mover's first stone), its own choice among them. That
// early, neither side can hold a threat (it takes three stones in a row),
// so no such move loses anything a search would have seen. The draw
// depends only on the seed and the stones, so the same game (a saved one,
// replayed or played on from a move) gives the same moves again.
//
// Pure functions; safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/step.h"

inline constexpr std::size_t varied_stones = 5;

// The cells the move may be drawn from, in order of rows then columns;
// empty when the move does not vary.
std::vector<Vornak::point_t> OpeningChoices(const Vornak::field_t& board, Vornak::Step mover,
                                            const Vornak::point_t& chosen);
// The move to play instead of `chosen` (often `chosen` itself).
Vornak::point_t VariedOpening(std::uint64_t seed, const Vornak::field_t& board, Vornak::Step mover,
                              const Vornak::point_t& chosen);
// A fresh seed for a new game.
std::uint32_t NewOpeningSeed();
