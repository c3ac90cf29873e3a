/*
 * Checks how property accessors convert a bound value to and from text, numbers and native copies.
 * Fixture registers the fields of one Owner in a cPropertyTable, some by address and some through
 * methods, and the tests fetch an accessor by name. Writes pass through the accessor into the
 * Owner; results are read from the Owner directly or back through the accessor. Many conversions
 * that do not apply leave their target alone, so targets often start with a recognisable value
 * such as 7, 42 or 77, which tells "not written" from "wrote zero".
 */
#include "basic/source/property_registration.h"
#include "basic/source/property_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One of each value type, bound as members or through methods.
struct Owner {
    int32_t number = 0;
    float real = 0.0f;
    bool flag = false;
    cColor color;
    cQualifiedName reference;
    float matrix[16] = {};
    std::string text;
    std::u16string wide;
    cNameId name;
    cTextKey key;

    // Most getters fill an out parameter, while Number returns its value; the register functions
    // used below cover both shapes.
    void GetText(std::string& out) { out = text; }
    void SetText(const std::string& in) { text = in; }
    void GetWide(std::u16string& out) { out = wide; }
    void SetWide(const std::u16string& in) { wide = in; }
    int32_t Number() const { return number; }
    void SetNumber(const int32_t& in) { number = in; }
    void SetName(const cNameId& in) { name = in; }
    void GetReference(cQualifiedName& out) { out = reference; }
    void SetReference(const cQualifiedName& in) { reference = in; }
    void SetKey(const cTextKey& in) { key = in; }
    void GetKey(cTextKey& out) { out = key; }
};

// The accessors are bound to addresses inside owner, so a copied Fixture would still work on the
// original's fields. Owner is declared first and therefore outlives the table.
struct Fixture {
    Owner owner;
    cPropertyTable table;
    Fixture()
    {
        RegisterIntProperty(table, "number", &owner.number);
        RegisterFloatProperty(table, "real", &owner.real);
        RegisterBoolProperty(table, "flag", &owner.flag);
        RegisterColorProperty(table, "color", &owner.color);
        RegisterValueProperty(table, "reference", &owner.reference);
        RegisterMatrixProperty(table, "matrix", &owner.matrix);
        RegisterTextMethodProperty(table, "text", &owner, &Owner::GetText, &Owner::SetText);
        RegisterWideTextCallbackProperty(table, "wide", &owner, &Owner::GetWide, &Owner::SetWide);
        RegisterIntMethodProperty(table, "method_number", &owner, &Owner::Number, &Owner::SetNumber);
        // Registered without a getter: the name can be written through the accessor but reads back
        // empty.
        RegisterNameIdCallbackProperty(table, "name", &owner, nullptr, &Owner::SetName);
        RegisterNameMethodProperty(table, "method_reference", &owner, &Owner::GetReference, &Owner::SetReference);
        RegisterTextKeyMethodProperty(table, "key", &owner, &Owner::GetKey, &Owner::SetKey);
    }
    // The name must be registered, because the result of Find is dereferenced as it is.
    cPropertyAccessor& operator[](const char* name) { return *table.Find(name); }
};

TEST(PropertyText, SetFromStringAndToString)
{
    // Numbers take the longest leading part that scans, so "12abc" gives 12 and "abc" gives 0, and
    // integers out of range stop at the nearest limit. A bool is true only for an exact "true" or
    // "1". Names and keys come back with their missing parts filled in, so "k" reads as
    // default\default\k.
    struct Case {
        const char* property;
        const char* written;
        const char* readBack;
    } cases[] = {
        {"number", "12abc", "12"},
        {"number", "abc", "0"},
        {"number", "  -7", "-7"},
        {"number", "+5", "5"},
        {"number", "99999999999", "2147483647"},
        {"number", "-99999999999", "-2147483648"},
        {"real", "1.5xyz", "1.500000"},
        {"real", "nope", "0.000000"},
        {"flag", "true", "true"},
        {"flag", "1", "true"},
        {"flag", "TRUE", "false"},
        {"flag", "yes", "false"},
        {"flag", "true ", "false"},
        {"text", "any text", "any text"},
        {"wide", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"reference", "abc", "abc.default"},
        {"reference", "room.door.knob", "room.door.knob"},
        {"method_reference", "model", "model.default"},
        {"key", "a\\b\\c\\d", "a\\b\\c\\d"},
        {"key", "k", "default\\default\\k"},
        {"color", "1 0.5 0 1", "1.000000 0.500000 0.000000 1.000000"},
    };
    for (const Case& c : cases) {
        // A new fixture for each row keeps one row's value from showing up in the next.
        Fixture f;
        f[c.property].SetFromString(c.written);
        std::string text;
        f[c.property].ToString(text);
        EXPECT_EQ(text, c.readBack) << c.property << " <- " << c.written;
    }
}

TEST(PropertyText, ColourFieldsThatDoNotScanKeepTheirValues)
{
    Fixture f;
    f.owner.color = {0.1f, 0.2f, 0.3f, 0.4f};
    // Two fields scan and replace red and green; blue and alpha keep 0.3 and 0.4.
    f["color"].SetFromString("1 0.5");
    EXPECT_EQ(f.owner.color, (cColor{1.0f, 0.5f, 0.3f, 0.4f}));
}

TEST(PropertyText, MatrixTakesTwelveValuesAndAFixedFourthColumn)
{
    Fixture f;
    // Filled with 9 so that an element left unwritten would show.
    for (float& v : f.owner.matrix)
        v = 9.0f;
    f["matrix"].SetFromString("1 2 3 4 5 6 7 8 9 10 11 12");
    // The twelve values fill rows of three, so the value 4 lands at index 4. Indices 3, 7, 11 and
    // 15 are the fixed column 0, 0, 0, 1.
    const float expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(f.owner.matrix[i], expected[i]) << i;
    std::string text;
    f["matrix"].ToString(text);
    // The text form has twelve numbers as well; the fourth column is left out.
    EXPECT_EQ(text, "1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 7.000000 8.000000 9.000000 "
                    "10.000000 11.000000 12.000000");
    // Values that do not scan stay; the fourth column is reset anyway.
    f.owner.matrix[3] = 5.0f;
    f["matrix"].SetFromString("20 21");
    EXPECT_EQ(f.owner.matrix[0], 20.0f);
    EXPECT_EQ(f.owner.matrix[1], 21.0f);
    EXPECT_EQ(f.owner.matrix[2], 3.0f);
    EXPECT_EQ(f.owner.matrix[3], 0.0f);
    // Values far outside a transform's range are written whole.
    f["matrix"].SetFromString("1e30 1e30 1e30 1e30 1e30 1e30 1e30 1e30 1e30 1e30 1e30 1e30");
    f["matrix"].ToString(text);
    // Each value prints as 31 digits plus ".000000", 38 characters, so twelve of them with 11
    // spaces take 467.
    EXPECT_GT(text.size(), 200u);
}

TEST(PropertyNumbers, TextValueConversions)
{
    // The base depends on the type asked for: GetUInt32 reads hexadecimal, so "ff" is 255, while
    // GetInt32 reads decimal, finds no digit and writes 0.
    cStringPropertyAccessor text("ff");
    uint32_t u32 = 7;
    int32_t i32 = 7;
    text.GetUInt32(u32);
    text.GetInt32(i32);
    EXPECT_EQ(u32, 255u);
    EXPECT_EQ(i32, 0);

    // Nothing scans as hexadecimal: the target is not written.
    cStringPropertyAccessor words("zz");
    u32 = 7;
    words.GetUInt32(u32);
    EXPECT_EQ(u32, 7u);

    cStringPropertyAccessor negative("-1");
    uint64_t u64 = 0;
    // A minus sign is accepted for an unsigned target and wraps, so -1 becomes all ones.
    negative.GetUInt64(u64);
    EXPECT_EQ(u64, ~uint64_t(0));
    uint16_t u16 = 0;
    // Only the low 16 bits are kept: 70000 - 65536 = 4464.
    cStringPropertyAccessor("70000").GetUInt16(u16);
    EXPECT_EQ(u16, 70000 & 0xFFFF);

    // Lambdas without captures convert to plain function pointers, so each row can name its own
    // setter. SetUInt32 writes hexadecimal, matching GetUInt32, while the other integer setters
    // here write decimal.
    struct Written {
        void (*write)(cPropertyAccessor&);
        const char* text;
    } written[] = {
        {[](cPropertyAccessor& a) { a.SetUInt32(255u); }, "ff"},
        {[](cPropertyAccessor& a) { a.SetUInt64(18446744073709551615ull); }, "18446744073709551615"},
        {[](cPropertyAccessor& a) { a.SetInt64(-5); }, "-5"},
        {[](cPropertyAccessor& a) { a.SetUInt8(200); }, "200"},
        {[](cPropertyAccessor& a) { a.SetInt8(-3); }, "-3"},
        {[](cPropertyAccessor& a) { a.SetFloat(0.25f); }, "0.250000"},
        {[](cPropertyAccessor& a) { a.SetBool(true); }, "true"},
    };
    for (const Written& w : written) {
        cStringPropertyAccessor accessor;
        w.write(accessor);
        EXPECT_EQ(accessor.GetValue(), w.text);
    }

    // Native reads and writes of the text kinds do nothing.
    std::string native = "unchanged";
    text.GetNative(&native);
    EXPECT_EQ(native, "unchanged");
    text.SetNative(&native);
    EXPECT_EQ(text.GetValue(), "ff");
}

TEST(PropertyNumbers, WideTextGoesThroughUtf8)
{
    Fixture f;
    // The two bytes C3 A9 become the single unit 00E9.
    f["wide"].SetFromString("A\xC3\xA9");
    EXPECT_EQ(f.owner.wide, u"A\u00e9");
    // A number is formatted as text first and then widened; GetDouble below goes the opposite way.
    f["wide"].SetInt32(42);
    EXPECT_EQ(f.owner.wide, u"42");
    double d = 0;
    f.owner.wide = u"2.5";
    f["wide"].GetDouble(d);
    EXPECT_EQ(d, 2.5);
}

TEST(PropertyNumbers, IntConversions)
{
    Fixture f;
    cPropertyAccessor& number = f["number"];
    f.owner.number = -2;
    uint64_t u64 = 0;
    uint16_t u16 = 0;
    int8_t i8 = 0;
    bool b = false;
    double d = 0;
    number.GetUInt64(u64);
    number.GetUInt16(u16);
    number.GetInt8(i8);
    number.GetBool(b);
    number.GetDouble(d);
    // The sign is extended to 64 bits before the value is seen as unsigned, so -2 becomes 2^64 -
    // 2. The 16-bit read keeps the low bits, 0xFFFE.
    EXPECT_EQ(u64, ~uint64_t(0) - 1);
    EXPECT_EQ(u16, 0xFFFE);
    EXPECT_EQ(i8, -2);
    EXPECT_TRUE(b);
    EXPECT_EQ(d, -2.0);

    // Integers keep their low 32 bits: 0x100000005 leaves 5 and 0xFFFFFFFF becomes -1. Floating
    // values drop their fraction towards zero, stop at the int limits when too large, and NaN
    // gives 0.
    struct Write {
        void (*write)(cPropertyAccessor&);
        int32_t held;
    } writes[] = {
        {[](cPropertyAccessor& a) { a.SetUInt64(0x100000005ull); }, 5},
        {[](cPropertyAccessor& a) { a.SetInt8(-1); }, -1},
        {[](cPropertyAccessor& a) { a.SetUInt8(255); }, 255},
        {[](cPropertyAccessor& a) { a.SetUInt16(0xFFFF); }, 0xFFFF},
        {[](cPropertyAccessor& a) { a.SetUInt32(0xFFFFFFFFu); }, -1},
        {[](cPropertyAccessor& a) { a.SetFloat(-1.7f); }, -1},
        {[](cPropertyAccessor& a) { a.SetDouble(1e20); }, std::numeric_limits<int32_t>::max()},
        {[](cPropertyAccessor& a) { a.SetDouble(-1e20); }, std::numeric_limits<int32_t>::min()},
        {[](cPropertyAccessor& a) { a.SetDouble(std::nan("")); }, 0},
        // A bool leaves an int as it was.
        {[](cPropertyAccessor& a) { a.SetBool(true); }, 77},
    };
    for (const Write& w : writes) {
        // No numeric write here produces 77, so finding it afterwards means the write was ignored.
        f.owner.number = 77;
        w.write(number);
        EXPECT_EQ(f.owner.number, w.held);
    }
}

TEST(PropertyNumbers, FloatConversions)
{
    Fixture f;
    f.owner.real = -1.7f;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    uint16_t u16 = 0;
    bool b = false;
    f["real"].GetInt32(i32);
    f["real"].GetUInt32(u32);
    f["real"].GetUInt16(u16);
    f["real"].GetBool(b);
    EXPECT_EQ(i32, -1);
    // -1.7 becomes -1 as a 64-bit integer, whose low 32 bits are all set. A direct conversion of a
    // negative float to an unsigned type would be undefined.
    EXPECT_EQ(u32, 0xFFFFFFFFu); // through 64 bits
    EXPECT_EQ(u16, 0xFFFF);
    EXPECT_TRUE(b);
    f.owner.real = 1e30f;
    f["real"].GetInt32(i32);
    EXPECT_EQ(i32, std::numeric_limits<int32_t>::max());

    f["real"].SetUInt64(~uint64_t(0));
    // A float cannot hold 2^64 - 1, so it rounds up to 2^64.
    EXPECT_EQ(f.owner.real, 18446744073709551616.0f);
    f["real"].SetDouble(1e300);
    // 1e300 is beyond the range of a float and becomes infinity; it is not held at the largest
    // finite value.
    EXPECT_TRUE(std::isinf(f.owner.real));
    f.owner.real = 3.0f;
    f["real"].SetBool(false);
    // As with the int, writing a bool leaves the value alone.
    EXPECT_EQ(f.owner.real, 3.0f);
}

TEST(PropertyNumbers, BoolReadsOnlyAsBoolUnlessItHoldsItsOwnValue)
{
    Fixture f;
    f.owner.flag = true;
    int32_t number = 42;
    // The flag bound by address has no integer form, so the target keeps its 42.
    f["flag"].GetInt32(number);
    EXPECT_EQ(number, 42);

    // A cBoolValueProperty stores the bool itself and does convert: true reads as 1.
    cBoolValueProperty own(true);
    own.GetInt32(number);
    EXPECT_EQ(number, 1);
    // The low 32 bits of this value are zero, so narrowing it before the test against zero would
    // give false.
    own.SetUInt64(0x100000000ull); // both halves count
    own.GetInt32(number);
    EXPECT_EQ(number, 1);
    own.SetFloat(0.0f);
    own.GetInt32(number);
    EXPECT_EQ(number, 0);
}

TEST(PropertyNumbers, ColourPacksAsArgb)
{
    Fixture f;
    f.owner.color = {1.0f, 0.5f, 0.0f, 1.0f};
    uint32_t packed = 0;
    int32_t signedPacked = 0;
    float untouched = 9.0f;
    f["color"].GetUInt32(packed);
    f["color"].GetInt32(signedPacked);
    f["color"].GetFloat(untouched);
    // From the top byte down: alpha 1.0 is FF, red 1.0 is FF, green 0.5 * 255 = 127.5 is cut to
    // 7F, and blue is 00.
    EXPECT_EQ(packed, 0xFFFF7F00u);
    EXPECT_EQ(static_cast<uint32_t>(signedPacked), 0xFFFF7F00u);
    EXPECT_EQ(untouched, 9.0f);

    f["color"].SetUInt32(0x80FF0000u);
    // The top byte 0x80 is 128, so alpha becomes 128 / 255, about 0.502.
    EXPECT_EQ(f.owner.color, (cColor{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    f["color"].SetFloat(0.5f);
    // A colour has no single-float form, so the write of 0.5 changed nothing.
    EXPECT_EQ(f.owner.color.a, 128.0f / 255.0f);
}

TEST(PropertyNumbers, NamesHaveNoNumberForms)
{
    Fixture f;
    f.owner.reference = cQualifiedName(cNameId("res"), cNameId("item"));
    f["reference"].SetInt32(5); // member: unchanged
    EXPECT_EQ(f.owner.reference.ToString(), "res.item");
    // With methods the setter is still called, and it receives a default-constructed name, which
    // replaces what the Owner held.
    f["method_reference"].SetInt32(5); // methods: the empty value
    EXPECT_EQ(f.owner.reference, cQualifiedName());
    f["name"].SetFromString("click_snd_name");
    EXPECT_EQ(f.owner.name, cNameId("click_snd_name"));
    f["name"].SetFloat(1.0f);
    // A default cNameId is the invalid id -1, not the interned empty string.
    EXPECT_EQ(f.owner.name, cNameId());
    int32_t number = 3;
    f["reference"].GetInt32(number);
    EXPECT_EQ(number, 3);
}

TEST(PropertyNumbers, MissingGetterReadsEmptyAndMissingSetterWritesNothing)
{
    Owner owner;
    owner.number = 5;
    owner.text = "held";
    cPropertyTable table;
    RegisterIntMethodProperty(table, "n", &owner, nullptr, &Owner::SetNumber);
    RegisterTextMethodProperty(table, "t", &owner, nullptr, nullptr);
    RegisterNameIdCallbackProperty(table, "id", &owner, nullptr, &Owner::SetName);
    RegisterBoolCallbackProperty(table, "b", &owner, nullptr, nullptr);
    int32_t n = 9;
    table.Find("n")->GetInt32(n);
    // Unlike a conversion that does not apply, a missing getter still writes its target: the 9 is
    // replaced by 0.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(table.Find("t").ToString(), "");
    EXPECT_EQ(table.Find("id").ToString(), "");
    EXPECT_EQ(table.Find("b").ToString(), "false");
    table.Find("t")->SetFromString("new");
    // With no setter the write is dropped, and the Owner keeps its text.
    EXPECT_EQ(owner.text, "held");
    table.Find("n")->SetFromString("12");
    EXPECT_EQ(owner.number, 12);
}

TEST(PropertyNumbers, NativeValues)
{
    Fixture f;
    cColor color{0.1f, 0.2f, 0.3f, 0.4f};
    // Native access copies the value without converting it, so the pointer has to address the
    // property's own value type.
    f["color"].SetNative(&color);
    cColor back;
    f["color"].GetNative(&back);
    EXPECT_EQ(back, color);
    cMatrixData m{};
    // The native form carries all sixteen elements, so 2 survives in the corner that the text form
    // would force to 1.
    m.m[15] = 2.0f;
    f["matrix"].SetNative(&m);
    EXPECT_EQ(f.owner.matrix[15], 2.0f);
    cTextKey key(cNameId("s"), cNameId("g"), cNameId("k"));
    f["key"].SetNative(&key);
    EXPECT_EQ(f.owner.key, key);
}

} // namespace
