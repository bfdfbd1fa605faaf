/*
 * Checks which slots a signal calls, and in what order, by having small recorder objects append
 * their name and the value to one shared log. The fixture's connect() keeps the returned handle
 * inside the recorder, and its emit() clears the log, sends the value and returns what was
 * written. A recorder can also run an action from inside its slot, which is how connections are
 * changed, signals copied or destroyed and exceptions thrown in the middle of an emission. Most
 * cases then emit again to see what the change left behind.
 */
#include "notification/notify_signal.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Notification::notify_handle;
using signal_t = Notification::notify_signal<int>;

// Writes "<name><value>" into a log shared by all recorders of a test, and
// can be told to act on a signal from inside its slot.
struct recorder {
    recorder(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}

    void on_event(int value) {
        log.push_back(name + std::to_string(value));
        // The entry is logged before the action runs, so a slot that throws or destroys the signal
        // still shows up in the log.
        if (action) action();
    }

    std::string name;
    std::vector<std::string>& log;
    std::function<void()> action;
    // Owns the recorder's connection: when the recorder goes, the handle goes with it and
    // disconnects.
    notify_handle handle;
};

class NotifySignal : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // The recorders keep a reference to log, so log has to be declared before them. The signal
    // comes after them and is destroyed first, which the handles must tolerate.
    recorder a{"A", log}, b{"B", log}, c{"C", log}, d{"D", log};
    signal_t signal;

    // Assigning the handle ends the connection it held before, so a recorder has one connection at
    // a time through this helper.
    void connect(recorder& r, signal_t& s) { r.handle = s.connect(&r, &recorder::on_event); }
    void connect(recorder& r) { connect(r, signal); }
    std::vector<std::string> emit(signal_t& s, int value) {
        log.clear();
        s.emit(value);
        return log;
    }
    std::vector<std::string> emit(int value) { return emit(signal, value); }
};

using log_t = std::vector<std::string>;

TEST_F(NotifySignal, EmittingWithoutConnectionsCallsNothingAndLaterConnectionsWork) {
    EXPECT_EQ(emit(1), log_t{});
    connect(a);
    EXPECT_EQ(emit(2), log_t{"A2"});
}

TEST_F(NotifySignal, SlotsRunInConnectionOrderWithTheArguments) {
    connect(a);
    connect(b);
    connect(c);
    EXPECT_EQ(emit(7), (log_t{"A7", "B7", "C7"}));
    EXPECT_TRUE(b.handle.connected());
    b.handle.disconnect();
    EXPECT_FALSE(b.handle.connected());
    EXPECT_EQ(emit(8), (log_t{"A8", "C8"}));
}

TEST_F(NotifySignal, MemberOfABaseClassConnectsThroughADerivedObject) {
    // The object pointer has the derived type while on_event belongs to recorder, so connect() has
    // to accept two different classes.
    struct derived : recorder {
        using recorder::recorder;
    } e{"E", log};
    e.handle = signal.connect(&e, &recorder::on_event);
    EXPECT_EQ(emit(3), log_t{"E3"});
}

// Changes made by slots during an emission, and what that emission and the
// next one call.
TEST_F(NotifySignal, ConnectDuringEmissionTakesEffectWithTheNextEmission) {
    connect(a);
    connect(b);
    a.action = [this] {
        connect(d);
        // Makes the change happen once. Otherwise the second emission would connect d anew, the
        // assignment would drop the connection made before, and D2 would be missing.
        a.action = nullptr;
    };
    EXPECT_EQ(emit(1), (log_t{"A1", "B1"}));
    EXPECT_EQ(emit(2), (log_t{"A2", "B2", "D2"}));
}

TEST_F(NotifySignal, SlotDisconnectedByAnEarlierSlotIsNotCalled) {
    connect(a);
    connect(b);
    connect(c);
    // c comes after a in the order, so its connection is already cut when its turn would come in
    // the same emission.
    a.action = [this] { c.handle.disconnect(); };
    EXPECT_EQ(emit(1), (log_t{"A1", "B1"}));
    EXPECT_EQ(emit(2), (log_t{"A2", "B2"}));
}

TEST_F(NotifySignal, SlotThatDisconnectsItselfFinishesAndLaterSlotsStillRun) {
    connect(a);
    connect(b);
    connect(c);
    b.action = [this] {
        // b's connection disappears while its slot is still running. "B-after" shows that the slot
        // finishes, and C1 that the walk goes on from there.
        b.handle.disconnect();
        log.push_back("B-after");
    };
    EXPECT_EQ(emit(1), (log_t{"A1", "B1", "B-after", "C1"}));
    EXPECT_EQ(emit(2), (log_t{"A2", "C2"}));
}

TEST_F(NotifySignal, ConnectThenDisconnectDuringOneEmissionLeavesNothing) {
    connect(a);
    a.action = [this] {
        // d is connected and cut again before any emission could reach it, and a removes itself,
        // so the second emission finds nothing to call.
        connect(d);
        d.handle.disconnect();
        a.handle.disconnect();
    };
    EXPECT_EQ(emit(1), log_t{"A1"});
    EXPECT_EQ(emit(2), log_t{});
}

TEST_F(NotifySignal, SlotMayDestroyTheSignalsOwner) {
    struct owner_t {
        signal_t event;
    };
    auto owner = std::make_unique<owner_t>();
    connect(a, owner->event);
    connect(b, owner->event);
    a.action = [&owner] { owner.reset(); };
    // Taken beforehand because owner is null once a's action has run. The reference dangles after
    // emit(), which still has to call b although the signal is destroyed during a's slot.
    signal_t& event = owner->event;
    log.clear();
    event.emit(5);
    EXPECT_EQ(log, (log_t{"A5", "B5"}));
    EXPECT_EQ(owner, nullptr);
    // The handles outlive the signal harmlessly.
    a.handle.disconnect();
    b.handle.disconnect();
    EXPECT_FALSE(a.handle.connected());
}

// Copies of a signal share their connections through one registry.
TEST_F(NotifySignal, CopyCallsTheSameSlotsAndOneHandleDisconnectsBoth) {
    connect(a);
    connect(b);
    auto copy = std::make_unique<signal_t>(signal);
    EXPECT_EQ(emit(*copy, 1), (log_t{"A1", "B1"}));
    EXPECT_EQ(emit(signal, 2), (log_t{"A2", "B2"}));

    a.handle.disconnect();
    EXPECT_EQ(emit(*copy, 3), log_t{"B3"});
    EXPECT_EQ(emit(signal, 4), log_t{"B4"});

    // Destroying one copy must leave the connections of the other alone, so B5 still arrives.
    copy.reset();
    EXPECT_EQ(emit(signal, 5), log_t{"B5"});
    b.handle.disconnect();
    EXPECT_EQ(emit(signal, 6), log_t{});
}

TEST_F(NotifySignal, DestroyingTheOriginalLeavesTheCopyWorking) {
    auto original = std::make_unique<signal_t>();
    connect(a, *original);
    signal_t copy(*original);
    original.reset();
    EXPECT_EQ(emit(copy, 1), log_t{"A1"});
    // The handle came from the original, which is gone, yet it still cuts the connection in the
    // copy.
    a.handle.disconnect();
    EXPECT_EQ(emit(copy, 2), log_t{});
}

TEST_F(NotifySignal, AssignedCopyReplacesItsOwnConnections) {
    signal_t other;
    connect(c, other);
    connect(a);
    // Assignment drops c, which was connected to other alone, and takes over a's connection, so
    // a's handle now governs both signals.
    other = signal;
    EXPECT_EQ(emit(other, 1), log_t{"A1"});
    a.handle.disconnect();
    EXPECT_EQ(emit(other, 2), log_t{});
}

TEST_F(NotifySignal, CopyMadeDuringAnEmissionHasTheConnectionsAsTheyWillStand) {
    connect(a);
    connect(b);
    connect(c);
    std::unique_ptr<signal_t> copy;
    a.action = [&] {
        c.handle.disconnect();
        connect(d);
        // The copy is made while the emission is still walking the old list. It must already lack
        // c and contain d, although the running emission itself won't call d.
        copy = std::make_unique<signal_t>(signal);
        a.action = nullptr;
    };
    EXPECT_EQ(emit(1), (log_t{"A1", "B1"}));
    EXPECT_EQ(emit(*copy, 2), (log_t{"A2", "B2", "D2"}));
    EXPECT_EQ(emit(signal, 3), (log_t{"A3", "B3", "D3"}));
}

TEST_F(NotifySignal, ConnectionsMadeOnDifferentCopiesGetDifferentIds) {
    connect(a);
    signal_t copy(signal);
    connect(b, signal);
    connect(c, copy);
    // Had both new connections the same id, this would cut C from the copy.
    b.handle.disconnect();
    EXPECT_EQ(emit(signal, 1), log_t{"A1"});
    EXPECT_EQ(emit(copy, 2), (log_t{"A2", "C2"}));
}

// Handles.
TEST_F(NotifySignal, AssigningANewConnectionDisconnectsTheOldOne) {
    connect(a);
    // a's handle now holds a connection to b's slot. Taking it over ends the one to a, so B1 is
    // the whole log.
    a.handle = signal.connect(&b, &recorder::on_event);
    EXPECT_TRUE(a.handle.connected());
    EXPECT_EQ(emit(1), log_t{"B1"});
}

TEST_F(NotifySignal, DestroyingAHandleDisconnects) {
    {
        notify_handle scoped = signal.connect(&a, &recorder::on_event);
        EXPECT_EQ(emit(1), log_t{"A1"});
    }
    EXPECT_EQ(emit(2), log_t{});
}

TEST_F(NotifySignal, MovingAHandleMovesTheConnection) {
    notify_handle moved;
    {
        notify_handle first = signal.connect(&a, &recorder::on_event);
        moved = std::move(first);
        // A moved-from handle is empty, so its destruction at the end of the block doesn't cut the
        // connection that moved now holds.
        EXPECT_FALSE(first.connected());
    }
    EXPECT_EQ(emit(1), log_t{"A1"});
    moved.disconnect();
    EXPECT_EQ(emit(2), log_t{});
}

TEST_F(NotifySignal, HandleOutlivesItsSignal) {
    auto doomed = std::make_unique<signal_t>();
    connect(a, *doomed);
    doomed.reset();
    // connected() tells whether the handle still holds a connection, not whether the signal
    // exists; it turns false with disconnect(). A second disconnect() does nothing.
    EXPECT_TRUE(a.handle.connected());
    a.handle.disconnect();
    EXPECT_FALSE(a.handle.connected());
    a.handle.disconnect();
}

TEST_F(NotifySignal, DefaultHandleIsNotConnected) {
    notify_handle empty;
    EXPECT_FALSE(empty.connected());
    empty.disconnect();
    EXPECT_FALSE(empty.connected());
}

// Exceptions from slots.
TEST_F(NotifySignal, ThrowingSlotEndsTheEmissionAndEarlierChangesTakeEffect) {
    connect(a);
    connect(b);
    connect(c);
    a.action = [this] {
        connect(d);
        c.handle.disconnect();
        a.action = nullptr;
    };
    // b throws after a has connected d and cut c. Both changes must survive the exception, as the
    // next emission shows with D2 and without C2.
    b.action = [] { throw std::runtime_error("slot failed"); };
    log.clear();
    EXPECT_THROW(signal.emit(1), std::runtime_error);
    EXPECT_EQ(log, (log_t{"A1", "B1"}));

    b.action = nullptr;
    EXPECT_EQ(emit(2), (log_t{"A2", "B2", "D2"}));
}

TEST_F(NotifySignal, SignalStaysUsableAfterAThrowWithoutChanges) {
    connect(a);
    connect(b);
    a.action = [] { throw std::logic_error("no"); };
    log.clear();
    EXPECT_THROW(signal.emit(1), std::logic_error);
    EXPECT_EQ(log, log_t{"A1"});
    a.action = nullptr;
    EXPECT_EQ(emit(2), (log_t{"A2", "B2"}));
    // A slot connected after the failure is appended outside any emission.
    connect(c);
    // Were the signal still to count itself as emitting after the throw, c would be held back and
    // C3 would be missing.
    EXPECT_EQ(emit(3), (log_t{"A3", "B3", "C3"}));
}

// Signals of several arguments, as the board view's cell signals.
struct cell_recorder {
    void on_cell(int x, int y) { cells.emplace_back(x, y); }
    std::vector<std::pair<int, int>> cells;
};

TEST(NotifySignalArguments, TwoArgumentsArriveInOrder) {
    Notification::notify_signal<int, int> cell;
    cell_recorder r;
    // Declared after the recorder, so the handle disconnects before the recorder is destroyed.
    notify_handle h = cell.connect(&r, &cell_recorder::on_cell);
    cell.emit(-3, 4);
    ASSERT_EQ(r.cells.size(), 1u);
    EXPECT_EQ(r.cells[0], std::make_pair(-3, 4));
}

}  // namespace
