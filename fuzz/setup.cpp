#include <cstdio>
#include <cstdlib>

#include "fuzz/entries.h"
#include "model/human_player.h"
#include "player/classic/backtree.h"
#include "player/classic/bwplayer.h"
#include "player/strong/strong_player.h"
#include "serialization/pack_library.h"
#include "tests/support/sample_drawing.h"

namespace Vornak::fuzz {

void setup() {
    static bool done = false;
    if (done) return;
    done = true;
    // A computer player over a tree of its own never reads "backtree.bin":
    // the entries stay off the file system. The players read from game
    // files are copies of it; nothing searches with them.
    static const backtree_t no_levels;
    Plinth::pack_library::instance().add_class(human_player_t());
    Plinth::pack_library::instance().add_class(bwplayer_t(no_levels));
    Plinth::pack_library::instance().add_class(strong_player_t());
    sample::register_shapes();
}

void fault(const char* what) {
    std::fprintf(stderr, "fuzz entry fault: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace Vornak::fuzz
