// pack_library: the process-wide registry of classes stored polymorphically.
//
// Register each class once with a prototype:
//
//     Plinth::pack_library::instance().add_class(bus_t());
//
// The entry is named by the class's type name (type_name_of<T>). Reading a
// member held as std::shared_ptr<I> (I derived from packable_t) looks the
// stored type name up exactly (letter case counts), takes the first entry in
// type order whose prototype is an I, clones the prototype, lets the clone
// unpack itself and only then stores it in the pointer; on any failure the
// pointer keeps its previous value. An unknown name raises
// exml_unknown_type. Registering the same class under the same name twice
// changes nothing. The registry is not locked: register on one thread before
// reading; lookups only read it, so once registration is over they may run
// on several threads at once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "serialization/exml_errors.h"
#include "serialization/pack_items.h"
#include "serialization/type_name.h"

namespace Plinth {

class pack_library {
public:
    static pack_library& instance();

    template <class T>
    void add_class(const T& prototype) {
        add_item(std::make_shared<std_item_impl_t<T>>(type_name_of<T>::name(), prototype));
    }

    // Creates the object stored in `packer` and stores it in `ptr`.
    template <class I>
    void unpack_pointer(const ipacker_t& packer, std::shared_ptr<I>& ptr) const;

    // The entries registered under `name`, in type order.
    std::vector<std::shared_ptr<intf_item_t>> find_by_name(const std::string& name) const;
    // The entry of the class `ti`, or null.
    std::shared_ptr<intf_item_t> find_by_type(const std::type_info& ti) const;

private:
    pack_library() = default;
    void add_item(const std::shared_ptr<intf_item_t>& item);

    std::map<std::string, std::map<std::type_index, std::shared_ptr<intf_item_t>>> by_name_;
    std::map<std::type_index, std::shared_ptr<intf_item_t>> by_type_;
};

template <class I>
void pack_library::unpack_pointer(const ipacker_t& packer, std::shared_ptr<I>& ptr) const {
    const std::string name = packer.get_type_name();
    for (const auto& item : find_by_name(name)) {
        packable_t* prototype = item->get_intf_object();
        if (!dynamic_cast<I*>(prototype)) continue;
        std::shared_ptr<packable_t> owner(prototype->clone());
        I* object = dynamic_cast<I*>(owner.get());
        if (!object) continue;  // a clone of another class: treat the entry as unusable
        std::shared_ptr<I> created(owner, object);
        created->unpack(packer, true);
        ptr = std::move(created);
        return;
    }
    throw exml_unknown_type(name);
}

}  // namespace Plinth
