/*
 * Runs one search at a time on a worker thread and brings its result back through a queued call.
 * run() and RunHint() fill a job for Start(), which launches the worker; Deliver() then hands a
 * hint to its callback or passes a move, at once or after the pause timer, to Submit(). The
 * generation counter and m_job decide whether a result still counts. m_job is cleared before a
 * result is handed on, since the receiver may start the next search.
 */
#include "ui/move_runner.h"

#include <utility>

#include "platform/error_report.h"
#include "ui/opening_variety.h"

CMoveRunner::CMoveRunner(Vornak::game_t& game) : m_game(game), m_context(std::make_unique<QObject>()) {
    m_pauseTimer.setSingleShot(true);
    // Never before the pause is over.
    m_pauseTimer.setTimerType(Qt::PreciseTimer);
}

CMoveRunner::~CMoveRunner() {
    // Cleared first, since Cancel() would otherwise report the end of a running job to an owner
    // that may be half destroyed.
    on_state_change = nullptr;
    Cancel();
}

void CMoveRunner::run(Vornak::computer_player_t& player) {
    job_t job;
    job.side = player.side;
    job.player = &player;
    job.stones = m_game.board->steps.size();
    if (job.stones != 0) job.last = m_game.board->steps.back();
    Start(std::move(job), player);
}

void CMoveRunner::RunHint(const Vornak::computer_player_t& player, Vornak::Step side,
                          std::function<void(Vornak::point_t)> done) {
    // The callback must not be empty: a filled hint is what tells a hint from a move in Start(),
    // Deliver() and IsThinking(). The player and stones stay at their defaults, as a hint never
    // reaches Submit().
    job_t job;
    job.side = side;
    job.hint = std::move(done);
    Start(std::move(job), player);
}

void CMoveRunner::Start(job_t job, const Vornak::computer_player_t& player) {
    Cancel();
    // The search's own player and board: the game's stay with this thread.
    std::unique_ptr<Plinth::packable_t> copy(player.clone());
    // Until the cast is checked, copy still owns the clone, so the throw frees it; release() then
    // leaves searcher the sole owner.
    std::unique_ptr<Vornak::computer_player_t> searcher(dynamic_cast<Vornak::computer_player_t*>(copy.get()));
    if (!searcher) throw std::logic_error("a computer player's clone is no computer player");
    copy.release();
    searcher->side = job.side;
    // Copying through a field_t reference builds a plain field_t, so nothing that a derived board
    // adds goes to the worker.
    auto board = std::make_unique<Vornak::field_t>(static_cast<const Vornak::field_t&>(*m_game.board));

    // Cancel() has just raised the counter, so this number differs from the cancelled job's.
    job.generation = m_generation;
    job.asked.start();
    // Taken out before the job is moved away, and captured by value so that the worker never reads
    // m_job.
    const Vornak::Step side = job.side;
    const unsigned generation = job.generation;
    // A move to play may vary; a hint is the computer's own choice.
    std::optional<std::uint32_t> seed;
    if (m_variety && !job.hint) seed = m_game.opening_seed;
    m_job = std::move(job);
    QObject* context = m_context.get();
    m_worker = std::jthread([this, context, generation, side, seed, searcher = std::move(searcher),
                             board = std::move(board)](std::stop_token stop) {
        Vornak::point_t p;
        std::exception_ptr error;
        // An exception leaving a thread's function would end the process, so it travels to
        // Deliver() as a value.
        try {
            p = searcher->choose_move(*board, side, stop);
            if (seed) p = VariedOpening(*seed, *board, side, p);
        } catch (...) {
            error = std::current_exception();
        }
        // A stop that arrives just after this check still leaves a queued call behind, which
        // Deliver() drops by its generation.
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            context, [this, generation, p, error] { Deliver(generation, p, error); }, Qt::QueuedConnection);
    });
    Changed();
}

void CMoveRunner::Cancel() {
    ++m_generation;
    m_pauseTimer.stop();
    // Removes the handler Deliver() connected; left in place, it would fire again at the next
    // pause's timeout.
    QObject::disconnect(&m_pauseTimer, nullptr, nullptr, nullptr);
    if (m_worker.joinable()) {
        m_worker.request_stop();
        m_worker.join();
    }
    const bool was_busy = m_job.has_value();
    m_job.reset();
    if (was_busy) Changed();
}

void CMoveRunner::Deliver(unsigned generation, Vornak::point_t p, std::exception_ptr error) {
    if (generation != m_generation || !m_job) return;
    // The worker has sent its last word; it ends at once.
    if (m_worker.joinable()) m_worker.join();
    if (error) {
        m_job.reset();
        Changed();
        if (on_error) on_error(error);
        return;
    }
    if (m_job->hint) {
        // Moved out first, because resetting m_job destroys the job and the callback with it.
        const std::function<void(Vornak::point_t)> done = std::move(m_job->hint);
        m_job.reset();
        Changed();
        done(p);
        return;
    }
    // With a pause of 500 ms, a search of 200 ms leaves 300 to wait, while one of 700 ms gives
    // -200 and is submitted at once.
    const long long left = BothSidesAreComputers() ? m_pause.count() - m_job->asked.elapsed() : 0;
    if (left <= 0) {
        Submit(generation, p);
        return;
    }
    QObject::connect(&m_pauseTimer, &QTimer::timeout, m_context.get(), [this, generation, p] {
        QObject::disconnect(&m_pauseTimer, nullptr, nullptr, nullptr);
        Submit(generation, p);
    });
    m_pauseTimer.start(static_cast<int>(left));
}

void CMoveRunner::Submit(unsigned generation, Vornak::point_t p) {
    if (generation != m_generation || !m_job) return;
    const job_t job = std::move(*m_job);
    m_job.reset();
    Changed();
    if (!GameStillWhereItWas(job)) return;
    try {
        // The rest of the turn (the repaint, the next side's turn, maybe
        // this runner again) runs inside.
        m_game.make_step(*job.player, p);
    } catch (...) {
        if (on_error) on_error(std::current_exception());
    }
}

bool CMoveRunner::GameStillWhereItWas(const job_t& job) const {
    const std::vector<Vornak::step_t>& steps = m_game.board->steps;
    // The player is compared by address only, so one replaced meanwhile is not touched. The equal
    // count also makes steps.back() below valid, since job.last is set only when there were
    // stones.
    if (m_game.player_to_move().get() != job.player || steps.size() != job.stones) return false;
    if (!job.last) return true;
    const Vornak::step_t& last = steps.back();
    return last.x == job.last->x && last.y == job.last->y && last.side == job.last->side;
}

bool CMoveRunner::BothSidesAreComputers() const {
    return dynamic_cast<const Vornak::computer_player_t*>(m_game.krestik_player.get()) &&
           dynamic_cast<const Vornak::computer_player_t*>(m_game.nolik_player.get());
}

void CMoveRunner::Changed() {
    if (on_state_change) on_state_change();
}
