#pragma once

#include "basic/source/property_kinds.h"
#include "basic/source/property_table.h"

#include <string>
#include <type_traits>

// Registration of an owner's properties, one operation per value type and
// binding. Member forms take the address of the field; method forms take
// the owner, a getter and a setter, each of which may be null. A getter
// fills an out-parameter of the value type (or returns the value); a setter
// takes the value by const reference. The Method and Callback families
// behave alike.

inline void RegisterIntProperty(cPropertyTable& table, const char* name, int32_t* member)
{
    table.Register(name, MakeMemberAccessor<property_detail::cIntTraits>(member));
}

inline void RegisterFloatProperty(cPropertyTable& table, const char* name, float* member)
{
    table.Register(name, MakeMemberAccessor<property_detail::cFloatTraits>(member));
}

inline void RegisterBoolProperty(cPropertyTable& table, const char* name, bool* member)
{
    table.Register(name, MakeMemberAccessor<property_detail::cBoolTraits>(member));
}

// A qualified name of the owner.
inline void RegisterValueProperty(cPropertyTable& table, const char* name, cQualifiedName* member)
{
    table.Register(name, MakeMemberAccessor<property_detail::cQualifiedNameTraits>(member));
}

inline void RegisterColorProperty(cPropertyTable& table, const char* name, cColor* member)
{
    table.Register(name, MakeMemberAccessor<property_detail::cColorTraits>(member));
}

// Any 4x4 row-major float matrix type.
template <class Matrix>
void RegisterMatrixProperty(cPropertyTable& table, const char* name, Matrix* member)
{
    static_assert(sizeof(Matrix) == sizeof(cMatrixData) && std::is_trivially_copyable_v<Matrix>,
                  "a matrix property binds sixteen floats");
    using Binding = cMemberBytesBinding<cMatrixData>;
    table.Register(name, new cTypedPropertyAccessor<property_detail::cMatrixTraits, Binding>(Binding(member)));
}

#define CF_REGISTER_METHOD_PROPERTY(Function, Traits)                                                                  \
    template <class Owner, class Getter, class Setter>                                                                 \
    void Function(cPropertyTable& table, const char* name, Owner* owner, Getter getter, Setter setter)                 \
    {                                                                                                                  \
        table.Register(name, MakeMethodAccessor<property_detail::Traits>(owner, getter, setter));                      \
    }

CF_REGISTER_METHOD_PROPERTY(RegisterIntMethodProperty, cIntTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterIntCallbackProperty, cIntTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterFloatMethodProperty, cFloatTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterFloatCallbackProperty, cFloatTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterBoolMethodProperty, cBoolTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterBoolCallbackProperty, cBoolTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterTextMethodProperty, cTextTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterTextCallbackProperty, cTextTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterWideTextMethodProperty, cWideTextTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterWideTextCallbackProperty, cWideTextTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterNameIdCallbackProperty, cNameTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterNameMethodProperty, cQualifiedNameTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterNameCallbackProperty, cQualifiedNameTraits)
CF_REGISTER_METHOD_PROPERTY(RegisterTextKeyMethodProperty, cTextKeyTraits)

#undef CF_REGISTER_METHOD_PROPERTY
