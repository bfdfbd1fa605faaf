// template_dialog_host: the Qt dialog behind a template_dialog_t: a menu
// bar over a client widget. Forwards the client's size changes, Enter, Esc
// and the close box to the owner. Internal to the window layer.
#pragma once

#include <QDialog>

#include "platform/window.h"

class QMenuBar;

namespace Platform {

class template_dialog_t;

class template_dialog_host : public QDialog, public host_link {
public:
    template_dialog_host(template_dialog_t* owner, QWidget* parent);
    ~template_dialog_host() override;

    void release_owner() override { owner_ = nullptr; }

    QWidget* client() const { return client_; }
    QMenuBar* menu_bar() const { return menu_bar_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template_dialog_t* owner_;
    QMenuBar* menu_bar_;
    QWidget* client_;
};

}  // namespace Platform
