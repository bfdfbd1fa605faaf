// The serialization tests' types: the sample drawing (shared with the
// fuzzing entries) and three levels of named children.
#pragma once

#include "serialization/plinth.h"
#include "tests/support/sample_drawing.h"

namespace sample {

// Three levels of named children for the error-path tests: a -> b -> leaf.
struct leaf {
    int x1 = 0;
};
inline const char* plinth_type_name(Plinth::type_tag<leaf>) { return "leaf"; }
inline void pack_member(Plinth::ipacker_t& p, const leaf& v) { Plinth::pack_attribute(p, "x1", v.x1); }
inline void unpack_member(const Plinth::ipacker_t& p, leaf& v) { Plinth::unpack_attribute(p, "x1", v.x1, true); }

struct middle {
    leaf b;
};
inline const char* plinth_type_name(Plinth::type_tag<middle>) { return "middle"; }
inline void pack_member(Plinth::ipacker_t& p, const middle& v) { Plinth::pack_param(p, "b", v.b); }
inline void unpack_member(const Plinth::ipacker_t& p, middle& v) { Plinth::unpack_param(p, "b", v.b, true); }

struct outer {
    middle a;
};
inline const char* plinth_type_name(Plinth::type_tag<outer>) { return "outer"; }
inline void pack_member(Plinth::ipacker_t& p, const outer& v) { Plinth::pack_param(p, "a", v.a); }
inline void unpack_member(const Plinth::ipacker_t& p, outer& v) { Plinth::unpack_param(p, "a", v.a, true); }

}  // namespace sample
