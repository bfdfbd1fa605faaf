// A whole back-win tree image, read as the computer player reads
// "backtree.bin"; a tree that reads is then tested on a small board, put in
// the compiled form the computer player's search uses, searched one level
// deep on that board (within a small work budget, so that an odd tree
// costs little), and must be written and read back to the same image.
// The round trip is left out for images above 64 KiB: writing the real
// tree takes most of a second under the sanitizers, and the persistence
// tests check that one byte for byte.
#include <cstdio>
#include <vector>

#include "fuzz/entries.h"
#include "model/field.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/classic/backwin_tests.h"
#include "player/classic/search.h"
#include "serialization/documents.h"

namespace Vornak::fuzz {

int read_backtree_image(const std::uint8_t* data, std::size_t size) {
    backtree_t tree;
    try {
        Plinth::from_bin(reinterpret_cast<const char*>(data), size, tree);
    } catch (const Plinth::exml_base& e) {
        (void)e.what();
        return 0;
    }
    field_t board;
    board.set_step({0, 0}, krestik);
    board.set_step({1, 1}, nolik);
    board.set_step({1, 0}, krestik);
    for (std::size_t level = 0; level < tree.level_count(); ++level) {
        for (int x = -1; x <= 2; ++x) {
            (void)tree.match(level, krestik, board, {x, 0});
            (void)tree.match(level, nolik, board, {x, 2});
        }
    }
    backwin_tests_t compiled;
    compiled.sync(tree);
    if (compiled.level_count() != tree.level_count()) fault("the compiled tree lost levels");
    search_t search(tree);
    search.deep = 1;
    search.work_budget = 20000;
    const point_t move = search.choose_move(board, nolik);
    if (board.get_step(move) != empty) fault("the search chose an occupied cell");
    if (size > 64 * 1024) return 0;
    std::vector<char> image, again_image;
    try {
        Plinth::to_bin(tree, image);
        backtree_t again;
        Plinth::from_bin(image, again);
        Plinth::to_bin(again, again_image);
    } catch (const Plinth::exml_base& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("a tree that was read does not write and read back");
    }
    if (image != again_image) fault("a tree written and read back writes another image");
    return 0;
}

}  // namespace Vornak::fuzz
