/*
 * Pins down the exact results of small utilities: the reservation rules of the pod array, the
 * random sequence, UTF-8 decoding and integer formatting. The game's random generator is global,
 * so the tests that use it seed it first and do not depend on what ran earlier. Expected floats
 * are worked out from known draws, so a change in the number or order of draws makes them fail.
 */
#include "basic/source/pod_array.h"
#include "basic/source/random.h"
#include "basic/source/string_util.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PodArrayTest, ReserveRules)
{
    int a = 1, b = 2, c = 3;
    cPodArray<void*> arr;
    arr.Reserve(3);
    arr[0] = &a;
    arr[1] = &b;
    arr[2] = &c;
    // Reserve only makes room; the count is set separately, and it is the count that sizes the
    // copy below.
    arr.SetCount(3);
    void* const* before = arr.GetData();
    arr.Reserve(2); // less than the capacity: nothing
    EXPECT_EQ(arr.GetData(), before);
    EXPECT_EQ(arr.GetCapacity(), 3u);
    arr.Reserve(4); // exactly 4, contents kept
    EXPECT_EQ(arr.GetCapacity(), 4u);
    EXPECT_EQ(arr[0], &a);
    EXPECT_EQ(arr[2], &c);

    cPodArray<void*> copy(arr); // copies count elements into an exact block
    EXPECT_EQ(copy.GetCapacity(), 3u);
    EXPECT_EQ(copy[1], &b);

    // Zero is the exception to the rule that smaller requests do nothing: it frees the block, and
    // the next Reserve allocates afresh.
    arr.Reserve(0);
    EXPECT_EQ(arr.GetData(), nullptr);
    EXPECT_EQ(arr.GetCapacity(), 0u);
    arr.Reserve(1);
    EXPECT_NE(arr.GetData(), nullptr);

    cPodArray<uint64_t> huge;
    // 1073741823 elements of 8 bytes need 8589934584 bytes, more than 32 bits can hold, so the
    // request has to throw instead of wrapping to a small block.
    EXPECT_THROW(huge.Reserve(UINT32_MAX / 4), std::bad_alloc);
}

TEST(RandomTest, MatchesTheCLibrarySequence)
{
    GameSrand(1);
    EXPECT_EQ(GameRand(), 41);
    EXPECT_EQ(GameRand(), 18467);
    EXPECT_EQ(GameRand(), 6334);
    EXPECT_EQ(GameRand(), 26500);
    GameSrand(1);
    EXPECT_EQ(GameRand(), 41); // seeding restarts it
    for (int i = 0; i < 1000; ++i) {
        int r = GameRand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kGameRandMax);
    }
}

TEST(RandomTest, RandomRangeEitherOrder)
{
    GameSrand(7);
    for (int i = 0; i < 500; ++i) {
        float up = RandomRange(2.0f, 5.0f);
        float down = RandomRange(5.0f, 2.0f);
        ASSERT_GE(up, 2.0f);
        ASSERT_LE(up, 5.0f);
        ASSERT_GE(down, 2.0f);
        ASSERT_LE(down, 5.0f);
    }
    EXPECT_EQ(RandomRange(3.0f, 3.0f), 3.0f);
    GameSrand(1); // first value 41
    // The value runs from the first argument towards the second: 10 - 10 * 41 / 32767 is about
    // 9.987.
    EXPECT_FLOAT_EQ(RandomRange(10.0f, 0.0f), 10.0f - 10.0f * 41.0f / 32767.0f);
}

TEST(RandomTest, EffectsDrawFromASequenceOfTheirOwn)
{
    // Both start over from the seed the game is given.
    GameSrand(3);
    // Seeded alike, this generator predicts both the game's sequence and that of the effects.
    cRandomGenerator reference(3);
    const int first = reference.Next();
    EXPECT_EQ(EffectRandom().Next(), first);
    for (int i = 0; i < 100; ++i)
        EffectRandom().Unit();
    // A hundred draws of the effects left the game's sequence where it was.
    EXPECT_EQ(GameRand(), first);
    // The reference and the game have each drawn once by now, so both continue from their second
    // value.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(GameRand(), reference.Next()) << i;
    cRandomGenerator one;
    EXPECT_EQ(one.Next(), 41); // unseeded, as the C library's
    // Each call takes one draw: Next used 41, Range uses 18467 and Unit uses 6334.
    EXPECT_FLOAT_EQ(one.Range(10.0f, 0.0f), 10.0f - 10.0f * 18467.0f / 32767.0f);
    EXPECT_FLOAT_EQ(one.Unit(), 6334.0f / 32767.0f);
}

TEST(Utf8Test, DecodeTable)
{
    // The length is the number of bytes consumed, with 0 for input that cannot be decoded. For
    // example, E2 82 AC gives 0x2000 + 0x80 + 0x2C = 0x20AC.
    struct Case {
        const char* bytes;
        int length;
        char16_t unit;
    } cases[] = {
        {"A", 1, u'A'},
        {"\x7F", 1, 0x7F},
        {"\xC3\xA9", 2, 0xE9},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE2\x82\xAC", 3, 0x20AC},
        {"\xEF\xBF\xBF", 3, 0xFFFF},
        {"\xC3\x69", 2, 0xE9}, // top bits of the continuation not checked
        {"\xF0\x9F\x98", 3, char16_t((0xF0 << 12) | ((0x9F << 6) & 0xFFF) | (0x98 & 0x3F))}, // 4-byte lead: 3 bytes
        {"\x80", 0, 0xFFFD},
        {"\xBF", 0, 0xFFFD},
        {"\xC3", 0, 0},     // cut short by the terminator
        {"\xE2\x82", 0, 0}, // likewise
    };
    for (const Case& c : cases) {
        // A starting value that no case expects shows that the unit is written even when the
        // length is 0.
        char16_t unit = 0x1234;
        EXPECT_EQ(DecodeUtf8Char(c.bytes, unit), c.length) << int((unsigned char)c.bytes[0]);
        EXPECT_EQ(unit, c.unit) << int((unsigned char)c.bytes[0]);
    }
}

TEST(StringUtilTest, IntToString)
{
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(42), "42");
    EXPECT_EQ(IntToString(-7), "-7");
    // The smallest int has no positive counterpart, so negating it before printing would overflow.
    EXPECT_EQ(IntToString(INT32_MIN), "-2147483648");
}

} // namespace
