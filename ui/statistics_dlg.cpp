/*
 * Shows one line of results for each computer row of the player table and lets the user clear
 * them. Fill() rebuilds the list and the note from the statistics file, both when the dialog opens
 * and after a reset. The dialog borrows the statistics object, which must outlive it.
 */
#include "ui/statistics_dlg.h"

#include "platform/message_box.h"
#include "ui/dialog_templates.h"
#include "ui/player_kinds.h"
#include "ui/resource.h"

namespace {

// The names are the chooser texts, the same keys the main window counts under; another spelling
// would show zeros.
QStringList computer_kinds() {
    QStringList names;
    for (const player_kind_t& kind : PlayerKinds())
        if (kind.computer) names << kind.chooser_text;
    return names;
}

}  // namespace

CStatisticsDlg::CStatisticsDlg(CStatistics& statistics)
    : Platform::template_dialog_t(StatisticsDialogTemplate()), m_statistics(statistics) {}

QString CStatisticsDlg::RowText(const opponent_record_t& record) {
    return QStringLiteral("%1: won %2, lost %3").arg(record.opponent).arg(record.won).arg(record.lost);
}

bool CStatisticsDlg::OnInitDialog() {
    template_dialog_t::OnInitDialog();
    bind_control(IDC_STATS_LIST, m_list);
    bind_control(IDC_STATS_NOTE, m_note);
    bind_control(IDC_STATS_RESET, m_reset);
    Fill();
    return true;
}

void CStatisticsDlg::Fill() {
    m_list.reset_content();
    for (const opponent_record_t& record : m_statistics.Records(computer_kinds())) m_list.add_string(RowText(record));
    // Problems() is read after Records(), because that read is what fills it.
    QString note = QStringLiteral("Games a human finished against the computer, by five in a row.");
    for (const QString& problem : m_statistics.Problems()) note += QLatin1Char('\n') + problem;
    m_note.set_window_text(note);
}

void CStatisticsDlg::OnReset() {
    if (Platform::message_box(handle(), QStringLiteral("Reset the statistics? Every count goes back to 0."),
                              QStringLiteral("Statistics"), Platform::mb_yes_no | Platform::mb_icon_question) !=
        Platform::id_yes)
        return;
    if (!m_statistics.Reset())
        Platform::message_box(handle(), m_statistics.Error(), QStringLiteral("Statistics"),
                              Platform::mb_ok | Platform::mb_icon_warning);
    // Reached after a failed reset too, so the list shows what the file really holds.
    Fill();
}

bool CStatisticsDlg::OnCommand(int id) {
    if (id == IDC_STATS_RESET) {
        OnReset();
        return true;
    }
    return template_dialog_t::OnCommand(id);
}
