// notify_signal<Args...>: a typed event that an announcing object embeds.
//
// Observers connect a member function of theirs taking Args...; emit calls
// every connected slot in connection order with the emission's arguments.
// Slots may connect and disconnect, themselves or others, while the signal is
// emitted: the changes take effect when the emission ends (see notify_ptr).
// An exception from a slot ends the emission, the changes made so far take
// effect, and the exception reaches the caller of emit.
//
// The slot list is made on the first connect or emit. Copying a signal gives
// the copy its own slot list with the same connections, in the same registry,
// so one handle disconnects a slot from the original and every copy. The
// object of a slot must outlive its connection.
//
// Not safe to use from several threads at once: the slot list is made, emitted
// and copied without a lock (notify_lock() guards only changes to it) and
// slots run on the emitting thread; a signal, its copies and their handles
// belong to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "notification/notify_connection.h"
#include "notification/notify_handle.h"
#include "notification/notify_ptr.h"
#include "notification/slot_record.h"

namespace Notification {

template <class... Args>
class notify_signal {
public:
    notify_signal() = default;
    notify_signal(const notify_signal& other)
        : list_(other.list_ ? std::make_shared<notify_ptr>(*other.list_) : nullptr) {}
    notify_signal& operator=(const notify_signal& other) {
        if (this != &other) list_ = other.list_ ? std::make_shared<notify_ptr>(*other.list_) : nullptr;
        return *this;
    }
    notify_signal(notify_signal&&) noexcept = default;
    notify_signal& operator=(notify_signal&&) noexcept = default;
    ~notify_signal() = default;

    // Connects `member` of `object` (a class derived from the member's class
    // is fine). The pair is stored inline in the slot record.
    template <class T, class U>
        requires std::is_convertible_v<T*, U*>
    notify_connection connect(T* object, void (U::*member)(Args...)) {
        using pair_t = member_pair<U>;
        static_assert(sizeof(pair_t) <= slot_record::storage_size, "slot does not fit its record");
        static_assert(alignof(pair_t) <= alignof(std::max_align_t), "slot alignment too strict");
        static_assert(std::is_trivially_copyable_v<pair_t> && std::is_trivially_destructible_v<pair_t>,
                      "a member pair needs neither copy nor destroy");
        slot_record record;
        record.invoke = reinterpret_cast<slot_record::invoke_fn>(&invoke_pair<U>);
        ::new (static_cast<void*>(record.storage)) pair_t{object, member};
        notify_ptr& list = ensure();
        std::int32_t id = list.connect(record);
        return notify_connection(list.registry(), id);
    }

    void emit(Args... args) {
        ensure();
        // Keeps the list alive even if a slot destroys the signal's owner.
        const std::shared_ptr<notify_ptr> list = list_;
        list->begin_emit();
        try {
            std::size_t position = 0;
            while (slot_record* record = list->next_slot(position)) {
                auto invoke = reinterpret_cast<invoke_t>(record->invoke);
                invoke(record->storage, args...);
            }
        } catch (...) {
            list->end_emit();
            throw;
        }
        list->end_emit();
    }

private:
    using invoke_t = void (*)(void* storage, Args... args);

    template <class U>
    struct member_pair {
        U* object;
        void (U::*member)(Args...);
    };

    template <class U>
    static void invoke_pair(void* storage, Args... args) {
        auto* pair = std::launder(static_cast<member_pair<U>*>(storage));
        (pair->object->*pair->member)(args...);
    }

    notify_ptr& ensure() {
        if (!list_) list_ = std::make_shared<notify_ptr>();
        return *list_;
    }

    std::shared_ptr<notify_ptr> list_;
};

}  // namespace Notification
