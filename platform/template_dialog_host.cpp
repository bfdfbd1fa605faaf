/*
 * Turns Qt's key, close and resize events into calls on the owning dialog object, which decides
 * what they mean. The owner pointer is cleared by release_owner() before the owner deletes this
 * widget, so handlers check it first. If Qt deletes the widget instead, the destructor tells the
 * owner to forget it.
 */
#include "platform/template_dialog_host.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "platform/error_report.h"
#include "platform/message_box.h"
#include "platform/template_dialog.h"

namespace Platform {

template_dialog_host::template_dialog_host(template_dialog_t* owner, QWidget* parent)
    : QDialog(parent), owner_(owner), menu_bar_(new QMenuBar(this)), client_(new QWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu_bar_);
    layout->addWidget(client_);
    // Children are placed by the program, never by a layout of the client.
    client_->installEventFilter(this);
}

template_dialog_host::~template_dialog_host() {
    if (owner_) owner_->host_destroyed();
}

void template_dialog_host::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, so that one combination still counts as a plain
    // key.
    const bool plain = !event->modifiers() || (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (!owner_ || !plain) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            event->accept();
            // The focused button wins over the default one.
            if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
                focused->click();
                return;
            }
            for (QPushButton* button : client_->findChildren<QPushButton*>()) {
                // A visible default button that is disabled still uses up the key: nothing is
                // clicked and id_ok is not sent.
                if (button->isDefault() && button->isVisible()) {
                    if (button->isEnabled()) button->click();
                    return;
                }
            }
            guarded(this, [&] { owner_->OnCommand(id_ok); });
            return;
        }
        case Qt::Key_Escape:
            // QDialog's own handling of Esc would reject the dialog directly, past OnCommand and
            // OnCancel.
            event->accept();
            guarded(this, [&] { owner_->OnCommand(id_cancel); });
            return;
        default: QDialog::keyPressEvent(event); return;
    }
}

void template_dialog_host::closeEvent(QCloseEvent* event) {
    // The close box asks; the owner's Cancel decides whether the window ends.
    event->ignore();
    if (owner_) guarded(this, [&] { owner_->OnClose(); });
}

bool template_dialog_host::eventFilter(QObject* watched, QEvent* event) {
    // The client's resize is watched rather than the dialog's, so OnSize gets a size without the
    // menu bar.
    if (watched == client_ && event->type() == QEvent::Resize && owner_) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const unsigned type = isMinimized() ? size_minimized : isMaximized() ? size_maximized : size_restored;
        guarded(this, [&] { owner_->OnSize(type, size.width(), size.height()); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace Platform
