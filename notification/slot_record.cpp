/*
 * Copies and destroys records through the function pointers they carry, so code that handles
 * records need not know the callable inside.
 */
#include "notification/slot_record.h"

#include <cstring>

namespace Notification {

slot_record::slot_record(const slot_record& other) { copy_from(other); }

slot_record& slot_record::operator=(const slot_record& other) {
    if (this != &other) {
        // The old callable is destroyed before its storage is overwritten; without the self-check,
        // a record would destroy what it then copies.
        release();
        copy_from(other);
    }
    return *this;
}

slot_record::~slot_record() { release(); }

void slot_record::copy_from(const slot_record& other) {
    invoke = other.invoke;
    destroy = other.destroy;
    copy = other.copy;
    id = other.id;
    disconnected = other.disconnected;
    main_index = other.main_index;
    if (copy)
        copy(other.storage, storage);
    else
        std::memcpy(storage, other.storage, storage_size);
}

void slot_record::release() {
    if (destroy) destroy(storage);
    destroy = nullptr;
    copy = nullptr;
    invoke = nullptr;
}

}  // namespace Notification
