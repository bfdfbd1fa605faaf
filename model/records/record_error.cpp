/*
 * Joins the problem and its place into the one text that what() returns, while keeping the parts
 * as members.
 */
#include "model/records/record_error.h"

#include <utility>

namespace Vornak::records {

namespace {

std::string full_text(const std::string& file, int line, const std::string& problem) {
    std::string text = problem;
    text.append(" at \"").append(file).append("\"");
    if (line > 0) text.append(" line ").append(std::to_string(line));
    return text;
}

}  // namespace

// The base is initialised first, so the text is built before the strings are moved into the
// members.
record_error_t::record_error_t(std::string file_name, int line_number, std::string what_is_wrong)
    : std::runtime_error(full_text(file_name, line_number, what_is_wrong)),
      file(std::move(file_name)),
      line(line_number),
      problem(std::move(what_is_wrong)) {}

}  // namespace Vornak::records
