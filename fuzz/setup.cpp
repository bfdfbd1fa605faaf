#include <cstdio>
#include <cstdlib>

#include "fuzz/entries.h"
#include "model/human_player.h"
#include "player/backtree.h"
#include "player/bwplayer.h"
#include "serialization/pack_library.h"
#include "tests/support/sample_drawing.h"

namespace Vornak::fuzz {

void setup() {
    static bool done = false;
    if (done) return;
    done = true;
    // The computer player's prototype reads "backtree.bin" only into a tree
    // without levels; one empty level keeps the entries off the file system.
    if (the_backtree().level_count() == 0) the_backtree().levels.resize(1);
    Plinth::pack_library::instance().add_class(human_player_t());
    Plinth::pack_library::instance().add_class(bwplayer_t());
    sample::register_shapes();
}

void fault(const char* what) {
    std::fprintf(stderr, "fuzz entry fault: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace Vornak::fuzz
