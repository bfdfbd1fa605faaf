// The concrete errors of the serialization library, all derived directly
// from exml_base. Each is built from its own fields and fixes its message
// at construction; the texts are shown to the user unchanged, so their
// wording (spelling included) is part of the library's contract.
// A type name or value read from a file is shown in the message only up to
// its first 200 characters (then "... (<n> bytes)"); the accessors keep it
// whole.
#pragma once

#include <string>

#include "serialization/exml_base.h"

namespace Plinth {

// A required attribute (or a node's "val") is absent.
class exml_attribute_not_found : public exml_base {
public:
    explicit exml_attribute_not_found(const std::string& name);
    const std::string& name() const { return name_; }
private:
    std::string name_;
};

// A required named child is absent.
class exml_param_not_found : public exml_base {
public:
    explicit exml_param_not_found(const std::string& name);
    const std::string& name() const { return name_; }
private:
    std::string name_;
};

// "name" was given to set_attribute; only set_name may set it.
class exml_reserved_attribute : public exml_base {
public:
    explicit exml_reserved_attribute(const std::string& name);
    const std::string& name() const { return name_; }
private:
    std::string name_;
};

// The stored type is not the one being read.
class exml_type_mismatch : public exml_base {
public:
    exml_type_mismatch(const std::string& expected, const std::string& found);
    const std::string& expected() const { return expected_; }
    const std::string& found() const { return found_; }
private:
    std::string expected_;
    std::string found_;
};

// Any foreign exception that passed through a packing routine.
class exml_unknown : public exml_base {
public:
    exml_unknown();
    explicit exml_unknown(const std::string& text);
};

// A stored number that is no plain decimal whole number within what its
// reader allows (whole_number.h):
//   level "abc" is not a whole number from 1 to 5
// The parts stay apart for a caller that words the refusal itself: the
// attribute's name ("value" for a node's own value), the value as written
// (whole; the message shows its first 32 bytes, control characters, quotes
// and backslashes escaped) and the allowed range as decimal texts. The
// file and the line come with every error (exml_base). An exml_unknown,
// as conversion errors have always been.
class exml_bad_number : public exml_unknown {
public:
    exml_bad_number(const std::string& name, const std::string& value, const std::string& lowest,
                    const std::string& highest);
    const std::string& name() const { return name_; }
    const std::string& value() const { return value_; }
    const std::string& lowest() const { return lowest_; }
    const std::string& highest() const { return highest_; }
    // "a whole number from 1 to 5"
    std::string allowed() const;
    // The source line of the attribute, -1 when unknown.
    int line() const;
private:
    std::string name_;
    std::string value_;
    std::string lowest_;
    std::string highest_;
};

// No registered class matches a stored polymorphic type name.
class exml_unknown_type : public exml_base {
public:
    explicit exml_unknown_type(const std::string& type_name);
    const std::string& type_name() const { return type_name_; }
private:
    std::string type_name_;
};

// An enumeration value or name missing from its name table.
class exml_unknown_value : public exml_base {
public:
    explicit exml_unknown_value(const std::string& value);
    const std::string& value() const { return value_; }
private:
    std::string value_;
};

// An index at or past the number of unnamed children.
class exml_invalid_index : public exml_base {
public:
    explicit exml_invalid_index(unsigned index);
    unsigned index() const { return index_; }
private:
    unsigned index_;
};

// The packer does not implement the operation named by `function`.
class exml_unsupported_function : public exml_base {
public:
    explicit exml_unsupported_function(const std::string& function);
    const std::string& function() const { return function_; }
private:
    std::string function_;
};

// A binary image (or a value bound for one) that does not hold together.
// The form with a reason appends it ("inconsistant data: <reason>").
class exml_inconsistant_data : public exml_base {
public:
    exml_inconsistant_data();
    explicit exml_inconsistant_data(const std::string& reason);
};

// Malformed XML text; the message is the parser's formatted report.
class exml_parse_error : public exml_base {
public:
    explicit exml_parse_error(const std::string& text);
};

}  // namespace Plinth
