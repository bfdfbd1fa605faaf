/*
 * Builds a binary image from the inside out: each node collects its value and its finished entries
 * in byte buffers, and a parent absorbs a child by appending the child's record to its own buffer.
 * Names and types are replaced by ids from registries shared by the nodes of one image, and
 * write_image puts those lists in front of the root record. A node must be given a type through
 * set_type or set_as_val before it can be added or written. A child's name must also be set before
 * add_child, since that decides which table it enters.
 */
#include "serialization/wrapper_bin_write.h"

#include "serialization/bin_bytes.h"
#include "serialization/bin_node_header.h"
#include "serialization/builtin_types.h"
#include "serialization/exml_errors.h"
#include "serialization/wrapper_bin.h"

namespace Plinth {

using bin_bytes::put_u32;
using bin_bytes::to_u32;

namespace {

// Layout: count, count + 1 offsets, then the characters without separators. "ab" and "cde" give 2,
// 0, 2, 5, "abcde"; the last offset doubles as the block's length for the reader.
void write_string_table(const std::vector<std::string>& strings, std::vector<char>& out) {
    put_u32(out, to_u32(strings.size()));
    std::size_t offset = 0;
    put_u32(out, 0);
    for (const auto& s : strings) {
        offset += s.size();
        put_u32(out, to_u32(offset));
    }
    for (const auto& s : strings) out.insert(out.end(), s.begin(), s.end());
}

// Produces the layout of write_string_table from entries already laid end to end. offsets holds
// only the starting points, so the data size is added as the closing offset. Two entries of 12 and
// 8 bytes have offsets 0 and 12 and get 20 as the last one.
void write_table(const std::vector<std::uint32_t>& offsets, const std::vector<char>& data, std::vector<char>& out) {
    put_u32(out, to_u32(offsets.size()));
    for (std::uint32_t o : offsets) put_u32(out, o);
    put_u32(out, to_u32(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

// Ids are positions in names, handed out in order of first use. The list must only grow at its
// end, because ids already sit in the buffers of nodes.
std::uint32_t wrapper_bin_write::context_t::name_id(const std::string& name) {
    auto it = name_ids.find(name);
    if (it != name_ids.end()) return it->second;
    const std::uint32_t id = to_u32(names.size());
    names.push_back(name);
    name_ids.emplace(name, id);
    return id;
}

// Two distinct types registered under one name get separate ids with equal text. The reader
// compares the text, so either id matches that name.
std::uint32_t wrapper_bin_write::context_t::type_id(const std::string& type_name, const std::type_info& ti) {
    auto it = type_ids.find(std::type_index(ti));
    if (it != type_ids.end()) return it->second;
    const std::uint32_t id = to_u32(types.size());
    if (id >= builtin_first_id) throw exml_inconsistant_data();  // ids above this are reserved
    types.push_back(type_name);
    type_ids.emplace(std::type_index(ti), id);
    return id;
}

wrapper_bin_write::wrapper_bin_write() : context_(std::make_shared<context_t>()) {}

wrapper_bin_write::wrapper_bin_write(std::shared_ptr<context_t> context) : context_(std::move(context)) {}

// Built-in types have fixed ids and never enter the type table; type_name is ignored for them.
std::uint32_t wrapper_bin_write::stored_type_id(const std::string& type_name, const std::type_info& ti) {
    const int builtin = find_builtin(ti);
    return builtin >= 0 ? builtin_type(builtin).id : context_->type_id(type_name, ti);
}

// A negative index means the type is not built-in. Only one source is used: the object for a
// built-in value, string_val for the rest.
void wrapper_bin_write::append_value(int builtin, const void* ptr_to_obj, const std::string& string_val,
                                     std::vector<char>& out) {
    if (builtin >= 0)
        encode_builtin(builtin, ptr_to_obj, out);
    else
        out.insert(out.end(), string_val.begin(), string_val.end());
}

// Appends header, tables and value to out. Table flags are set only for tables with entries, since
// the reader expects a table exactly where a flag says so. The value bytes go out only when the
// node has no entries at all.
void wrapper_bin_write::write_record(std::vector<char>& out) const {
    if (!typed_) throw exml_inconsistant_data();  // the reader could not tell what the node holds
    std::uint32_t header = type_id_;
    if (!named_offsets_.empty()) header |= bin_node_header::named_table;
    if (!unnamed_offsets_.empty()) header |= bin_node_header::unnamed_table;
    put_u32(out, header);
    if (!named_offsets_.empty()) write_table(named_offsets_, named_, out);
    if (!unnamed_offsets_.empty()) write_table(unnamed_offsets_, unnamed_, out);
    if (named_offsets_.empty() && unnamed_offsets_.empty()) out.insert(out.end(), value_.begin(), value_.end());
}

// The tables come first because the reader checks the record's ids against them. An untyped root
// throws after both tables have been rendered, so image is meaningful only when the call returns.
// A name set on the root is not part of its record.
void wrapper_bin_write::write_image(std::vector<char>& image) const {
    image.clear();
    write_string_table(context_->names, image);
    write_string_table(context_->types, image);
    write_record(image);
}

bool wrapper_bin_write::is_type(const std::type_info&, const std::string&) const {
    throw exml_unsupported_function(
        "bool wrapper_bin_write::is_type(const std::type_info& ti,const std::string& type_name) const");
}

// The new node shares this node's registries, which add_child insists on. It starts untyped and
// unnamed.
packer_ptr wrapper_bin_write::create_packer() const { return std::make_shared<wrapper_bin_write>(context_); }

void wrapper_bin_write::add_child(const packer_ptr& node) {
    auto* child = dynamic_cast<wrapper_bin_write*>(node.get());
    // Ids mean something only within one registry, so a child from another image is refused.
    // Adding a node to itself would append to the very buffer being read. The typed_ test comes
    // before any offset is pushed, so a refused child changes nothing.
    if (!child || child == this || child->context_ != context_ || !child->typed_) throw exml_inconsistant_data();
    if (child->name_id_ < 0) {
        unnamed_offsets_.push_back(to_u32(unnamed_.size()));
        child->write_record(unnamed_);
        to_u32(unnamed_.size());
    } else {
        // The entry starts at the buffer's present end: with 12 bytes already in named_, 12 is
        // pushed. The name id goes before the record, which is where the reader's entry_name looks
        // for it.
        named_offsets_.push_back(to_u32(named_.size()));
        put_u32(named_, static_cast<std::uint32_t>(child->name_id_));
        child->write_record(named_);
        to_u32(named_.size());
    }
}

bool wrapper_bin_write::set_type(const std::string&, const boost::any&) {
    throw exml_unsupported_function(
        "void wrapper_bin_write::set_type(const std::string& type_name,const boost::any& val)");
}

// Returns true when a handler has stored the whole object, so the caller has no members left to
// pack. On false only the type is recorded, and the content must follow as attributes, children or
// a value.
bool wrapper_bin_write::set_type(const std::string& type_name, const std::type_info& ti, const void* ptr_to_obj) {
    type_id_ = stored_type_id(type_name, ti);
    typed_ = true;
    if (const wrapper_bin::iselfpack_t* handler = wrapper_bin::find_selfpack(ti)) {
        handler->write_value(ptr_to_obj, value_);
        return true;
    }
    return false;
}

void wrapper_bin_write::set_attribute(const std::string&, const std::string&, const boost::any&) {
    throw exml_unsupported_function(
        "void wrapper_bin_write::set_attribute(const std::string& name,const std::string& type_name,const "
        "boost::any& val)");
}

// Writes the same entry shape as add_child does for a named child: name id, header, value. The
// type id alone serves as the header, since an attribute has no tables. A built-in value stored in
// 4 bytes makes an entry of 12.
void wrapper_bin_write::set_attribute(const std::string& name, const std::string& type_name,
                                      const std::type_info& ti, const void* ptr_to_obj,
                                      const std::string& string_val) {
    // Registered outside the try: if the entry is rolled back, the name and type stay in the
    // registries, where an unused id does not disturb the others.
    const std::uint32_t name_id = context_->name_id(name);
    const std::uint32_t type_id = stored_type_id(type_name, ti);
    const std::size_t start = named_.size();
    named_offsets_.push_back(to_u32(start));
    try {
        put_u32(named_, name_id);
        put_u32(named_, type_id);
        append_value(find_builtin(ti), ptr_to_obj, string_val, named_);
        // The result is dropped, so the call matters only if it throws; inside the try, that also
        // takes the new entry back out.
        to_u32(named_.size());
    } catch (...) {
        named_.resize(start);  // leave no half-written entry behind
        named_offsets_.pop_back();
        throw;
    }
}

void wrapper_bin_write::set_as_val(const std::string&, const boost::any&) {
    throw exml_unsupported_function(
        "void wrapper_bin_write::set_as_val(const std::string& type_name,const boost::any& val)");
}

// Gives the node its type and value in one step, without asking for a whole-object handler as
// set_type does.
void wrapper_bin_write::set_as_val(const std::string& type_name, const std::type_info& ti, const void* ptr_to_obj,
                                   const std::string& string_val) {
    type_id_ = stored_type_id(type_name, ti);
    typed_ = true;
    append_value(find_builtin(ti), ptr_to_obj, string_val, value_);
}

// Takes effect when the node is added to a parent. The 64-bit field leaves room for -1, meaning
// unnamed, beside each 32-bit id.
void wrapper_bin_write::set_name(const std::string& name) { name_id_ = context_->name_id(name); }

bool wrapper_bin_write::is_attribute_exist(const std::string&) const {
    throw exml_unsupported_function("void wrapper_bin_write::is_attribute_exist(const std::string& name) const");
}

const boost::any& wrapper_bin_write::get_any_attribute(const std::string&) const {
    throw exml_unsupported_function(
        "const boost::any& wrapper_bin_write::get_any_attribute(const std::string& name) const");
}

bool wrapper_bin_write::get_attribute(const std::string&, void*, std::string&) const {
    throw exml_unsupported_function(
        "bool wrapper_bin_write::get_attribute(const std::string& name,void* ptr_to_obj,std::string& string_val) "
        "const");
}

// Values are encoded into bytes as soon as they are set, so there is no boost::any to refer to.
const boost::any& wrapper_bin_write::get_any_as_val() const {
    throw exml_unsupported_function("const boost::any& wrapper_bin_write::get_any_as_val() const");
}

bool wrapper_bin_write::get_as_val(void*, std::string&) const {
    throw exml_unsupported_function(
        "bool wrapper_bin_write::get_as_val(void* ptr_to_obj,std::string& string_val) const");
}

// add_child keeps only the child's bytes, so no child node exists here that could be returned.
cpacker_ptr wrapper_bin_write::find_child(const std::string&) const {
    throw exml_unsupported_function("cpacker_ptr wrapper_bin_write::find_child(const std::string& name) const");
}

unsigned wrapper_bin_write::get_unnamed_count() const {
    throw exml_unsupported_function("unsigned wrapper_bin_write::get_unnamed_count() const");
}

cpacker_ptr wrapper_bin_write::get_unnamed_child(unsigned) const {
    throw exml_unsupported_function("cpacker_ptr wrapper_bin_write::get_unnamed_child(unsigned index) const");
}

const std::string& wrapper_bin_write::get_type_name() const {
    throw exml_unsupported_function("const std::string& wrapper_bin_write::get_type_name() const");
}

}  // namespace Plinth
