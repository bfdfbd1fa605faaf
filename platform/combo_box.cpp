/*
 * Passes list operations on to the attached QComboBox, which is looked up again in each call; when
 * there is none, the answers are 0, -1 or an empty string.
 */
#include "platform/combo_box.h"

#include <QComboBox>

namespace Platform {

QComboBox* combo_box_t::combo() const { return qobject_cast<QComboBox*>(handle().data()); }

int combo_box_t::get_count() const { return combo() ? combo()->count() : 0; }

int combo_box_t::get_cur_sel() const { return combo() ? combo()->currentIndex() : -1; }

int combo_box_t::set_cur_sel(int index) {
    QComboBox* box = combo();
    if (!box) return -1;
    // With three entries, 0 to 2 are kept; 3 or -5 becomes -1, which QComboBox takes as no
    // selection.
    if (index < 0 || index >= box->count()) index = -1;
    box->setCurrentIndex(index);
    return index;
}

void combo_box_t::reset_content() {
    if (QComboBox* box = combo()) box->clear();
}

int combo_box_t::add_string(const QString& text) {
    QComboBox* box = combo();
    if (!box) return -1;
    box->addItem(text);
    // addItem() appends, so the last index is the new entry's.
    return box->count() - 1;
}

QString combo_box_t::get_lb_text(int index) const {
    QComboBox* box = combo();
    if (!box || index < 0 || index >= box->count()) return QString();
    return box->itemText(index);
}

bool combo_box_t::accepts(const QWidget& control) const {
    return qobject_cast<const QComboBox*>(&control) != nullptr;
}

}  // namespace Platform
