/*
 * Turns the command line into an options_t and builds the help text and the version line that main
 * prints. parse_options() reads the arguments from left to right and returns at the first fault or
 * at a request for help or the version. Which player was meant is settled after the last argument,
 * since the options that choose one can come in any order. The help text is put together as fixed
 * lines followed by paragraphs wrapped word by word, once, on the first call of help_text().
 */
#include "tools/pbrain/pbrain_options.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "player/classic/backtree_persistence.h"
#include "player/classic/stored_depth.h"
#include "player/strong/strong_level.h"
#include "tools/pbrain/protocol_board.h"
#include "tools/pbrain/protocol_commands.h"
#include "tools/pbrain/protocol_text.h"
#include "vornak/version.h"

namespace Vornak::pbrain {

namespace {

// Writes `deep` only on success, so a refused value leaves it as it was. The comparison with
// trim() refuses blanks around the number even where parse_count() would take them. A negative
// count would become a huge unsigned number in the cast and fail the upper bound.
bool parse_depth(const std::string& text, unsigned& deep) {
    const std::optional<int> value = parse_count(text);
    // The same bound as a stored game's player: deeper searches run for
    // hours.
    if (!value || text != trim(text) || static_cast<unsigned>(*value) > max_stored_deep) return false;
    deep = static_cast<unsigned>(*value);
    return true;
}

bool parse_level(const std::string& text, unsigned& level) {
    const std::optional<int> value = parse_count(text);
    if (!value || text != trim(text) || !is_strong_level(static_cast<unsigned>(*value))) return false;
    level = static_cast<unsigned>(*value);
    return true;
}

std::string level_range() {
    return std::to_string(lowest_strong_level) + " to " + std::to_string(highest_strong_level);
}

}  // namespace

// A repeated option overwrites the value before it. A fault before --help is reported, while one
// after it goes unseen; --classic with a valid --level and then --help still gives the help, as
// the clash between them is looked for after the loop.
options_t parse_options(const std::vector<std::string>& args) {
    options_t options;
    // Hands back a copy of `options`. Its engine can already hold a depth or level read earlier,
    // while `classic` and `counted` are not yet set from the arguments, so a caller must look at
    // the action before it uses the engine.
    const auto fail = [&options](std::string error) {
        options.action = options_t::action_t::usage_error;
        options.error = std::move(error);
        return options;
    };
    bool classic = false;
    bool level_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            options.action = options_t::action_t::help;
            return options;
        }
        if (a == "--version") {
            options.action = options_t::action_t::version;
            return options;
        }
        if (a == "--classic") {
            classic = true;
            continue;
        }
        // --deep N, --deep=N, --level N, --level=N.
        const bool deep = a == "--deep" || a.rfind("--deep=", 0) == 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. "--levels" fits neither form and is reported as unknown.
        const bool level = a == "--level" || a.rfind("--level=", 0) == 0;
        if (!deep && !level) return fail("unknown option " + quote_input(a));
        const std::string name = deep ? "--deep" : "--level";
        std::string value;
        if (a == name) {
            // The next argument is the value whatever it looks like, and stepping `i` keeps the
            // loop from reading it again as an option. Without this check a last --deep would read
            // past the end of `args`.
            if (i + 1 == args.size()) return fail(name + (deep ? " needs a depth" : " needs a level"));
            value = args[++i];
        } else {
            // Skips the name and the equals sign: in --deep=5 the name has 6 characters, so the
            // value starts at index 7.
            value = a.substr(name.size() + 1);
        }
        if (deep) {
            // A depth is the classic player's: it chooses that player.
            classic = true;
            if (!parse_depth(value, options.engine.deep)) {
                return fail("the depth must be from 0 to " + std::to_string(max_stored_deep) + ", not " +
                            quote_input(value));
            }
        } else {
            level_given = true;
            if (!parse_level(value, options.engine.level)) {
                return fail("the level must be from " + level_range() + ", not " + quote_input(value));
            }
        }
    }
    if (classic && level_given) {
        return fail("--level is the strong player's and --classic or --deep the classic player's: choose one");
    }
    options.engine.classic = classic;
    // Without --level this stays false, which makes move_chooser_t prepare the strong player to
    // search by the clock.
    options.engine.counted = level_given;
    return options;
}

namespace {

// Appends `words` to `text` as lines of at most `width` characters; a word
// is never cut, so a synopsis kept as one word stays on one line.
void append_wrapped(std::string& text, const std::vector<std::string>& words, std::size_t width) {
    std::size_t column = 0;
    for (const std::string& word : words) {
        // The 1 is the space before the word. At width 10, "aaaa" and "bbbb" share a line (4 + 1 +
        // 4 = 9) and "cc" opens the next (9 + 1 + 2 = 12). A word longer than the width gets a
        // line of its own and sticks out.
        if (column != 0 && column + 1 + word.size() > width) {
            text += '\n';
            column = 0;
        }
        if (column != 0) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    text += '\n';
}

// Cuts at spaces and drops the empty pieces between them, so "a  b" gives "a" and "b". find()
// returns npos after the last space; min() turns that into the end of the text, and `start` then
// passes the end and stops the loop.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string make_help_text() {
    const std::string deep_range = std::to_string(0) + " to " + std::to_string(max_stored_deep);
    std::string levels;
    for (unsigned level = lowest_strong_level; level <= highest_strong_level; ++level) {
        levels += (levels.empty() ? "" : ", ") + std::to_string(level) + " " + strong_level_name(level);
    }
    std::string text = "Usage: pbrain-vornak [--level N]\n"
                       "  or:  pbrain-vornak --classic [--deep N]\n"
                       "\n"
                       "Vornak's computer player for five-in-a-row managers and boards: it speaks\n"
                       "the engine protocol (\"pbrain\") on standard input and output: a manager\n"
                       "starts it, sends one command a line and reads one answer a line.\n"
                       "\n"
                       "Options:\n"
                       "  --level N    the strong player (the default) at level N, from " +
                       level_range() + ":\n"
                       "               each level is a fixed amount of search, so the same\n"
                       "               position and level give the same move everywhere;\n"
                       "               without it the strong player searches as long as the\n"
                       "               manager's time limits allow (at level " +
                       std::to_string(default_strong_level) + " without any)\n"
                       "  --classic    the game's classic computer player instead\n"
                       "  --deep N     the classic player's search depth, from " +
                       deep_range + " (default " + std::to_string(default_deep) +
                       "):\n"
                       "               it looks N moves ahead on top of its back-win tree;\n"
                       "               each level multiplies the time a move takes (--deep\n"
                       "               alone chooses the classic player)\n"
                       "  -h, --help   print this help and exit\n"
                       "  --version    print the version and exit\n"
                       "\n";
    append_wrapped(text, words_of("Levels: " + levels + "."), 76);
    text += "\n";
    // The commands as the session knows them, each kept on one line.
    std::vector<std::string> words = {"Commands:"};
    const std::string synopses = command_synopses();
    // Each synopsis becomes one element, so append_wrapped() cannot break it at its inner spaces.
    // "A, B" gives "A," and "B.": the separator is two characters long, hence the step of 2, and
    // the last piece gets the full stop. A synopsis must not contain a comma and a space itself,
    // or it would be cut there.
    for (std::size_t start = 0; start < synopses.size();) {
        const std::size_t end = std::min(synopses.find(", ", start), synopses.size());
        words.push_back(synopses.substr(start, end - start) + (end < synopses.size() ? "," : "."));
        start = end + 2;
    }
    const std::string rest = "Boards are from " + std::to_string(protocol_board_t::min_side) + " to " +
                             std::to_string(protocol_board_t::max_side) +
                             " cells a side. The strong player answers before INFO timeout_turn (less a "
                             "margin) and, when timeout_match is not 0, shares time_left over the moves to "
                             "come, more on critical ones, never a fifth of it on one; its tables take at "
                             "most half of max_memory and are made when the board or the limits are set, "
                             "not in a move's time. Before each move it says with MESSAGE the depth and "
                             "score it found. The classic player keeps these values without acting on "
                             "them. A value too large for the engine is taken as the largest it keeps; a "
                             "max_memory below what it needs at the least is said once with MESSAGE. "
                             "INFO folder names a folder whose \"" +
                             backtree_file_name +
                             "\" the classic player reads. The engine plays five or more in a row (rule "
                             "0); it answers MESSAGE once per game when another rule is asked for.";
    // The loop keeps the returned vector alive to its end, so its strings can be moved out. They
    // join the same list as the synopses, so the prose runs on from the line where the commands
    // stop.
    for (std::string& word : words_of(rest)) words.push_back(std::move(word));
    append_wrapped(text, words, 76);
    text += "\n";
    append_wrapped(text,
                   words_of("The classic player's back-win tree is read from \"" + std::string(backtree_file_name) +
                            "\" in the INFO folder or in the working folder, when there; otherwise it "
                            "is built in memory, which takes well under a second. A damaged file, or "
                            "one that is no regular file, is reported with MESSAGE and the tree is "
                            "built instead. The engine writes no files."),
                   76);
    text += "\n";
    append_wrapped(text,
                   words_of("The end of the input, or a failure to read it, ends the engine with "
                            "status 0 (a failure is said on standard error); answers that cannot be "
                            "written end it with status 1, and a usage error with status 2."),
                   76);
    return text;
}

}  // namespace

const std::string& help_text() {
    static const std::string text = make_help_text();
    return text;
}

std::string version_line() { return "pbrain-vornak " VORNAK_VERSION; }

}  // namespace Vornak::pbrain
