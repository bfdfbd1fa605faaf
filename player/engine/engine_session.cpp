#include "player/engine/engine_session.h"

#include <algorithm>
#include <vector>

#include "model/exceptions.h"
#include "player/engine/engine_cell.h"

namespace Vornak::engine {

namespace {

client_options_t client_options(const engine_settings_t& settings) {
    client_options_t options;
    options.launch = settings.launch;
    options.name = settings.name;
    options.start_timeout = settings.start_timeout;
    options.end_grace = settings.end_grace;
    return options;
}

}  // namespace

engine_session_t::engine_session_t(engine_settings_t settings)
    : settings_(std::move(settings)),
      client(client_options(settings_),
             [this](const engine_event_t& event) {
                 if (sink_) sink_(event);
             }),
      name_(client.name()) {}

engine_session_t::~engine_session_t() = default;

std::string engine_session_t::name() const {
    const std::lock_guard lock(status);
    return name_;
}

std::optional<about_t> engine_session_t::about() const {
    const std::lock_guard lock(status);
    return about_;
}

std::optional<std::chrono::milliseconds> engine_session_t::time_left() const {
    if (settings_.match_time.count() <= 0) return std::nullopt;
    const std::lock_guard lock(status);
    return std::max(settings_.match_time - used, std::chrono::milliseconds{0});
}

void engine_session_t::reset_clock() {
    const std::lock_guard lock(status);
    used = std::chrono::milliseconds{0};
}

void engine_session_t::end() {
    const std::lock_guard lock(busy);
    client.end();
}

void engine_session_t::note_name() {
    const std::optional<about_t>& answer = client.last_about();
    const std::lock_guard lock(status);
    if (answer) about_ = answer;
    if (settings_.name.empty() && answer && !answer->name.empty()) {
        name_ = answer->name;
        client.set_name(name_);
    }
}

bool engine_session_t::start(int size, std::stop_token stop) {
    bool started = false;
    try {
        started = client.start(size, size, stop);
    } catch (...) {
        pid_ = client.last_pid();
        throw;
    }
    pid_ = client.last_pid();
    if (!started) return false;
    client.info("timeout_turn", std::to_string(settings_.turn_time.count()));
    client.info("timeout_match", std::to_string(std::max<long long>(settings_.match_time.count(), 0)));
    client.info("max_memory", std::to_string(settings_.max_memory));
    client.info("game_type", std::to_string(settings_.game_type));
    client.info("rule", "0");
    if (!settings_.folder.empty()) client.info("folder", settings_.folder);
    if (!about_asked) {
        about_asked = true;
        client.about(stop);
        if (!client.running()) return false;  // stopped meanwhile
        note_name();
    }
    return true;
}

std::optional<point_t> engine_session_t::move(const field_t& board, Step mover, std::stop_token stop) {
    const std::lock_guard lock(busy);
    const int size = board.size();
    if (size == 0) {
        throw e_exception("The engine \"" + client.name() +
                          "\" plays on a board of fixed size only: start a game on one (15 x 15 or 20 x 20)");
    }
    if (!client.running() || client.width() != size) {
        if (!start(size, stop)) return std::nullopt;
    }

    std::vector<stone_t> wanted;
    wanted.reserve(board.steps.size());
    for (const step_t& s : board.steps) wanted.push_back(stone_t{to_cell(point_t{s.x, s.y}, size), s.side == mover});

    answer_time_t time;
    time.allowed = std::max(settings_.turn_time, std::chrono::milliseconds{0});
    time.tolerance = settings_.tolerance;
    if (settings_.match_time.count() > 0) {
        const std::chrono::milliseconds left = *time_left();
        client.info("time_left", std::to_string(left.count()));
        if (left < time.allowed) {
            time.allowed = left;
            time.game_clock = true;
        }
    }

    const std::vector<stone_t>& known = client.stones();
    const bool one_more = known.size() + 1 == wanted.size() && !wanted.back().own &&
                          std::equal(known.begin(), known.end(), wanted.begin(), [](const stone_t& a, const stone_t& b) {
                              return a.cell == b.cell && a.own == b.own;
                          });
    std::optional<move_t> answer;
    if (one_more) {
        answer = client.turn(wanted.back().cell, time, stop);
    } else if (wanted.empty()) {
        answer = client.begin(time, stop);
    } else {
        answer = client.board(wanted, time, stop);
    }
    // A late ABOUT answer gives the name too.
    note_name();
    if (!answer) return std::nullopt;
    {
        const std::lock_guard status_lock(status);
        used += answer->took;
    }
    return to_point(answer->cell, size);
}

}  // namespace Vornak::engine
