#include "serialization/exml_base.h"

namespace Plinth {

const char* exml_base::what() const noexcept {
    // Without a member path the bare message stands, unless a file entry
    // point named the file: bad input must always say which file it was.
    if (context_.empty() && file_name_.empty()) return message_.c_str();
    // Built once for each state of the error: a pointer returned earlier
    // stays valid until the error changes.
    if (what_built_) return what_.c_str();
    try {
        if (context_.empty()) {
            what_ = message_ + " at " + file_name_;
            what_built_ = true;
            return what_.c_str();
        }
        std::string text = message_;
        text += " at ";
        text += file_name_;
        if (context_.front().line != -1) {
            text += " line:";
            text += std::to_string(context_.front().line);
            text += ' ';
        }
        text += context_.back().name;
        for (auto it = context_.rbegin() + 1; it != context_.rend(); ++it) {
            text += ':';
            text += it->name;
        }
        what_ = std::move(text);
        what_built_ = true;
    } catch (...) {
        return message_.c_str();  // out of memory: the bare message still says what went wrong
    }
    return what_.c_str();
}

void exml_base::add_context(const std::string& name, int line) {
    context_.push_back(context_entry{name, line});
    what_built_ = false;
}

}  // namespace Plinth
