// Texel's tuning method for the strong player's evaluation: the weights
// (eval_weights.h) fitted to the outcomes of games.
//
// Each position of the games, bar those decided on the spot (a five to
// make or to block, a flex four of the side to move), gives a sample: the
// evaluation's features (how many open cells of the side to move and of
// the side that waits have each line pattern and each threat class, as
// the search's threat cache counts them) and the outcome for the side to
// move (1 won, 0 lost, 1/2 unfinished). The evaluation is linear in the
// weights, so the logistic model P(win) = 1 / (1 + exp(-c * score)) is
// fitted by gradient descent on the mean log-loss: first the scale c with
// the starting weights, then the weights with c fixed, each pulled gently
// towards its start (weights no sample informs stay as they were). Every
// fifth game is held out of the fit and only measured, to show the fit
// carries to games it has not seen. Fixed iterations and no randomness:
// the same games give the same weights.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/rect.h"
#include "player/strong/eval_weights.h"
#include "tools/tune/self_play_games.h"

namespace Vornak::tune {

static_assert(strong::line_pattern_count == strong::threat_count, "lines and threats share the feature layout");
// Line patterns of the mover, of the waiting side, then threat classes
// likewise: index (kind * relations + relation) * 10 + pattern or class.
inline constexpr int feature_count = 2 * strong::relation_count * strong::line_pattern_count;

struct sample_t {
    // The waiting side's counted negative, so that the score is the
    // weights' dot product with them.
    std::array<float, feature_count> x{};
    float outcome = 0.5f;
};

std::vector<sample_t> samples_of(const std::vector<game_record_t>& games, const rectT<int>& area,
                                 int skip_stones);

struct fit_report_t {
    std::size_t samples = 0;
    std::size_t held_out = 0;
    double scale = 0;
    double loss_before = 0;
    double loss_after = 0;
    // The same on the positions held out of the fit.
    double held_out_before = 0;
    double held_out_after = 0;
    strong::eval_weights_t weights;
};

// Fits to `samples`; `held_out`, positions of other games, only measure.
fit_report_t fit(const std::vector<sample_t>& samples, const std::vector<sample_t>& held_out,
                 const strong::eval_weights_t& start, int iterations);

// The header tuned_weights.h holding `report`'s weights, saying how they
// were made (`command`, `data`).
std::string weights_header(const fit_report_t& report, const std::string& command, const std::string& data);

}  // namespace Vornak::tune
