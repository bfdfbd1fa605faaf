// combo_box_t: a drop-down list of a dialog.
//
// Entries are addressed by index from 0; the selection is an index, or -1
// for none. Setting the selection from the program does not notify the
// dialog; a selection made by the user does (template_dialog.h). A
// selection out of range clears it, as with no selection at all.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <QString>

#include "platform/control.h"

class QComboBox;

namespace Platform {

class combo_box_t : public control_t {
public:
    int get_count() const;
    int get_cur_sel() const;
    // The index selected, or -1 when `index` is out of range.
    int set_cur_sel(int index);
    int add_string(const QString& text);
    // Drops every entry (and the selection).
    void reset_content();
    QString get_lb_text(int index) const;

protected:
    bool accepts(const QWidget& control) const override;

private:
    QComboBox* combo() const;
};

}  // namespace Platform
