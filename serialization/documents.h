// Whole documents: an object to XML text or a binary image and back, and the
// four file routines.
//
// T is any type the packing routines accept (see packing.h). The root node
// has no name: writing runs the type-name step and then the members,
// reading the type check and then the members.
//
//     Plinth::save_xml_file("route.xml", route);   // throws on failure
//     Plinth::load_bin_file("atlas.bin", atlas);
//
// A file is written only after the whole object was packed, through
// save_content (a failed save leaves an existing file whole). Every
// exml_base error leaving a file routine carries the path as its file name
// (shown in what()); file-system failures are
// boost::filesystem::filesystem_error. A failed load may leave the object
// partly filled.
//
// A file larger than the limit of its root type is refused before it is
// read (see file_io.h). A type names its limit next to itself, as it names
// its type:
//
//     inline Plinth::file_limit_t plinth_file_limit(Plinth::type_tag<route_t>) {
//         return {1 << 20, "a route file"};
//     }
//
// and any other type gets default_file_limit.
//
// The routines keep no state of their own: distinct objects may be saved and
// loaded on distinct threads at once (classes stored polymorphically must be
// registered with pack_library first); one object is packed or filled by one
// thread at a time.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <vector>

#include "serialization/exml_errors.h"
#include "serialization/file_io.h"
#include "serialization/packing.h"
#include "serialization/type_name.h"
#include "serialization/wrapper_bin_read.h"
#include "serialization/wrapper_bin_write.h"
#include "serialization/wrapper_xml.h"
#include "serialization/xml_text.h"

namespace Plinth {

// The file limit of documents whose root is a T.
template <class T>
file_limit_t file_limit_of() {
    if constexpr (requires { { plinth_file_limit(type_tag<T>{}) } -> std::convertible_to<file_limit_t>; })
        return plinth_file_limit(type_tag<T>{});
    else
        return default_file_limit;
}

template <class T>
std::string to_xml(const T& object) {
    wrapper_xml root;
    pack_object(root, object);
    return xml_header + write_xml(*root.node(), "");
}

template <class T>
void from_xml(const char* data, std::size_t size, T& object) {
    wrapper_xml root(parse_xml(data, size));
    unpack_object(root, object);
}

template <class T>
void from_xml(const std::vector<char>& bytes, T& object) {
    from_xml(bytes.data(), bytes.size(), object);
}

template <class T>
void from_xml(const std::string& text, T& object) {
    from_xml(text.data(), text.size(), object);
}

template <class T>
void to_bin(const T& object, std::vector<char>& image) {
    wrapper_bin_write root;
    pack_object(root, object);
    root.write_image(image);
}

template <class T>
void from_bin(const char* data, std::size_t size, T& object) {
    wrapper_bin_read root(data, data + size);
    unpack_object(root, object);
}

template <class T>
void from_bin(const std::vector<char>& image, T& object) {
    from_bin(image.data(), image.size(), object);
}

namespace detail {
template <class F>
void naming_file(const std::string& path, F&& work) {
    try {
        work();
    } catch (exml_base& e) {
        e.set_file_name(path);
        throw;
    }
}
}  // namespace detail

template <class T>
void save_xml_file(const std::string& path, const T& object) {
    std::string text;
    detail::naming_file(path, [&] { text = to_xml(object); });
    save_content(path, text);
}

template <class T>
void load_xml_file(const std::string& path, T& object) {
    std::vector<char> bytes;
    load_content(path, bytes, file_limit_of<T>());
    detail::naming_file(path, [&] { from_xml(bytes, object); });
}

template <class T>
void save_bin_file(const std::string& path, const T& object) {
    std::vector<char> image;
    detail::naming_file(path, [&] { to_bin(object, image); });
    save_content(path, image);
}

template <class T>
void load_bin_file(const std::string& path, T& object) {
    std::vector<char> image;
    load_content(path, image, file_limit_of<T>());
    detail::naming_file(path, [&] { from_bin(image, object); });
}

}  // namespace Plinth
