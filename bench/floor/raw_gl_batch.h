#pragma once
// The reference the scene's drawing is measured against: textured quads
// drawn straight with OpenGL into the current context, one buffer, one
// shader, one draw per texture. The only bench code beside the bare window
// that speaks GL itself.

#include <cstdint>
#include <vector>

namespace bench_floor {

struct RawTexture {
    uint32_t side = 0;
    std::vector<uint32_t> texels; // BGRA, side * side, top row first
};

// A range of quad vertices drawn with one texture.
struct RawRun {
    int32_t first = 0;
    int32_t count = 0;
};

class RawGlBatch {
public:
    // `vertices` are x, y, u, v in screen pixels; run i uses texture i.
    RawGlBatch(const std::vector<RawTexture>& textures, std::vector<float> vertices, std::vector<RawRun> runs,
               int32_t width, int32_t height);
    ~RawGlBatch(); // gives the device its stage-0 sampler back
    RawGlBatch(const RawGlBatch&) = delete;
    RawGlBatch& operator=(const RawGlBatch&) = delete;

    // Into the bound back buffer, past whatever state the device left.
    void Draw();

private:
    std::vector<float> mVertices;
    std::vector<RawRun> mRuns;
    std::vector<uint32_t> mTextures;
    int32_t mWidth;
    int32_t mHeight;
    uint32_t mProgram = 0;
    uint32_t mArray = 0;
    uint32_t mBuffer = 0;
    int32_t mDeviceSampler = 0;
};

// Waits for the GPU: both sides end their frames with it.
void FinishGl();

} // namespace bench_floor
