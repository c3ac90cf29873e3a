/*
 * Uploads the textures and builds one small shader program in the constructor, then Draw refills a
 * single vertex buffer and issues one triangle draw per texture. GL calls act on the current
 * context, so the same one must be current from construction through Draw to destruction. The
 * constructor also remembers the sampler bound on unit 0; Draw unbinds it and the destructor binds
 * it again.
 */
#include "bench/floor/raw_gl_batch.h"

#include <epoxy/gl.h>

namespace bench_floor {
namespace {

// Pixels become clip coordinates: 0 maps to -1 and the full screen size to 1, so x 256 on a 1024
// wide screen gives 256 / 1024 * 2 - 1 = -0.5.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
out vec2 texcoord;
uniform vec2 screen;
void main() {
    texcoord = uv;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
})";
const char* const kFragmentShader = R"(#version 330 core
in vec2 texcoord;
out vec4 colour;
uniform sampler2D picture;
void main() { colour = texture(picture, texcoord); })";

GLuint Compile(GLenum kind, const char* text)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

} // namespace

RawGlBatch::RawGlBatch(const std::vector<RawTexture>& textures, std::vector<float> vertices, std::vector<RawRun> runs,
                       int32_t width, int32_t height)
    : mVertices(std::move(vertices)), mRuns(std::move(runs)), mTextures(textures.size()), mWidth(width), mHeight(height)
{
    glGenTextures(GLsizei(mTextures.size()), mTextures.data());
    for (size_t t = 0; t < textures.size(); ++t) {
        const GLsizei side = GLsizei(textures[t].side);
        glBindTexture(GL_TEXTURE_2D, mTextures[t]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_BGRA, GL_UNSIGNED_BYTE, textures[t].texels.data());
        // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps; without this
        // line the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, Compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(mProgram, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(mProgram);
    glActiveTexture(GL_TEXTURE0);
    // The query answers for the active unit, so unit 0 is selected first.
    glGetIntegerv(GL_SAMPLER_BINDING, &mDeviceSampler);
    glGenVertexArrays(1, &mArray);
    glGenBuffers(1, &mBuffer);
}

RawGlBatch::~RawGlBatch()
{
    glBindSampler(0, GLuint(mDeviceSampler));
    glDeleteBuffers(1, &mBuffer);
    glDeleteVertexArrays(1, &mArray);
    glDeleteProgram(mProgram);
    glDeleteTextures(GLsizei(mTextures.size()), mTextures.data());
}

void RawGlBatch::Draw()
{
    glUseProgram(mProgram);
    glUniform2f(glGetUniformLocation(mProgram, "screen"), float(mWidth), float(mHeight));
    glUniform1i(glGetUniformLocation(mProgram, "picture"), 0);
    glBindVertexArray(mArray);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    // Refilled each frame, as the particles' vertices are.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertices.size() * sizeof(float)), mVertices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // A vertex is four floats, 16 bytes: x, y at offset 0 and u, v at offset 8. The pointers refer
    // to the buffer bound at this moment, so the bind above must come first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    glViewport(0, 0, mWidth, mHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // The device keeps a sampler object on stage 0; the batch's textures
    // carry their own filtering.
    glBindSampler(0, 0);
    // Run t pairs with texture t, and the shorter list ends the loop. first and count are in
    // vertices, not floats.
    for (size_t t = 0; t < mRuns.size() && t < mTextures.size(); ++t) {
        glBindTexture(GL_TEXTURE_2D, mTextures[t]);
        glDrawArrays(GL_TRIANGLES, mRuns[t].first, mRuns[t].count);
    }
}

void FinishGl()
{
    glFinish();
}

} // namespace bench_floor
