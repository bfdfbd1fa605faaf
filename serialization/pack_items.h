// The entries of the pack library: one registered class each.
//
// item_t names the class; intf_item_t adds the interface through which the
// library reaches the prototype; std_item_t is an entry whose interface is
// packable_t; std_item_impl_t<T> holds the prototype of T by value. Callers
// only meet these through pack_library.
#pragma once

#include <string>
#include <typeinfo>
#include <utility>

#include <boost/any.hpp>

#include "serialization/ipacker.h"
#include "serialization/packable.h"
#include "serialization/type_steps.h"

namespace Plinth {

class item_t {
public:
    explicit item_t(std::string name) : name_(std::move(name)) {}
    virtual ~item_t() = default;

    virtual const std::type_info& get_type() const = 0;
    virtual void* get_object() = 0;
    // A new default-constructed object of the class, or null when the class
    // has no default constructor.
    virtual void* create() const = 0;
    virtual void pack_any(ipacker_t& packer, const boost::any& obj) const = 0;
    virtual void pack(ipacker_t& packer, const packable_t* obj) const = 0;
    virtual void unpack_any(const ipacker_t& packer, boost::any& obj) const = 0;
    virtual void unpack(const ipacker_t& packer, packable_t* obj) const = 0;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class intf_item_t : public item_t {
public:
    using item_t::item_t;
    virtual const std::type_info& get_intf_type() const = 0;
    virtual void* to_intf(void* obj) const = 0;
    virtual void* from_intf(void* obj) const = 0;
    virtual packable_t* get_intf_object() = 0;
};

class std_item_t : public intf_item_t {
public:
    using intf_item_t::intf_item_t;
    void pack(ipacker_t& packer, const packable_t* obj) const override { obj->pack(packer, true); }
    void unpack(const ipacker_t& packer, packable_t* obj) const override { obj->unpack(packer, true); }
    const std::type_info& get_intf_type() const override { return typeid(packable_t); }
};

template <class T>
class std_item_impl_t : public std_item_t {
public:
    std_item_impl_t(std::string name, const T& prototype) : std_item_t(std::move(name)), prototype_(prototype) {}

    const std::type_info& get_type() const override { return typeid(T); }
    void* get_object() override { return &prototype_; }
    void* create() const override {
        if constexpr (std::is_default_constructible_v<T>)
            return new T();
        else
            return nullptr;
    }
    void pack_any(ipacker_t& packer, const boost::any& obj) const override {
        boost::any_cast<const T&>(obj).pack(packer, true);
    }
    void unpack_any(const ipacker_t& packer, boost::any& obj) const override {
        obj = prototype_;
        T& object = boost::any_cast<T&>(obj);
        if (!unpack_type(packer, object)) object.unpack(packer, true);
    }
    void* to_intf(void* obj) const override { return static_cast<packable_t*>(static_cast<T*>(obj)); }
    void* from_intf(void* obj) const override { return static_cast<T*>(static_cast<packable_t*>(obj)); }
    packable_t* get_intf_object() override { return &prototype_; }

private:
    T prototype_;
};

}  // namespace Plinth
