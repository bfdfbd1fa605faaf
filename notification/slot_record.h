// slot_record: one connection, stored by value in a slot list.
//
// The callable lives inline in `storage`, so a connection costs no heap
// allocation of its own. The record is type-erased: `invoke` is stored as a
// plain function pointer and cast back by the notify_signal that built it,
// which alone knows the argument types. A record without `invoke` is a
// reference record of a pending list and stands for the main record at
// `main_index`.
//
// Copying a record copies the callable through `copy` (bytewise when it is
// absent); destroying it runs `destroy` when present.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Notification {

struct slot_record {
    using invoke_fn = void (*)();  // the real type is known to the signal only
    using destroy_fn = void (*)(void* storage);
    using copy_fn = void (*)(const void* from, void* to);

    static constexpr std::size_t storage_size = 64;

    slot_record() = default;
    slot_record(const slot_record& other);
    slot_record& operator=(const slot_record& other);
    ~slot_record();

    bool is_reference() const { return invoke == nullptr; }

    invoke_fn invoke = nullptr;
    destroy_fn destroy = nullptr;
    copy_fn copy = nullptr;
    std::int32_t id = 0;
    alignas(std::max_align_t) unsigned char storage[storage_size] = {};
    bool disconnected = false;
    std::int32_t main_index = -1;

private:
    void copy_from(const slot_record& other);
    void release();
};

}  // namespace Notification
