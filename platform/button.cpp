/*
 * Accepts whatever derives from QAbstractButton, which includes check boxes and radio buttons.
 */
#include "platform/button.h"

#include <QAbstractButton>

namespace Platform {

bool button_t::accepts(const QWidget& control) const {
    return qobject_cast<const QAbstractButton*>(&control) != nullptr;
}

}  // namespace Platform
