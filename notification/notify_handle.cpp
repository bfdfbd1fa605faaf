/*
 * Ends a signal connection on request, on reassignment or on destruction. All of these go through
 * disconnect(), which acts only while the flag is set, so repeated calls do nothing.
 */
#include "notification/notify_handle.h"

#include <mutex>
#include <utility>

#include "notification/notify_lock.h"
#include "notification/notify_ptr.h"

namespace Notification {

notify_handle::notify_handle(const notify_connection& connection)
    : registry_(connection.registry()), id_(connection.id()), connected_(true) {}

notify_handle::notify_handle(notify_handle&& other) noexcept
    : registry_(std::move(other.registry_)), id_(other.id_), connected_(other.connected_) {
    // The source must give up its claim, or its destructor would still count as connected.
    other.connected_ = false;
}

notify_handle& notify_handle::operator=(notify_handle&& other) noexcept {
    // Without this test, moving a handle onto itself would end its own connection.
    if (this != &other) {
        disconnect();
        registry_ = std::move(other.registry_);
        id_ = other.id_;
        connected_ = other.connected_;
        other.connected_ = false;
    }
    return *this;
}

notify_handle::~notify_handle() { disconnect(); }

notify_handle& notify_handle::operator=(const notify_connection& connection) {
    disconnect();
    registry_ = connection.registry();
    id_ = connection.id();
    connected_ = true;
    return *this;
}

void notify_handle::disconnect() {
    if (!connected_) return;
    // Cleared first, so a callable's destructor that comes back to this handle returns at once.
    connected_ = false;
    std::shared_ptr<notify_slots> registry = registry_.lock();
    registry_.reset();
    if (!registry) return;
    std::lock_guard<boost::recursive_mutex> hold(notify_lock());
    // Walk a copy: removing a record runs its callable's destructor, which
    // must not be able to upset the walk.
    const std::vector<notify_ptr*> lists = registry->lists();
    for (notify_ptr* list : lists) list->disconnect(id_);
}

}  // namespace Notification
