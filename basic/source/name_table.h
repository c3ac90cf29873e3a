#pragma once

#include "basic/source/critical_section.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// An interned name: a 32-bit id handed out by the name table. Ids start at
// 1 and are never removed; -1 means no name.
class cNameId {
public:
    constexpr cNameId() = default;
    explicit cNameId(std::string_view text);
    explicit cNameId(const char* text) : cNameId(std::string_view(text ? text : "")) {}
    explicit cNameId(const std::string& text) : cNameId(std::string_view(text)) {}

    static constexpr cNameId FromValue(int32_t value)
    {
        cNameId id;
        id.mValue = value;
        return id;
    }

    constexpr int32_t GetValue() const { return mValue; }
    constexpr bool IsValid() const { return mValue > 0; }
    // The interned text; a shared empty text when no name has this id.
    const std::string& GetString() const;

    friend constexpr bool operator==(cNameId a, cNameId b) { return a.mValue == b.mValue; }
    friend constexpr auto operator<=>(cNameId a, cNameId b) { return a.mValue <=> b.mValue; }

private:
    int32_t mValue = -1;
};

template <>
struct std::hash<cNameId> {
    size_t operator()(cNameId id) const noexcept { return std::hash<int32_t>()(id.GetValue()); }
};

// The process-wide interning table. Every access holds its lock; worker
// threads intern while the main thread does. Created on first use and never
// destroyed, so names stay valid in exit-time destructors.
class cNameTable {
public:
    static cNameTable* GetInstance();

    cNameId Intern(std::string_view text);
    // Reverse lookup; the caller holds the lock.
    const std::string& FindName(int32_t id) const;
    size_t GetCount();
    cCriticalSection& GetLock() { return mLock; }

private:
    cNameTable();

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };

    cCriticalSection mLock;
    std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> mMap; // guarded by mLock
    std::vector<const std::string*> mById;                                // guarded by mLock; id - 1
    std::string mEmpty;
};

// The fixed names, interned first of all by the table itself, so their ids
// are 1 to 21 in this order.
inline constexpr cNameId kNameDefault = cNameId::FromValue(1);
inline constexpr cNameId kNameModel = cNameId::FromValue(2);
inline constexpr cNameId kNameLocal = cNameId::FromValue(3);
inline constexpr cNameId kNameResource = cNameId::FromValue(4);
inline constexpr cNameId kNameId = cNameId::FromValue(5);
inline constexpr cNameId kNameType = cNameId::FromValue(6);
inline constexpr cNameId kNameOnDelete = cNameId::FromValue(7);
inline constexpr cNameId kNameAppear = cNameId::FromValue(8);
inline constexpr cNameId kNameDisappear = cNameId::FromValue(9);
inline constexpr cNameId kNameWorking = cNameId::FromValue(10);
inline constexpr cNameId kNameMain = cNameId::FromValue(11);
inline constexpr cNameId kNameOnClick = cNameId::FromValue(12);
inline constexpr cNameId kNamePhrase = cNameId::FromValue(13);
inline constexpr cNameId kNameText = cNameId::FromValue(14);
inline constexpr cNameId kNameName = cNameId::FromValue(15);
inline constexpr cNameId kNameSection = cNameId::FromValue(16);
inline constexpr cNameId kNameChapter = cNameId::FromValue(17);
inline constexpr cNameId kNameCdata = cNameId::FromValue(18);
inline constexpr cNameId kNameComment = cNameId::FromValue(19);
inline constexpr cNameId kNameXmlDeclaration = cNameId::FromValue(20);
inline constexpr cNameId kNameDoctype = cNameId::FromValue(21);

// Key getters hold a fixed name interned on the first call:
//   const cNameId& GetObjectTypeKey() { static const cNameId id("object"); return id; }
