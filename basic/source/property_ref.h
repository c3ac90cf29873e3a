#pragma once

#include "basic/source/property_accessor.h"
#include "basic/source/ref_ptr.h"

#include <string>

// A counted reference to a property accessor; the last release deletes it.
// Writing text or an integer to an empty reference first gives it a value
// accessor of its own.
class cPropertyRef : public cRefPtr<cPropertyAccessor> {
public:
    cPropertyRef() = default;
    explicit cPropertyRef(cPropertyAccessor* accessor) : cRefPtr(accessor) {}

    // The accessor's text; empty for an empty reference.
    std::string ToString() const;
    // An empty reference becomes a text property first.
    void SetFromString(const std::string& text);
    void SetFromCString(const char* text);
    // An empty reference becomes an integer (a bool) property first.
    void SetInt(int32_t value);
    void SetBool(bool value);
};
