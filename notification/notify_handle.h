// notify_handle: what an observer keeps to end a connection.
//
// Holds a weak reference to the signal's registry, the connection id and a
// connected flag. Disconnecting removes the slot from the signal and from
// every copy of it; assigning a new connection disconnects the old one first;
// destruction disconnects. A handle may outlive its signal: disconnecting
// then does nothing. Observers keep handles as members so that their
// connections end with them.
//
// A handle owns its connection alone: it can be moved but not copied, so an
// observer that is copied does not share (and later cut) the original's
// connection.
//
// Disconnecting takes notify_lock(), but an emission walks its list without it
// and may be running the slot at that moment: use a handle on its signal's
// thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "notification/notify_connection.h"
#include "notification/notify_slots.h"

namespace Notification {

class notify_handle {
public:
    notify_handle() = default;
    notify_handle(const notify_connection& connection);  // NOLINT: implicit by design
    notify_handle(const notify_handle&) = delete;
    notify_handle& operator=(const notify_handle&) = delete;
    notify_handle(notify_handle&& other) noexcept;
    notify_handle& operator=(notify_handle&& other) noexcept;
    ~notify_handle();

    notify_handle& operator=(const notify_connection& connection);

    void disconnect();
    bool connected() const { return connected_; }

private:
    std::weak_ptr<notify_slots> registry_;
    std::int32_t id_ = 0;
    bool connected_ = false;
};

}  // namespace Notification
