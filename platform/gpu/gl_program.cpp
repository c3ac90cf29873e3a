#include "platform/gpu/gl_program.h"

namespace platform {

namespace {

// Matrices arrive row-major for row vectors, uploaded as they are: GLSL
// then sees their transposes, so `m * v` is the row-vector product v * m.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_weights;
layout(location = 2) in vec4 a_indices;
layout(location = 3) in vec4 a_diffuse;
layout(location = 4) in vec4 a_texcoord;

layout(std140) uniform Palette { mat4 u_palette[256]; };
uniform mat4 u_world;
uniform mat4 u_view_proj;
uniform int u_blend_weights;   // -1: no blending; else weights in the vertex
uniform bool u_blend_indexed;
uniform float u_index_scale;   // 255 for indices packed as a colour
uniform bool u_pretransformed; // positions are pixels with 1/w
uniform vec4 u_viewport;       // x, y, width, height
uniform vec2 u_pixel_offset;   // pixel centres at integers, in clip units
uniform mat4 u_tex_matrix;
uniform int u_tex_count;       // 0: untransformed
uniform bool u_tex_projected;
uniform int u_tex_dim;
uniform vec4 u_clip_planes[6];

out vec4 v_diffuse;
out vec4 v_texcoord;
out float gl_ClipDistance[6];

vec4 Blended(vec4 p) {
  vec4 sum = vec4(0.0);
  float total = 0.0;
  for (int i = 0; i < u_blend_weights; ++i) {
    int m = u_blend_indexed ? int(a_indices[i] * u_index_scale + 0.5) : i;
    sum += a_weights[i] * (u_palette[m] * p);
    total += a_weights[i];
  }
  int last = u_blend_indexed ? int(a_indices[u_blend_weights] * u_index_scale + 0.5) : u_blend_weights;
  return sum + (1.0 - total) * (u_palette[last] * p);
}

void main() {
  if (u_pretransformed) {
    float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;
    vec2 ndc = vec2((a_position.x + 0.5 - u_viewport.x) / u_viewport.z * 2.0 - 1.0,
                    1.0 - (a_position.y + 0.5 - 1.0 / 256.0 - u_viewport.y) / u_viewport.w * 2.0);
    gl_Position = vec4(ndc * w, a_position.z * w, w);
    for (int i = 0; i < 6; ++i) gl_ClipDistance[i] = 1.0;
  } else {
    vec4 p = vec4(a_position.xyz, 1.0);
    vec4 world = u_blend_weights < 0 ? u_world * p : Blended(p);
    gl_Position = u_view_proj * world;
    gl_Position.xy += u_pixel_offset * gl_Position.w;
    for (int i = 0; i < 6; ++i) gl_ClipDistance[i] = dot(world, u_clip_planes[i]);
  }
  v_diffuse = a_diffuse;

  // Missing coordinates: the first becomes 1, the rest 0, so a 2-D
  // transform takes its translation from row 2.
  vec4 tc = a_texcoord;
  if (u_tex_dim == 1) tc = vec4(tc.x, 1.0, 0.0, 0.0);
  else if (u_tex_dim == 2) tc = vec4(tc.xy, 1.0, 0.0);
  else if (u_tex_dim == 3) tc = vec4(tc.xyz, 1.0);
  float q = 1.0;
  if (u_tex_count > 0) {
    tc = u_tex_matrix * tc;
    if (u_tex_projected) q = tc[u_tex_count - 1];
  }
  v_texcoord = vec4(tc.xy, 0.0, q);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 v_diffuse;
in vec4 v_texcoord;

uniform sampler2D u_texture;
uniform bool u_has_texture;
uniform vec4 u_tfactor;
uniform ivec3 u_color_stage;  // operation, argument 1, argument 2
uniform ivec3 u_alpha_stage;
uniform int u_alpha_func;     // 0: no alpha test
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
  vec4 texel = u_has_texture ? texture(u_texture, v_texcoord.xy / v_texcoord.w) : vec4(1.0);
  vec4 color = v_diffuse;
  if (u_color_stage.x != 1) {
    color.rgb = clamp(Op(u_color_stage.x, Arg(u_color_stage.y, texel), Arg(u_color_stage.z, texel)).rgb, 0.0, 1.0);
    if (u_alpha_stage.x != 1) {
      color.a = clamp(Op(u_alpha_stage.x, Arg(u_alpha_stage.y, texel), Arg(u_alpha_stage.z, texel)).a, 0.0, 1.0);
    }
  }
  if (u_alpha_func != 0 && !Passes(u_alpha_func, floor(color.a * 255.0 + 0.5), u_alpha_ref)) discard;
  o_color = color;
}
)";

GLuint Compile(GLenum kind, const char* source, std::string* why) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (why) *why = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool GlProgram::Build(std::string* why) {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, why);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, why);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    if (why) *why = std::string("link: ") + log;
    Destroy();
    return false;
  }
  auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
  world = at("u_world");
  view_proj = at("u_view_proj");
  blend_weights = at("u_blend_weights");
  blend_indexed = at("u_blend_indexed");
  index_scale = at("u_index_scale");
  pretransformed = at("u_pretransformed");
  viewport = at("u_viewport");
  pixel_offset = at("u_pixel_offset");
  tex_matrix = at("u_tex_matrix");
  tex_count = at("u_tex_count");
  tex_projected = at("u_tex_projected");
  tex_dim = at("u_tex_dim");
  clip_planes = at("u_clip_planes");
  texture = at("u_texture");
  has_texture = at("u_has_texture");
  tfactor = at("u_tfactor");
  color_stage = at("u_color_stage");
  alpha_stage = at("u_alpha_stage");
  alpha_func = at("u_alpha_func");
  alpha_ref = at("u_alpha_ref");
  GLuint block = glGetUniformBlockIndex(program, "Palette");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, kPaletteBinding);
  return true;
}

void GlProgram::Destroy() {
  if (program) glDeleteProgram(program);
  program = 0;
}

}  // namespace platform
