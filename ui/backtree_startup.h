// The back-win tree at start-up.
//
// Computer players need the process-wide back-win tree. When it has no
// levels yet, EnsureBacktree() reads "backtree.bin" from the current
// directory. When that fails (missing, unreadable or damaged), it tells the
// user once, in a sentence that says which file was not found or could not
// be read, in which folder, and that it is built now and saved there, with
// the error's own text below; then it builds the tree with two levels and
// writes the file, so the computer player works on a fresh machine. A
// failed write is told too, and play goes on with the tree in memory.
// Nothing leaves this function but the tree build's own failures.
//
// User-interface thread only: it fills the process-wide tree, which the
// computer players read without a lock, and may show a message box.
#pragma once

#include "platform/window_handle.h"

void EnsureBacktree(const Platform::window_handle& owner);

// Builds the tree anew with two levels and writes "backtree.bin" (the
// "build tree" command; errors leave it).
void RebuildBacktree();
