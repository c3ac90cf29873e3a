#pragma once

// The shader programs standing in for the fixed-function pipeline:
// world or palette-blended transform, pixel centres at integers, the
// texture transform, user clip planes, stage 0's colour and alpha
// operations, and the alpha test. The switches among those are compiled
// in, one program per combination a draw asks for; the values stay
// uniforms.

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Vertex attribute slots.
enum GlAttribute : GLuint {
    kAttribPosition = 0,
    kAttribWeights = 1,
    kAttribIndices = 2,
    kAttribDiffuse = 3,
    kAttribTexCoord = 4,
    kAttribBatchSlot = 5, // a batched vertex's world matrix
};

// Binding point of the world palette's uniform block.
inline constexpr GLuint kPaletteBinding = 0;
// Binding point of the world matrices of a batch of draws.
inline constexpr GLuint kBatchBinding = 1;

// The switches a program is compiled for.
struct GlProgramKey {
    bool pretransformed = false;
    int blendWeights = -1; // -1: no blending; else weights in the vertex
    bool blendIndexed = false;
    bool colorIndices = false; // indices packed as a colour
    bool whiteDiffuse = false; // every vertex's diffuse is opaque white: no colour to interpolate
    bool batched = false;      // the world matrix by vertex, from the batch block
    int clipPlanes = 0;        // clip distances written: up to the last plane enabled
    int texCount = 0;          // 0: untransformed coordinates
    bool texProjected = false;
    int texDim = 2;
    bool hasTexture = false;
    int colorOp = 0, colorArg1 = 0, colorArg2 = 0;
    int alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    int alphaFunc = 0; // 0: no alpha test

    // The same program with values that draw alike made equal, so that they
    // share one program.
    GlProgramKey Normalized() const;
    // Distinct for distinct normalised keys.
    uint64_t Packed() const;
};

struct GlProgram {
    GLuint program = 0;
    GLint world = -1, viewProj = -1;
    GLint viewport = -1, pixelOffset = -1;
    GLint texMatrix = -1;
    GLint clipPlanes = -1;
    GLint texture = -1, tfactor = -1;
    GLint alphaRef = -1;

    // Compiles and links for a normalised key; false with the compiler's
    // text in `why`. Leaves the program in use.
    bool Build(const GlProgramKey& key, std::string* why);
    void Destroy();

    // Sets a float uniform (GL_FLOAT, GL_FLOAT_VEC2, GL_FLOAT_VEC4 or
    // GL_FLOAT_MAT4) of the program in use, unless it already holds those
    // values.
    void Upload(GLint location, GLenum kind, const float* values, GLsizei count = 1);

private:
    std::vector<std::vector<float>> mShadow; // by location: the values sent last
};

} // namespace platform
