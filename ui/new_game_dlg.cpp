/*
 * Fills three choosers from fixed lists and reads the picked entries back into m_choice. A chooser
 * yields only an index, so OnOK() has to rebuild the same lists that OnInitDialog() filled from.
 * The two time lists take in the settings' own value at its sorted place, and m_choice must keep
 * its old values until OnOK() has rebuilt them.
 */
#include "ui/new_game_dlg.h"

#include <algorithm>

#include "model/field.h"
#include "ui/dialog_templates.h"
#include "ui/resource.h"

using namespace std::chrono_literals;

namespace {

// Counts are cut to whole units: 1500 ms reads "1 s" and 90 s reads "1 min".
QString Duration(std::chrono::milliseconds time) {
    if (time == 0ms) return QStringLiteral("no limit");
    if (time < 1s) return QStringLiteral("%1 ms").arg(time.count());
    if (time < 1min) return QStringLiteral("%1 s").arg(std::chrono::duration_cast<std::chrono::seconds>(time).count());
    return QStringLiteral("%1 min").arg(std::chrono::duration_cast<std::chrono::minutes>(time).count());
}

// Fills `box` with `choices`, selecting `current` (added, in its place,
// when the settings hold a value of no chooser's entry).
template <class T, class Text>
void Fill(Platform::combo_box_t& box, std::vector<T>& choices, T current, Text text) {
    if (std::find(choices.begin(), choices.end(), current) == choices.end()) {
        // upper_bound needs ascending choices, which the time lists are. A turn time of 7 s goes
        // between 5 s and 10 s, at index 4.
        choices.insert(std::upper_bound(choices.begin(), choices.end(), current), current);
    }
    box.reset_content();
    for (const T& choice : choices) box.add_string(text(choice));
    box.set_cur_sel(static_cast<int>(std::find(choices.begin(), choices.end(), current) - choices.begin()));
}

template <class T>
T Chosen(const Platform::combo_box_t& box, const std::vector<T>& choices, T fallback) {
    // A negative index, or one past the list, gives the fallback, so the setting keeps its value.
    const int index = box.get_cur_sel();
    return index >= 0 && static_cast<std::size_t>(index) < choices.size() ? choices[static_cast<std::size_t>(index)]
                                                                            : fallback;
}

}  // namespace

CNewGameDlg::CNewGameDlg(const engine_game_settings_t& current)
    : Platform::template_dialog_t(NewGameDialogTemplate()), m_choice(current) {}

std::vector<int> CNewGameDlg::SizeChoices() {
    // The usual two first, then every size the protocol allows.
    std::vector<int> sizes = {15, 20};
    // Skipping 15 and 20 keeps them from being listed twice. With a smallest size of 5, index 2 is
    // 5, index 11 is 14 and index 12 is 16.
    for (int n = Vornak::field_t::min_size; n <= Vornak::field_t::max_size; ++n)
        if (n != 15 && n != 20) sizes.push_back(n);
    return sizes;
}

std::vector<std::chrono::milliseconds> CNewGameDlg::TurnChoices() {
    // Keep this ascending for the sorted insertion. There is no 0 here, so "no limit" is offered
    // for a move only when the settings already hold it.
    return {1s, 2s, 3s, 5s, 10s, 15s, 30s, 60s, 120s, 300s};
}

std::vector<std::chrono::milliseconds> CNewGameDlg::MatchChoices() {
    return {0ms, 1min, 2min, 3min, 5min, 10min, 15min, 20min, 30min, 60min, 120min};
}

bool CNewGameDlg::OnInitDialog() {
    template_dialog_t::OnInitDialog();
    bind_control(IDC_NEWGAME_SIZE, m_size);
    bind_control(IDC_NEWGAME_TURN, m_turn);
    bind_control(IDC_NEWGAME_MATCH, m_match);
    std::vector<int> sizes = SizeChoices();
    // The sizes keep their order (15 and 20 first): a size not listed cannot come from the settings.
    m_size.reset_content();
    for (int n : sizes) m_size.add_string(QStringLiteral("%1 x %1").arg(n));
    const auto at = std::find(sizes.begin(), sizes.end(), m_choice.board_size);
    // A size that is not listed selects the first entry, and OK would then store 15.
    m_size.set_cur_sel(at == sizes.end() ? 0 : static_cast<int>(at - sizes.begin()));
    std::vector<std::chrono::milliseconds> turns = TurnChoices();
    Fill(m_turn, turns, m_choice.turn_time, Duration);
    std::vector<std::chrono::milliseconds> matches = MatchChoices();
    Fill(m_match, matches, m_choice.match_time, Duration);
    return true;
}

void CNewGameDlg::OnOK() {
    // These are the bare lists again. With 7 s in the settings, index 5 is 10 s in the chooser but
    // 15 s in the bare list, so the insertion has to be repeated before any index is used.
    std::vector<std::chrono::milliseconds> turns = TurnChoices();
    std::vector<std::chrono::milliseconds> matches = MatchChoices();
    // The choosers may hold the settings' own value beside the usual ones.
    if (std::find(turns.begin(), turns.end(), m_choice.turn_time) == turns.end())
        turns.insert(std::upper_bound(turns.begin(), turns.end(), m_choice.turn_time), m_choice.turn_time);
    if (std::find(matches.begin(), matches.end(), m_choice.match_time) == matches.end())
        matches.insert(std::upper_bound(matches.begin(), matches.end(), m_choice.match_time), m_choice.match_time);
    m_choice.board_size = Chosen(m_size, SizeChoices(), m_choice.board_size);
    m_choice.turn_time = Chosen(m_turn, turns, m_choice.turn_time);
    m_choice.match_time = Chosen(m_match, matches, m_choice.match_time);
    // Comes last, so that m_choice is complete when the base class handles OK.
    template_dialog_t::OnOK();
}
