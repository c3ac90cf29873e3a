/*
 * Checks the binary group format in both directions. A GroupSpec is turned into bytes by
 * BuildFile, written to the fixture's directory, loaded, and compared through the group, emitter
 * and modifier interfaces; other tests save a group and inspect or reload the bytes. Damaged input
 * falls into two kinds: bytes that cannot be read make the load fail and leave no emitters, while
 * odd but readable content is mended. Several tests patch bytes at computed offsets, so they
 * depend on the layout staying as it is.
 */
#include "tests/flume/flume_fixture.h"

#include "flume/source/library.h"

#include <cmath>

namespace flume_test {
namespace {

using GroupFileTest = FlumeTest;

// Adds one emit modifier and three particle modifiers to the defaults, so point, line and plane
// forms all occur. Tests address the particle modifiers by position: 0 is the line, 1 the vortex,
// 2 the plane. Reordering them breaks those checks.
EmitterSpec RichEmitter()
{
    EmitterSpec e;
    e.userData = {1, 2, 3};
    ModifierSpec rate;
    rate.type = MODTYPE_EMITTER;
    rate.axisX = MDFAXIS_EMITTER_TIME;
    rate.axisY = MDFAXIS_EMITTER_RATE;
    rate.formula = MODFML_INCREASE;
    rate.userData = {9};
    e.emitMods.push_back(rate);
    ModifierSpec line;
    line.axisX = MDFAXIS_PARTICLE_DISTANCE;
    line.axisY = MDFAXIS_PARTICLE_ATTRACT;
    line.form = MODFORM_LINE;
    line.active = 0;
    e.partMods.push_back(line);
    ModifierSpec vortex;
    vortex.axisY = MDFAXIS_PARTICLE_VORTEX; // a point form keeps the default point
    e.partMods.push_back(vortex);
    ModifierSpec plane;
    plane.axisY = MDFAXIS_PARTICLE_ALPHA;
    plane.form = MODFORM_PLANE;
    e.partMods.push_back(plane);
    return e;
}

// User data has a different length at each level, 2 bytes for the group, 3 for the first emitter
// and 1 for its emit modifier, so a size read from the wrong level shows up.
GroupSpec RichGroup(uint32_t major, uint32_t minor)
{
    GroupSpec g;
    g.major = major;
    g.minor = minor;
    g.userData = {7, 7};
    g.emitters.push_back(RichEmitter());
    EmitterSpec second;
    second.name = "second";
    // These two flags are set for every version, but the loader honours them only for some; the
    // version test relies on that.
    second.additive = 1;
    second.follow = 1;
    g.emitters.push_back(second);
    // An index into the emitter list. It points forward, to an emitter stored after its owner.
    g.emitters[0].subEmitter = 1;
    return g;
}

// Loads with replace on, so a test may call this repeatedly with the same file name. The template
// is named after the file, fx by default; use the returned handle rather than one from an earlier
// call.
IEmitterGroup* Load(FlumeTest& t, const GroupSpec& spec, const char* file = "fx.bin")
{
    t.WriteFile(file, BuildFile(spec));
    return Flume_AddEmitterGroup(t.PathOf(file).c_str(), nullptr, true);
}

// Room for three points is needed whatever the form, because the call takes no count; i must be 0
// to 2.
D3DXVECTOR3 FormPoint(IModifier* m, int i)
{
    D3DXVECTOR3 p[3];
    m->GetFormPoints(p);
    return p[i];
}

TEST_F(GroupFileTest, CurrentVersionFixtureLoadsEveryField)
{
    IEmitterGroup* g = Load(*this, RichGroup(2, 2));
    ASSERT_NE(g, nullptr) << Flume_GetLastError();
    EXPECT_STREQ(g->GetName(), "fx");
    EXPECT_FALSE(g->IsVisible());
    EXPECT_EQ(g->GetScale(), 1.5f);
    EXPECT_EQ(g->GetTimeLineLen(), 2500);
    EXPECT_FALSE(g->IsLoop());
    EXPECT_EQ(g->GetUserDataSize(), 2);
    ASSERT_EQ(g->GetEmitterCount(), 2);

    IEmitter* e = g->GetEmitter(0);
    const EmitterSpec spec = RichEmitter();
    // The axis number doubles as the index into the stored values, so this also pins the order of
    // the enumeration to the file's order.
    for (int axis = 0; axis < 15; ++axis)
        EXPECT_EQ(e->GetValue(static_cast<MDFAXIS_EMITTER>(axis)), spec.values[axis]) << axis;
    D3DXVECTOR3 cone;
    e->GetCone(&cone);
    EXPECT_EQ(cone.z, 1.0f);
    EXPECT_EQ(e->GetMaxParticles(), 77);
    int count = 0;
    const char** names = e->GetTexture(&count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names[1], "spark2");
    EXPECT_STREQ(e->GetName(), "emitter");
    D3DXMATRIX local;
    e->GetLocalTransform(&local);
    EXPECT_EQ(local.m[3][2], 7.0f);
    EXPECT_EQ(e->GetRenderMode(), PARTRENDERMODE_SPIN);
    EXPECT_TRUE(e->CheckFlag(EMITTERFLAGS_POINTDIRS));
    EXPECT_FALSE(e->CheckFlag(EMITTERFLAGS_ADDITIVE));
    // The stored index 1 has become a pointer to the group's own second emitter, and the second,
    // which has no link, gives null.
    EXPECT_EQ(e->GetSubEmitter(), g->GetEmitter(1));
    EXPECT_EQ(g->GetEmitter(1)->GetSubEmitter(), nullptr);
    EXPECT_TRUE(e->IsActive());
    EXPECT_EQ(e->GetUserDataSize(), 3);
    TextureParam tp;
    e->GetTextureParam(&tp);
    EXPECT_EQ(tp.animMode, 1);
    EXPECT_EQ(tp.animSpeed, 2.5f);
    EXPECT_EQ(tp.scrollSpeedU, 0.25f);
    EXPECT_EQ(tp.scrollSpeedV, 0.5f);
    ASSERT_EQ(e->ColorGetPointsCount(), 2);
    float r, gr, b;
    e->ColorGetDgmValue(1.0f, &r, &gr, &b);
    EXPECT_EQ(r + gr + b, 1.0f);

    ASSERT_EQ(e->GetEmitModifierCount(), 1);
    IModifier* rate = e->GetEmitModifier(0);
    EXPECT_EQ(rate->GetType(), MODTYPE_EMITTER);
    EXPECT_EQ(rate->GetAxisY(), MDFAXIS_EMITTER_RATE);
    EXPECT_EQ(rate->GetFormula(), MODFML_INCREASE);
    EXPECT_EQ(rate->GetUserDataSize(), 1);
    EXPECT_EQ(rate->GetDiagramPointCount(), 2);
    EXPECT_EQ(rate->GetDgmValue(0.5f), 1.5f);
    EXPECT_EQ(FormPoint(rate, 0).x, 1.0f);
    ASSERT_EQ(e->GetPartModifierCount(), 3);
    IModifier* line = e->GetPartModifier(0);
    EXPECT_FALSE(line->IsActive());
    EXPECT_EQ(line->GetModForm(), MODFORM_LINE);
    EXPECT_EQ(FormPoint(line, 1).y, 5.0f);
    IModifier* vortex = e->GetPartModifier(1);
    // The rate modifier carries the same default form points in its spec and reads back x 1, while
    // the vortex one stays at 0: its stored point is not taken over.
    EXPECT_EQ(FormPoint(vortex, 0).x, 0.0f);
    IModifier* plane = e->GetPartModifier(2);
    EXPECT_EQ(FormPoint(plane, 2).z, 9.0f);
}

TEST_F(GroupFileTest, RoundTripKeepsEveryStoredField)
{
    IEmitterGroup* g = Load(*this, RichGroup(2, 2));
    ASSERT_NE(g, nullptr);
    const std::string path = PathOf("saved.bin");
    // Success is reported as the number of bytes written, and LoadFromFile reports the same number
    // for bytes read, so one value serves all the size checks here.
    const int size = g->SaveToFile(path.c_str());
    ASSERT_GT(size, 0);
    EXPECT_EQ(static_cast<uintmax_t>(size), std::filesystem::file_size(path));
    const std::vector<uint8_t> fixture = BuildFile(RichGroup(2, 2));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The writer stores what the fixture holds: only the unused form points
    // differ (zeros), plus nothing else.
    ASSERT_EQ(saved.size(), fixture.size());

    // LoadFromFile fills an existing group, so an empty one is created first. It keeps the test
    // clear of the name and replace rules of Flume_AddEmitterGroup.
    IEmitterGroup* back = Flume_CreateEmitterGroup("back");
    ASSERT_EQ(back->LoadFromFile(path.c_str()), size);
    ASSERT_EQ(back->GetEmitterCount(), 2);
    IEmitter* e = back->GetEmitter(0);
    // The link must lead to an emitter of the new group, not to the one in the group that was
    // saved.
    EXPECT_EQ(e->GetSubEmitter(), back->GetEmitter(1));
    EXPECT_EQ(e->GetPartModifierCount(), 3);
    EXPECT_EQ(FormPoint(e->GetPartModifier(0), 1).z, 6.0f);
    EXPECT_EQ(back->GetUserDataSize(), 2);
    // Saving the reloaded group gives the same bytes.
    const std::string again = PathOf("again.bin");
    // The first save may differ from the fixture in unused form points, so exact equality is asked
    // only between two saves, where nothing may change any more.
    ASSERT_EQ(back->SaveToFile(again.c_str()), size);
    std::ifstream in2(again, std::ios::binary);
    const std::vector<uint8_t> saved2((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, saved2);
}

TEST_F(GroupFileTest, SavedBytesAreInitialisedAndWriteFailuresGiveZero)
{
    IEmitterGroup* g = Flume_CreateEmitterGroup("g");
    IEmitter* e = g->AddEmitter("ab");
    e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, MDFAXIS_PARTICLE_ALPHA, MODFML_DECREASE);
    const std::string path = PathOf("g.bin");
    ASSERT_GT(g->SaveToFile(path.c_str()), 0);
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Emitter block at the table entry; the name field follows the texture.
    const auto u32 = [&](size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    // Byte 16 of the file holds the offset of the emitter table. The table opens with a four-byte
    // field, and the offset of the first emitter's block follows it.
    const size_t tableOffset = u32(16);
    const size_t block = u32(tableOffset + 4);
    // The sum is 339. The texture count sits 80 bytes into the block and takes 4, then one texture
    // name of 255 bytes precedes the emitter's name. An emitter with more textures would have its
    // name further on.
    const size_t nameField = block + 4 + 18 * 4 + 4 + 4 + 255;
    EXPECT_EQ(bytes[nameField], 'a');
    // The name ab fills two bytes, so the remaining 253 of the 255-byte field must be zero.
    // Leftover memory there would make two saves of the same group differ.
    for (size_t i = nameField + 2; i < nameField + 255; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    // Saving reports failure as 0, unlike loading, which uses negative codes.
    EXPECT_EQ(g->SaveToFile(PathOf("missing/dir/g.bin").c_str()), 0);
}

TEST_F(GroupFileTest, EveryAcceptedVersionReadsByItsRules)
{
    // Each row lists what a version delivers when the same rich group is written for it. The
    // features do not grow with the number: 1.1 has texture animation and 2.0 does not, and follow
    // is read for 1.2 but not for 2.2. Reading rules therefore have to be chosen per version, not
    // by one ordered comparison.
    struct Case {
        uint32_t major, minor;
        bool userData, animation, scroll, follow, subEmitter;
    } cases[] = {
        {1, 0, false, false, false, false, false}, {1, 1, false, true, false, false, false},
        {1, 2, false, true, false, true, false},   {1, 1000, false, true, false, true, false},
        {2, 0, false, false, false, false, false}, {2, 1, true, true, false, false, false},
        {2, 2, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        IEmitterGroup* g = Load(*this, RichGroup(c.major, c.minor));
        ASSERT_NE(g, nullptr) << Flume_GetLastError();
        ASSERT_EQ(g->GetEmitterCount(), 2);
        IEmitter* first = g->GetEmitter(0);
        IEmitter* second = g->GetEmitter(1);
        EXPECT_EQ(g->GetUserDataSize(), c.userData ? 2 : 0);
        EXPECT_EQ(first->GetUserDataSize(), c.userData ? 3 : 0);
        EXPECT_EQ(first->GetEmitModifier(0)->GetUserDataSize(), c.userData ? 1 : 0);
        TextureParam tp;
        first->GetTextureParam(&tp);
        // A field the version lacks must come back as its default: speed 1, mode 0, scroll 0.
        EXPECT_EQ(tp.animSpeed, c.animation ? 2.5f : 1.0f);
        EXPECT_EQ(tp.animMode, c.animation ? 1 : 0);
        EXPECT_EQ(tp.scrollSpeedU, c.scroll ? 0.25f : 0.0f);
        // The spec sets the additive flag in every row, yet it takes effect only under major
        // version 1.
        EXPECT_EQ(second->CheckFlag(EMITTERFLAGS_ADDITIVE), c.major == 1);
        EXPECT_EQ(second->CheckFlag(EMITTERFLAGS_FOLLOW), c.follow);
        EXPECT_EQ(first->GetSubEmitter(), c.subEmitter ? second : nullptr);
        // Checks made after the version-dependent fields. Reading a field too many or too few
        // would shift the bytes that follow and tend to show up here.
        EXPECT_EQ(first->GetPartModifierCount(), 3);
        EXPECT_STREQ(second->GetName(), "second");
    }
}

TEST_F(GroupFileTest, BadMagicAndVersionsAndMissingFiles)
{
    struct Case {
        // One wrong magic, then versions next to the accepted ones. 1.3 is refused although 1.1000
        // loads, so the minor number is not simply tested against an upper bound.
        uint32_t magic, major, minor;
    } cases[] = {{0xFF0000FE, 2, 2}, {0xFF0000FF, 2, 3}, {0xFF0000FF, 1, 3}, {0xFF0000FF, 3, 0}, {0xFF0000FF, 0, 0}};
    for (const Case& c : cases) {
        GroupSpec spec = RichGroup(2, 2);
        spec.magic = c.magic;
        spec.major = c.major;
        spec.minor = c.minor;
        WriteFile("bad.bin", BuildFile(spec));
        const std::string path = PathOf("bad.bin");
        IEmitterGroup* g = Flume_CreateEmitterGroup("probe");
        // A wrong magic and an unknown version share the code -2 and the text "bad version".
        EXPECT_EQ(g->LoadFromFile(path.c_str()), -2);
        // The probe goes before the next round, so each pass starts without a group left over from
        // the last.
        Flume_DeleteEmitterGroup(g);
        EXPECT_EQ(Flume_AddEmitterGroup(path.c_str(), nullptr, true), nullptr);
        EXPECT_EQ(std::string(Flume_GetLastError()), "error load file " + path + ": bad version");
        // A failed load must not leave a half-made template behind under the file's name.
        EXPECT_EQ(Flume_GetEmitterGroup("bad"), nullptr);
    }
    const std::string missing = PathOf("none.bin");
    IEmitterGroup* g = Flume_CreateEmitterGroup("probe");
    // Gives the group content to lose, so that the emptying before a failed open can be seen.
    g->AddEmitter();
    EXPECT_EQ(g->LoadFromFile(missing.c_str()), -1);
    EXPECT_EQ(g->GetEmitterCount(), 0); // emptied first
    EXPECT_EQ(Flume_AddEmitterGroup(missing.c_str(), nullptr, true), nullptr);
    EXPECT_EQ(std::string(Flume_GetLastError()), "error load file " + missing + ": file not found");
}

TEST_F(GroupFileTest, StoredSizeIsTakenAsUnsigned)
{
    std::vector<uint8_t> bytes = BuildFile(RichGroup(2, 2));
    // The stored size takes bytes 4 to 7, lowest first, so 0x80 in byte 7 sets the top bit. Read
    // as signed it would be negative and look invalid. The load succeeds although the file is far
    // shorter than that, so the size need not match the file's length.
    bytes[7] = 0x80; // a stored size above 2^31
    WriteFile("big.bin", bytes);
    EXPECT_NE(Flume_AddEmitterGroup(PathOf("big.bin").c_str(), nullptr, true), nullptr);
    // Zero is the one stored size tested here that is refused, with its own error text.
    bytes[4] = bytes[5] = bytes[6] = bytes[7] = 0;
    WriteFile("zero.bin", bytes);
    EXPECT_EQ(Flume_AddEmitterGroup(PathOf("zero.bin").c_str(), nullptr, true), nullptr);
    EXPECT_EQ(std::string(Flume_GetLastError()), "error load file " + PathOf("zero.bin") + ": bad size");
    EXPECT_EQ(Flume_GetEmitterGroup("zero"), nullptr);
}

TEST_F(GroupFileTest, ExtraBytesBeforeOffsetsAreSkipped)
{
    GroupSpec spec = RichGroup(2, 2);
    // Odd gaps of 13, 7 and 5 bytes move the emitter table, the form data and the diagram points
    // away from where the preceding data ends. Only a reader that follows the stored offsets finds
    // them; one that reads straight on lands in the padding.
    spec.extraBeforeTable = 13;
    spec.emitters[0].extraBeforeForm = 7;
    spec.emitters[0].partMods[0].extraBeforePoints = 5;
    IEmitterGroup* g = Load(*this, spec);
    ASSERT_NE(g, nullptr) << Flume_GetLastError();
    IEmitter* e = g->GetEmitter(0);
    EXPECT_EQ(e->ColorGetPointsCount(), 2);
    EXPECT_EQ(e->GetPartModifier(0)->GetDiagramPointCount(), 2);
    EXPECT_EQ(e->GetPartModifierCount(), 3);
}

TEST_F(GroupFileTest, TruncatedFilesRefuseCleanly)
{
    const std::vector<uint8_t> full = BuildFile(RichGroup(2, 2));
    // Cuts at every length below 64, where the header fields lie close together, then at every
    // seventh byte (64, 71, 78) to keep the run short. The full length is never reached, so each
    // file really is incomplete.
    for (size_t n = 0; n < full.size(); n += (n < 64 ? 1 : 7)) {
        WriteFile("cut.bin", std::vector<uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
        IEmitterGroup* g = Flume_CreateEmitterGroup("cut");
        const int result = g->LoadFromFile(PathOf("cut.bin").c_str());
        // Only the sign is checked, because the code may depend on where the cut falls.
        ASSERT_LT(result, 0) << n;
        // Emitters read before the data ran out must be dropped again.
        EXPECT_EQ(g->GetEmitterCount(), 0);
        Flume_DeleteEmitterGroup(g);
    }
    // Forty bytes are enough to pass the version check, so the failure is reported as bad data and
    // not as bad version.
    WriteFile("cut.bin", std::vector<uint8_t>(full.begin(), full.begin() + 40));
    EXPECT_EQ(Flume_AddEmitterGroup(PathOf("cut.bin").c_str(), nullptr, true), nullptr);
    EXPECT_EQ(std::string(Flume_GetLastError()), "error load file " + PathOf("cut.bin") + ": bad data");
}

TEST_F(GroupFileTest, HugeCountsAreRefused)
{
    const std::vector<uint8_t> full = BuildFile(RichGroup(2, 2));
    // The top byte is made unsigned before the shift, since shifting a large one into the sign bit
    // of an int could widen to a huge size_t.
    const auto u32 = [&](size_t at) {
        return static_cast<size_t>(full[at] | full[at + 1] << 8 | full[at + 2] << 16 |
                                   static_cast<uint32_t>(full[at + 3]) << 24);
    };
    const size_t table = u32(16);
    const size_t block = u32(table + 4);
    const size_t textureCount = block + 4 + 18 * 4 + 4;
    // The first word of an emitter block is the offset of its form data, so this is a position in
    // the file and not a count itself.
    const size_t formCount = u32(block);
    // Each pass damages a single field in a fresh copy, so each refusal can be put down to that
    // field.
    for (size_t at : {table, textureCount, formCount, size_t{16} + 13 /* group user data size */}) {
        std::vector<uint8_t> bytes = full;
        // The bytes FF FF FF 7F read as 2147483647, the largest positive signed value, so a test
        // for negative counts does not catch it. Multiplied by an element size, such as 255 for a
        // texture name, it no longer fits in 32 bits.
        bytes[at] = bytes[at + 1] = bytes[at + 2] = 0xFF;
        bytes[at + 3] = 0x7F;
        WriteFile("huge.bin", bytes);
        IEmitterGroup* g = Flume_CreateEmitterGroup("huge");
        EXPECT_EQ(g->LoadFromFile(PathOf("huge.bin").c_str()), -3) << at;
        Flume_DeleteEmitterGroup(g);
    }
}

TEST_F(GroupFileTest, MalformedContentIsMended)
{
    GroupSpec spec = RichGroup(2, 2);
    // A reference into spec, which holds because no emitter is added while it is in use.
    EmitterSpec& e = spec.emitters[0];
    e.colors.clear();                              // no colour point: the default white stays
    e.partMods[0].points.clear();                  // no diagram point: it gets one
    e.partMods[0].formPoints.resize(1);            // a line form with one stored point
    e.partMods[1].formPoints.resize(5, {3, 3, 3}); // more than three
    e.partMods[2].axisX = 77;                      // axes outside their enumeration load
    e.partMods[2].axisY = -4;
    e.subEmitter = 0;               // itself
    e.name = std::string(255, 'n'); // no terminator
    // This link back to emitter 0 survives, because emitter 0's link to itself is dropped and no
    // cycle remains.
    spec.emitters[1].subEmitter = 0;
    IEmitterGroup* g = Load(*this, spec);
    ASSERT_NE(g, nullptr) << Flume_GetLastError();
    IEmitter* first = g->GetEmitter(0);
    ASSERT_EQ(first->ColorGetPointsCount(), 1);
    float r, gr, b;
    first->ColorGetDgmValue(0.5f, &r, &gr, &b);
    // One white point makes each channel 1 at any time, so the sum is 3.
    EXPECT_EQ(r + gr + b, 3.0f);
    IModifier* line = first->GetPartModifier(0);
    EXPECT_EQ(line->GetDiagramPointCount(), 1);
    EXPECT_EQ(line->GetDgmValue(0.3f), 2.0f); // the added point carries yMax
    EXPECT_EQ(FormPoint(line, 0).x, 1.0f);
    // Only point 0 was stored; the second end of the line falls back to zero.
    EXPECT_EQ(FormPoint(line, 1).x, 0.0f);
    EXPECT_EQ(first->GetPartModifierCount(), 3);
    EXPECT_EQ(first->GetPartModifier(2)->GetAxisX(), 77);
    EXPECT_EQ(first->GetSubEmitter(), nullptr);
    // The stored name fills all 255 bytes, so one character is given up for the terminator and 254
    // remain.
    EXPECT_EQ(std::string(first->GetName()), std::string(254, 'n'));
    EXPECT_EQ(g->GetEmitter(1)->GetSubEmitter(), first);
    // A copy of it runs without trouble.
    IEmitterGroup* copy = Flume_DuplicateEmitterGroup(g);
    // Twenty steps of 16 move the clock by 320, so the copy is updated repeatedly with the
    // out-of-range axes and the mended modifiers in place.
    for (int i = 0; i < 20; ++i) {
        Advance(16);
        Flume_Update();
    }
    EXPECT_TRUE(Flume_TestInterface(copy));
}

TEST_F(GroupFileTest, SubEmitterCyclesAreBrokenOnRead)
{
    GroupSpec spec;
    for (int i = 0; i < 3; ++i)
        spec.emitters.push_back(EmitterSpec());
    spec.emitters[0].subEmitter = 1;
    spec.emitters[1].subEmitter = 2;
    spec.emitters[2].subEmitter = 0; // closes the cycle
    IEmitterGroup* g = Load(*this, spec);
    ASSERT_NE(g, nullptr);
    // Links 0 to 1 and 1 to 2 are kept; the one from 2 to 0 would close the ring and becomes null.
    // Without that, following sub-emitters would never end.
    EXPECT_EQ(g->GetEmitter(0)->GetSubEmitter(), g->GetEmitter(1));
    EXPECT_EQ(g->GetEmitter(1)->GetSubEmitter(), g->GetEmitter(2));
    EXPECT_EQ(g->GetEmitter(2)->GetSubEmitter(), nullptr);
    // With emitter 0 unlinked, the same link from 2 to 0 ends there and must be kept, so pointing
    // backwards is not in itself a reason to drop it.
    spec.emitters[0].subEmitter = -1; // an earlier emitter, no cycle
    g = Load(*this, spec);
    EXPECT_EQ(g->GetEmitter(2)->GetSubEmitter(), g->GetEmitter(0));
    // Three emitters allow indices 0 to 2; 9 loads as no link and does not fail the file.
    spec.emitters[2].subEmitter = 9; // outside the list
    g = Load(*this, spec);
    EXPECT_EQ(g->GetEmitter(2)->GetSubEmitter(), nullptr);
}

} // namespace
} // namespace flume_test
