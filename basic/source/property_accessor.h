#pragma once

#include <cstdint>
#include <string>

// The value behind a named property, read and written without knowing the
// owner's class: as any of ten number types, as a bool, as text, or in its
// native type. Each concrete accessor pairs a value type with a binding (a
// member of the owner, a getter and setter of the owner, or a value of its
// own); the value type decides the conversions. A conversion that a value
// type does not support does nothing: the destination of a get is left as
// it was. Nothing here fails loudly and nothing is logged.
class cPropertyAccessor {
public:
    virtual ~cPropertyAccessor() = default;

    // out points at a value of the native type.
    virtual void GetNative(void* out) = 0;
    virtual void GetUInt64(uint64_t& out) = 0;
    virtual void GetUInt32(uint32_t& out) = 0;
    virtual void GetUInt16(uint16_t& out) = 0;
    virtual void GetUInt8(uint8_t& out) = 0;
    virtual void GetInt64(int64_t& out) = 0;
    virtual void GetInt32(int32_t& out) = 0;
    virtual void GetInt16(int16_t& out) = 0;
    virtual void GetInt8(int8_t& out) = 0;
    virtual void GetDouble(double& out) = 0;
    virtual void GetFloat(float& out) = 0;
    virtual void GetBool(bool& out) = 0;
    // Assigns, not appends.
    virtual void ToString(std::string& out) = 0;

    // in points at a value of the native type.
    virtual void SetNative(const void* in) = 0;
    virtual void SetUInt64(const uint64_t& in) = 0;
    virtual void SetUInt32(const uint32_t& in) = 0;
    virtual void SetUInt16(const uint16_t& in) = 0;
    virtual void SetUInt8(const uint8_t& in) = 0;
    virtual void SetInt64(const int64_t& in) = 0;
    virtual void SetInt32(const int32_t& in) = 0;
    virtual void SetInt16(const int16_t& in) = 0;
    virtual void SetInt8(const int8_t& in) = 0;
    virtual void SetDouble(const double& in) = 0;
    virtual void SetFloat(const float& in) = 0;
    virtual void SetBool(const bool& in) = 0;
    virtual void SetFromString(const std::string& text) = 0;

    // A copy of an accessor that holds its own value; null for one bound to
    // an owner, which only that owner can make again.
    virtual cPropertyAccessor* CloneValue() const { return nullptr; }
};
