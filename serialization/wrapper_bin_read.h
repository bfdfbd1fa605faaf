// wrapper_bin_read: the read-only packer over a binary image.
//
// The root reads the name table and the type table and parses its record;
// children are readers over their entries, made on demand and sharing the
// context. Every length, count and offset is checked against the extent it
// lives in before it is used (in 64-bit arithmetic), so a truncated or
// hostile image raises exml_inconsistant_data and is never read past its
// end; nothing is allocated beyond what the image's own bytes justify.
// Readers nest at most max_bin_depth deep.
//
// Built-in values: the plain get_attribute / get_as_val copy the stored
// value into *ptr_to_obj and return true, so the caller's object must be of
// the stored built-in type (the stored bytes are converted into exactly one
// object of that type: a stored long of 4 bytes fills a whole long). The
// packing routines use get_attribute_checked / get_as_val_checked instead,
// which copy only into an object of the very type that was stored and raise
// exml_type_mismatch (expected type name, stored table name) otherwise.
// Both raise exml_inconsistant_data when the stored value has the wrong
// size. Values of other types are handed out as text (false).
//
// Named lookups try the entry after the last one found first, so members
// read in the order they were written cost one comparison each; other
// orders use a per-node index built on first need. The image must outlive
// every reader made from it. Writing operations are unsupported.
//
// Not thread-safe: even the reading members move a cursor and build the index;
// a reader and the readers made from it belong to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "serialization/ipacker.h"

namespace Plinth {

inline constexpr unsigned max_bin_depth = 256;

class wrapper_bin_read : public ipacker_t {
public:
    struct context_t {
        std::vector<std::string_view> names;
        std::vector<std::string> types;
    };

    // The root of the image [begin, end).
    wrapper_bin_read(const char* begin, const char* end);
    explicit wrapper_bin_read(const std::vector<char>& image);

    bool check_type(const std::type_info& ti, const std::string& type_name, void* ptr_to_obj,
                    bool& done) const override;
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
    bool get_attribute_checked(const std::string& name, const std::string& type_name, const std::type_info& ti,
                               void* ptr_to_obj, std::string& string_val) const override;
    bool get_as_val_checked(const std::string& type_name, const std::type_info& ti, void* ptr_to_obj,
                            std::string& string_val) const override;

    // Public for std::make_shared; readers of children are made by the root.
    struct table_t {
        std::uint32_t count = 0;
        const char* offsets = nullptr;
        const char* data = nullptr;
        std::uint32_t length = 0;
        // Entry i's extent, checked; i < count.
        std::pair<const char*, const char*> entry(std::uint32_t i) const;
    };
    struct record_t {
        std::uint32_t type_id = 0;
        table_t named;
        table_t unnamed;
        const char* value = nullptr;
        const char* value_end = nullptr;
    };
    wrapper_bin_read(std::shared_ptr<const context_t> context, const char* begin, const char* end, unsigned depth);

private:
    std::uint32_t find_entry(const std::string& name) const;
    std::pair<const char*, const char*> entry_body(std::uint32_t i) const;
    std::string_view entry_name(std::uint32_t i) const;

    std::shared_ptr<const context_t> context_;
    record_t record_;
    unsigned depth_ = 0;
    mutable std::int64_t cursor_ = -1;
    mutable bool indexed_ = false;
    mutable std::vector<std::pair<std::string_view, std::uint32_t>> index_;
};

}  // namespace Plinth
