#include "tools/tune/texel_fit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "model/field.h"
#include "player/strong/strong_search.h"

namespace Vornak::tune {

namespace {

using strong::line_pattern_count;
using strong::relation_t;

constexpr int kinds_stride = strong::relation_count * line_pattern_count;

int line_index(relation_t r, int pattern) { return static_cast<int>(r) * line_pattern_count + pattern; }
int threat_index(relation_t r, int t) { return kinds_stride + static_cast<int>(r) * line_pattern_count + t; }

std::array<double, feature_count> as_vector(const strong::eval_weights_t& w) {
    std::array<double, feature_count> v{};
    for (const relation_t r : {relation_t::mover, relation_t::waiting}) {
        for (int p = 0; p < line_pattern_count; ++p) {
            v[static_cast<std::size_t>(line_index(r, p))] = w.line[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)];
            v[static_cast<std::size_t>(threat_index(r, p))] = w.threat[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)];
        }
    }
    return v;
}

strong::eval_weights_t as_weights(const std::array<double, feature_count>& v) {
    strong::eval_weights_t w;
    for (const relation_t r : {relation_t::mover, relation_t::waiting}) {
        for (int p = 0; p < line_pattern_count; ++p) {
            w.line[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)] =
                static_cast<int>(std::lround(v[static_cast<std::size_t>(line_index(r, p))]));
            w.threat[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)] =
                static_cast<int>(std::lround(v[static_cast<std::size_t>(threat_index(r, p))]));
        }
    }
    return w;
}

double sigmoid(double z) { return 1.0 / (1.0 + std::exp(-z)); }

double score_of(const sample_t& s, const std::array<double, feature_count>& w) {
    double score = 0;
    for (std::size_t i = 0; i < feature_count; ++i) score += w[i] * s.x[i];
    return score;
}

double mean_loss(const std::vector<sample_t>& samples, const std::array<double, feature_count>& w, double c) {
    double loss = 0;
    for (const sample_t& s : samples) {
        const double p = std::clamp(sigmoid(c * score_of(s, w)), 1e-12, 1.0 - 1e-12);
        loss -= s.outcome * std::log(p) + (1.0 - s.outcome) * std::log(1.0 - p);
    }
    return samples.empty() ? 0 : loss / static_cast<double>(samples.size());
}

// The scale that fits the starting weights best: the loss is smooth in
// its logarithm, searched by golden sections.
double fit_scale(const std::vector<sample_t>& samples, const std::array<double, feature_count>& w) {
    double low = std::log(1e-6);
    double high = std::log(1e-1);
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    for (int step = 0; step < 60; ++step) {
        const double a = high - ratio * (high - low);
        const double b = low + ratio * (high - low);
        if (mean_loss(samples, w, std::exp(a)) < mean_loss(samples, w, std::exp(b))) {
            high = b;
        } else {
            low = a;
        }
    }
    return std::exp((low + high) / 2);
}

}  // namespace

std::vector<sample_t> samples_of(const std::vector<game_record_t>& games, const rectT<int>& area, int skip_stones) {
    std::vector<sample_t> samples;
    strong::strong_search_t search;
    for (const game_record_t& game : games) {
        field_t board;
        for (std::size_t n = 0; n < game.stones.size(); ++n) {
            const Step mover = n % 2 == 0 ? krestik : nolik;
            const Step other = opposite(mover);
            if (static_cast<int>(n) >= skip_stones) {
                const strong::threat_cache_t& cache = search.load_position(board, area);
                // Positions decided on the spot say nothing of the shapes'
                // worth.
                const bool decided = cache.count(mover, strong::threat_t::five) > 0 ||
                                     cache.count(other, strong::threat_t::five) > 0 ||
                                     cache.count_from(mover, strong::threat_t::flex_four) > 0;
                if (!decided) {
                    sample_t s;
                    s.outcome = game.winner == mover ? 1.0f : game.winner == other ? 0.0f : 0.5f;
                    const int cells = static_cast<int>(cache.board().size());
                    for (int i = 0; i < cells; ++i) {
                        if (!cache.open(i)) continue;
                        for (const auto& [side, r, sign] : {std::tuple{mover, relation_t::mover, 1.0f},
                                                            std::tuple{other, relation_t::waiting, -1.0f}}) {
                            for (int d = 0; d < 4; ++d) {
                                s.x[static_cast<std::size_t>(line_index(r, static_cast<int>(cache.pattern(i, side, d))))] += sign;
                            }
                            s.x[static_cast<std::size_t>(threat_index(r, static_cast<int>(cache.threat(i, side))))] += sign;
                        }
                    }
                    samples.push_back(s);
                }
            }
            board.set_step(game.stones[n], mover);
        }
    }
    return samples;
}

fit_report_t fit(const std::vector<sample_t>& samples, const std::vector<sample_t>& held_out,
                 const strong::eval_weights_t& start, int iterations) {
    fit_report_t report;
    report.samples = samples.size();
    report.held_out = held_out.size();
    const std::array<double, feature_count> w0 = as_vector(start);
    std::array<double, feature_count> w = w0;
    report.scale = fit_scale(samples, w0);
    report.loss_before = mean_loss(samples, w0, report.scale);
    report.held_out_before = mean_loss(held_out, w0, report.scale);
    const double c = report.scale;

    // Weights that stay: a dead line and no threat are worth nothing, and
    // a weight whose feature never occurs is not informed.
    std::array<bool, feature_count> free{};
    for (std::size_t i = 0; i < feature_count; ++i) {
        bool seen = false;
        for (const sample_t& s : samples) seen = seen || s.x[i] != 0;
        free[i] = seen;
    }
    for (const relation_t r : {relation_t::mover, relation_t::waiting}) {
        free[static_cast<std::size_t>(line_index(r, 0))] = false;
        free[static_cast<std::size_t>(threat_index(r, 0))] = false;
    }

    // Adam on the mean log-loss plus a gentle pull towards the start.
    constexpr double rate = 2.0;
    constexpr double beta1 = 0.9;
    constexpr double beta2 = 0.999;
    constexpr double pull = 1e-9;
    std::array<double, feature_count> m{};
    std::array<double, feature_count> v{};
    const double n = static_cast<double>(std::max<std::size_t>(samples.size(), 1));
    for (int step = 1; step <= iterations; ++step) {
        std::array<double, feature_count> g{};
        for (const sample_t& s : samples) {
            const double error = sigmoid(c * score_of(s, w)) - s.outcome;
            for (std::size_t i = 0; i < feature_count; ++i) g[i] += error * c * s.x[i];
        }
        for (std::size_t i = 0; i < feature_count; ++i) {
            if (!free[i]) continue;
            const double gi = g[i] / n + 2 * pull * (w[i] - w0[i]);
            m[i] = beta1 * m[i] + (1 - beta1) * gi;
            v[i] = beta2 * v[i] + (1 - beta2) * gi * gi;
            const double mh = m[i] / (1 - std::pow(beta1, step));
            const double vh = v[i] / (1 - std::pow(beta2, step));
            w[i] -= rate * mh / (std::sqrt(vh) + 1e-12);
        }
    }
    report.weights = as_weights(w);
    report.loss_after = mean_loss(samples, as_vector(report.weights), c);
    report.held_out_after = mean_loss(held_out, as_vector(report.weights), c);
    return report;
}

std::string weights_header(const fit_report_t& report, const std::string& command, const std::string& data) {
    std::ostringstream out;
    const auto row = [&out](const auto& values) {
        out << '{';
        for (std::size_t i = 0; i < values.size(); ++i) out << (i == 0 ? "" : ", ") << values[i];
        out << '}';
    };
    out << "// The strong player's evaluation weights in use (eval_weights.h), made by\n"
           "// the tuning tool from the project's own self-play games; do not edit by\n"
           "// hand, make them again:\n//\n"
        << "//   " << command << "\n//\n"
        << "// Data: " << data << "\n"
        << "// " << report.samples << " positions fitted, " << report.held_out
        << " of every fifth game held out; scale " << report.scale << ".\n"
        << "// Mean log-loss, fitted positions: " << report.loss_before << " with the weights before, "
        << report.loss_after << " with these; held out: " << report.held_out_before << ", "
        << report.held_out_after << ".\n"
        << "//\n"
           "// Per relation (the side to move, the side that waits): the weight of each\n"
           "// line pattern (dead, one, flex one, two, flex two, three, flex three,\n"
           "// four, flex four, five), then of each threat class (none, one, two,\n"
           "// three, flex three, double three, four, four-three, flex four, five).\n"
           "#pragma once\n\n#include \"player/strong/eval_weights.h\"\n\nnamespace Vornak::strong {\n\n"
           "inline constexpr eval_weights_t tuned_weights = {\n    {{";
    row(report.weights.line[0]);
    out << ", ";
    row(report.weights.line[1]);
    out << "}},\n    {{";
    row(report.weights.threat[0]);
    out << ", ";
    row(report.weights.threat[1]);
    out << "}},\n};\n\n}  // namespace Vornak::strong\n";
    return out.str();
}

}  // namespace Vornak::tune
