/*
 * Fills a QMenu and routes its items to one command handler by id. append_item stores the id as a
 * property of the QAction, where command_id() and item() read it back. menu_ is a QPointer, so
 * once Qt has destroyed the menu, calls return null or 0.
 */
#include "platform/menu.h"

#include <utility>

#include <QAction>
#include <QActionGroup>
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
    // Several keys are separated by "; " ("Ctrl++; Ctrl+=").
    if (!shortcut.isEmpty()) action->setShortcuts(QKeySequence::listFromString(shortcut, QKeySequence::PortableText));
    // The lambda owns copies of the handler and id, so it does not need this menu_t to stay alive;
    // using the menu as context drops the connection with it.
    QObject::connect(action, &QAction::triggered, menu_.data(), [handler = handler_, id] {
        if (handler) handler(id);
    });
    return action;
}

QAction* menu_t::append_separator() { return menu_ ? menu_->addSeparator() : nullptr; }

QAction* menu_t::append_check_item(int id, const QString& text, const QString& shortcut, int group) {
    QAction* action = append_item(id, text, shortcut);
    if (!action) return nullptr;
    action->setCheckable(true);
    if (group != 0) {
        // The first item of a group creates its exclusive QActionGroup and later ones join it.
        // groups_ belongs to this menu, so the same number in a pop-up is a separate choice.
        QPointer<QActionGroup>& choices = groups_[group];
        if (!choices) {
            choices = new QActionGroup(menu_.data());
            choices->setExclusive(true);
        }
        choices->addAction(action);
    }
    return action;
}

menu_t* menu_t::append_pop_up(const QString& title) {
    if (!menu_) return nullptr;
    pop_ups_.push_back(std::make_unique<menu_t>(menu_->addMenu(title), handler_));
    return pop_ups_.back().get();
}

// Searches this menu's own actions before its pop-ups, each of which does the same in turn.
QAction* menu_t::item(int id) const {
    if (!menu_) return nullptr;
    for (QAction* action : menu_->actions())
        if (command_id(action) == id) return action;
    for (const auto& pop_up : pop_ups_)
        if (QAction* action = pop_up->item(id)) return action;
    return nullptr;
}

int menu_t::item_count() const { return menu_ ? static_cast<int>(menu_->actions().size()) : 0; }

int command_id(const QAction* action) { return action ? action->property(id_property).toInt() : 0; }

}  // namespace Platform
