// Application icons by resource id.
//
// The icon `id` is the set of pictures ":/icons/<id>/icon_48.png",
// "icon_32.png" and "icon_16.png" compiled in by the user interface; the
// window system picks the size it needs. An unknown id gives a null icon.
//
// User-interface thread only, like the windows that show them.
#pragma once

#include <QIcon>

namespace Platform {

QIcon load_icon(int id);

}  // namespace Platform
