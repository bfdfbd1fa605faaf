// dialog_host: the Qt dialog behind a dialog_t. Forwards its resize events
// to the owner. Internal to the window layer.
#pragma once

#include <QDialog>

#include "platform/window.h"

namespace Platform {

class dialog_host : public QDialog, public host_link {
public:
    dialog_host(window_t* owner, QWidget* parent);
    ~dialog_host() override;

    void release_owner() override { owner_ = nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    window_t* owner_;
};

}  // namespace Platform
