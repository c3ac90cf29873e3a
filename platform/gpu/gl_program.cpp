/*
 * Builds the GLSL programs that carry out the fixed-function vertex and texture work, and sends
 * their uniforms. A key is first reduced by Normalized, so that draws that look alike can share a
 * program, and Packed turns the result into one number that tells keys apart. Build puts the
 * defines written by Prelude before both shader texts, links them and keeps the uniform locations.
 * Upload then sends values through those locations, skipping ones already sent; it writes to
 * whichever program is in use, so this one has to be bound first.
 */
#include "platform/gpu/gl_program.h"

#include <cstring>

#include "platform/gpu/gl_shader.h"

namespace platform {

namespace {

// Matrices arrive row-major for row vectors, uploaded as they are: GLSL
// then sees their transposes, so `m * v` is the row-vector product v * m.
// Both texts follow a prelude of defines (K_*) naming the draw's switches,
// so each state combination gets a program with its branches folded away.
const char* const kVertexShader = R"(
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_weights;
layout(location = 2) in vec4 a_indices;
layout(location = 3) in vec4 a_diffuse;
layout(location = 4) in vec4 a_texcoord;
layout(location = 5) in float a_batch_slot;

layout(std140) uniform Palette { mat4 u_palette[256]; };
layout(std140) uniform Batch { mat4 u_batch_world[256]; };
uniform mat4 u_world;
const bool u_batched = K_BATCHED;
uniform mat4 u_view_proj;
const int u_blend_weights = K_BLEND_WEIGHTS;   // -1: no blending; else weights in the vertex
const bool u_blend_indexed = K_BLEND_INDEXED;
const float u_index_scale = K_INDEX_SCALE;     // 255 for indices packed as a colour
const bool u_pretransformed = K_PRETRANSFORMED; // positions are pixels with 1/w
uniform vec4 u_viewport;       // x, y, width, height
uniform vec2 u_pixel_offset;   // pixel centres at integers, in clip units
uniform mat4 u_tex_matrix;
const int u_tex_count = K_TEX_COUNT;       // 0: untransformed
const bool u_tex_projected = K_TEX_PROJECTED != 0;
const int u_tex_dim = K_TEX_DIM;
uniform vec4 u_clip_planes[6];

#if !K_WHITE_DIFFUSE
out vec4 v_diffuse;
#endif
#if K_TEX_PROJECTED
out vec4 v_texcoord;
#else
out vec2 v_texcoord; // q is 1: nothing to divide by
#endif
#if K_CLIP_PLANES > 0
out float gl_ClipDistance[K_CLIP_PLANES];
#endif

vec4 Blended(vec4 p) {
  vec4 sum = vec4(0.0);
  float total = 0.0;
  for (int i = 0; i < u_blend_weights; ++i) {
    int m = u_blend_indexed ? int(a_indices[i] * u_index_scale + 0.5) : i;
    sum += a_weights[i] * (u_palette[m] * p);
    total += a_weights[i];
  }
  // Not a constant index, so programs that never blend still compile.
  int n = u_blend_weights < 0 ? 0 : u_blend_weights;
  int last = u_blend_indexed ? int(a_indices[n] * u_index_scale + 0.5) : n;
  return sum + (1.0 - total) * (u_palette[last] * p);
}

void main() {
  if (u_pretransformed) {
    float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;
    vec2 ndc = vec2((a_position.x + 0.5 - u_viewport.x) / u_viewport.z * 2.0 - 1.0,
                    1.0 - (a_position.y + 0.5 - 1.0 / 256.0 - u_viewport.y) / u_viewport.w * 2.0);
    gl_Position = vec4(ndc * w, a_position.z * w, w);
#if K_CLIP_PLANES > 0
    for (int i = 0; i < K_CLIP_PLANES; ++i) gl_ClipDistance[i] = 1.0;
#endif
  } else {
    vec4 p = vec4(a_position.xyz, 1.0);
    vec4 world = u_blend_weights >= 0 ? Blended(p) : u_batched ? u_batch_world[int(a_batch_slot)] * p : u_world * p;
    gl_Position = u_view_proj * world;
    gl_Position.xy += u_pixel_offset * gl_Position.w;
#if K_CLIP_PLANES > 0
    for (int i = 0; i < K_CLIP_PLANES; ++i) gl_ClipDistance[i] = dot(world, u_clip_planes[i]);
#endif
  }
#if !K_WHITE_DIFFUSE
  v_diffuse = a_diffuse;
#endif

  // Missing coordinates: the first becomes 1, the rest 0, so a 2-D
  // transform takes its translation from row 2.
  vec4 tc = a_texcoord;
  if (u_tex_dim == 1) tc = vec4(tc.x, 1.0, 0.0, 0.0);
  else if (u_tex_dim == 2) tc = vec4(tc.xy, 1.0, 0.0);
  else if (u_tex_dim == 3) tc = vec4(tc.xyz, 1.0);
  float q = 1.0;
  if (u_tex_count > 0) {
    tc = u_tex_matrix * tc;
    int last = u_tex_count - 1;
    if (u_tex_projected) q = tc[last];
  }
#if K_TEX_PROJECTED
  v_texcoord = vec4(tc.xy, 0.0, q);
#else
  v_texcoord = tc.xy;
#endif
}
)";

// Arg takes its source from the low four bits (2 texel, 3 u_tfactor, 4 zero, anything else
// diffuse), spreads alpha over all channels if 32 is set and inverts if 16 is set: 50 = 2 + 16 +
// 32 gives 1 - texel.a everywhere. Operation 1 does not reach Op: for colour it leaves the whole
// diffuse as it is, for alpha just the diffuse alpha. The alpha test rounds to whole steps of 255
// before comparing, so 0.5 becomes floor(127.5 + 0.5) = 128 and equality with a whole u_alpha_ref
// can hold.
const char* const kFragmentShader = R"(
#if K_WHITE_DIFFUSE
const vec4 v_diffuse = vec4(1.0);
#else
in vec4 v_diffuse;
#endif
#if K_TEX_PROJECTED
in vec4 v_texcoord;
#else
in vec2 v_texcoord;
#endif

uniform sampler2D u_texture;
const bool u_has_texture = K_HAS_TEXTURE;
uniform vec4 u_tfactor;
const ivec3 u_color_stage = ivec3(K_COLOR_OP, K_COLOR_ARG1, K_COLOR_ARG2);  // operation, argument 1, argument 2
const ivec3 u_alpha_stage = ivec3(K_ALPHA_OP, K_ALPHA_ARG1, K_ALPHA_ARG2);
const int u_alpha_func = K_ALPHA_FUNC;     // 0: no alpha test
uniform float u_alpha_ref;    // 0..255

out vec4 o_color;

vec4 Arg(int arg, vec4 texel) {
  int select = arg & 15;
  vec4 v = select == 2 ? texel : select == 3 ? u_tfactor : select == 4 ? vec4(0.0) : v_diffuse;
  if ((arg & 32) != 0) v = vec4(v.a);
  if ((arg & 16) != 0) v = vec4(1.0) - v;
  return v;
}

vec4 Op(int op, vec4 a, vec4 b) {
  if (op == 2) return a;
  if (op == 3) return b;
  if (op == 4) return a * b;
  if (op == 5) return 2.0 * a * b;
  if (op == 6) return 4.0 * a * b;
  if (op == 7) return a + b;
  if (op == 8) return a + b - 0.5;
  if (op == 9) return 2.0 * (a + b - 0.5);
  if (op == 10) return a - b;
  return a * b;
}

bool Passes(int func, float value, float ref) {
  if (func == 1) return false;
  if (func == 2) return value < ref;
  if (func == 3) return value == ref;
  if (func == 4) return value <= ref;
  if (func == 5) return value > ref;
  if (func == 6) return value != ref;
  if (func == 7) return value >= ref;
  return true;
}

void main() {
  // A stage without a texture reads white.
#if K_TEX_PROJECTED
  vec4 texel = u_has_texture ? texture(u_texture, v_texcoord.xy / v_texcoord.w) : vec4(1.0);
#else
  vec4 texel = u_has_texture ? texture(u_texture, v_texcoord) : vec4(1.0);
#endif
  // The colour needs no clamp of its own: every target is unsigned
  // normalised, and GL clamps to [0, 1] before blending and storing. The
  // alpha test compares the clamped value.
  vec4 color = v_diffuse;
  if (u_color_stage.x != 1) {
    color.rgb = Op(u_color_stage.x, Arg(u_color_stage.y, texel), Arg(u_color_stage.z, texel)).rgb;
    if (u_alpha_stage.x != 1) {
      color.a = Op(u_alpha_stage.x, Arg(u_alpha_stage.y, texel), Arg(u_alpha_stage.z, texel)).a;
    }
  }
  if (u_alpha_func != 0) {
    color.a = clamp(color.a, 0.0, 1.0);
    if (!Passes(u_alpha_func, floor(color.a * 255.0 + 0.5), u_alpha_ref)) discard;
  }
  o_color = color;
}
)";

// The #version line has to come first in a GLSL source, and the macros before the constants they
// initialise. Both shaders get the same prelude, so the outputs and inputs that #if adds or
// changes (v_diffuse, the width of v_texcoord) agree and the program can link.
std::string Prelude(const GlProgramKey& k)
{
    std::string out = "#version 330 core\n";
    auto define = [&out](const char* name, const std::string& value) {
        out += "#define ";
        out += name;
        out += ' ';
        out += value;
        out += '\n';
    };
    // Spelled as GLSL bool literals, since these macros initialise const bools; a switch that #if
    // tests has to go through `number` instead.
    auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    auto number = [](int value) { return std::to_string(value); };
    define("K_PRETRANSFORMED", flag(k.pretransformed));
    define("K_BLEND_WEIGHTS", number(k.blendWeights));
    define("K_BLEND_INDEXED", flag(k.blendIndexed));
    // Indices packed as a colour reach the shader scaled to 0..1: 5 arrives as 5/255, and times
    // 255, plus 0.5 before truncation, gives 5 again.
    define("K_INDEX_SCALE", k.colorIndices ? "255.0" : "1.0");
    define("K_BATCHED", flag(k.batched));
    define("K_WHITE_DIFFUSE", number(k.whiteDiffuse ? 1 : 0)); // a number: #if tests it
    define("K_CLIP_PLANES", number(k.clipPlanes));
    define("K_TEX_COUNT", number(k.texCount));
    define("K_TEX_PROJECTED", number(k.texProjected ? 1 : 0)); // a number: #if tests it
    define("K_TEX_DIM", number(k.texDim));
    define("K_HAS_TEXTURE", flag(k.hasTexture));
    define("K_COLOR_OP", number(k.colorOp));
    define("K_COLOR_ARG1", number(k.colorArg1));
    define("K_COLOR_ARG2", number(k.colorArg2));
    define("K_ALPHA_OP", number(k.alphaOp));
    define("K_ALPHA_ARG1", number(k.alphaArg1));
    define("K_ALPHA_ARG2", number(k.alphaArg2));
    define("K_ALPHA_FUNC", number(k.alphaFunc));
    return out;
}

} // namespace

// The order of the steps matters, as later ones rely on fields settled above: blendWeights = 7
// becomes -1, which clears blendIndexed, which clears colorIndices. The numbers also end up in the
// ranges that Packed has bits for and that the shaders can index with.
GlProgramKey GlProgramKey::Normalized() const
{
    GlProgramKey k = *this;
    auto op = [](int value) { return value >= 1 && value <= 10 ? value : 0; }; // others modulate
    k.colorOp = op(k.colorOp);
    k.alphaOp = op(k.alphaOp);
    // Arg reads the source in the low four bits and the flags 16 and 32; higher bits would only
    // split equal programs.
    k.colorArg1 &= 63;
    k.colorArg2 &= 63;
    k.alphaArg1 &= 63;
    k.alphaArg2 &= 63;
    if (k.colorOp == 1)
        k.alphaOp = k.alphaArg1 = k.alphaArg2 = 0; // the stage is off as a whole
    if (k.alphaOp == 1)
        k.alphaArg1 = k.alphaArg2 = 0;
    if (k.alphaFunc < 0 || k.alphaFunc > 7)
        k.alphaFunc = 0; // always passes
    // Blended reads n weights and then a_indices[n] for the last matrix, so 3 is the most a
    // four-component attribute can serve.
    if (k.blendWeights < -1 || k.blendWeights > 3)
        k.blendWeights = -1;
    if (k.blendWeights < 0)
        k.blendIndexed = false;
    if (!k.blendIndexed)
        k.colorIndices = false;
    // The vertex shader reads the batch matrix only when it neither takes pixel positions nor
    // blends, so elsewhere the flag changes nothing.
    if (k.pretransformed || k.blendWeights >= 0)
        k.batched = false;
    // Out of range falls to 6, the size of u_clip_planes, so a distance is written for every
    // element of that array.
    if (k.clipPlanes < 0 || k.clipPlanes > 6)
        k.clipPlanes = 6;
    // With projection the divisor is tc[texCount - 1], so 4 is the last count that stays inside
    // the vector.
    if (k.texCount < 0 || k.texCount > 4)
        k.texCount = 4;
    // Untransformed coordinates keep q at 1, so the projected variant would only divide by 1.
    if (k.texCount == 0)
        k.texProjected = false;
    if (k.texDim < 1 || k.texDim > 4)
        k.texDim = 2;
    return k;
}

// Appends the fields one after another, 54 bits in all, which leaves ten for new switches. A width
// has to hold its field's whole normalised range, or two keys could pack alike: a colour operation
// of 17 that skipped Normalized would be masked to 1.
uint64_t GlProgramKey::Packed() const
{
    uint64_t bits = 0;
    auto put = [&bits](uint64_t value, int width) { bits = (bits << width) | (value & ((uint64_t{1} << width) - 1)); };
    put(pretransformed, 1);
    // Shifts -1..3 to 0..4, which fits three bits without a sign.
    put(static_cast<uint64_t>(blendWeights + 1), 3);
    put(blendIndexed, 1);
    put(colorIndices, 1);
    put(batched, 1);
    put(whiteDiffuse, 1);
    put(static_cast<uint64_t>(clipPlanes), 3);
    put(static_cast<uint64_t>(texCount), 3);
    put(texProjected, 1);
    put(static_cast<uint64_t>(texDim), 3);
    put(hasTexture, 1);
    put(static_cast<uint64_t>(colorOp), 4);
    put(static_cast<uint64_t>(colorArg1), 6);
    put(static_cast<uint64_t>(colorArg2), 6);
    put(static_cast<uint64_t>(alphaOp), 4);
    put(static_cast<uint64_t>(alphaArg1), 6);
    put(static_cast<uint64_t>(alphaArg2), 6);
    put(static_cast<uint64_t>(alphaFunc), 3);
    return bits;
}

bool GlProgram::Build(const GlProgramKey& key, std::string* why)
{
    program = LinkGlProgram(Prelude(key), kVertexShader, kFragmentShader, why);
    if (!program)
        return false;
    // A uniform that the compiled switches leave unused may have no location; GL then returns -1,
    // which Upload skips. So u_world can be sent even to a pretransformed program.
    auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
    world = at("u_world");
    viewProj = at("u_view_proj");
    viewport = at("u_viewport");
    pixelOffset = at("u_pixel_offset");
    texMatrix = at("u_tex_matrix");
    // The bare array name gives the location of element 0, from which an Upload with a count fills
    // the planes that follow.
    clipPlanes = at("u_clip_planes");
    texture = at("u_texture");
    tfactor = at("u_tfactor");
    alphaRef = at("u_alpha_ref");
    // GLSL 3.30 has no binding qualifier for blocks, so the binding points are set from here, once
    // the program is linked.
    GLuint block = glGetUniformBlockIndex(program, "Palette");
    if (block != GL_INVALID_INDEX)
        glUniformBlockBinding(program, block, kPaletteBinding);
    block = glGetUniformBlockIndex(program, "Batch");
    if (block != GL_INVALID_INDEX)
        glUniformBlockBinding(program, block, kBatchBinding);
    // glUniform1i writes to the program in use, hence the order. Without a texture the location
    // may be -1, which GL ignores.
    glUseProgram(program);
    glUniform1i(texture, 0);
    return true;
}

void GlProgram::Destroy()
{
    if (program)
        glDeleteProgram(program);
    program = 0;
    // A newly linked program starts with its uniforms at zero; values remembered from the old one
    // would make Upload skip sends that the new one needs.
    mShadow.clear();
}

// Compares with a copy of what was last sent to the location and calls GL only when the length or
// the bits differ. The first send goes through, since an empty copy matches no length above zero.
void GlProgram::Upload(GLint location, GLenum kind, const float* values, GLsizei count)
{
    // Without this, -1 would turn into a huge index below.
    if (location < 0)
        return;
    // Floats in the whole array: six planes as GL_FLOAT_VEC4 make 6 * 4 = 24.
    const size_t floats = static_cast<size_t>(count) * (kind == GL_FLOAT_MAT4   ? 16
                                                        : kind == GL_FLOAT_VEC4 ? 4
                                                        : kind == GL_FLOAT_VEC2 ? 2
                                                                                : 1);
    // Grown on demand to the highest location used. The resize can move the inner vectors, so the
    // reference is taken after it.
    if (mShadow.size() <= static_cast<size_t>(location))
        mShadow.resize(static_cast<size_t>(location) + 1);
    std::vector<float>& s = mShadow[static_cast<size_t>(location)];
    // Bitwise, so that a change between 0 and -0 or to a NaN is still sent.
    if (s.size() == floats && std::memcmp(s.data(), values, floats * sizeof(float)) == 0)
        return;
    s.assign(values, values + floats);
    switch (kind) {
    // Without transposing, each row of four becomes a GLSL column: a translation in floats 12 to
    // 14 lands in the fourth column, where m * v adds it.
    case GL_FLOAT_MAT4: glUniformMatrix4fv(location, count, GL_FALSE, values); break;
    case GL_FLOAT_VEC4: glUniform4fv(location, count, values); break;
    case GL_FLOAT_VEC2: glUniform2fv(location, count, values); break;
    default: glUniform1fv(location, count, values); break;
    }
}

} // namespace platform
