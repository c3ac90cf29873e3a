/*
 * Exercises effect compilation through an include handler and an error string. The real compiler
 * refuses any work with a fixed message, while the fake one scans the source and its includes for
 * parameters and records what it was asked. The tests read that record to check include order,
 * lookups and the values set.
 */
#include "platform/d3dx/effect.h"

#include <gtest/gtest.h>

#include <map>

namespace platform {
namespace {

// Serves includes from memory. The returned view points into the map's strings, so the map must
// not change while a compile is using them. The transparent std::less<> lets find take a
// string_view directly.
class MapInclude : public EffectInclude {
public:
    std::map<std::string, std::string, std::less<>> files;
    // Opens minus closes, so 0 after a compile means they balanced.
    int open = 0;
    bool Open(std::string_view name, std::string_view* text) override
    {
        ++open;
        auto it = files.find(name);
        // A missing file compiles against empty text.
        *text = it == files.end() ? std::string_view() : std::string_view(it->second);
        return true;
    }
    void Close(std::string_view) override { --open; }
};

TEST(EffectTest, TheRealCompilerRefusesWithItsFixedText)
{
    std::string errors;
    const char source[] = "float4 g_color;";
    // The size leaves out the literal's terminating zero.
    EXPECT_EQ(CreateEffectCompiler()->Compile(nullptr, source, sizeof source - 1, nullptr, &errors), nullptr);
    EXPECT_EQ(errors, kEffectsUnavailableText);
}

TEST(EffectTest, FakeCompilerOpensIncludesAndKnowsItsParameters)
{
    FakeEffectCompiler compiler;
    MapInclude include;
    include.files["common"] = "float4x4 g_matrixWorld;";
    std::string source = "#include \"common\"\n#include \"missing\"\nfloat4 g_color;\n";
    std::string errors;
    std::unique_ptr<Effect> effect = compiler.Compile(nullptr, source.data(), source.size(), &include, &errors);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(include.open, 0);
    EXPECT_EQ(compiler.record().includes, (std::vector<std::string>{"common", "missing"}));
    EXPECT_EQ(compiler.record().includeSizes, (std::vector<size_t>{23, 0}));

    EffectHandle color = effect->GetParameterByName("g_color");
    ASSERT_NE(color, nullptr);
    // Declared only in the included text, so finding it proves that includes are scanned too.
    EXPECT_NE(effect->GetParameterByName("g_matrixWorld"), nullptr);
    EXPECT_EQ(effect->GetParameterByName("g_lightPos"), nullptr);
    const float rgba[4] = {1, 0.5f, 0, 1};
    EXPECT_EQ(effect->SetFloatArray(color, rgba, 4), GpuResult::kOk);
    EXPECT_EQ(effect->SetFloatArray(nullptr, rgba, 4), GpuResult::kInvalidCall);
    EXPECT_EQ(compiler.record().values["g_color"], (std::vector<float>{1, 0.5f, 0, 1}));
    // The failed lookup of g_lightPos is recorded as well.
    EXPECT_EQ(compiler.record().parameterLookups.size(), 3u);

    // The error text is the directive's line without its newline, and the percent sign must come
    // through unchanged.
    std::string broken = "#error 100% wrong\n";
    EXPECT_EQ(compiler.Compile(nullptr, broken.data(), broken.size(), &include, &errors), nullptr);
    EXPECT_EQ(errors, "#error 100% wrong");
}

} // namespace
} // namespace platform
