// ipacker_t: one node of a packer tree, the interface every packer implements.
//
// A node has a type name, an optional name (as a named child), attributes, a
// value, named children and unnamed children. Application code does not call
// these operations directly; it uses the packing routines of packing.h,
// which fix the order of calls and the error context. An operation a packer
// does not support raises exml_unsupported_function naming it.
//
// Reading built-in values: the two *_checked operations at the end are what
// the packing routines use. They receive the caller's type identity, so a
// packer that stores raw values (the binary reader) writes into the caller's
// object only when the stored type is that very type, and raises
// exml_type_mismatch otherwise. The plain get_attribute / get_as_val cannot
// know the caller's type: the binary reader copies a stored built-in value
// into *ptr_to_obj as it is (the caller's object must be of the stored
// type), the XML packer hands out text.
//
// No packer is safe to use from several threads at once (even reading may move
// a cursor): a packer tree belongs to one thread.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <boost/any.hpp>

namespace Plinth {

class ipacker_t;
using packer_ptr = std::shared_ptr<ipacker_t>;
using cpacker_ptr = std::shared_ptr<const ipacker_t>;

class ipacker_t {
public:
    virtual ~ipacker_t() = default;

    // Whether the packer wants values as boost::any; no packer does.
    virtual bool use_any() const { return false; }
    // Read-side counterpart of set_type: whether the node holds the type; a
    // packer may unpack a whole object at `ptr_to_obj` and set `done`.
    virtual bool check_type(const std::type_info& ti, const std::string& type_name, void* ptr_to_obj,
                            bool& done) const {
        (void)ptr_to_obj;
        (void)done;
        return is_type(ti, type_name);
    }
    virtual bool is_type(const std::type_info& ti, const std::string& type_name) const = 0;
    // A new empty node sharing this node's document.
    virtual packer_ptr create_packer() const = 0;
    // Attaches a filled node: named if set_name was called on it, else unnamed.
    virtual void add_child(const packer_ptr& node) = 0;
    // Stores the type name; true when the packer stored the whole object itself.
    virtual bool set_type(const std::string& type_name, const boost::any& val) = 0;
    virtual bool set_type(const std::string& type_name, const std::type_info& ti, const void* ptr_to_obj) = 0;
    virtual void set_attribute(const std::string& name, const std::string& type_name, const boost::any& val) = 0;
    virtual void set_attribute(const std::string& name, const std::string& type_name, const std::type_info& ti,
                               const void* ptr_to_obj, const std::string& string_val) = 0;
    virtual void set_as_val(const std::string& type_name, const boost::any& val) = 0;
    virtual void set_as_val(const std::string& type_name, const std::type_info& ti, const void* ptr_to_obj,
                            const std::string& string_val) = 0;
    virtual void set_name(const std::string& name) = 0;
    virtual bool is_attribute_exist(const std::string& name) const = 0;
    virtual const boost::any& get_any_attribute(const std::string& name) const = 0;
    // True when the raw value was written to *ptr_to_obj, false when the
    // text form was put into string_val.
    virtual bool get_attribute(const std::string& name, void* ptr_to_obj, std::string& string_val) const = 0;
    virtual const boost::any& get_any_as_val() const = 0;
    virtual bool get_as_val(void* ptr_to_obj, std::string& string_val) const = 0;
    // The named child, or null.
    virtual cpacker_ptr find_child(const std::string& name) const = 0;
    virtual unsigned get_unnamed_count() const = 0;
    virtual cpacker_ptr get_unnamed_child(unsigned index) const = 0;
    // Source line of the node, -1 when unknown.
    virtual int get_line() const = 0;
    virtual const std::string& get_type_name() const = 0;

    // The names of the node's attributes in stored order, its own name
    // ("name") and value ("val") left out, for a reader that refuses an
    // attribute it does not know. Packers that cannot tell attributes
    // from other members (the binary reader) return none.
    virtual std::vector<std::string> attribute_names() const { return {}; }

    // As get_attribute / get_as_val, for a target object of type `ti` whose
    // type name is `type_name`. The defaults defer to the plain forms, which
    // is right for packers that only hand out text.
    virtual bool get_attribute_checked(const std::string& name, const std::string& type_name,
                                       const std::type_info& ti, void* ptr_to_obj, std::string& string_val) const {
        (void)type_name;
        (void)ti;
        return get_attribute(name, ptr_to_obj, string_val);
    }
    virtual bool get_as_val_checked(const std::string& type_name, const std::type_info& ti, void* ptr_to_obj,
                                    std::string& string_val) const {
        (void)type_name;
        (void)ti;
        return get_as_val(ptr_to_obj, string_val);
    }
};

}  // namespace Plinth
