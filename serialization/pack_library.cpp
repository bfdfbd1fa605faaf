/*
 * Holds each registered entry in two maps that share its ownership, one by name and then type, one
 * by type alone; add_item fills both and the lookups read one each.
 */
#include "serialization/pack_library.h"

namespace Plinth {

pack_library& pack_library::instance() {
    // Never destroyed: entries may be used by objects that outlive main's locals.
    static pack_library* library = new pack_library();
    return *library;
}

void pack_library::add_item(const std::shared_ptr<intf_item_t>& item) {
    const std::type_index type(item->get_type());
    // Neither emplace replaces an entry, so when a class is added again under its name, the first
    // prototype stays.
    by_name_[item->name()].emplace(type, item);
    by_type_.emplace(type, item);
}

std::vector<std::shared_ptr<intf_item_t>> pack_library::find_by_name(const std::string& name) const {
    std::vector<std::shared_ptr<intf_item_t>> found;
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return found;
    // Different classes may share a name, so the caller has to choose among the results.
    for (const auto& entry : it->second) found.push_back(entry.second);
    return found;
}

std::shared_ptr<intf_item_t> pack_library::find_by_type(const std::type_info& ti) const {
    auto it = by_type_.find(std::type_index(ti));
    return it == by_type_.end() ? nullptr : it->second;
}

}  // namespace Plinth
