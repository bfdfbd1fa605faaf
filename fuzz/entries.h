// The fuzzing entry points: one reader of outside input each, driven with
// arbitrary bytes. The libFuzzer targets call them, and so do the ordinary
// tests that replay every input that ever found a fault.
//
// An entry returns normally when the bytes were read or refused with a
// serialization error (exml_base, as the file routines report it). Anything
// else is a fault and surfaces as such: another exception escapes, a broken
// property (a document that does not read back as it was written) aborts
// with a message on stderr, and the sanitizers report memory errors.
//
// Call setup() once before the entries: it registers the player kinds as
// the program does ("mfc_player", "backwin_player", "strong_player") and
// the sample document's part class, without reading any file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Vornak::fuzz {

void setup();

// parse_xml, then the parsed tree written and parsed again.
int read_xml_document(const std::uint8_t* data, std::size_t size);
// A whole game file ("game" root, board, both players).
int read_game_file(const std::uint8_t* data, std::size_t size);
// wrapper_bin_read over the image, every node visited.
int read_bin_image(const std::uint8_t* data, std::size_t size);
// A whole back-win tree image, then its levels tested on a small board.
int read_backtree_image(const std::uint8_t* data, std::size_t size);
// The sample drawing of tests/support (attributes, named children,
// sequences, polymorphic members, recursive children), from the bytes as
// a binary image and as XML.
int read_sample_document(const std::uint8_t* data, std::size_t size);

// The lines of one session of the engine protocol, into pbrain-vornak's
// line reader and session; answers, moves and the board checked after
// each line.
int read_protocol_lines(const std::uint8_t* data, std::size_t size);

// Game records of other programs (.psq, SGF): read, laid on a board,
// written and read again.
int read_psq_record(const std::uint8_t* data, std::size_t size);
int read_sgf_record(const std::uint8_t* data, std::size_t size);

// Stops the run: a property of a document that read without error broke.
[[noreturn]] void fault(const char* what);

}  // namespace Vornak::fuzz
