/*
 * Keeps the lists in registration order and picks connection ids by counting up, passing over ids
 * that a registered list still carries.
 */
#include "notification/notify_slots.h"

#include <algorithm>
#include <limits>

#include "notification/notify_ptr.h"

namespace Notification {

void notify_slots::add(notify_ptr* list) { lists_.push_back(list); }

void notify_slots::remove(notify_ptr* list) {
    auto found = std::find(lists_.begin(), lists_.end(), list);
    if (found != lists_.end()) lists_.erase(found);
}

std::int32_t notify_slots::new_id() {
    auto in_use = [this](std::int32_t id) {
        return std::any_of(lists_.begin(), lists_.end(),
                           [id](const notify_ptr* list) { return list->carries(id); });
    };
    // With last_id_ at 2147483647 the next candidate is 1; if some list still carries 1, the loop
    // goes on to 2.
    do {
        // Wrap before overflowing; ids stay positive.
        last_id_ = last_id_ == std::numeric_limits<std::int32_t>::max() ? 1 : last_id_ + 1;
    } while (in_use(last_id_));
    return last_id_;
}

}  // namespace Notification
