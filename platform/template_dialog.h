// template_dialog_t: a dialog made from a dialog_template, run modally or
// shown beside other windows, with OK/Cancel handling, controls, a menu bar
// and the window's own menu.
//
// create() makes the window: the dialog font, the client area in pixels
// (dialog units through that font), each control with its id, text,
// geometry and style, the menu bar; then OnInitDialog runs and the window is
// shown when the template says visible. do_modal() also makes the window,
// runs the dialog until end_dialog() and destroys the window again, and
// answers with the result given to end_dialog().
//
// Messages: push button clicks and menu items reach OnCommand with their
// id; a selection the user makes in a drop-down list or a list box reaches
// OnSelChange; keys a focused drop-down list uses (Home, End, the arrows)
// stay with it even when a menu item has them as its shortcut;
// items of the window's own menu reach OnSysCommand. Enter clicks the
// focused push button, else the default push button, else sends the
// command id_ok; Esc sends id_cancel, and so does the close box through the
// default OnClose. The default OnCommand ends the dialog with id_ok /
// id_cancel for those two. Every handler runs guarded (error_report.h).
//
// Windows on Linux have no menu of their own that a program can reach, so
// the window's own menu is a "&Help" pop-up at the end of the menu bar,
// made when the template has a system menu; system_menu() gives it.
//
// Child controls live in the client area, below the menu bar: client() is
// their parent and client coordinates exclude the menu bar.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QIcon>

#include "platform/dialog_template.h"
#include "platform/dialog_units.h"
#include "platform/menu.h"
#include "platform/window.h"

class QMenuBar;

namespace Platform {

class control_t;
class template_dialog_host;

class template_dialog_t : public window_t {
public:
    explicit template_dialog_t(dialog_template tmpl);
    ~template_dialog_t() override;

    // False, and nothing made, when the window exists already.
    bool create(const window_handle& parent = window_handle());
    void show();
    int do_modal(const window_handle& parent = window_handle());
    void end_dialog(int result);

    QDialog* dialog() const;
    const dialog_template& get_template() const { return template_; }
    // The units of the dialog's font; valid once the window exists.
    const dialog_units& units() const { return units_; }

    window_handle get_dlg_item(int id) const;
    // Binds `control` to the child `id` (throws when there is none).
    void bind_control(int id, control_t& control);

    QMenuBar* menu_bar() const;
    // The window's own menu, or null when the template has none.
    menu_t* system_menu() const { return system_menu_.get(); }
    // The first menu bar item with that command id, or null.
    QAction* find_menu_item(int id) const;

    void set_icon(const QIcon& icon);
    // The client area never gets smaller than this (pixels); the window's
    // frame and menu bar come on top.
    void set_min_client_size(int width, int height);

protected:
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnSysCommand(int id);
    virtual void OnSelChange(int id);
    // The close box (or the window manager) asks the dialog to close.
    virtual void OnClose();
    bool OnCommand(int id) override;

private:
    friend class template_dialog_host;

    void make_controls();
    void make_menus();
    void host_destroyed() { forget_window(); }

    dialog_template template_;
    dialog_units units_{1, 1};
    std::vector<std::unique_ptr<menu_t>> menus_;
    std::unique_ptr<menu_t> system_menu_;
};

}  // namespace Platform
