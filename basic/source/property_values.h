/*
 * Pairs the traits of a value type with a binding that stores the value inside the accessor
 * itself. Reading and writing come from the base template; the classes add a typed getter and a
 * clone made by copy construction. cPropertyRef creates the integer, bool and text ones on a first
 * write, and cPropertyTable::CopyValuesFrom clones them into another table.
 */
#pragma once

#include "basic/source/property_kinds.h"

#include <string>

// Accessors that hold their own value. Code makes them where a property may
// be missing: text written to a name nobody registered, a scene
// description's reference entries, widgets that write a typed value.

class cIntValueProperty final : public cTypedPropertyAccessor<property_detail::cIntTraits, cValueBinding<int32_t>> {
public:
    explicit cIntValueProperty(int32_t value = 0) : cTypedPropertyAccessor(cValueBinding<int32_t>(value)) {}
    int32_t GetValue() const { return mBinding.Value(); }
    // The clone is a bare object without a count: the caller must hand it to a cPropertyRef, as
    // CopyValuesFrom does, or delete it.
    cPropertyAccessor* CloneValue() const override { return new cIntValueProperty(*this); }
};

// Built on cBoolValueTraits, whereas RegisterBoolProperty binds an owner's field with cBoolTraits;
// a change to one does not reach the other.
class cBoolValueProperty final : public cTypedPropertyAccessor<property_detail::cBoolValueTraits, cValueBinding<bool>> {
public:
    explicit cBoolValueProperty(bool value = false) : cTypedPropertyAccessor(cValueBinding<bool>(value)) {}
    bool GetValue() const { return mBinding.Value(); }
    cPropertyAccessor* CloneValue() const override { return new cBoolValueProperty(*this); }
};

class cStringPropertyAccessor final
    : public cTypedPropertyAccessor<property_detail::cTextTraits, cValueBinding<std::string>> {
public:
    explicit cStringPropertyAccessor(std::string value = std::string())
        : cTypedPropertyAccessor(cValueBinding<std::string>(std::move(value)))
    {}
    // Returned by reference, so copy the text if it must outlive the accessor.
    const std::string& GetValue() const { return mBinding.Value(); }
    cPropertyAccessor* CloneValue() const override { return new cStringPropertyAccessor(*this); }
};

class cQualifiedNameValueProperty final
    : public cTypedPropertyAccessor<property_detail::cQualifiedNameTraits, cValueBinding<cQualifiedName>> {
public:
    explicit cQualifiedNameValueProperty(const cQualifiedName& value = cQualifiedName())
        : cTypedPropertyAccessor(cValueBinding<cQualifiedName>(value))
    {}
    const cQualifiedName& GetValue() const { return mBinding.Value(); }
    cPropertyAccessor* CloneValue() const override { return new cQualifiedNameValueProperty(*this); }
};
