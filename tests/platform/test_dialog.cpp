/*
 * Wraps a QDialog that passes its resizes on to the owner's callback. The inner class keeps a
 * reference to its owner, which also owns it, so the reference stays valid for the dialog's whole
 * life.
 */
#include "tests/platform/test_dialog.h"

#include <QResizeEvent>
#include <QTest>

namespace vornak_test {

class test_dialog::host : public QDialog {
public:
    explicit host(test_dialog& owner) : owner_(owner) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        // Qt's own handling comes first; an empty callback is skipped.
        QDialog::resizeEvent(event);
        if (owner_.on_resize) owner_.on_resize();
    }

private:
    test_dialog& owner_;
};

test_dialog::test_dialog(const QString& title, int width, int height) : dialog_(std::make_unique<host>(*this)) {
    dialog_->setWindowTitle(title);
    dialog_->resize(width, height);
}

test_dialog::~test_dialog() = default;

Platform::window_handle test_dialog::child_from_id(int id) const { return Platform::child_from_id(handle(), id); }

bool test_dialog::show() {
    dialog_->show();
    return QTest::qWaitForWindowExposed(dialog_.get());
}

}  // namespace vornak_test
