/*
 * Turns the bytes of a binary image into a tree of reader nodes without copying the record
 * contents up front. The root constructor takes the two string tables, then parse_record splits
 * the remaining bytes into a header, up to two entry tables and a value. Lookups locate an entry's
 * extent and either parse it again as a record to decode its value or wrap it in a child reader
 * one level deeper. The readers of one image share the name and type lists through context_, while
 * each has its own cursor and name index. Type ids are range-checked in parse_record, and the
 * later lookups in context_->types rely on that.
 */
#include "serialization/wrapper_bin_read.h"

#include <algorithm>
#include <string>

#include "serialization/bin_bytes.h"
#include "serialization/bin_node_header.h"
#include "serialization/builtin_types.h"
#include "serialization/exml_errors.h"
#include "serialization/wrapper_bin.h"

namespace Plinth {

using bin_bytes::get_u32;

namespace {

// Needs pos <= end: a negative difference would turn into a huge size_t and let the length checks
// built on it pass.
std::size_t room(const char* pos, const char* end) { return static_cast<std::size_t>(end - pos); }

// Reads a u32 at `pos` within [pos, end) and advances `pos`.
std::uint32_t take_u32(const char*& pos, const char* end) {
    // The remaining room is compared instead of testing pos + 4 > end, which could form a pointer
    // beyond the buffer.
    if (room(pos, end) < 4) throw exml_inconsistant_data();
    std::uint32_t v = get_u32(pos);
    pos += 4;
    return v;
}

// Reads a count, its count + 1 offsets and the block they index, all within
// [pos, end); advances `pos` past the block. Nothing is allocated.
wrapper_bin_read::table_t take_table(const char*& pos, const char* end) {
    wrapper_bin_read::table_t t;
    t.count = take_u32(pos, end);
    // With count 0xFFFFFFFF, count + 1 would wrap to 0 in 32 bits and the check below would pass;
    // in 64 bits the size is 2^34 and is refused.
    const std::uint64_t offsets_size = (static_cast<std::uint64_t>(t.count) + 1) * 4;
    if (offsets_size > room(pos, end)) throw exml_inconsistant_data();
    t.offsets = pos;
    pos += offsets_size;
    // The extra last offset is the end of the last entry and so the length of the whole block.
    // With count 3 the offsets take 16 bytes and the length is read at byte 12.
    t.length = get_u32(t.offsets + static_cast<std::size_t>(t.count) * 4);
    if (t.length > room(pos, end)) throw exml_inconsistant_data();
    t.data = pos;
    pos += t.length;
    return t;
}

// Splits [begin, end) into u32 header, named table, unnamed table and value, in the order in which
// write_record emits them. Only the table frames are checked here; a bad offset inside a table
// shows up when entry() is asked for that entry.
wrapper_bin_read::record_t parse_record(const char* begin, const char* end, const wrapper_bin_read::context_t& ctx) {
    wrapper_bin_read::record_t r;
    const char* pos = begin;
    const std::uint32_t header = take_u32(pos, end);
    r.type_id = header & bin_node_header::type_id_mask;
    // An id that is not built-in must index the type table. check_type, is_type and get_type_name
    // index it later without a test of their own.
    if (!is_builtin_id(r.type_id) && r.type_id >= ctx.types.size()) throw exml_inconsistant_data();
    if (header & bin_node_header::named_table) r.named = take_table(pos, end);
    if (header & bin_node_header::unnamed_table) r.unnamed = take_table(pos, end);
    // The value has no length field: it is whatever the tables leave up to the end of the extent,
    // possibly nothing.
    r.value = pos;
    r.value_end = end;
    return r;
}

// Copies a stored value into an object of type `ti` (built-in values only
// into their own type) or hands out its text.
bool read_value(const wrapper_bin_read::record_t& r, const std::string& type_name, const std::type_info& ti,
                void* ptr_to_obj, std::string& string_val) {
    if (is_builtin_id(r.type_id)) {
        const builtin_type_t& b = builtin_by_id(r.type_id);
        // Compared before anything is decoded, so on a mismatch the caller's object is left
        // untouched.
        if (*b.type != ti) throw exml_type_mismatch(type_name, b.name);
        if (room(r.value, r.value_end) != b.size) throw exml_inconsistant_data();
        // decode_builtin takes an index counted from zero, while the record holds an id counted
        // from builtin_first_id: id builtin_first_id + 2 gives index 2.
        decode_builtin(static_cast<int>(r.type_id - builtin_first_id), r.value, ptr_to_obj);
        return true;
    }
    // For such a value neither ti nor type_name is compared; a caller who cares about the stored
    // type asks is_type or check_type.
    string_val.assign(r.value, r.value_end);
    return false;
}

// A stored value as it is: the raw bytes of a built-in value copied into
// the object at `ptr_to_obj`, which must be of that built-in type (true), or
// the text of any other value (false).
bool read_raw(const wrapper_bin_read::record_t& r, void* ptr_to_obj, std::string& string_val) {
    if (is_builtin_id(r.type_id)) {
        const builtin_type_t& b = builtin_by_id(r.type_id);
        if (room(r.value, r.value_end) != b.size) throw exml_inconsistant_data();
        if (!ptr_to_obj) throw exml_unknown("no object to copy the stored " + b.name + " value into");
        decode_builtin(static_cast<int>(r.type_id - builtin_first_id), r.value, ptr_to_obj);
        return true;
    }
    string_val.assign(r.value, r.value_end);
    return false;
}

// Appends views that point into the image, not copies. The strings carry no terminator; their
// extents come from neighbouring offsets.
void take_strings(const char*& pos, const char* end, std::vector<std::string_view>& out) {
    wrapper_bin_read::table_t t = take_table(pos, end);
    out.reserve(t.count);  // justified: the image holds 4 bytes per string
    for (std::uint32_t i = 0; i < t.count; ++i) {
        auto [b, e] = t.entry(i);
        out.emplace_back(b, static_cast<std::size_t>(e - b));
    }
}

// Being noreturn lets the members below that return a value or a reference end with this call and
// no return statement.
[[noreturn]] void unsupported(const char* text) { throw exml_unsupported_function(text); }

[[noreturn]] void too_deep() {
    throw exml_inconsistant_data("nodes nested more than " + std::to_string(max_bin_depth) + " levels deep");
}

}  // namespace

// Offsets count from data, and entry i ends where entry i + 1 starts. With offsets 0, 2, 5 and
// length 5, entry 1 is data + 2 up to data + 5. Reading offset i + 1 stays inside the table
// because count + 1 offsets were checked to be there.
std::pair<const char*, const char*> wrapper_bin_read::table_t::entry(std::uint32_t i) const {
    const std::uint32_t from = get_u32(offsets + static_cast<std::size_t>(i) * 4);
    const std::uint32_t to = get_u32(offsets + static_cast<std::size_t>(i) * 4 + 4);
    // to <= length together with from <= to also bounds from, so these two tests cover both ends.
    if (from > to || to > length) throw exml_inconsistant_data();
    return {data + from, data + to};
}

// The order is fixed: each table's end is where the next part begins, and parse_record needs the
// type list complete to check the root's type id.
wrapper_bin_read::wrapper_bin_read(const char* begin, const char* end) {
    auto ctx = std::make_shared<context_t>();
    const char* pos = begin;
    take_strings(pos, end, ctx->names);
    std::vector<std::string_view> types;
    take_strings(pos, end, types);
    // Types are copied into strings because get_type_name returns a std::string reference; names
    // stay as views into the image.
    ctx->types.assign(types.begin(), types.end());
    record_ = parse_record(pos, end, *ctx);
    context_ = std::move(ctx);
}

// Keeps pointers into the vector's buffer, so growing or reassigning the vector ends the reader's
// use just as destroying it does.
wrapper_bin_read::wrapper_bin_read(const std::vector<char>& image)
    : wrapper_bin_read(image.data(), image.data() + image.size()) {}

// Relies on context_ being declared before record_: members are initialised in declaration order,
// so *context_ is already set when parse_record uses it. The parameter itself has been moved from
// by then.
wrapper_bin_read::wrapper_bin_read(std::shared_ptr<const context_t> context, const char* begin, const char* end,
                                   unsigned depth)
    : context_(std::move(context)), record_(parse_record(begin, end, *context_)), depth_(depth) {}

// Returns whether the stored type matches. done is set only when a whole-object handler has filled
// the object and is never cleared here, so the caller must start it at false. A built-in match
// copies nothing; the value is fetched by a separate get_as_val call.
bool wrapper_bin_read::check_type(const std::type_info& ti, const std::string& type_name, void* ptr_to_obj,
                                  bool& done) const {
    if (is_builtin_id(record_.type_id)) return *builtin_by_id(record_.type_id).type == ti;
    if (context_->types[record_.type_id] != type_name) return false;
    if (const wrapper_bin::iselfpack_t* handler = wrapper_bin::find_selfpack(ti)) {
        handler->read_value(ptr_to_obj, record_.value, record_.value_end);
        done = true;
    }
    return true;
}

bool wrapper_bin_read::is_type(const std::type_info& ti, const std::string& type_name) const {
    if (is_builtin_id(record_.type_id)) return *builtin_by_id(record_.type_id).type == ti;
    return context_->types[record_.type_id] == type_name;
}

// For a type that is not built-in the reference points into the shared context, so it lasts only
// as long as some reader holding that context.
const std::string& wrapper_bin_read::get_type_name() const {
    if (is_builtin_id(record_.type_id)) return builtin_by_id(record_.type_id).name;
    return context_->types[record_.type_id];
}

// A named entry starts with a 4-byte index into the name table, followed by the record. With 3
// names, ids 0 to 2 are accepted and 3 is refused.
std::string_view wrapper_bin_read::entry_name(std::uint32_t i) const {
    auto [b, e] = record_.named.entry(i);
    if (room(b, e) < 4) throw exml_inconsistant_data();
    const std::uint32_t id = get_u32(b);
    if (id >= context_->names.size()) throw exml_inconsistant_data();
    return context_->names[id];
}

std::pair<const char*, const char*> wrapper_bin_read::entry_body(std::uint32_t i) const {
    auto [b, e] = record_.named.entry(i);
    if (room(b, e) < 4) throw exml_inconsistant_data();
    return {b + 4, e};
}

// Returns the entry's number, or the table's count when the name is absent; callers compare
// against count. It does not move cursor_ itself: callers do that once they settle on an entry.
std::uint32_t wrapper_bin_read::find_entry(const std::string& name) const {
    const std::uint32_t count = record_.named.count;
    // cursor_ starts at -1, so the first try is entry 0. The 64-bit type holds both -1 and each
    // 32-bit entry number without wrapping.
    const std::int64_t next = cursor_ + 1;
    if (next < count && entry_name(static_cast<std::uint32_t>(next)) == name) return static_cast<std::uint32_t>(next);
    if (!indexed_) {
        std::vector<std::pair<std::string_view, std::uint32_t>> index;
        index.reserve(count);  // justified: the image holds 4 bytes per entry
        for (std::uint32_t i = 0; i < count; ++i) index.emplace_back(entry_name(i), i);
        // A stable sort keeps equal names in stored order, so lower_bound finds the earliest one.
        // With two entries named "a", the first lookup gives entry 0, the next gives entry 1
        // through the cursor, and a third comes back to 0 through the index.
        std::stable_sort(index.begin(), index.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Built in a local and moved in at the end: if entry_name throws on a damaged entry,
        // indexed_ stays false and no partial index is left.
        index_ = std::move(index);
        indexed_ = true;
    }
    auto it = std::lower_bound(index_.begin(), index_.end(), std::string_view(name),
                               [](const auto& entry, std::string_view n) { return entry.first < n; });
    if (it != index_.end() && it->first == name) return it->second;
    return count;
}

// Leaves the cursor alone, so testing for a member and then reading it still takes the short path
// in find_entry.
bool wrapper_bin_read::is_attribute_exist(const std::string& name) const {
    return find_entry(name) < record_.named.count;
}

bool wrapper_bin_read::get_attribute_checked(const std::string& name, const std::string& type_name,
                                             const std::type_info& ti, void* ptr_to_obj,
                                             std::string& string_val) const {
    const std::uint32_t i = find_entry(name);
    if (i >= record_.named.count) throw exml_attribute_not_found(name);
    cursor_ = i;
    auto [b, e] = entry_body(i);
    // An attribute is stored as a full record of its own, so the same parser serves attributes and
    // children.
    return read_value(parse_record(b, e, *context_), type_name, ti, ptr_to_obj, string_val);
}

bool wrapper_bin_read::get_as_val_checked(const std::string& type_name, const std::type_info& ti, void* ptr_to_obj,
                                          std::string& string_val) const {
    return read_value(record_, type_name, ti, ptr_to_obj, string_val);
}

bool wrapper_bin_read::get_attribute(const std::string& name, void* ptr_to_obj, std::string& string_val) const {
    const std::uint32_t i = find_entry(name);
    if (i >= record_.named.count) throw exml_attribute_not_found(name);
    cursor_ = i;
    auto [b, e] = entry_body(i);
    return read_raw(parse_record(b, e, *context_), ptr_to_obj, string_val);
}

bool wrapper_bin_read::get_as_val(void* ptr_to_obj, std::string& string_val) const {
    return read_raw(record_, ptr_to_obj, string_val);
}

// A missing name gives null here, whereas the attribute getters throw. Each call makes a new
// reader with a fresh cursor, so a child should be kept while its members are read in order.
cpacker_ptr wrapper_bin_read::find_child(const std::string& name) const {
    const std::uint32_t i = find_entry(name);
    if (i >= record_.named.count) return nullptr;
    // The root has depth 0. A reader at depth 255 may still open a child at 256; one at 256 is
    // refused. This bounds callers that recurse through the tree.
    if (depth_ + 1 > max_bin_depth) too_deep();
    cursor_ = i;
    auto [b, e] = entry_body(i);
    return std::make_shared<wrapper_bin_read>(context_, b, e, depth_ + 1);
}

unsigned wrapper_bin_read::get_unnamed_count() const { return record_.unnamed.count; }

// Entries here have no name id in front, so the whole extent is the record. The cursor belongs to
// named lookups and is not touched.
cpacker_ptr wrapper_bin_read::get_unnamed_child(unsigned index) const {
    if (index >= record_.unnamed.count) throw exml_invalid_index(index);
    if (depth_ + 1 > max_bin_depth) too_deep();
    auto [b, e] = record_.unnamed.entry(index);
    return std::make_shared<wrapper_bin_read>(context_, b, e, depth_ + 1);
}

packer_ptr wrapper_bin_read::create_packer() const { unsupported("packer_ptr wrapper_bin_read::create_packer() const"); }

void wrapper_bin_read::add_child(const packer_ptr&) {
    unsupported("void wrapper_bin_read::add_child(const packer_ptr& node)");
}

bool wrapper_bin_read::set_type(const std::string&, const std::type_info&, const void*) {
    unsupported(
        "bool wrapper_bin_read::set_type(const std::string& type_name,const std::type_info& ti,const void* "
        "ptr_to_obj)");
}

bool wrapper_bin_read::set_type(const std::string&, const boost::any&) {
    unsupported("bool wrapper_bin_read::set_type(const std::string& type_name,const boost::any& val)");
}

void wrapper_bin_read::set_attribute(const std::string&, const std::string&, const std::type_info&, const void*,
                                     const std::string&) {
    unsupported(
        "void wrapper_bin_read::set_attribute(const std::string& name,const std::string& type_name,const "
        "std::type_info& ti,const void* ptr_to_obj,const std::string& string_val)");
}

void wrapper_bin_read::set_attribute(const std::string&, const std::string&, const boost::any&) {
    unsupported(
        "void wrapper_bin_read::set_attribute(const std::string& name,const std::string& type_name,const "
        "boost::any& val)");
}

void wrapper_bin_read::set_as_val(const std::string&, const std::type_info&, const void*, const std::string&) {
    unsupported(
        "void wrapper_bin_read::set_as_val(const std::string& type_name,const std::type_info& ti,const void* "
        "ptr_to_obj,const std::string& string_val)");
}

void wrapper_bin_read::set_as_val(const std::string&, const boost::any&) {
    unsupported("void wrapper_bin_read::set_as_val(const std::string& type_name,const boost::any& val)");
}

void wrapper_bin_read::set_name(const std::string&) { unsupported("void wrapper_bin_read::set_name(const std::string& name)"); }

const boost::any& wrapper_bin_read::get_any_attribute(const std::string&) const {
    // Without the class's name, unlike the others: the text this error has
    // always carried, kept for whoever matches it.
    unsupported("const boost::any& get_any_attribute(const std::string& name) const");
}

// A reader keeps its value as bytes of the image and holds no boost::any that a reference could be
// bound to.
const boost::any& wrapper_bin_read::get_any_as_val() const {
    unsupported("const boost::any& wrapper_bin_read::get_any_as_val() const");
}

}  // namespace Plinth
