#include "notification/notify_lock.h"

namespace Notification {

boost::recursive_mutex& notify_lock() {
    // Deliberately leaked: it has to outlive every static signal.
    static boost::recursive_mutex* const lock = new boost::recursive_mutex;
    return *lock;
}

}  // namespace Notification
