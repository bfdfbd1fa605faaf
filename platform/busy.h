// The window busy with work that holds its thread, such as rebuilding the
// computer player's patterns inside a handler: a wait cursor while it lasts, and the mouse
// clicks, wheel turns and key presses that arrived meanwhile are dropped
// when it ends instead of being taken as the user's commands afterwards.
//
// begin_busy() starts it (again, it does nothing); it ends with the
// outermost handler the window layer runs (guarded()), or earlier with
// end_busy(), which the message boxes and file dialogs call before they
// wait for the user. Use from the user-interface thread only.
#pragma once

namespace Platform {

void begin_busy();
void end_busy();
bool is_busy();

}  // namespace Platform
