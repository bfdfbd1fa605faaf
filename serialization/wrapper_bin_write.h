// wrapper_bin_write: the write-only packer that builds a binary image.
//
// All nodes of one image share a context_t holding the name registry
// (attribute and child names) and the type registry (names of non-built-in
// types, keyed by type identity; a type keeps the first name it was
// registered with). Built-in values are stored raw, vectors of built-in
// values in one block (set_type then reports the object done), anything else
// as its text. add_child copies the child's finished record into this node
// at once: later changes to the child are not written. write_image renders
// the name table, the type table and this node as the root record.
//
// Reading operations are unsupported (exml_unsupported_function).
//
// Not thread-safe: the nodes of one image share the registries, so they belong
// to one thread; distinct images may be built on distinct threads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "serialization/ipacker.h"

namespace Plinth {

class wrapper_bin_write : public ipacker_t {
public:
    struct context_t {
        std::vector<std::string> names;
        std::map<std::string, std::uint32_t> name_ids;
        std::vector<std::string> types;
        std::map<std::type_index, std::uint32_t> type_ids;

        std::uint32_t name_id(const std::string& name);
        std::uint32_t type_id(const std::string& type_name, const std::type_info& ti);
    };

    // A root node with a fresh context.
    wrapper_bin_write();
    explicit wrapper_bin_write(std::shared_ptr<context_t> context);

    // Fills `image` (emptied first) with the whole image rooted at this node.
    void write_image(std::vector<char>& image) const;

    bool is_type(const std::type_info& ti, const std::string& type_name) const override;
    packer_ptr create_packer() const override;
    void add_child(const packer_ptr& node) override;
    bool set_type(const std::string& type_name, const boost::any& val) override;
    bool set_type(const std::string& type_name, const std::type_info& ti, const void* ptr_to_obj) override;
    void set_attribute(const std::string& name, const std::string& type_name, const boost::any& val) override;
    void set_attribute(const std::string& name, const std::string& type_name, const std::type_info& ti,
                       const void* ptr_to_obj, const std::string& string_val) override;
    void set_as_val(const std::string& type_name, const boost::any& val) override;
    void set_as_val(const std::string& type_name, const std::type_info& ti, const void* ptr_to_obj,
                    const std::string& string_val) override;
    void set_name(const std::string& name) override;
    bool is_attribute_exist(const std::string& name) const override;
    const boost::any& get_any_attribute(const std::string& name) const override;
    bool get_attribute(const std::string& name, void* ptr_to_obj, std::string& string_val) const override;
    const boost::any& get_any_as_val() const override;
    bool get_as_val(void* ptr_to_obj, std::string& string_val) const override;
    cpacker_ptr find_child(const std::string& name) const override;
    unsigned get_unnamed_count() const override;
    cpacker_ptr get_unnamed_child(unsigned index) const override;
    int get_line() const override { return -1; }
    const std::string& get_type_name() const override;

private:
    std::uint32_t stored_type_id(const std::string& type_name, const std::type_info& ti);
    void append_value(int builtin, const void* ptr_to_obj, const std::string& string_val, std::vector<char>& out);
    void write_record(std::vector<char>& out) const;

    std::shared_ptr<context_t> context_;
    bool typed_ = false;
    std::uint32_t type_id_ = 0;
    std::int64_t name_id_ = -1;
    std::vector<char> value_;
    std::vector<char> named_;
    std::vector<std::uint32_t> named_offsets_;
    std::vector<char> unnamed_;
    std::vector<std::uint32_t> unnamed_offsets_;
};

}  // namespace Plinth
