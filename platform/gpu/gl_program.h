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
};

// Binding point of the world palette's uniform block.
inline constexpr GLuint kPaletteBinding = 0;

// The switches a program is compiled for.
struct GlProgramKey {
  bool pretransformed = false;
  int blend_weights = -1;  // -1: no blending; else weights in the vertex
  bool blend_indexed = false;
  bool color_indices = false;  // indices packed as a colour
  int tex_count = 0;           // 0: untransformed coordinates
  bool tex_projected = false;
  int tex_dim = 2;
  bool has_texture = false;
  int color_op = 0, color_arg1 = 0, color_arg2 = 0;
  int alpha_op = 0, alpha_arg1 = 0, alpha_arg2 = 0;
  int alpha_func = 0;  // 0: no alpha test

  // The same program with values that draw alike made equal, so that they
  // share one program.
  GlProgramKey Normalized() const;
  // Distinct for distinct normalised keys.
  uint64_t Packed() const;
};

struct GlProgram {
  GLuint program = 0;
  GLint world = -1, view_proj = -1;
  GLint viewport = -1, pixel_offset = -1;
  GLint tex_matrix = -1;
  GLint clip_planes = -1;
  GLint texture = -1, tfactor = -1;
  GLint alpha_ref = -1;

  // Compiles and links for a normalised key; false with the compiler's
  // text in `why`. Leaves the program in use.
  bool Build(const GlProgramKey& key, std::string* why);
  void Destroy();

  // Sets a float uniform (GL_FLOAT, GL_FLOAT_VEC2, GL_FLOAT_VEC4 or
  // GL_FLOAT_MAT4) of the program in use, unless it already holds those
  // values.
  void Upload(GLint location, GLenum kind, const float* values, GLsizei count = 1);

 private:
  std::vector<std::vector<float>> shadow_;  // by location: the values sent last
};

}  // namespace platform
