// notify_slots: the registry shared by one slot list and every copy made
// from it.
//
// It lists the notify_ptr objects in the order they registered, so that one
// handle can disconnect its id from all of them, and it hands out the
// connection ids, so that an id names the same connection in every copy.
// It is owned jointly by the slot lists (shared pointers) and watched weakly
// by handles. All access happens under notify_lock().
#pragma once

#include <cstdint>
#include <vector>

namespace Notification {

class notify_ptr;

class notify_slots {
public:
    void add(notify_ptr* list);
    void remove(notify_ptr* list);
    const std::vector<notify_ptr*>& lists() const { return lists_; }

    // A fresh id not carried by any record of the registered lists.
    std::int32_t new_id();

private:
    std::vector<notify_ptr*> lists_;
    std::int32_t last_id_ = 0;
};

}  // namespace Notification
