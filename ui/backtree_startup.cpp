#include "ui/backtree_startup.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include <QDir>
#include <QString>

#include "platform/error_report.h"
#include "platform/message_box.h"
#include "player/backtree.h"
#include "player/backtree_persistence.h"

namespace {

QString error_text() { return QString::fromStdString(Platform::describe_exception(std::current_exception())); }

// The folder "backtree.bin" is read from and saved to, as the player knows it.
QString tree_folder() { return QDir::toNativeSeparators(QDir::currentPath()); }

bool tree_file_missing() {
    std::error_code error;
    // A folder that cannot be looked into counts as unreadable, not missing.
    return !std::filesystem::exists(Vornak::backtree_file_name, error) && !error;
}

}  // namespace

void RebuildBacktree() {
    Vornak::the_backtree().build(Vornak::game_tree_levels);
    Vornak::save_backtree(Vornak::backtree_file_name, Vornak::the_backtree());
}

void EnsureBacktree(const Platform::window_handle& owner) {
    Vornak::backtree_t& tree = Vornak::the_backtree();
    if (tree.level_count() != 0) return;
    try {
        Vornak::load_backtree(Vornak::backtree_file_name, tree);
        return;
    } catch (...) {
        const bool missing = tree_file_missing();
        const QString lead =
            (missing ? QStringLiteral("The computer player's pattern file \"%1\" was not found in the folder \"%2\".")
                     : QStringLiteral("The computer player's pattern file \"%1\" in the folder \"%2\" could not be read."))
                .arg(QString::fromUtf8(Vornak::backtree_file_name), tree_folder());
        Platform::message_box(owner, lead + QStringLiteral(" It is built now and saved there.\n\n") + error_text(),
                              QString(),
                              Platform::mb_ok | (missing ? Platform::mb_icon_information : Platform::mb_icon_warning));
    }
    tree.build(Vornak::game_tree_levels);
    try {
        Vornak::save_backtree(Vornak::backtree_file_name, tree);
    } catch (...) {
        Platform::message_box(owner,
                              QStringLiteral("The computer player's pattern file could not be saved in the folder \"%1\". "
                                             "The game goes on without it and builds it again at the next start.\n\n")
                                      .arg(tree_folder()) +
                                  error_text(),
                              QString(), Platform::mb_ok | Platform::mb_icon_warning);
    }
}
