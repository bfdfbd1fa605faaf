/*
 * Stores stones and rectangles as named attributes and reads them back. Each writer and its reader
 * must use the same attribute names, or stored data no longer reaches its field.
 */
#include "model/step_persistence.h"

#include "serialization/packing.h"

namespace Vornak {

void pack_member(Plinth::ipacker_t& packer, const step_t& step) {
    Plinth::pack_attribute(packer, "x", step.x);
    Plinth::pack_attribute(packer, "y", step.y);
    Plinth::pack_attribute(packer, "step", step.side);
}

void unpack_member(const Plinth::ipacker_t& packer, step_t& step) {
    Plinth::unpack_attribute(packer, "x", step.x);
    Plinth::unpack_attribute(packer, "y", step.y);
    Plinth::unpack_attribute(packer, "step", step.side);
}

// An empty rectangle needs no special case: its bounds, 2147483647 and -2147483647, are ordinary
// ints and read back as empty.
void pack_member(Plinth::ipacker_t& packer, const rectT<int>& rect) {
    Plinth::pack_attribute(packer, "x1", rect.x1);
    Plinth::pack_attribute(packer, "y1", rect.y1);
    Plinth::pack_attribute(packer, "x2", rect.x2);
    Plinth::pack_attribute(packer, "y2", rect.y2);
}

void unpack_member(const Plinth::ipacker_t& packer, rectT<int>& rect) {
    Plinth::unpack_attribute(packer, "x1", rect.x1);
    Plinth::unpack_attribute(packer, "y1", rect.y1);
    Plinth::unpack_attribute(packer, "x2", rect.x2);
    Plinth::unpack_attribute(packer, "y2", rect.y2);
}

}  // namespace Vornak
