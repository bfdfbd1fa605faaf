#include "platform/menu.h"

#include <utility>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QVariant>

namespace Platform {

namespace {
constexpr const char* id_property = "vornak_command_id";
}

menu_t::menu_t(QMenu* menu, command_handler handler) : menu_(menu), handler_(std::move(handler)) {}

QAction* menu_t::append_item(int id, const QString& text, const QString& shortcut) {
    if (!menu_) return nullptr;
    QAction* action = menu_->addAction(text);
    action->setProperty(id_property, id);
    // Qt takes a menu bar item's shortcut in the bar's whole window.
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    QObject::connect(action, &QAction::triggered, menu_.data(), [handler = handler_, id] {
        if (handler) handler(id);
    });
    return action;
}

QAction* menu_t::append_separator() { return menu_ ? menu_->addSeparator() : nullptr; }

QAction* menu_t::item(int id) const {
    if (!menu_) return nullptr;
    for (QAction* action : menu_->actions())
        if (command_id(action) == id) return action;
    return nullptr;
}

int menu_t::item_count() const { return menu_ ? static_cast<int>(menu_->actions().size()) : 0; }

int command_id(const QAction* action) { return action ? action->property(id_property).toInt() : 0; }

}  // namespace Platform
