// What the engine tests check of processes: that an engine the client
// ended left nothing behind.
#pragma once

#include <sys/types.h>

#include <string>

namespace Vornak::engine::testing {

// The process `pid` was reaped (it is no child of this process any more)
// and nothing of its process group is left: an empty string, or what is
// still there. The test process adopts orphans (a child subreaper), so
// that what an engine started and the client killed is reaped here.
std::string leftovers(pid_t pid);

}  // namespace Vornak::engine::testing
