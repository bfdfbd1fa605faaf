/*
 * Gives index-based access to the QListWidget behind a control. Each call fetches the widget
 * through list(), so without one the calls return 0, -1 or an empty string, or do nothing. Calls
 * that change rows or the selection block the widget's signals while they work.
 */
#include "platform/list_box.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace Platform {

QListWidget* list_box_t::list() const { return qobject_cast<QListWidget*>(handle().data()); }

int list_box_t::get_count() const { return list() ? list()->count() : 0; }

int list_box_t::get_cur_sel() const { return list() ? list()->currentRow() : -1; }

int list_box_t::set_cur_sel(int index) {
    QListWidget* rows = list();
    if (!rows) return -1;
    if (index < 0 || index >= rows->count()) index = -1;
    // The program's choice is no choice of the user's.
    const QSignalBlocker quiet(rows);
    rows->setCurrentRow(index);
    // Qt keeps the current row and the selection apart, so having no current row is not enough to
    // remove the highlight.
    if (index == -1)
        rows->clearSelection();
    else
        rows->scrollToItem(rows->item(index));
    return index;
}

int list_box_t::add_string(const QString& text) {
    QListWidget* rows = list();
    if (!rows) return -1;
    const QSignalBlocker quiet(rows);
    rows->addItem(text);
    return rows->count() - 1;
}

QString list_box_t::get_text(int index) const {
    QListWidget* rows = list();
    if (!rows || index < 0 || index >= rows->count()) return QString();
    return rows->item(index)->text();
}

// Removes rows from the end, so the indexes of the remaining ones hold. takeItem() hands over
// ownership, hence the delete.
void list_box_t::truncate(int count) {
    QListWidget* rows = list();
    if (!rows) return;
    const QSignalBlocker quiet(rows);
    if (count <= 0) {
        rows->clear();
        return;
    }
    while (rows->count() > count) delete rows->takeItem(rows->count() - 1);
}

bool list_box_t::accepts(const QWidget& control) const {
    return qobject_cast<const QListWidget*>(&control) != nullptr;
}

}  // namespace Platform
