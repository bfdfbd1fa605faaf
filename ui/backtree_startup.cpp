/*
 * Makes the shared pattern tree ready, from the file in the current directory or by building it,
 * and saves what was built where that is allowed. Both entry points first classify the file's name
 * with InspectBacktreeFile, then settle whether saving may go ahead, then build and save. A file
 * that cannot be loaded is renamed before the save, and when the rename fails the save is skipped,
 * so its contents are not overwritten. Trouble is told in message boxes along the way; the
 * returned text reports the result, and is empty when EnsureBacktree has nothing to add.
 */
#include "ui/backtree_startup.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <optional>

#include <QDir>

#include "platform/error_report.h"
#include "platform/message_box.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "ui/plain_messages.h"

namespace fs = std::filesystem;

namespace {

const QString caption = QStringLiteral("Pattern file");

// Works only inside a catch handler, since it describes the exception being handled at that
// moment.
QString error_text() { return QString::fromStdString(Platform::describe_exception(std::current_exception())); }

QString native(const fs::path& path) { return QDir::toNativeSeparators(QString::fromStdString(path.string())); }

// The folder "backtree.bin" is read from and saved to, as the player knows it.
QString tree_folder() { return QDir::toNativeSeparators(QDir::currentPath()); }

QString file_name() { return QString::fromUtf8(Vornak::backtree_file_name); }

// "The computer player's pattern file "backtree.bin" in the folder "F""
// and, behind a link, where it leads.
QString named_file(const backtree_file_state& state) {
    // Both values go into one arg() call: with two chained calls, a "%2" inside the first value
    // would be replaced too.
    QString text = QStringLiteral("The computer player's pattern file \"%1\" in the folder \"%2\"")
                       .arg(file_name(), tree_folder());
    if (state.is_link) text += QStringLiteral(", a link to \"%1\",").arg(native(state.real));
    return text;
}

// Expects a status that has followed links, so a link is named by what it leads to. Regular files
// are sorted out before the call.
QString what_it_is(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::directory: return QStringLiteral("a folder");
        case fs::file_type::fifo: return QStringLiteral("a FIFO");
        case fs::file_type::block:
        case fs::file_type::character: return QStringLiteral("a device");
        case fs::file_type::socket: return QStringLiteral("a socket");
        default: return QStringLiteral("not a file");
    }
}

// Renames `from` to `to` unless `to` exists; false with errno otherwise.
bool rename_no_replace(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step, so a file that appears at the target in the
    // meantime is not replaced.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL is the answer of a file system that lacks the flag, ENOSYS that of a kernel without
    // the call. Other errors are real failures and go back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: look, then rename.
    std::error_code error;
    // symlink_status does not follow links, so a link that leads nowhere still counts as a taken
    // name.
    if (fs::exists(fs::symlink_status(to, error))) {
        // Set by hand so that move_aside sees the same answer as from the kernel and tries its
        // next name.
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the unreadable name aside; the new name, or nothing (with why).
std::optional<QString> move_aside(QString& why) {
    const std::string base = std::string(Vornak::backtree_file_name) + ".unreadable";
    for (int n = 1; n <= 100; ++n) {
        // The first name has no number: "backtree.bin.unreadable", then
        // "backtree.bin.unreadable-2", up to "-100".
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (rename_no_replace(Vornak::backtree_file_name, aside)) return QString::fromStdString(aside);
        // Only a taken name is worth another try; an error such as a read-only folder would meet
        // the next name as well.
        if (errno != EEXIST) {
            why = QString::fromStdString(std::error_code(errno, std::generic_category()).message()).toLower();
            return std::nullopt;
        }
    }
    why = QStringLiteral("every name for it is taken");
    return std::nullopt;
}

// Saves the tree; a failure is told, and play goes on without the file.
bool save_tree(const Platform::window_handle& owner, const Vornak::backtree_t& tree) {
    try {
        Vornak::save_backtree(Vornak::backtree_file_name, tree);
        return true;
    } catch (...) {
        // Nothing is thrown on from here: the tree in memory is untouched by the failed save, and
        // the caller learns of it from the false result.
        const std::optional<QString> reason = SystemReason(std::current_exception());
        QString lead = QStringLiteral("Vornak could not save its pattern file in the folder \"%1\"").arg(tree_folder());
        lead += reason ? QStringLiteral(": %1.").arg(*reason) : QStringLiteral(".");
        lead += QStringLiteral(" The game goes on without it and builds it again at the next start.");
        Platform::message_box(owner, WithDetail(lead, error_text()), caption,
                              Platform::mb_ok | Platform::mb_icon_warning);
        return false;
    }
}

// The sentence for a name that is left alone, and what follows from it.
QString left_alone(const backtree_file_state& state) {
    // An unresolved name has an error but no description in what, so it gets its own sentence.
    // Callers come here with the unresolved and not_a_file kinds.
    if (state.kind == backtree_file_state::unresolved) {
        return named_file(state) +
               QStringLiteral(" cannot be looked at: %1.").arg(QString::fromStdString(state.error.message()).toLower());
    }
    return named_file(state) + QStringLiteral(" is %1, not a file.").arg(state.what);
}

const QString played_in_memory =
    QStringLiteral(" It is left as it is: the patterns are built now and the game plays without saving them.");

// Inside the handler of the reading's error: moves the unreadable file aside
// and tells the user `problem`, then what follows (`then_saved` once it is
// moved, `then_kept` when it could not be). True when it was moved, so that
// the new tree may be saved under the name.
bool keep_aside(const Platform::window_handle& owner, const backtree_file_state& state, const QString& problem,
                const QString& then_saved, const QString& then_kept) {
    const QString detail = error_text();
    QString why;
    const std::optional<QString> aside = move_aside(why);
    QString lead = named_file(state) + problem;
    // The follow-up texts are appended directly, so they bring their own punctuation: "; a new one
    // is built now" after a move, or "." when it failed.
    if (aside) {
        const QString link = state.is_link ? QStringLiteral(" (the link; its file is untouched)") : QString();
        lead += QStringLiteral(" It is kept as \"%1\"%2").arg(*aside, link) + then_saved;
    } else {
        lead += QStringLiteral(" It could not be moved aside (%1)").arg(why) + then_kept;
    }
    Platform::message_box(owner, WithDetail(lead, detail), caption, Platform::mb_ok | Platform::mb_icon_warning);
    return aside.has_value();
}

}  // namespace

// Looks at the name itself first, then at what it leads to, and changes nothing on disk. A name
// that does not exist, or a link whose target does not, returns with kind as it was initialised.
backtree_file_state InspectBacktreeFile(const std::string& name) {
    backtree_file_state state;
    state.real = name;
    std::error_code error;
    const fs::file_status own = fs::symlink_status(name, error);
    // A missing file may be reported as an error too; it is let through here and handled by the
    // exists test below.
    if (error && error != std::errc::no_such_file_or_directory) {
        state.kind = backtree_file_state::unresolved;
        state.error = error;
        return state;
    }
    if (!fs::exists(own)) return state;
    state.is_link = fs::is_symlink(own);
    if (state.is_link) {
        // If the target's path cannot be worked out, real keeps the name itself, so messages still
        // have a path to show.
        const fs::path real = fs::weakly_canonical(name, error);
        if (!error) state.real = real;
    }
    const fs::file_status target = fs::status(name, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory) return state;  // a link to nothing yet
        state.kind = backtree_file_state::unresolved;
        state.error = error;
        return state;
    }
    // The status followed the link, so a link to an ordinary file is regular too; is_link still
    // tells them apart.
    if (fs::is_regular_file(target)) {
        state.kind = backtree_file_state::regular;
        return state;
    }
    state.kind = backtree_file_state::not_a_file;
    state.what = what_it_is(target);
    return state;
}

QString EnsureBacktree(const Platform::window_handle& owner) {
    Vornak::backtree_t& tree = Vornak::the_backtree();
    // A tree that already has levels is ready, so later calls touch neither the file nor the user.
    if (tree.level_count() != 0) return QString();
    const backtree_file_state state = InspectBacktreeFile(Vornak::backtree_file_name);
    bool may_save = true;
    bool first_start = false;
    switch (state.kind) {
        case backtree_file_state::missing:
            // The first start: nothing went wrong, so nothing to answer.
            first_start = true;
            break;
        case backtree_file_state::regular:
            try {
                Vornak::load_backtree(Vornak::backtree_file_name, tree);
                return QString();
            } catch (...) {
                // Called within the handler because keep_aside reads the current exception. Its
                // result decides the save: true means the name is free again, false that the
                // unreadable file still holds it.
                may_save = keep_aside(owner, state, QStringLiteral(" could not be read."),
                                      QStringLiteral("; a new one is built now and saved as \"%1\".").arg(file_name()),
                                      QStringLiteral(".") + played_in_memory);
            }
            break;
        case backtree_file_state::not_a_file:
        case backtree_file_state::unresolved:
            Platform::message_box(owner, left_alone(state) + played_in_memory, caption,
                                  Platform::mb_ok | Platform::mb_icon_warning);
            may_save = false;
            break;
    }
    // Reached in every case but a successful load, so the player has patterns even when nothing
    // can be saved.
    tree.build(Vornak::game_tree_levels);
    const bool saved = may_save && save_tree(owner, tree);
    // Text is returned only for a first start that saved; the other outcomes have already been
    // told in a message box.
    if (!first_start || !saved) return QString();
    return QStringLiteral("The computer player's patterns were made and saved in %1.").arg(tree_folder());
}

// Always builds anew, even when the existing file is good; that file is loaded only to decide
// whether it may be overwritten.
QString RebuildBacktree(const Platform::window_handle& owner) {
    const backtree_file_state state = InspectBacktreeFile(Vornak::backtree_file_name);
    bool may_save = true;
    if (state.kind == backtree_file_state::regular) {
        // Only a tree is written over: anything else the name holds is kept.
        try {
            // Loaded into a scratch tree, so that the test leaves the shared one alone.
            Vornak::backtree_t existing;
            Vornak::load_backtree(Vornak::backtree_file_name, existing);
        } catch (...) {
            may_save = keep_aside(owner, state, QStringLiteral(" is no pattern file Vornak can read."),
                                  QStringLiteral(", and the new patterns are saved as \"%1\".").arg(file_name()),
                                  QStringLiteral(", so the new patterns are not saved."));
        }
    } else if (state.kind != backtree_file_state::missing) {
        Platform::message_box(
            owner, left_alone(state) + QStringLiteral(" It is left as it is: the new patterns are used without being saved."),
            caption, Platform::mb_ok | Platform::mb_icon_warning);
        may_save = false;
    }
    Vornak::backtree_t& tree = Vornak::the_backtree();
    tree.build(Vornak::game_tree_levels);
    if (may_save && save_tree(owner, tree))
        return QStringLiteral("The pattern file was rebuilt and saved in %1.").arg(tree_folder());
    // Also the answer when save_tree failed: the shared tree was built before the save and stays
    // in use.
    return QStringLiteral("The patterns were rebuilt; they are used until the game ends.");
}
