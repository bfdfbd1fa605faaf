// exml_base: the root of every error the serialization library raises.
//
// An error carries its own message plus, gathered while it travels outward
// through the packing routines, a list of context entries (member name and
// source line; the first entry is the innermost member) and, once it passes
// a file entry point, the name of the file. what() joins them as
//   message " at " file [" line:" N " "] outer:...:inner
// It returns the bare message while the context list is empty, or
// message " at " file when only the file is known. Errors are copyable and
// are thrown by value.
//
// what() builds its text into the error object on the first call after a
// change, and the pointer stays valid until the error changes again; one
// error object is read by one thread at a time.
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace Plinth {

class exml_base : public std::exception {
public:
    struct context_entry {
        std::string name;
        int line;  // -1 when no line is known
    };

    exml_base() = default;
    explicit exml_base(std::string message) : message_(std::move(message)) {}

    const char* what() const noexcept override;

    // Appends one entry; used by the packing routines as the error passes.
    void add_context(const std::string& name, int line);
    // Set by the file entry points on the way out.
    void set_file_name(const std::string& file_name) {
        file_name_ = file_name;
        what_built_ = false;
    }

    const std::string& message() const { return message_; }
    const std::string& file_name() const { return file_name_; }
    const std::vector<context_entry>& context() const { return context_; }

protected:
    void set_message(std::string message) {
        message_ = std::move(message);
        what_built_ = false;
    }

private:
    mutable std::string what_;
    mutable bool what_built_ = false;
    std::string message_;
    std::vector<context_entry> context_;
    std::string file_name_;
};

}  // namespace Plinth
