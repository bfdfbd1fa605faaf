// CNewGameDlg: "New-game settings", how games with an engine on either
// side are played from the next new game on: the board's size (a square of
// 5 to 100 cells a side, 15 x 15 and 20 x 20 first), the time for each
// move and the time for the whole game ("no limit" or minutes). Run
// modally; OK keeps the choices in m_choice, Cancel, Esc and the close
// box leave it as it came.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <chrono>
#include <vector>

#include "platform/combo_box.h"
#include "platform/template_dialog.h"
#include "ui/app_settings.h"

class CNewGameDlg : public Platform::template_dialog_t {
public:
    explicit CNewGameDlg(const engine_game_settings_t& current);

    // The choices each chooser offers, in its order.
    static std::vector<int> SizeChoices();
    static std::vector<std::chrono::milliseconds> TurnChoices();
    static std::vector<std::chrono::milliseconds> MatchChoices();

    Platform::combo_box_t m_size;
    Platform::combo_box_t m_turn;
    Platform::combo_box_t m_match;
    engine_game_settings_t m_choice;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
