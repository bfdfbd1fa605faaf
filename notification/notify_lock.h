// notify_lock: the one recursive mutex that guards every change to a slot
// list and every registry of the process. It makes no signal safe for
// several threads: emissions walk their list without it (notify_ptr.h).
//
// It is created on first use and never destroyed, so signals living in
// static objects may still be torn down while the process exits. It must be
// recursive: a handle holds it while each slot list of a registry takes it
// again. Failure to create it is boost::thread_resource_error, thrown from the
// first call.
#pragma once

#include <boost/thread/recursive_mutex.hpp>

namespace Notification {

boost::recursive_mutex& notify_lock();

}  // namespace Notification
