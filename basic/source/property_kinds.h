/*
 * Builds property accessors from two independent choices: traits that convert a value and a
 * binding that reaches it. A read takes the value from the binding into a local and lets the
 * traits convert it; a write converts into a local first and then hands it to the binding. The
 * traits report whether a number write stores, does nothing or passes an empty value to a setter.
 * All of this is resolved at compile time behind the virtual interface, and the two factory
 * functions at the end return the finished accessor. Bindings to an owner keep plain pointers, so
 * the owner must outlive its accessors.
 */
#pragma once

#include "basic/source/color.h"
#include "basic/source/name_path.h"
#include "basic/source/name_table.h"
#include "basic/source/number_convert.h"
#include "basic/source/property_accessor.h"
#include "basic/source/win32/text_helpers.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// The concrete accessors: one value type (its conversions, below as traits)
// times one binding (member, owner methods, own value).

// A 4x4 row-major float matrix as the properties see it; any matrix type of
// the same layout binds to it.
struct cMatrixData {
    // Element [row][column] is m[row * 4 + column], so the fourth column is m[3], m[7], m[11] and
    // m[15].
    float m[16];
};

namespace property_detail {

template <class N>
inline constexpr bool kIsFloat = std::is_floating_point_v<N>;
template <class N>
inline constexpr bool kIsBool = std::is_same_v<N, bool>;
template <class N>
inline constexpr bool kIsInteger = std::is_integral_v<N> && !kIsBool<N>;

// What a number written to a property does to its value.
enum class eWrite {
    kSkip,                // nothing changes
    kStore,               // the converted value is stored
    kEmptyThroughMethods, // a methods binding receives the empty value
};

// Numbers against text, both for the text kinds and for string values.
template <class N>
void ReadNumberFromText(const std::string& text, N& out)
{
    // The bool and uint32_t cases come before the general ones because their text forms differ:
    // "true" or "1" for a bool, hexadecimal for a uint32_t. So "10" reads as 16 into a uint32_t
    // but as 10 into an int32_t.
    if constexpr (kIsBool<N>) {
        out = ParseBool(text);
    } else if constexpr (std::is_same_v<N, double>) {
        out = ParseLeadingDouble(text.c_str());
    } else if constexpr (std::is_same_v<N, float>) {
        out = NarrowToFloat(ParseLeadingDouble(text.c_str()));
    } else if constexpr (std::is_same_v<N, uint32_t>) {
        uint32_t value;
        // Text without hexadecimal digits leaves out as the caller set it.
        if (ParseHex32(text.c_str(), value))
            out = value;
    } else if constexpr (sizeof(N) == 8) {
        // The parsed 32-bit value is widened with its sign, so "-1" sets every bit of a uint64_t.
        out = static_cast<N>(static_cast<int64_t>(ParseLeadingInt(text.c_str())));
    } else {
        // Narrow types keep the low bits: "300" read into a uint8_t gives 44.
        out = static_cast<N>(ParseLeadingInt(text.c_str()));
    }
}

template <class N>
void WriteNumberAsText(const N& in, std::string& text)
{
    // uint32_t must be tested before the general unsigned case, since it alone is written in
    // hexadecimal, the form ReadNumberFromText expects. The value 200 becomes "c8" from a uint32_t
    // and "200" from a uint8_t.
    if constexpr (kIsBool<N>)
        text = in ? "true" : "false";
    else if constexpr (kIsFloat<N>)
        FormatToBuffer(text, "%f", static_cast<double>(in));
    else if constexpr (std::is_same_v<N, uint64_t>)
        FormatToBuffer(text, "%llu", static_cast<unsigned long long>(in));
    else if constexpr (std::is_same_v<N, int64_t>)
        FormatToBuffer(text, "%lli", static_cast<long long>(in));
    else if constexpr (std::is_same_v<N, uint32_t>)
        FormatToBuffer(text, "%x", static_cast<unsigned>(in));
    else if constexpr (std::is_unsigned_v<N>)
        FormatToBuffer(text, "%u", static_cast<unsigned>(in));
    else
        FormatToBuffer(text, "%i", static_cast<int>(in));
}

// What most value types share: a native form, and conversions that need
// nothing of the value held before.
struct cTraitsBase {
    // Traits override these flags by declaring a constant of the same name, which hides this one.
    // With kHasNative false, GetNative and SetNative do nothing.
    static constexpr bool kHasNative = true;
    static constexpr bool kWriteNeedsValue = false;
    // When true, SetFromString loads the current value before parsing, so a partial text changes
    // only the fields it names.
    static constexpr bool kParseNeedsValue = false;
};

struct cIntTraits : cTraitsBase {
    using Native = int32_t;

    template <class N>
    static void Read(const Native& v, N& out)
    {
        // The cast keeps the low bits and extends the sign: 300 reads as 44 into a uint8_t, and -1
        // sets every bit of a uint64_t.
        if constexpr (kIsBool<N>)
            out = v != 0;
        else
            out = static_cast<N>(v);
    }
    template <class N>
    static eWrite Write(const N& in, Native& v)
    {
        // A bool write leaves the integer alone. Floating-point input saturates, so 1e12 stores
        // 2147483647, while an int64_t of 5000000000 wraps to 705032704.
        if constexpr (kIsBool<N>)
            return eWrite::kSkip;
        else if constexpr (kIsFloat<N>)
            v = TruncateToInt32(static_cast<double>(in));
        else
            v = static_cast<int32_t>(static_cast<uint32_t>(in)); // low 32 bits, extended by source type
        return eWrite::kStore;
    }
    static void Format(const Native& v, std::string& out) { FormatToBuffer(out, "%i", static_cast<int>(v)); }
    static void Parse(const std::string& text, Native& v) { v = ParseLeadingInt(text.c_str()); }
};

struct cFloatTraits : cTraitsBase {
    using Native = float;

    template <class N>
    static void Read(const Native& v, N& out)
    {
        // A uint32_t goes through 64 bits because its upper half does not fit an int32_t: 3e9
        // reads as 3000000000 instead of saturating at 2147483647. Smaller types truncate to 32
        // bits and then keep the low bits. NaN reads as true into a bool and as 0 into integers.
        if constexpr (kIsBool<N>)
            out = v != 0.0f;
        else if constexpr (kIsFloat<N>)
            out = static_cast<N>(v);
        else if constexpr (sizeof(N) == 8 || std::is_same_v<N, uint32_t>)
            out = static_cast<N>(TruncateToInt64(v));
        else
            out = static_cast<N>(TruncateToInt32(v));
    }
    template <class N>
    static eWrite Write(const N& in, Native& v)
    {
        // Only a double can exceed the range of a float, so only it needs NarrowToFloat. Large
        // integers round to the nearest float: 16777217 is stored as 16777216.
        if constexpr (kIsBool<N>)
            return eWrite::kSkip;
        else if constexpr (std::is_same_v<N, double>)
            v = NarrowToFloat(in);
        else
            v = static_cast<float>(in);
        return eWrite::kStore;
    }
    // Six decimals are written, so a value such as 1e-7 becomes "0.000000" and reads back as 0.
    static void Format(const Native& v, std::string& out) { FormatToBuffer(out, "%f", static_cast<double>(v)); }
    static void Parse(const std::string& text, Native& v) { v = NarrowToFloat(ParseLeadingDouble(text.c_str())); }
};

struct cBoolTraits : cTraitsBase {
    using Native = bool;

    template <class N>
    static void Read(const Native& v, N& out)
    {
        // Number destinations keep what they held; cBoolValueTraits replaces this behavior.
        if constexpr (kIsBool<N>)
            out = v;
    }
    template <class N>
    static eWrite Write(const N& in, Native& v)
    {
        if constexpr (kIsBool<N>)
            v = in;
        else
            v = in != N(0);
        // Anything that differs from zero counts as true, including 0.5 and NaN.
        return eWrite::kStore;
    }
    static void Format(const Native& v, std::string& out) { out = v ? "true" : "false"; }
    static void Parse(const std::string& text, Native& v) { v = ParseBool(text); }
};

// A bool of its own also reads into numbers, as 0 or 1.
struct cBoolValueTraits : cBoolTraits {
    template <class N>
    static void Read(const Native& v, N& out)
    {
        // This hides the inherited Read, and the accessor picks it up because it calls
        // Traits::Read by name. Writing and text conversion still come from cBoolTraits.
        out = static_cast<N>(v ? 1 : 0);
    }
};

struct cTextTraits : cTraitsBase {
    using Native = std::string;
    // Text is reached only through ToString, SetFromString and the number forms, not through a
    // native pointer.
    static constexpr bool kHasNative = false;

    template <class N>
    static void Read(const Native& v, N& out)
    {
        ReadNumberFromText(v, out);
    }
    template <class N>
    static eWrite Write(const N& in, Native& v)
    {
        WriteNumberAsText(in, v);
        return eWrite::kStore;
    }
    static void Format(const Native& v, std::string& out) { out = v; }
    static void Parse(const std::string& text, Native& v) { v = text; }
};

struct cWideTextTraits : cTraitsBase {
    using Native = std::u16string;
    static constexpr bool kHasNative = false;

    template <class N>
    static void Read(const Native& v, N& out)
    {
        // The number rules work on char text, so wide text passes through UTF-8 in both
        // directions.
        ReadNumberFromText(WideToUtf8(v), out);
    }
    template <class N>
    static eWrite Write(const N& in, Native& v)
    {
        std::string text;
        WriteNumberAsText(in, text);
        v = Utf8ToWide(text);
        return eWrite::kStore;
    }
    static void Format(const Native& v, std::string& out) { out = WideToUtf8(v); }
    static void Parse(const std::string& text, Native& v) { v = Utf8ToWide(text); }
};

// Names, qualified names and text keys: no number forms; a number written
// through a methods binding hands the setter the empty value.
template <class T>
struct cNameKindTraits : cTraitsBase {
    using Native = T;

    template <class N>
    static void Read(const Native&, N&)
    {}
    template <class N>
    static eWrite Write(const N&, Native&)
    {
        // The setter receives Native{}, whose ids are -1, not the default name. Member and
        // own-value bindings keep their value.
        return eWrite::kEmptyThroughMethods;
    }
    static void Format(const Native& v, std::string& out)
    {
        // A cNameId has no ToString or Parse, so the branch must be chosen at compile time. An id
        // without a name gives empty text.
        if constexpr (std::is_same_v<T, cNameId>)
            out = v.GetString();
        else
            out = v.ToString();
    }
    static void Parse(const std::string& text, Native& v)
    {
        if constexpr (std::is_same_v<T, cNameId>)
            v = cNameId(text);
        else
            v.Parse(text);
    }
};

using cNameTraits = cNameKindTraits<cNameId>;
using cQualifiedNameTraits = cNameKindTraits<cQualifiedName>;
using cTextKeyTraits = cNameKindTraits<cTextKey>;

struct cColorTraits : cTraitsBase {
    using Native = cColor;
    static constexpr bool kParseNeedsValue = true; // fields that do not scan keep their values

    template <class N>
    static void Read(const Native& v, N& out)
    {
        // Only the two 32-bit integer types carry a packed color; any other destination is left as
        // it was.
        if constexpr (std::is_same_v<N, uint32_t> || std::is_same_v<N, int32_t>)
            out = static_cast<N>(v.ToARGB());
    }
    template <class N>
    static eWrite Write(const N& in, Native& v)
    {
        if constexpr (std::is_same_v<N, uint32_t> || std::is_same_v<N, int32_t>) {
            v = cColor::FromARGB(static_cast<uint32_t>(in));
            return eWrite::kStore;
        } else {
            // Other number types change nothing, and a setter is not called.
            return eWrite::kSkip;
        }
    }
    static void Format(const Native& v, std::string& out);
    static void Parse(const std::string& text, Native& v);
};

struct cMatrixTraits : cTraitsBase {
    using Native = cMatrixData;
    static constexpr bool kParseNeedsValue = true; // values that do not scan stay

    template <class N>
    static void Read(const Native&, N&)
    {}
    template <class N>
    static eWrite Write(const N&, Native&)
    {
        // Unlike the name kinds, a matrix ignores number writes even with a methods binding.
        return eWrite::kSkip;
    }
    static void Format(const Native& v, std::string& out) { out = MatrixToString(v.m); }
    // The twelve values into the first three columns; the fourth column
    // becomes 0, 0, 0, 1.
    static void Parse(const std::string& text, Native& v);
};

} // namespace property_detail

// A field of the owner, read and written directly.
template <class T>
class cMemberBinding {
public:
    // The accessor tests this flag to decide whether kEmptyThroughMethods reaches a setter.
    static constexpr bool kMethods = false;
    explicit cMemberBinding(T* member) : mMember(member) {}
    void Get(T& out) const
    {
        // With a null member, out stays unchanged. ToString and the number reads start from an
        // empty local and so convert that, while GetNative leaves the caller's value alone.
        if (mMember)
            out = *mMember;
    }
    void Set(const T& in) const
    {
        if (mMember)
            *mMember = in;
    }

private:
    T* mMember;
};

// A field of another type with the same bytes (a matrix class), copied
// bytewise.
template <class T>
class cMemberBytesBinding {
public:
    static constexpr bool kMethods = false;
    explicit cMemberBytesBinding(void* member) : mMember(member) {}
    void Get(T& out) const
    {
        // Copying bytes avoids access through an unrelated type. The member must span at least
        // sizeof(T) bytes and be trivially copyable.
        if (mMember)
            std::memcpy(&out, mMember, sizeof(T));
    }
    void Set(const T& in) const
    {
        if (mMember)
            std::memcpy(mMember, &in, sizeof(T));
    }

private:
    void* mMember;
};

// A getter and a setter of the owner; either may be null. The getter either
// fills an out-parameter or returns the value; without one every read gives
// the empty value, and without a setter every write does nothing.
template <class T, class Owner, class Getter, class Setter>
class cMethodBinding {
public:
    static constexpr bool kMethods = true;
    cMethodBinding(Owner* owner, Getter getter, Setter setter) : mOwner(owner), mGetter(getter), mSetter(setter) {}
    void Get(T& out) const
    {
        // A literal nullptr getter has its own type and cannot be invoked, so it is excluded at
        // compile time. The test below handles a method pointer that is null at run time.
        if constexpr (std::is_same_v<Getter, std::nullptr_t>) {
            out = T{};
        } else {
            if (!mOwner || !mGetter)
                out = T{};
            else if constexpr (std::is_invocable_v<Getter, Owner*, T&>)
                std::invoke(mGetter, mOwner, out);
            else
                out = static_cast<T>(std::invoke(mGetter, mOwner));
        }
    }
    void Set(const T& in) const
    {
        // As with the getter, a nullptr setter removes the call itself, and the run-time test
        // covers null pointers.
        if constexpr (!std::is_same_v<Setter, std::nullptr_t>) {
            if (mOwner && mSetter)
                std::invoke(mSetter, mOwner, in);
        }
    }

private:
    Owner* mOwner;
    Getter mGetter;
    Setter mSetter;
};

// A value held by the accessor itself.
template <class T>
class cValueBinding {
public:
    // Because this is false, a number written to a name held here is ignored instead of clearing
    // it.
    static constexpr bool kMethods = false;
    explicit cValueBinding(T value = T{}) : mValue(std::move(value)) {}
    void Get(T& out) const { out = mValue; }
    void Set(const T& in) { mValue = in; }
    const T& Value() const { return mValue; }

private:
    T mValue;
};

// Joins one traits type to one binding and implements the whole virtual interface through the
// private Read and Write templates. For example, SetDouble(2.9) on an int member calls
// Write<double>, cIntTraits turns it into 2 and returns kStore, and the binding assigns 2.
template <class Traits, class Binding>
class cTypedPropertyAccessor : public cPropertyAccessor {
public:
    using Native = typename Traits::Native;

    explicit cTypedPropertyAccessor(Binding binding) : mBinding(std::move(binding)) {}

    void GetNative(void* out) override
    {
        // The value goes to the destination without conversion, so out must point at exactly the
        // Native type.
        if constexpr (Traits::kHasNative)
            mBinding.Get(*static_cast<Native*>(out));
    }
    // Virtual functions cannot be templates, so each number type has a one-line override that
    // selects the matching Read.
    void GetUInt64(uint64_t& out) override { Read(out); }
    void GetUInt32(uint32_t& out) override { Read(out); }
    void GetUInt16(uint16_t& out) override { Read(out); }
    void GetUInt8(uint8_t& out) override { Read(out); }
    void GetInt64(int64_t& out) override { Read(out); }
    void GetInt32(int32_t& out) override { Read(out); }
    void GetInt16(int16_t& out) override { Read(out); }
    void GetInt8(int8_t& out) override { Read(out); }
    void GetDouble(double& out) override { Read(out); }
    void GetFloat(float& out) override { Read(out); }
    void GetBool(bool& out) override { Read(out); }
    void ToString(std::string& out) override
    {
        Native v{};
        mBinding.Get(v);
        Traits::Format(v, out);
    }

    void SetNative(const void* in) override
    {
        if constexpr (Traits::kHasNative)
            mBinding.Set(*static_cast<const Native*>(in));
    }
    void SetUInt64(const uint64_t& in) override { Write(in); }
    void SetUInt32(const uint32_t& in) override { Write(in); }
    void SetUInt16(const uint16_t& in) override { Write(in); }
    void SetUInt8(const uint8_t& in) override { Write(in); }
    void SetInt64(const int64_t& in) override { Write(in); }
    void SetInt32(const int32_t& in) override { Write(in); }
    void SetInt16(const int16_t& in) override { Write(in); }
    void SetInt8(const int8_t& in) override { Write(in); }
    void SetDouble(const double& in) override { Write(in); }
    void SetFloat(const float& in) override { Write(in); }
    void SetBool(const bool& in) override { Write(in); }
    void SetFromString(const std::string& text) override
    {
        Native v{};
        // Colors and matrices start from the current value: "0.5" changes only the red of a color.
        // Without a getter, a methods binding supplies the empty value instead.
        if constexpr (Traits::kParseNeedsValue)
            mBinding.Get(v);
        Traits::Parse(text, v);
        // The value is set even when nothing in the text parsed, so a setter is called in that
        // case too.
        mBinding.Set(v);
    }

protected:
    // Derived accessors can reach the binding here. CloneValue is not overridden, so this class
    // returns null from it.
    Binding mBinding;

private:
    template <class N>
    void Read(N& out)
    {
        Native v{};
        // A getter runs even when the traits do not support the requested type and leave out
        // untouched.
        mBinding.Get(v);
        Traits::Read(v, out);
    }
    template <class N>
    void Write(const N& in)
    {
        using property_detail::eWrite;
        Native v{};
        if constexpr (Traits::kWriteNeedsValue)
            mBinding.Get(v);
        switch (Traits::Write(in, v)) {
        case eWrite::kStore: mBinding.Set(v); break;
        case eWrite::kEmptyThroughMethods:
            // The test is made at compile time, and the empty value is passed instead of v.
            if constexpr (Binding::kMethods)
                mBinding.Set(Native{});
            break;
        case eWrite::kSkip: break;
        }
    }
};

template <class Traits, class T>
cPropertyAccessor* MakeMemberAccessor(T* member)
{
    // T comes from the pointer and has to match the Native type of the traits. The caller owns the
    // returned object and can delete it through the base class.
    return new cTypedPropertyAccessor<Traits, cMemberBinding<T>>(cMemberBinding<T>(member));
}

template <class Traits, class Owner, class Getter, class Setter>
cPropertyAccessor* MakeMethodAccessor(Owner* owner, Getter getter, Setter setter)
{
    using Binding = cMethodBinding<typename Traits::Native, Owner, Getter, Setter>;
    // The binding works in the Native type, so a getter with an out-parameter must accept a Native
    // reference; a returned value is converted to it. Ownership passes to the caller.
    return new cTypedPropertyAccessor<Traits, Binding>(Binding(owner, getter, setter));
}
