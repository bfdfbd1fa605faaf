// held_player: a computer player whose search lasts until the test lets it
// answer, or until the search is asked to stop: a search that is surely
// still running when the test acts.
//
// Every clone shares one hold_t, so the test sees what the runner's clone
// did: how many searches began, how many ended by a stop request, and how
// many waited past the safety limit (a stop that never came: then the
// search ends on its own, so a faulty runner fails the test instead of
// hanging it). release() lets every search answer `answer`.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <stop_token>

#include "model/computer_player.h"

namespace vornak_test {

struct hold_t {
    std::mutex mutex;
    std::condition_variable_any changed;
    bool released = false;
    Vornak::point_t answer{40, 40};
    int began = 0;
    int stopped = 0;
    int timed_out = 0;

    void release() {
        {
            const std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }
    int count(int hold_t::*what) {
        const std::lock_guard lock(mutex);
        return this->*what;
    }
};

class held_player : public Vornak::computer_player_t {
public:
    explicit held_player(std::shared_ptr<hold_t> shared) : hold(std::move(shared)) {}

    void pack(Plinth::ipacker_t&, bool) const override {}
    void unpack(const Plinth::ipacker_t&, bool) override {}
    Plinth::packable_t* copy_to(void* where) const override { return where ? new (where) held_player(*this) : nullptr; }
    Plinth::packable_t* clone() const override { return new held_player(*this); }
    unsigned get_size() const override { return sizeof(*this); }
    void on_start() override {}

    using computer_player_t::choose_move;
    Vornak::point_t choose_move(const Vornak::field_t&, Vornak::Step, std::stop_token stop) override {
        std::unique_lock lock(hold->mutex);
        ++hold->began;
        const bool answered =
            hold->changed.wait_for(lock, stop, std::chrono::seconds(20), [this] { return hold->released; });
        if (stop.stop_requested())
            ++hold->stopped;
        else if (!answered)
            ++hold->timed_out;
        return hold->answer;
    }

    std::shared_ptr<hold_t> hold;
};

}  // namespace vornak_test
