/*
 * Keeps a signal's slots and lets them change while an emission walks them. An emission calls
 * begin_emit(), then next_slot() until it gives null, then end_emit(). In between, the main list
 * keeps its size and order; the first change builds a pending list of references to it, and
 * end_emit() folds that into the new main list.
 */
#include "notification/notify_ptr.h"

#include <mutex>

#include "notification/notify_lock.h"

namespace Notification {

using guard = std::lock_guard<boost::recursive_mutex>;

notify_ptr::notify_ptr() : lock_(&notify_lock()), registry_(std::make_shared<notify_slots>()) {
    guard hold(*lock_);
    registry_->add(this);
}

// A copy shares the source's registry, so ids stay unique across both and a handle can reach both
// lists.
notify_ptr::notify_ptr(const notify_ptr& source) : lock_(source.lock_) {
    guard hold(*lock_);
    registry_ = source.registry_;
    if (source.pending_active_) {
        // The connections as they will stand once the source's emission ends.
        main_.reserve(source.pending_.size());
        for (const slot_record& record : source.pending_)
            main_.push_back(record.is_reference() ? source.main_[record.main_index] : record);
    } else {
        main_ = source.main_;
    }
    registry_->add(this);
}

notify_ptr::~notify_ptr() {
    guard hold(*lock_);
    registry_->remove(this);
    if (emitting_ && pending_active_) {
        for (const slot_record& record : pending_)
            if (record.is_reference()) main_[record.main_index].disconnected = true;
    }
    pending_.clear();
    main_.clear();
    registry_.reset();
}

std::int32_t notify_ptr::connect(const slot_record& record) {
    guard hold(*lock_);
    slot_record added(record);
    added.id = registry_->new_id();
    added.disconnected = false;
    added.main_index = -1;
    if (emitting_) {
        prepare_pending();
        // Left out of the main list, so the running emission does not call the new slot, and slot
        // pointers already given out stay valid.
        pending_.push_back(added);
    } else {
        main_.push_back(added);
    }
    return added.id;
}

void notify_ptr::disconnect(std::int32_t id) {
    guard hold(*lock_);
    if (emitting_) prepare_pending();
    // During an emission the pending list is searched, so a slot connected since it began can be
    // found too.
    const std::vector<slot_record>& list = emitting_ ? pending_ : main_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) {
            disconnect_at(i);
            return;
        }
    }
}

void notify_ptr::disconnect_at(std::size_t position) {
    if (emitting_) {
        prepare_pending();
        const slot_record& record = pending_[position];
        // The mark stops the running emission from calling the slot, and the erase keeps it out of
        // the next. With slots 5, 6 and 7, cutting 6 leaves references to 0 and 2, which fold to 5
        // and 7.
        if (record.is_reference()) main_[record.main_index].disconnected = true;
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(position));
    } else {
        main_.erase(main_.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

void notify_ptr::prepare_pending() {
    if (pending_active_) return;
    pending_active_ = true;
    pending_.clear();
    pending_.reserve(main_.size());
    for (std::size_t i = 0; i < main_.size(); ++i) {
        slot_record reference;
        reference.id = main_[i].id;
        reference.main_index = static_cast<std::int32_t>(i);
        pending_.push_back(reference);
    }
}

// A slot cut during an emission still counts here until end_emit(), as its main entry stays.
bool notify_ptr::carries(std::int32_t id) const {
    for (const slot_record& record : main_)
        if (record.id == id) return true;
    for (const slot_record& record : pending_)
        if (record.id == id) return true;
    return false;
}

void notify_ptr::begin_emit() {
    guard hold(*lock_);
    emitting_ = true;
}

slot_record* notify_ptr::next_slot(std::size_t& position) {
    for (std::size_t i = position; i < main_.size(); ++i) {
        if (!main_[i].disconnected) {
            position = i + 1;
            return &main_[i];
        }
    }
    position = main_.size();
    return nullptr;
}

void notify_ptr::end_emit() {
    guard hold(*lock_);
    emitting_ = false;
    if (!pending_active_) return;
    pending_active_ = false;
    std::vector<slot_record> folded;
    folded.reserve(pending_.size());
    for (const slot_record& record : pending_)
        folded.push_back(record.is_reference() ? main_[record.main_index] : record);
    // Swapped only once the new list is complete, since the references index the old one.
    main_.swap(folded);
    pending_.clear();
}

}  // namespace Notification
