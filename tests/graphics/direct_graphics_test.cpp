// The device service on the recording GPU: modes, letterbox, loss and reset,
// render targets and the state cache.

#include "tests/graphics/graphics_test_support.h"

#include "graphics/source/directx/device_resource.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/quad_vertex.h"
#include "platform/shell/message_box.h"

using platform::DisplayMode;
using platform::Format;
using platform::GpuCallKind;
using platform::RenderState;
using platform::SamplerState;

namespace {

// Fields go in the order width, height, refresh rate, format. The default format has 32 bits, so a
// mode given by its numbers alone competes as a 32-bit one.
DisplayMode Mode(uint32_t w, uint32_t h, uint32_t hz, Format f = Format::kX8R8G8B8)
{
    return {w, h, hz, f};
}

// The remaining fields keep the defaults of cDisplayMode, which the tests below see as 1024 x 768
// at 32 bits. A full-screen start with it therefore asks for a 4:3 picture.
cDisplayMode FullScreenDesign()
{
    cDisplayMode d;
    d.fullScreen = 1;
    return d;
}

// The three sizes share the 16:9 shape, so an aspect filter alone cannot tell them apart. The
// rates of 1920 x 1080 stand in the order 60, 75, 50: a search that took the first or the last
// entry would miss 75.
platform::HeadlessGpuConfig WideAdapter()
{
    platform::HeadlessGpuConfig config;
    config.modes = {
        {Format::kX8R8G8B8,
         {Mode(1280, 720, 60), Mode(1600, 900, 60), Mode(1920, 1080, 60), Mode(1920, 1080, 75), Mode(1920, 1080, 50)}}};
    return config;
}

// Records the order of loss and reset calls over several resources.
class cOrderProbe final : public cDeviceResource {
public:
    // The vector is borrowed and shared by several probes, so their calls land in one sequence. It
    // has to outlive each probe that may still be called.
    cOrderProbe(std::vector<std::string>* events, std::string name) : mEvents(events), mName(std::move(name)) {}
    void OnLostDevice() override { mEvents->push_back(mName + " lost"); }
    void OnResetDevice() override { mEvents->push_back(mName + " reset"); }

private:
    std::vector<std::string>* mEvents;
    std::string mName;
};

} // namespace

TEST(DisplayModeSearch, WideRequestTakesTheLargestModeOfTheAspect)
{
    // 768 x 1.7777778 truncated: no mode has that width or height 768.
    cDisplayMode request = FullScreenDesign();
    request.width = 1365;
    DisplayMode chosen;
    // The aspect passed in is 1.7777778. 1280 x 720, 1600 x 900 and 1920 x 1080 all have it, so
    // the filter leaves the three sizes and the largest is taken.
    const cDisplayMode found =
        SelectDisplayMode(WideAdapter().modes[Format::kX8R8G8B8], request, 1920.0f / 1080.0f, &chosen);
    EXPECT_EQ(found.width, 1920);
    EXPECT_EQ(found.height, 1080);
    EXPECT_EQ(found.bitsPerPixel, 32);
    EXPECT_EQ(found.fullScreen, 1);
    // Three modes tie on 1920 x 1080 and the highest rate decides. The rate is read from the
    // DisplayMode written through the last argument.
    EXPECT_EQ(chosen.refreshRate, 75u);
}

// A filter that would leave no mode is skipped, so a request that fits nothing still ends with a
// usable mode. The table takes the filters one at a time.
TEST(DisplayModeSearch, FiltersKeepTheWiderSetWhenNothingMatches)
{
    const std::vector<DisplayMode> modes = {Mode(800, 600, 60),  Mode(1024, 768, 60),
                                            Mode(1024, 768, 85), Mode(1280, 1024, 60),
                                            Mode(1280, 720, 60), Mode(640, 480, 60, Format::kR5G6B5)};
    // Aspect 0 leaves the shape to the request. 1000 x 750 gives 1.333, shared by 800 x 600 and
    // 1024 x 768, and the larger wins although 1280 x 1024 is larger still. 1000 x 400 gives 2.5,
    // which no mode has, so the whole list stays in play. 999 x 720 has no matching shape either,
    // but its height finds 1280 x 720.
    struct Case {
        const char* what;
        cDisplayMode request;
        float aspect;
        int32_t width, height, bits;
    } cases[] = {
        {"exact", {1024, 768, 32, 1, 0}, 0, 1024, 768, 32},
        {"aspect, then the largest", {1000, 750, 32, 1, 0}, 0, 1024, 768, 32},
        {"no aspect match: the largest of all", {1000, 400, 32, 1, 0}, 0, 1280, 1024, 32},
        {"height alone", {999, 720, 32, 1, 0}, 0, 1280, 720, 32},
        {"16 bits asked: 16-bit modes count", {640, 480, 16, 1, 0}, 0, 640, 480, 16},
        {"32 bits asked: the 16-bit mode drops out", {640, 480, 32, 1, 0}, 0, 1024, 768, 32},
    };
    for (const Case& c : cases) {
        const cDisplayMode found = SelectDisplayMode(modes, c.request, c.aspect);
        EXPECT_EQ(found.width, c.width) << c.what;
        EXPECT_EQ(found.height, c.height) << c.what;
        EXPECT_EQ(found.bitsPerPixel, c.bits) << c.what;
    }
    // With no modes to choose from the request comes back unchanged, so the caller still gets
    // filled-in numbers.
    EXPECT_EQ(SelectDisplayMode({}, {1024, 768, 32, 1, 0}, 0), (cDisplayMode{1024, 768, 32, 1, 0}));
}

TEST(DisplayModeSearch, OrderIsStrict)
{
    // Heights and refresh rates crossed: a taller mode with a lower rate
    // sorts after a shorter one with a higher rate, never both ways.
    const DisplayMode tall = Mode(1920, 1200, 50), fast = Mode(1920, 1080, 75);
    EXPECT_TRUE(DisplayModeLess(fast, tall));
    EXPECT_FALSE(DisplayModeLess(tall, fast));
    EXPECT_FALSE(DisplayModeLess(tall, tall));
    // The format is compared before the size: a 16-bit mode of 1920 x 1080 sorts below a 32-bit
    // one of 640 x 480.
    EXPECT_TRUE(DisplayModeLess(Mode(1920, 1080, 60, Format::kR5G6B5), Mode(640, 480, 60)));
}

TEST_F(HeadlessGraphicsTest, FullScreenOnAWideDesktopIsLetterboxed)
{
    // The design asks for 1024 x 768, but the desktop is wide. The search therefore ends at 1920 x
    // 1080, the mode is marked wide, and the picture keeps its 4:3 shape inside it.
    ASSERT_TRUE(Start(FullScreenDesign(), WideAdapter()));
    const cDisplayMode& mode = Graphics()->GetCurrentMode();
    EXPECT_EQ(mode.width, 1920);
    EXPECT_EQ(mode.height, 1080);
    EXPECT_EQ(mode.wide, 1);
    EXPECT_EQ(Graphics()->GetAdapterMode().refreshRate, 75u);
    EXPECT_TRUE(IsHeadlessWindowFullScreen());
    EXPECT_FALSE(Graphics()->GetPresentParameters().windowed);
    // The adapter's modes are listed as X8R8G8B8, while the back buffer is asked for with an alpha
    // channel. The two formats are separate settings.
    EXPECT_EQ(Graphics()->GetPresentParameters().backBufferFormat, Format::kA8R8G8B8);

    // 1080 x 1.3333334 truncated, centred.
    platform::Viewport viewport;
    Device().GetViewport(&viewport);
    EXPECT_EQ(viewport.width, 1440u);
    // The bars share what the picture leaves over: (1920 - 1440) / 2 = 240 on either side.
    EXPECT_EQ(viewport.x, 240u);
    EXPECT_EQ(viewport.height, 1080u);
    // The copy in the globals has to agree with the device, since the render-target test takes it
    // as the viewport to come back to.
    EXPECT_EQ(cDirectGraphics::Globals().viewport, viewport);

    // The frame clears the bars as well as the picture.
    Log().Clear();
    Graphics()->BeginFrame();
    ASSERT_FALSE(Log().clears.empty());
    // Direct3D limits a clear to the current viewport. With the letterbox still set, the recorded
    // rectangle would start at 240 and the bars would keep old pixels.
    EXPECT_EQ(Log().clears[0].rect, (platform::Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(Log().clears[0].color, 0xff000000u);
    // After the wide clear the letterbox must be back before anything is drawn, or the picture
    // would be laid out over the bars.
    Device().GetViewport(&viewport);
    EXPECT_EQ(viewport.x, 240u);
    Graphics()->EndFrame();
}

TEST_F(HeadlessGraphicsTest, FourByThreeDesktopKeepsTheViewportFull)
{
    platform::HeadlessGpuConfig config;
    config.modes = {{Format::kX8R8G8B8, {Mode(1024, 768, 60), Mode(1600, 1200, 60)}}};
    // The first pair of numbers is the screen and the second the work area. A 4:3 screen needs no
    // widening, so the exact 1024 x 768 is taken although 1600 x 1200 is on the list.
    ASSERT_TRUE(Start(FullScreenDesign(), config, {1600, 1200, 1600, 1200, 1}));
    EXPECT_EQ(Graphics()->GetCurrentMode().wide, 0);
    EXPECT_EQ(Graphics()->GetCurrentMode().width, 1024);
    platform::Viewport viewport;
    Device().GetViewport(&viewport);
    // The full height gives a width of 768 x 4 / 3 = 1024, the whole back buffer, so no bars are
    // left. The last two values are the depth range from 0 to 1.
    EXPECT_EQ(viewport, (platform::Viewport{0, 0, 1024, 768, 0, 1}));
}

TEST_F(HeadlessGraphicsTest, WindowModeStates)
{
    ASSERT_TRUE(StartWindow());
    EXPECT_TRUE(Graphics()->GetPresentParameters().windowed);
    EXPECT_EQ(Graphics()->GetPresentParameters().backBufferWidth, 1024u);
    // The lambda runs at once and copies the device's render states into one table, so v can be
    // const and be read by name below. It asks the device itself, not a cached value.
    const platform::StateValues v = [] {
        platform::StateValues s;
        for (uint32_t i = 0; i < platform::kRenderStateCount; ++i)
            Device().GetRenderState(RenderState(i), &s.render[i]);
        return s;
    }();
    EXPECT_EQ(v.rs(RenderState::kAlphaBlendEnable), 1u);
    EXPECT_EQ(v.rs(RenderState::kSrcBlend), uint32_t(platform::kBlendSrcAlpha));
    EXPECT_EQ(v.rs(RenderState::kDestBlend), uint32_t(platform::kBlendInvSrcAlpha));
    EXPECT_EQ(v.rs(RenderState::kLighting), 0u);
    uint32_t filter = 0;
    // Stage 3 stands for the stages past the first: the linear filter set at the start has to
    // reach them too.
    Device().GetSamplerState(3, SamplerState::kMinFilter, &filter);
    EXPECT_EQ(filter, uint32_t(platform::kFilterLinear));
    // The cache must start equal to the device. SetTextureFilter skips the device when the cached
    // value matches, so a wrong start value would swallow a call that is needed.
    EXPECT_EQ(Graphics()->GetCachedFilter(), uint32_t(platform::kFilterLinear));
    EXPECT_EQ(Graphics()->GetScreenRect(), (platform::Rect{0, 0, 1024, 768}));
}

TEST_F(HeadlessGraphicsTest, WindowLargerThanTheWorkAreaShrinks)
{
    // The screen holds 1024 x 768, but the work area is only 700 high. A client area of 768 cannot
    // fit there, and the window's frame takes its share, so the client height ends below 700.
    ASSERT_TRUE(Start(cDisplayMode{}, {}, {1024, 768, 1024, 700, 1}));
    int32_t width = 0, height = 0;
    GetHeadlessClientSize(&width, &height);
    EXPECT_LT(height, 700);
    // The back buffer follows the client size that was really obtained, not the size asked for.
    // Otherwise each present would have to stretch the picture.
    EXPECT_EQ(Graphics()->GetPresentParameters().backBufferWidth, uint32_t(width));
    EXPECT_EQ(Graphics()->GetPresentParameters().backBufferHeight, uint32_t(height));
    EXPECT_EQ(Graphics()->GetDefaultFilter(), uint32_t(platform::kFilterLinear));
}

TEST_F(HeadlessGraphicsTest, FallbackFormatsAreKeptForLaterResets)
{
    // This adapter has no 24-bit depth buffer.
    platform::HeadlessGpuConfig config = WideAdapter();
    // The adapter refuses whatever does not use a 16-bit depth buffer, which pushes the start past
    // its first choice of formats.
    config.accept = [](const platform::PresentParameters& p, uint32_t) { return p.depthStencilFormat == Format::kD16; };
    ASSERT_TRUE(Start(FullScreenDesign(), config));
    EXPECT_EQ(Graphics()->GetPresentParameters().depthStencilFormat, Format::kD16);
    // The test adapter looks at the depth format alone and would have taken A8R8G8B8 with D16.
    // X8R8G8B8 here shows that the fallback changes both formats together.
    EXPECT_EQ(Graphics()->GetPresentParameters().backBufferFormat, Format::kX8R8G8B8);
    // A later mode change resets with the same formats and succeeds.
    cDisplayMode window;
    // One switch to a window and one back to full screen: the pair found at the start has to
    // survive both, since this adapter takes no other depth format.
    EXPECT_TRUE(Graphics()->ChangeMode(window));
    EXPECT_EQ(Graphics()->GetPresentParameters().depthStencilFormat, Format::kD16);
    EXPECT_TRUE(Graphics()->ChangeMode(FullScreenDesign()));
    EXPECT_EQ(Graphics()->GetPresentParameters().backBufferFormat, Format::kX8R8G8B8);
}

TEST_F(HeadlessGraphicsTest, NoDeviceAtAllFailsWithAMessage)
{
    // With headless boxes a failing start does not stop the test run on a dialog that waits for a
    // click.
    platform::SetMessageBoxesHeadless(true);
    std::vector<std::string> boxes;
    platform::SetMessageBoxHook([&](platform::MessageBoxIcon, const std::string& caption, const std::string& text) {
        boxes.push_back(caption + ": " + text);
    });
    LogCapture log;
    platform::HeadlessGpuConfig config;
    // Refusing every attempt drives the start through its fallbacks to the end. The log then holds
    // the first attempt, the D16 attempt and the final line once each, and the user sees a single
    // box.
    config.accept = [](const platform::PresentParameters&, uint32_t) { return false; };
    EXPECT_FALSE(Start(cDisplayMode{}, config));
    // After a failed start the shared device pointer must be null, so other code can tell that
    // there is nothing to draw on.
    EXPECT_EQ(cDirectGraphics::GetDevice(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error: Unable to create D3D Device. Now exiting...");
    EXPECT_EQ(log.Count("Tried create device: ( 1024, 768,"), 1u);
    EXPECT_EQ(log.Count("Tried D3DFMT_D16 create device"), 1u);
    EXPECT_EQ(log.Count("Hasn't suitable D3D Device. Unable to continue..."), 1u);
    platform::SetMessageBoxHook(nullptr);
}

TEST_F(HeadlessGraphicsTest, ModesThatCannotBeSetFallBackToTheDefault)
{
    // Values from a damaged config.xml: the program must still start, and
    // what it saves then is the default mode.
    const cDisplayMode bad[] = {
        {0, 768, 32, 0, 0},   {-1024, 768, 32, 0, 0}, {1024, 0, 32, 0, 0},
        {1024, 768, 0, 0, 0}, {1024, 768, 7, 0, 0},   {1 << 20, 768, 32, 0, 0},
    };
    for (const cDisplayMode& mode : bad) {
        LogCapture log;
        ASSERT_TRUE(Start(mode)) << mode.width << "x" << mode.height << "x" << mode.bitsPerPixel;
        EXPECT_EQ(Graphics()->GetDesignMode(), cDisplayMode{}) << mode.width;
        EXPECT_EQ(Graphics()->GetPresentParameters().backBufferWidth, 1024u);
        // The huge width counts here as a mode that cannot be set. The test below covers plausible
        // sizes that merely exceed the screen, which get a different message.
        EXPECT_EQ(log.Count("cannot be set; the default mode is used"), 1u) << mode.width;
    }
    // Only the size and colour depth fall back. The wish for full screen is kept, so the result
    // equals the default mode with that flag set.
    cDisplayMode fullScreen = bad[0];
    fullScreen.fullScreen = 1;
    ASSERT_TRUE(Start(fullScreen, WideAdapter()));
    EXPECT_EQ(Graphics()->GetDesignMode(), FullScreenDesign());
}

TEST_F(HeadlessGraphicsTest, AModeLargerThanTheScreenFallsBackToTheDefault)
{
    // A hand-edited 16384 square would be drawn into a gigabyte of back
    // buffer and shown black; the screen's own size, or the default on a
    // smaller screen, is kept.
    const struct {
        // One row is too wide, one too high in full screen, one exactly the screen's size. The
        // last asks for the default on an 800 x 600 screen: it is too large as well, but falling
        // back would give the same mode, so it is kept without a message.
        cDisplayMode mode;
        HeadlessDesktopSpec desktop;
        bool kept;
    } cases[] = {
        {{16384, 16384, 32, 0, 0}, {}, false},
        {{2560, 1080, 32, 0, 0}, {}, false},
        {{1920, 1200, 32, 1, 0}, {}, false},
        {{1920, 1080, 32, 0, 0}, {}, true},
        {{1024, 768, 32, 0, 0}, {800, 600, 800, 560, 1}, true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        ASSERT_TRUE(Start(c.mode, {}, c.desktop)) << c.mode.width << "x" << c.mode.height;
        const cDisplayMode design = Graphics()->GetDesignMode();
        EXPECT_EQ(design.width, c.kept ? c.mode.width : 1024) << c.mode.width << "x" << c.mode.height;
        EXPECT_EQ(design.height, c.kept ? c.mode.height : 768) << c.mode.width << "x" << c.mode.height;
        EXPECT_EQ(log.Count("is larger than the screen"), c.kept ? 0u : 1u) << c.mode.width << "x" << c.mode.height;
    }
}

TEST_F(HeadlessGraphicsTest, ForcedLossRunsTheResourceListInOrder)
{
    ASSERT_TRUE(StartWindow());
    std::vector<std::string> events;
    // Two probes are needed to tell the order across resources: one alone could not show whether
    // every loss call comes before the first reset call.
    cOrderProbe a(&events, "a"), b(&events, "b");
    cDeviceResourceList::Get().Add(&a);
    cDeviceResourceList::Get().Add(&b);

    // A dynamic buffer of ten vertices without initial data. It has to be made again after the
    // reset, with the same capacity.
    cDirectGraphicsVertexBuffer dynamic;
    dynamic.Create(cQuadVertex::kFVF, nullptr, 0);
    dynamic.SetFlags(cDirectGraphicsVertexBuffer::kDynamic, true);
    dynamic.SetCount(10);
    Graphics()->PushRenderTarget(0);
    Graphics()->PopRenderTarget();

    // A ready device is left alone, and so is an inactive application.
    Log().Clear();
    // Three calls that must not reset: activation with a ready device, the loss itself, and
    // deactivation with a lost device. Only the next activation finds both conditions met.
    Graphics()->OnAppActivate(true);
    Device().ForceDeviceLost();
    Graphics()->OnAppActivate(false);
    EXPECT_EQ(Log().Count(GpuCallKind::kReset), 0u);
    EXPECT_TRUE(events.empty());

    Graphics()->OnAppActivate(true);
    // Direct3D 9 refuses a reset while resources in the default pool still exist, so the whole
    // list lets go first and is restored afterwards. Both passes run in the order of adding.
    EXPECT_EQ(events, (std::vector<std::string>{"a lost", "b lost", "a reset", "b reset"}));
    EXPECT_EQ(Device().TestCooperativeLevel(), platform::GpuResult::kOk);
    // The old target went with the lost device; a new one is ready.
    EXPECT_EQ(Graphics()->GetRenderTargetCount(), 1u);
    // The log was cleared before the loss, so this one texture is the replacement target, made
    // during the reset and not at the next push.
    EXPECT_EQ(Log().Count(GpuCallKind::kCreateTexture), 1u);
    EXPECT_EQ(dynamic.GetCapacity(), 10u);
    EXPECT_NE(dynamic.GetBuffer(), nullptr);
    // The buffer is back at its old size but its vertices are gone. The flag tells the owner to
    // fill it again before drawing.
    EXPECT_TRUE(dynamic.GetFlags() & cDirectGraphicsVertexBuffer::kContentsLost);

    // The list was given the addresses of locals, so they come off it before the scope ends.
    cDeviceResourceList::Get().Remove(&a);
    cDeviceResourceList::Get().Remove(&b);
}

TEST_F(HeadlessGraphicsTest, RenderTargetsStackAndComeBack)
{
    ASSERT_TRUE(Start(FullScreenDesign(), WideAdapter()));
    const platform::Viewport letterbox = cDirectGraphics::Globals().viewport;
    auto backBuffer = Device().GetBackBuffer();

    // The first target was made with the mode, cleared on the device, so a
    // first fade makes none.
    ASSERT_EQ(Graphics()->GetRenderTargetCount(), 1u);
    Log().Clear();
    Graphics()->PushRenderTarget(0);
    EXPECT_EQ(Log().Count(GpuCallKind::kCreateTexture), 0u);
    Graphics()->PopRenderTarget();

    // A colour other than 0 asks for the target to be filled. The first push takes the target that
    // is already there and two more are made, so the count is 3 and the zero-based index 2.
    cDirectGraphicsTexture* pushed[3];
    for (auto& p : pushed)
        p = Graphics()->PushRenderTarget(0x00010101);
    EXPECT_EQ(Graphics()->GetRenderTargetCount(), 3u);
    EXPECT_EQ(Graphics()->GetRenderTargetIndex(), 2);
    EXPECT_EQ(Device().GetRenderTarget(0)->texture(), pushed[2]->GetTexture());
    // A target has the size of the back buffer, 1920, not the 1440 of the letterbox, and the
    // viewport covers it while it is on the stack.
    EXPECT_EQ(pushed[0]->GetDesc().width, 1920u);
    EXPECT_EQ(pushed[0]->GetDesc().format, Format::kA8R8G8B8);
    EXPECT_EQ(Graphics()->GetViewport().width, 1920u);

    // Targets come off in reverse order, and each pop returns the texture that was on top.
    for (int i = 2; i >= 0; --i)
        EXPECT_EQ(Graphics()->PopRenderTarget(), pushed[i]);
    EXPECT_EQ(Graphics()->GetCurrentRenderTarget(), nullptr);
    EXPECT_EQ(Device().GetRenderTarget(0)->texture(), backBuffer->texture());
    platform::Viewport viewport;
    Device().GetViewport(&viewport);
    // Direct3D sets the viewport to the whole surface whenever target 0 changes, so the last pop
    // has to put the letterbox back itself.
    EXPECT_EQ(viewport, letterbox);

    // Popping with nothing pushed changes nothing.
    Log().Clear();
    EXPECT_EQ(Graphics()->PopRenderTarget(), nullptr);
    EXPECT_TRUE(Log().calls.empty());

    // Pushing again reuses the textures; colour 0 leaves their contents.
    for (auto& p : pushed)
        EXPECT_EQ(Graphics()->PushRenderTarget(0), p);
    EXPECT_EQ(Log().Count(GpuCallKind::kCreateTexture), 0u);
    EXPECT_EQ(Log().Count(GpuCallKind::kColorFill), 0u);
    EXPECT_EQ(Graphics()->GetRenderTargetCount(), 3u);
}

TEST_F(HeadlessGraphicsTest, CachedStatesSkipTheDevice)
{
    ASSERT_TRUE(StartWindow());
    Log().Clear();
    Graphics()->SetTextureFilter(platform::kFilterLinear);
    EXPECT_TRUE(Log().calls.empty());
    // A change of filter costs two device calls, the minifying and the magnifying state of stage
    // 0. Repeating it adds none, so the total below is still 2.
    Graphics()->SetTextureFilter(platform::kFilterPoint);
    EXPECT_EQ(Log().CountSamplerState(0, SamplerState::kMinFilter), 1u);
    EXPECT_EQ(Log().CountSamplerState(0, SamplerState::kMagFilter), 1u);
    Graphics()->SetTextureFilter(platform::kFilterPoint);
    EXPECT_EQ(Log().calls.size(), 2u);

    // The scissor: off while off costs nothing; on sets truncated edges.
    Log().Clear();
    Graphics()->SetScissor(false, 0, 0, 0, 0);
    EXPECT_TRUE(Log().calls.empty());
    // The numbers are left, top, right and bottom edges, not a size: 30.9 becomes the right edge
    // 30, not 10 + 30.
    Graphics()->SetScissor(true, 10.7f, 20.2f, 30.9f, 40.5f);
    platform::Rect rect;
    Device().GetScissorRect(&rect);
    EXPECT_EQ(rect, (platform::Rect{10, 20, 30, 40}));
    uint32_t on = 0;
    Device().GetRenderState(RenderState::kScissorTestEnable, &on);
    EXPECT_EQ(on, 1u);
    Graphics()->SetScissor(false, 0, 0, 0, 0);
    Device().GetRenderState(RenderState::kScissorTestEnable, &on);
    EXPECT_EQ(on, 0u);

    // Every frame returns the stage-0 filter to the default.
    Graphics()->SetTextureFilter(platform::kFilterPoint);
    Graphics()->BeginFrame();
    EXPECT_EQ(Graphics()->GetCachedFilter(), uint32_t(platform::kFilterLinear));
    uint32_t z = 0;
    Device().GetRenderState(RenderState::kZEnable, &z);
    // BeginFrame leaves the depth test on, whatever the frame before did with it.
    EXPECT_EQ(z, 1u);
    Graphics()->EndFrame();
    EXPECT_EQ(Log().presents, 1u);
}

TEST_F(HeadlessGraphicsTest, StateOperations)
{
    ASSERT_TRUE(StartWindow());
    platform::GpuDevice& d = Device();
    // Reads go to the device, so each check shows that the state really arrived there and was not
    // just stored in the cache.
    auto rs = [&](RenderState s) {
        uint32_t v = 0;
        d.GetRenderState(s, &v);
        return v;
    };
    // Additive blending adds the source to what is there. The alpha test, with reference 1 and
    // greater-or-equal, drops pixels of alpha 0, which would add nothing. Turning it off has to
    // undo both parts.
    Graphics()->SetAdditiveBlend(true);
    EXPECT_EQ(rs(RenderState::kDestBlend), uint32_t(platform::kBlendOne));
    EXPECT_EQ(rs(RenderState::kAlphaTestEnable), 1u);
    EXPECT_EQ(rs(RenderState::kAlphaRef), 1u);
    EXPECT_EQ(rs(RenderState::kAlphaFunc), uint32_t(platform::kCmpGreaterEqual));
    Graphics()->SetAdditiveBlend(false);
    EXPECT_EQ(rs(RenderState::kDestBlend), uint32_t(platform::kBlendInvSrcAlpha));
    EXPECT_EQ(rs(RenderState::kAlphaTestEnable), 0u);

    Graphics()->SetSeparateAlphaBlend(true, platform::kBlendOpMax);
    EXPECT_EQ(rs(RenderState::kSeparateAlphaBlendEnable), 1u);
    EXPECT_EQ(rs(RenderState::kBlendOpAlpha), uint32_t(platform::kBlendOpMax));
    Graphics()->SetVertexBlend(true);
    // Three weights are stored per vertex, and Direct3D takes the fourth as 1 minus their sum. The
    // indexed flag lets each vertex pick its own matrices.
    EXPECT_EQ(rs(RenderState::kVertexBlend), uint32_t(platform::kVbf3Weights));
    EXPECT_EQ(rs(RenderState::kIndexedVertexBlendEnable), 1u);
    Graphics()->SetDepthTest(false);
    EXPECT_EQ(rs(RenderState::kZEnable), 0u);
    EXPECT_FALSE(Graphics()->GetDepthTest());
    Graphics()->SetDepthTest(true);
    // Depth writes alone, with the test left on.
    Graphics()->SetDepthWrite(false);
    EXPECT_EQ(rs(RenderState::kZWriteEnable), 0u);
    EXPECT_EQ(rs(RenderState::kZEnable), 1u);
    Graphics()->SetDepthWrite(true);
    EXPECT_EQ(rs(RenderState::kZWriteEnable), 1u);
    Graphics()->SetLighting(true);
    EXPECT_EQ(rs(RenderState::kLighting), 1u);
    Graphics()->SetLighting(false);
    EXPECT_EQ(rs(RenderState::kLighting), 0u);
    Graphics()->SetAmbient({1.0f, 0.5f, 0.0f, 1.0f});
    // The colour is packed as alpha, red, green, blue, and the parts are truncated: 0.5 x 255 =
    // 127.5 becomes 0x7f, not 0x80.
    EXPECT_EQ(rs(RenderState::kAmbient), 0xffff7f00u);

    Graphics()->SetClipPlane(2, {0, 1, 0, -5}, true);
    Graphics()->SetClipPlane(4, {1, 0, 0, 0}, true);
    // Each plane has one bit in the mask: plane 2 gives 0x4 and plane 4 gives 0x10, together 0x14.
    // Switching plane 2 off must clear its bit alone, leaving 0x10.
    EXPECT_EQ(rs(RenderState::kClipPlaneEnable), 0x14u);
    Graphics()->SetClipPlane(2, {}, false);
    EXPECT_EQ(rs(RenderState::kClipPlaneEnable), 0x10u);
    float plane[4];
    d.GetClipPlane(4, plane);
    EXPECT_EQ(plane[0], 1.0f);

    // World matrix: the global product follows the camera side.
    cDirectGraphics::Globals().viewProjection = MatrixScaling(2, 2, 2);
    Graphics()->SetWorldMatrix(MatrixTranslation(1, 0, 0));
    // The world matrix stands on the left, so a vertex is moved first and scaled by the camera
    // side afterwards. The reverse order would give another translation.
    EXPECT_EQ(cDirectGraphics::Globals().worldViewProjection, MatrixTranslation(1, 0, 0) * MatrixScaling(2, 2, 2));
    platform::Matrix world;
    d.GetTransform(platform::TransformState::kWorld, &world);
    EXPECT_EQ(cMatrix(world), MatrixTranslation(1, 0, 0));
    Graphics()->SetWorldMatrixAt(5, MatrixScaling(3, 3, 3));
    d.GetTransform(platform::WorldMatrix(5), &world);
    EXPECT_EQ(cMatrix(world), MatrixScaling(3, 3, 3));
    // The globals are shared by the whole program and this test wrote a made-up camera into them.
    // They go back to their defaults so it does not leak into later tests.
    cDirectGraphics::Globals() = cGraphicsGlobals();
}
