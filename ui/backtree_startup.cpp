#include "ui/backtree_startup.h"

#include <exception>

#include <QString>

#include "platform/error_report.h"
#include "platform/message_box.h"
#include "player/backtree.h"
#include "player/backtree_persistence.h"

namespace {

constexpr std::size_t tree_levels = 2;

QString error_text() { return QString::fromStdString(Platform::describe_exception(std::current_exception())); }

}  // namespace

void RebuildBacktree() {
    Vornak::the_backtree().build(tree_levels);
    Vornak::save_backtree(Vornak::backtree_file_name, Vornak::the_backtree());
}

void EnsureBacktree(const Platform::window_handle& owner) {
    Vornak::backtree_t& tree = Vornak::the_backtree();
    if (tree.level_count() != 0) return;
    try {
        Vornak::load_backtree(Vornak::backtree_file_name, tree);
        return;
    } catch (...) {
        Platform::message_box(owner,
                              error_text() + QStringLiteral("\n\nThe computer player's tree is built anew and saved to \"") +
                                  QString::fromUtf8(Vornak::backtree_file_name) + QStringLiteral("\"."),
                              QString(), Platform::mb_ok | Platform::mb_icon_warning);
    }
    tree.build(tree_levels);
    try {
        Vornak::save_backtree(Vornak::backtree_file_name, tree);
    } catch (...) {
        Platform::message_box(owner, error_text() + QStringLiteral("\n\nThe tree is used without being saved."), QString(),
                              Platform::mb_ok | Platform::mb_icon_warning);
    }
}
