// list_box_t: a list of text rows in a dialog, one of which may be
// selected.
//
// Rows are addressed by index from 0; the selection is an index, or -1 for
// none. Setting the selection from the program does not notify the dialog
// and scrolls the row into sight; a selection the user makes (a click, the
// arrow keys) reaches the dialog's OnSelChange with the list's id
// (template_dialog.h). Rows are of one height, so lists of many thousand
// rows stay quick.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <QString>

#include "platform/control.h"

class QListWidget;

namespace Platform {

class list_box_t : public control_t {
public:
    int get_count() const;
    int get_cur_sel() const;
    // The index selected, or -1 when `index` is out of range (no selection).
    int set_cur_sel(int index);
    int add_string(const QString& text);
    QString get_text(int index) const;
    // Drops the rows from `count` on (all of them for 0).
    void truncate(int count);
    void reset_content() { truncate(0); }

protected:
    bool accepts(const QWidget& control) const override;

private:
    QListWidget* list() const;
};

}  // namespace Platform
