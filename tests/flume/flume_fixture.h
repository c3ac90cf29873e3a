/*
 * Gives each test a freshly initialised library on a fake clock with an empty scratch folder, and
 * builds effect files byte by byte. A test fills a GroupSpec with emitters and modifiers,
 * BuildFile turns it into bytes for the chosen version, and WriteFile puts them in the folder for
 * a loader to read. Offsets are first written as zero and patched once the position they refer to
 * is known. Because the layout is spelled out here a second time, a mistake shared by the
 * library's reader and writer would still show.
 */
#pragma once

// Shared test setup: an initialised library on a fake clock, a scratch
// folder, and a writer of effect files that knows the format on its own
// (independent of SaveToFile).

#include "flume/include/flume.h"
#include "flume/source/clock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace flume_test {

using flume::D3DXMATRIX;
using flume::D3DXVECTOR3;
using flume::D3DXVECTOR4;

class FlumeTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The clock is set before Flume_Init so that the library starts at a known time; later
        // only Advance moves it.
        flume::test_clock::Set(100000);
        // Whatever Flume_Init prints is swallowed to keep it out of the test log.
        testing::internal::CaptureStdout();
        Flume_Init();
        testing::internal::GetCapturedStdout();
        dir = std::filesystem::temp_directory_path() /
              ("flume_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an aborted run are removed first, since a loader that scans the folder
        // would pick them up.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    void TearDown() override
    {
        // The library is released while the fake clock still holds, and the real clock comes back
        // afterwards for whatever runs next in the process.
        Flume_Release();
        flume::test_clock::UseReal();
        std::filesystem::remove_all(dir);
    }

    static void Advance(uint32_t ms) { flume::test_clock::Advance(ms); }

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const std::filesystem::path p = dir / name;
        // The name may contain subfolders, as in particles/fx/burst.bin, and they are created
        // here.
        std::filesystem::create_directories(p.parent_path());
        // Without binary mode Windows would turn each byte 10 into two bytes and move all later
        // offsets.
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir;
};

// Little-endian byte writer for fixtures.
struct Bytes {
    std::vector<uint8_t> b;
    size_t Pos() const { return b.size(); }
    Bytes& U32(uint32_t v)
    {
        // The lowest byte goes first: 0x01020304 is stored as 4, 3, 2, 1.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    Bytes& F32(float f)
    {
        uint32_t u;
        // Copies the bit pattern instead of converting the value: 1.0f becomes 0x3F800000.
        std::memcpy(&u, &f, 4);
        return U32(u);
    }
    Bytes& U8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Bytes& Zeros(size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
    // Pads the text with zeros to a fixed width: "spark" takes 5 bytes and 250 zeros. The text
    // must not be longer than the field, because the unsigned difference would wrap to a huge
    // count.
    Bytes& Text(const std::string& s, size_t field = 255)
    {
        b.insert(b.end(), s.begin(), s.end());
        return Zeros(field - s.size());
    }
    // Overwrites four bytes that are already there, so pos + 4 must not exceed Pos().
    void Patch(size_t pos, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[pos + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
};

struct ModifierSpec {
    uint32_t type = MODTYPE_PARTICLE;
    int32_t axisX = MDFAXIS_PARTICLE_AGE, axisY = MDFAXIS_PARTICLE_SIZE;
    float xMin = 0, xMax = 1, yMin = 0, yMax = 2;
    uint32_t formula = MODFML_DIAGRAM, form = MODFORM_POINT;
    uint8_t active = 1;
    std::vector<D3DXVECTOR3> formPoints{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    std::vector<uint8_t> userData;
    // The filler moves the points away from the place right after the user data, so a reader that
    // ignores the stored offset gets them wrong.
    uint32_t extraBeforePoints = 0; // junk between user data and diagram points
    std::vector<std::pair<float, float>> points{{0, 1}, {1, 2}};
};

struct EmitterSpec {
    // BuildFile writes these in the file's own order, not by index, and leaves out the last one,
    // index 15.
    float values[16] = {0.2f, 0.3f, 500, 600, 0.1f, 0.5f, 0.05f, 0.06f, 10, 20, 0.01f, 0.02f, 0.001f, 0.002f, 50, 0};
    D3DXVECTOR3 cone{0, 0, 1};
    int32_t maxParticles = 77;
    std::vector<std::string> textures{"spark", "spark2"};
    std::string name = "emitter";
    float local[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    uint32_t renderMode = 2, flags = 8;
    // An index into the group's emitter list, with -1 for none; it reaches the file in version 2.2
    // alone.
    int32_t subEmitter = -1;
    uint32_t active = 1, additive = 0;
    std::vector<uint8_t> userData;
    int32_t animMode = 1;
    float animSpeed = 2.5f, scrollU = 0.25f, scrollV = 0.5f;
    uint8_t follow = 0;
    uint32_t extraBeforeForm = 0;
    std::vector<D3DXVECTOR3> formPoints{{1, 0, 0}, {0, 0, 1}};
    std::vector<std::array<float, 4>> colors{{0, 1, 1, 1}, {1, 1, 0, 0}};
    std::vector<ModifierSpec> emitMods, partMods;
};

struct GroupSpec {
    uint32_t magic = 0xFF0000FF;
    // The version decides which fields BuildFile writes. A field the version lacks is silently
    // left out, even if a test has set it.
    uint32_t major = 2, minor = 2;
    float scale = 1.5f;
    int32_t timeLine = 2500;
    uint8_t loop = 0;
    std::vector<uint8_t> userData;
    uint32_t extraBeforeTable = 0;
    std::vector<EmitterSpec> emitters;
};

// Compares exact pairs, not ranges: a version that is not listed gets none of the optional fields
// guarded by this check.
inline bool Has(const GroupSpec& g, std::initializer_list<std::pair<uint32_t, uint32_t>> versions)
{
    for (const auto& v : versions)
        if (v.first == g.major && v.second == g.minor)
            return true;
    return false;
}

inline void WriteModifierSpec(Bytes& out, const GroupSpec& g, const ModifierSpec& m)
{
    out.U32(m.type)
        .I32(m.axisX)
        .I32(m.axisY)
        .F32(m.xMin)
        .F32(m.xMax)
        .F32(m.yMin)
        .F32(m.yMax)
        .U32(m.formula)
        .U32(m.form)
        .U8(m.active);
    out.U32(static_cast<uint32_t>(m.formPoints.size()));
    for (const auto& p : m.formPoints)
        out.F32(p.x).F32(p.y).F32(p.z);
    const size_t offsetField = out.Pos();
    out.U32(0);
    if (Has(g, {{2, 1}, {2, 2}})) {
        out.U32(static_cast<uint32_t>(m.userData.size()));
        out.b.insert(out.b.end(), m.userData.begin(), m.userData.end());
    }
    out.Zeros(m.extraBeforePoints);
    // The offset counts from the start of the file, which works because out holds the whole file
    // from byte 0.
    out.Patch(offsetField, static_cast<uint32_t>(out.Pos()));
    out.U32(static_cast<uint32_t>(m.points.size()));
    for (const auto& p : m.points)
        out.F32(p.first).F32(p.second);
}

inline std::vector<uint8_t> BuildFile(const GroupSpec& g)
{
    Bytes out;
    // The second word is the total size, unknown until the end; the last Patch fills it in at byte
    // 4.
    out.U32(g.magic).U32(0).U32(g.major).U32(g.minor);
    const size_t tableField = out.Pos();
    out.U32(0).F32(g.scale).I32(g.timeLine).U8(g.loop);
    if (Has(g, {{2, 1}, {2, 2}})) {
        out.U32(static_cast<uint32_t>(g.userData.size()));
        out.b.insert(out.b.end(), g.userData.begin(), g.userData.end());
    }
    out.Zeros(g.extraBeforeTable);
    // With version 2.2 and no user data or filler the table lands at 16 + 13 + 4 = 33, so nothing
    // may rely on alignment.
    out.Patch(tableField, static_cast<uint32_t>(out.Pos()));
    const size_t table = out.Pos();
    out.U32(static_cast<uint32_t>(g.emitters.size()));
    // One offset slot per emitter follows the count; slot i is at table + 4 + 4 * i. With two
    // emitters and the table at 33 the first record starts at 45.
    out.Zeros(4 * g.emitters.size());
    for (size_t i = 0; i < g.emitters.size(); ++i) {
        const EmitterSpec& e = g.emitters[i];
        out.Patch(table + 4 + 4 * i, static_cast<uint32_t>(out.Pos()));
        const size_t formField = out.Pos();
        out.U32(0);
        for (int axis : {0, 1, 6, 7, 2, 3})
            out.F32(e.values[axis]);
        out.F32(e.cone.x).F32(e.cone.y).F32(e.cone.z);
        for (int axis : {4, 5, 14, 8, 9, 10, 11, 12, 13})
            out.F32(e.values[axis]);
        out.I32(e.maxParticles).U32(static_cast<uint32_t>(e.textures.size()));
        for (const auto& t : e.textures)
            out.Text(t);
        out.Text(e.name);
        for (float f : e.local)
            out.F32(f);
        // A second 4x4 matrix follows the local one, always identity: indices 0, 5, 10 and 15 are
        // the diagonal.
        for (int k = 0; k < 16; ++k)
            out.F32(k % 5 == 0 ? 1.0f : 0.0f);
        out.U32(e.renderMode).U32(e.flags);
        if (Has(g, {{2, 2}}))
            out.I32(e.subEmitter);
        else
            out.Zeros(8);
        out.U32(e.active);
        if (g.major == 1)
            out.U32(e.additive);
        if (Has(g, {{2, 1}, {2, 2}})) {
            out.U32(static_cast<uint32_t>(e.userData.size()));
            out.b.insert(out.b.end(), e.userData.begin(), e.userData.end());
        }
        if (Has(g, {{1, 1}, {1, 2}, {1, 1000}, {2, 1}, {2, 2}}))
            out.I32(e.animMode).F32(e.animSpeed);
        if (Has(g, {{2, 2}}))
            out.F32(e.scrollU).F32(e.scrollV);
        if (Has(g, {{1, 2}, {1, 1000}}))
            out.U8(e.follow);
        out.Zeros(e.extraBeforeForm);
        // The form points, colours and modifiers are found through this offset, so it is taken
        // after the optional fields and the filler.
        out.Patch(formField, static_cast<uint32_t>(out.Pos()));
        out.U32(static_cast<uint32_t>(e.formPoints.size()));
        for (const auto& p : e.formPoints)
            out.F32(p.x).F32(p.y).F32(p.z);
        out.U32(static_cast<uint32_t>(e.colors.size()));
        for (const auto& c : e.colors)
            out.F32(c[0]).F32(c[1]).F32(c[2]).F32(c[3]);
        out.U32(static_cast<uint32_t>(e.emitMods.size()));
        for (const auto& m : e.emitMods)
            WriteModifierSpec(out, g, m);
        out.U32(static_cast<uint32_t>(e.partMods.size()));
        for (const auto& m : e.partMods)
            WriteModifierSpec(out, g, m);
    }
    out.Patch(4, static_cast<uint32_t>(out.Pos()));
    return out.b;
}

} // namespace flume_test
