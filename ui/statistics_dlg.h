// CStatisticsDlg: the small "Statistics" dialog: for each computer player
// of the side choosers, the games a human won and lost against it
// (statistics.h), a line saying what counts and what the file held that
// was no count, and "Reset", which asks before it clears them. Run modally;
// Close, Enter, Esc and the close box end it.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include "platform/button.h"
#include "platform/control.h"
#include "platform/list_box.h"
#include "platform/template_dialog.h"
#include "ui/statistics.h"

class CStatisticsDlg : public Platform::template_dialog_t {
public:
    explicit CStatisticsDlg(CStatistics& statistics);

    // The rows shown, one per computer player: "strong 5: won 3, lost 4".
    static QString RowText(const opponent_record_t& record);

    Platform::list_box_t m_list;
    Platform::control_t m_note;
    Platform::button_t m_reset;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id) override;

private:
    void Fill();
    void OnReset();

    CStatistics& m_statistics;
};
