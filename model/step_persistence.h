// The stored form of the core values: a stone or condition (step_t), a side
// (Step, written as its text name) and a rectangle (rectT<int>).
//
// Including this header lets the packing routines of the serialization
// library handle these types as members of anything else (a board's move
// history, a template's conditions, a tree's bounding box):
//   step_t     "step_t"  attributes "x", "y" (int), "step" (the side's name)
//   rectT<int> "rect"    attributes "x1", "y1", "x2", "y2" (int)
// Reading leaves a field whose attribute is absent as it was; a fresh
// step_t is (0, 0, empty), so a stone without "x" or "y" lies on column or
// row 0. An unknown side name raises exml_unknown_value, a coordinate that
// is not a plain decimal whole number of int's range exml_bad_number.
#pragma once

#include "model/rect.h"
#include "model/step.h"
#include "model/step_record.h"
#include "serialization/ipacker.h"
#include "serialization/type_name.h"

namespace Vornak {

inline const char* plinth_type_name(Plinth::type_tag<step_t>) { return "step_t"; }
inline const char* plinth_type_name(Plinth::type_tag<Step>) { return "step"; }
inline const char* plinth_type_name(Plinth::type_tag<rectT<int>>) { return "rect"; }
inline const Plinth::enum_name_t* plinth_enum_names(Plinth::type_tag<Step>) { return step_names; }

void pack_member(Plinth::ipacker_t& packer, const step_t& step);
void unpack_member(const Plinth::ipacker_t& packer, step_t& step);

void pack_member(Plinth::ipacker_t& packer, const rectT<int>& rect);
void unpack_member(const Plinth::ipacker_t& packer, rectT<int>& rect);

}  // namespace Vornak
