// notify_connection: what notify_signal::connect returns.
//
// Names one connection: the registry of the signal (kept alive while the
// connection object exists) and the connection id. Assign it to a
// notify_handle to be able to end the connection; a connection that is never
// assigned stays connected as long as the signal lives.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "notification/notify_slots.h"

namespace Notification {

class notify_connection {
public:
    notify_connection(std::shared_ptr<notify_slots> registry, std::int32_t id)
        : registry_(std::move(registry)), id_(id) {}

    const std::shared_ptr<notify_slots>& registry() const { return registry_; }
    std::int32_t id() const { return id_; }

private:
    std::shared_ptr<notify_slots> registry_;
    std::int32_t id_;
};

}  // namespace Notification
