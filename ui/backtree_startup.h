// The back-win tree's file at start-up and when "build tree" rebuilds it.
//
// Computer players need the process-wide back-win tree. When it has no
// levels yet, EnsureBacktree() reads "backtree.bin" from the current
// directory; RebuildBacktree() builds it anew with two levels and saves it
// there. Neither ever blocks on, or destroys, what it cannot read:
//   - the name is looked at first (InspectBacktreeFile): only a regular file,
//     directly or through links, is read, and the tree is saved only over a
//     regular file or where nothing exists yet (a link whose target is
//     missing counts as missing: saving creates the target);
//   - a FIFO, device, folder or socket named "backtree.bin" (or reached
//     through it), and a name whose links cannot be followed, is reported
//     and left alone: the tree is built in memory and the game plays on
//     without saving it;
//   - a regular file that exists but cannot be read as a tree is kept: it
//     is moved aside to "backtree.bin.unreadable" (or "-2", "-3"... when
//     taken), the link itself when the name is a link, so a link's target
//     keeps its bytes, and a new file is saved under the name; when it
//     cannot be moved, it is left alone and nothing is saved.
// Every message leads with a sentence in plain words naming the folder and,
// behind a link, the real file; the error's own text follows when there is
// one. A file merely missing at the first start is no trouble: no box, only
// a sentence for the status line.
// A failed save is told too, and play goes on with the tree in memory.
//
// User-interface thread only: they fill the process-wide tree, which the
// computer players read without a lock (stop every search first), and show
// message boxes.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <QString>

#include "platform/window_handle.h"

// What a tree file's name stands for, links followed.
struct backtree_file_state {
    enum kind_t { missing, regular, not_a_file, unresolved };
    kind_t kind = missing;
    bool is_link = false;
    // The file behind the links (the name itself when it is none).
    std::filesystem::path real;
    // For not_a_file: "a FIFO", "a folder", "a device", "a socket".
    QString what;
    // For unresolved: why the links could not be followed.
    std::error_code error;
};

backtree_file_state InspectBacktreeFile(const std::string& name);

// Answers the status line's sentence when the file was missing and made
// (empty otherwise).
QString EnsureBacktree(const Platform::window_handle& owner);

// Builds the tree anew and saves it as above; answers a sentence for the
// status line on what became of it. Errors of the build itself leave it.
QString RebuildBacktree(const Platform::window_handle& owner);
