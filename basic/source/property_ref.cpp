/*
 * Writes go to the accessor already held, whatever its type, so references sharing it see the
 * change; an empty reference gets a new accessor that its earlier copies do not share.
 */
#include "basic/source/property_ref.h"

#include "basic/source/property_values.h"

std::string cPropertyRef::ToString() const
{
    std::string text;
    if (Get())
        Get()->ToString(text);
    return text;
}

void cPropertyRef::SetFromString(const std::string& text)
{
    if (!Get())
        Reset(new cStringPropertyAccessor());
    Get()->SetFromString(text);
}

void cPropertyRef::SetFromCString(const char* text)
{
    // Constructing a std::string from null is undefined, so null is written as empty text.
    SetFromString(text ? std::string(text) : std::string());
}

void cPropertyRef::SetInt(int32_t value)
{
    if (!Get())
        Reset(new cIntValueProperty());
    Get()->SetInt32(value);
}

void cPropertyRef::SetBool(bool value)
{
    if (!Get())
        Reset(new cBoolValueProperty());
    Get()->SetBool(value);
}
