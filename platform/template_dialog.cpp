/*
 * Builds a live Qt dialog from a template and routes what its controls and menus report to the
 * dialog's handlers. The order in create() matters: the host is adopted first, because the later
 * steps reach the window through handle() and client(), then the font gives the units, and the
 * units give the pixel geometry. Buttons and menu bar items go through send_command() to
 * OnCommand, which maps OK and Cancel to end_dialog(). That call finishes the modal loop in
 * do_modal(), which then destroys the window. The template stays with the object, so the dialog
 * can be created again.
 */
#include "platform/template_dialog.h"

#include <utility>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include "platform/control.h"
#include "platform/error_report.h"
#include "platform/icon.h"
#include "platform/message_box.h"
#include "platform/template_dialog_host.h"

namespace Platform {

namespace {

// Nested items are tested first, so an entry that has them becomes a pop-up whatever its id, and
// is filled by recursion. Of the rest, id 0 means a separator.
void fill_menu(menu_t& menu, const std::vector<menu_item_template>& items) {
    for (const menu_item_template& item : items) {
        if (!item.items.empty()) {
            if (menu_t* pop_up = menu.append_pop_up(item.text)) fill_menu(*pop_up, item.items);
        } else if (item.id == 0) {
            menu.append_separator();
        } else if (item.checkable) {
            menu.append_check_item(item.id, item.text, item.shortcut, item.group);
        } else {
            menu.append_item(item.id, item.text, item.shortcut);
        }
    }
}

// Keys a focused drop-down list uses itself (Home, End, the arrows) stay
// with it rather than choosing a menu item of the same shortcut.
class list_keys_filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes
        // the key arrive as an ordinary key press instead.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The keypad flag is ignored, so the keypad's Home counts as Home. With Ctrl, Shift or
            // Alt held the key is left to the menu shortcuts.
            if (!(key->modifiers() & ~Qt::KeypadModifier)) {
                switch (key->key()) {
                    case Qt::Key_Home:
                    case Qt::Key_End:
                    case Qt::Key_Up:
                    case Qt::Key_Down:
                    case Qt::Key_PageUp:
                    case Qt::Key_PageDown: event->accept(); return true;
                    default: break;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Null when the window is gone or its widget is not a template_dialog_host.
template_dialog_host* host_of(const window_handle& window) {
    return dynamic_cast<template_dialog_host*>(window.data());
}

Qt::WindowFlags window_flags(unsigned style, bool has_parent) {
    // Without an owner the dialog is the application's main window and
    // belongs in the taskbar.
    Qt::WindowFlags flags = has_parent ? Qt::Dialog : Qt::Window;
    // CustomizeWindowHint switches off Qt's default title bar buttons, so the style bits below
    // decide which ones are asked for.
    flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (style & dialog_style::system_menu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & dialog_style::minimize_box) flags |= Qt::WindowMinimizeButtonHint;
    if (style & dialog_style::maximize_box) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

template_dialog_t::template_dialog_t(dialog_template tmpl) : template_(std::move(tmpl)) {}

template_dialog_t::~template_dialog_t() {
    // No message may reach this object once it starts going away.
    destroy_window();
}

bool template_dialog_t::create(const window_handle& parent) {
    if (is_window()) return false;
    auto* host = new template_dialog_host(this, parent.data());
    host->setWindowFlags(window_flags(template_.style, !parent.isNull()));
    host->setWindowTitle(template_.caption);
    // From here on handle(), client() and menu_bar() work; make_menus() and make_controls() depend
    // on that.
    adopt(host, host->client(), host);

    // The font comes before the controls: they inherit it from the client widget, and the units
    // that place them are computed from it.
    const QFont font = dialog_font(template_.font_family, template_.font_points);
    host->client()->setFont(font);
    units_ = dialog_units(font);

    make_menus();
    make_controls();

    const int width = units_.x_to_pixels(template_.units.width());
    const int height = units_.y_to_pixels(template_.units.height());
    QMenuBar* bar = host->menu_bar();
    const bool has_menu = !template_.menu.empty() || system_menu_;
    bar->setVisible(has_menu);
    // The template's height is that of the client area alone, so the menu bar is added on top. A
    // client 300 pixels high under a bar of 22 needs a window of 322.
    host->resize(width, height + (has_menu ? bar->heightForWidth(width) : 0));
    // Lays the window out now, so OnInitDialog finds the client area at its real size although
    // nothing is shown yet.
    host->layout()->activate();

    // The handler's return value is not used. It may destroy the window, which leaves host
    // dangling, hence the is_window() check before host is touched again.
    guarded(host, [&] { OnInitDialog(); });
    if (!is_window()) return false;

    // A window menu that got no items shows nothing.
    if (system_menu_ && system_menu_->item_count() == 0 && system_menu_->qt_menu())
        system_menu_->qt_menu()->menuAction()->setVisible(false);
    // The bar was counted in only for the window's own menu, and OnInitDialog added nothing to it.
    // The bar goes and the window gives back its height.
    if (has_menu && template_.menu.empty() && (!system_menu_ || system_menu_->item_count() == 0)) {
        bar->setVisible(false);
        host->resize(width, height);
        host->layout()->activate();
    }
    // The size is fixed only now, after the menu bar's height is settled.
    if (!(template_.style & dialog_style::resizable)) host->setFixedSize(host->size());
    if (template_.style & dialog_style::visible) host->show();
    return true;
}

void template_dialog_t::show() {
    if (QDialog* window = dialog()) window->show();
}

// Answers -1 when the window could not be made. A window that exists already is run as it is, and
// it too is destroyed afterwards.
int template_dialog_t::do_modal(const window_handle& parent) {
    if (!is_window()) {
        // The modal run shows the window itself.
        const unsigned style = template_.style;
        template_.style &= ~dialog_style::visible;
        const bool made = create(parent);
        // Restored whether or not create() succeeded, so get_template() and a later create() see
        // the style as it was given.
        template_.style = style;
        if (!made) return -1;
    }
    const int result = dialog()->exec();
    destroy_window();
    return result;
}

void template_dialog_t::end_dialog(int result) {
    // done() hides the dialog and makes a running exec() return this result. A dialog shown
    // without do_modal() is only hidden and still exists.
    if (QDialog* window = dialog()) window->done(result);
}

// The cast relies on create() having adopted a template_dialog_host, which is a QDialog. Without a
// window the result is null.
QDialog* template_dialog_t::dialog() const { return static_cast<QDialog*>(handle().data()); }

window_handle template_dialog_t::get_dlg_item(int id) const { return Platform::child_from_id(client(), id); }

void template_dialog_t::bind_control(int id, control_t& control) { control.attach(get_dlg_item(id)); }

QMenuBar* template_dialog_t::menu_bar() const {
    template_dialog_host* host = host_of(handle());
    return host ? host->menu_bar() : nullptr;
}

// The menu bar's pop-ups are searched in template order and the window's own menu last, so for an
// id used twice the earlier item wins.
QAction* template_dialog_t::find_menu_item(int id) const {
    for (const auto& menu : menus_)
        if (QAction* action = menu->item(id)) return action;
    return system_menu_ ? system_menu_->item(id) : nullptr;
}

void template_dialog_t::set_icon(const QIcon& icon) {
    if (QDialog* window = dialog()) window->setWindowIcon(icon);
}

void template_dialog_t::make_menus() {
    // destroy_window() leaves these lists alone, so a dialog created again must drop the menus of
    // its former window first.
    menus_.clear();
    system_menu_.reset();
    QMenuBar* bar = menu_bar();
    if (!bar) return;
    for (const menu_template& pop_up : template_.menu) {
        auto menu = std::make_unique<menu_t>(bar->addMenu(pop_up.title), [this](int id) { send_command(id); });
        fill_menu(*menu, pop_up.items);
        menus_.push_back(std::move(menu));
    }
    if (template_.style & dialog_style::system_menu) {
        system_menu_ = std::make_unique<menu_t>(bar->addMenu(QObject::tr("&Help")), [this](int id) {
            guarded(handle(), [&] { OnSysCommand(id); });
        });
    }
}

// Controls are made in template order, which Qt also takes as the order in which Tab visits them.
void template_dialog_t::make_controls() {
    QWidget* parent = client().data();
    for (const control_template& control : template_.controls) {
        rect where = units_.to_pixels(rect{control.units.left, control.units.top, control.units.right,
                                           control.units.bottom});
        QWidget* widget = nullptr;
        const bool tab_stop = control.style & control_style::tab_stop;
        switch (control.kind) {
            case control_kind::push_button: {
                auto* button = new QPushButton(control.text, parent);
                // Enter is the dialog's business (template_dialog_host).
                button->setAutoDefault(false);
                // This flag is what the host looks for when Enter is pressed and no push button
                // has the focus.
                button->setDefault(control.style & control_style::default_button);
                const int id = control.id;
                // The id is captured by value because the loop's control is gone when the click
                // comes. With the button as context, the connection ends when the button does.
                QObject::connect(button, &QPushButton::clicked, button, [this, id] { send_command(id); });
                widget = button;
                break;
            }
            case control_kind::static_text: {
                auto* label = new QLabel(control.text, parent);
                // Plain text keeps Qt from reading a label that looks like markup as rich text.
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                label->setWordWrap(true);
                widget = label;
                break;
            }
            case control_kind::static_icon: {
                auto* label = new QLabel(parent);
                label->setPixmap(load_icon(control.icon).pixmap(where.width(), where.height()));
                widget = label;
                break;
            }
            case control_kind::drop_down_list: {
                auto* combo = new QComboBox(parent);
                for (const QString& item : control.items) combo->addItem(item);
                // Qt selects the first item as soon as one is added; this starts the list with no
                // choice made.
                combo->setCurrentIndex(-1);
                const int id = control.id;
                // activated comes from the user's choice alone, also when the same item is picked
                // again; setting the index in code does not raise it.
                QObject::connect(combo, &QComboBox::activated, combo,
                                 [this, id] { guarded(handle(), [&] { OnSelChange(id); }); });
                // The template's height includes the dropped list.
                where.bottom = where.top + combo->sizeHint().height();
                // The combo box is the filter's parent and deletes it.
                combo->installEventFilter(new list_keys_filter(combo));
                widget = combo;
                break;
            }
            case control_kind::list_box: {
                auto* list = new QListWidget(parent);
                list->setSelectionMode(QAbstractItemView::SingleSelection);
                list->setUniformItemSizes(true);
                list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                for (const QString& item : control.items) list->addItem(item);
                const int id = control.id;
                // Connected after the items are in, so filling the list reaches no handler.
                QObject::connect(list, &QListWidget::currentRowChanged, list,
                                 [this, id] { guarded(handle(), [&] { OnSelChange(id); }); });
                widget = list;
                break;
            }
        }
        // get_dlg_item() and bind_control() find the control by this id.
        set_control_id(widget, control.id);
        widget->setGeometry(where.to_qt());
        // Labels and icons never take the focus. Other controls take it by click, and by Tab as
        // well if the template marks them as tab stops.
        if (control.kind == control_kind::static_text || control.kind == control_kind::static_icon)
            widget->setFocusPolicy(Qt::NoFocus);
        else
            widget->setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
        // Hidden explicitly, so the control stays hidden when the dialog itself is shown.
        if (!(control.style & control_style::visible)) widget->hide();
        if (control.style & control_style::disabled) widget->setEnabled(false);
    }
}

bool template_dialog_t::OnInitDialog() { return true; }
void template_dialog_t::OnOK() { end_dialog(id_ok); }
void template_dialog_t::OnCancel() { end_dialog(id_cancel); }
void template_dialog_t::OnSysCommand(int) {}
void template_dialog_t::OnSelChange(int) {}
// Closing takes the same path as Cancel, so an override of OnCommand or OnCancel also governs the
// close box.
void template_dialog_t::OnClose() { OnCommand(id_cancel); }

// Has no effect before the window exists; OnInitDialog is the earliest handler that can use it.
void template_dialog_t::set_min_client_size(int width, int height) {
    if (QWidget* area = client().data()) area->setMinimumSize(width, height);
}

// An override that does not pass id_ok and id_cancel on to this one must end the dialog itself.
bool template_dialog_t::OnCommand(int id) {
    if (id == id_ok) {
        OnOK();
        return true;
    }
    if (id == id_cancel) {
        OnCancel();
        return true;
    }
    return false;
}

}  // namespace Platform
