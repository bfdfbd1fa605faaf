// record_error_t: a game record that cannot be read, said in plain words.
//
// what() is the problem, then where: `the move 16,3 is off the 15 x 15
// board at "game.psq" line 5` (the line left out when there is none), as
// the refusals of damaged game files read. The parts stay apart for a
// window that shows them its own way. Any thread.
#pragma once

#include <stdexcept>
#include <string>

namespace Vornak::records {

struct record_error_t : std::runtime_error {
    std::string file;
    int line;
    std::string problem;

    record_error_t(std::string file_name, int line_number, std::string what_is_wrong);
};

}  // namespace Vornak::records
