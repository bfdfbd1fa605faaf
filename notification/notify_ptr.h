// notify_ptr: the slot list of one signal.
//
// Holds the connections in effect (the main list) in connection order. While
// an emission runs, connects and disconnects go to a pending copy of the list
// instead, made on the first such change, and the pending copy replaces the
// main list when the emission ends; so the main list never changes under a
// walk, a slot disconnected during an emission is skipped by it, and a slot
// connected during an emission is first called by the next one.
//
// Copying a slot list copies its connections (as they will stand after a
// running emission) and joins the source's registry, so that a handle
// disconnects its slot from every copy. Every change, every start and end of
// an emission, copying and destruction run under notify_lock(); walking the
// main list and running slots do not take it.
//
// A nested emission of the same list is not guarded: its end leaves the
// emitting state while the outer walk goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/thread/recursive_mutex.hpp>

#include "notification/notify_slots.h"
#include "notification/slot_record.h"

namespace Notification {

class notify_ptr {
public:
    notify_ptr();
    notify_ptr(const notify_ptr& source);
    notify_ptr& operator=(const notify_ptr&) = delete;
    virtual ~notify_ptr();

    // Adds `record` (invoke set) under a new id and returns the id.
    std::int32_t connect(const slot_record& record);
    // Removes the first connection with `id`; an unknown id changes nothing.
    void disconnect(std::int32_t id);

    void begin_emit();
    // The next main record at or after `position` that is not disconnected,
    // advancing `position` past it; null at the end. Takes no lock.
    slot_record* next_slot(std::size_t& position);
    // Folds the pending list, if any, into the main list.
    void end_emit();

    const std::shared_ptr<notify_slots>& registry() const { return registry_; }
    // Whether a record of the main or the pending list carries `id`.
    bool carries(std::int32_t id) const;

private:
    void prepare_pending();
    void disconnect_at(std::size_t position);

    std::vector<slot_record> main_;
    std::vector<slot_record> pending_;
    bool pending_active_ = false;
    bool emitting_ = false;
    boost::recursive_mutex* lock_;
    std::shared_ptr<notify_slots> registry_;
};

}  // namespace Notification
