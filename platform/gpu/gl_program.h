#pragma once

// The one shader program standing in for the fixed-function pipeline:
// world or palette-blended transform, pixel centres at integers, the
// texture transform, user clip planes, stage 0's colour and alpha
// operations, and the alpha test.

#include <epoxy/gl.h>

#include <string>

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

struct GlProgram {
  GLuint program = 0;
  GLint world = -1, view_proj = -1;
  GLint blend_weights = -1, blend_indexed = -1, index_scale = -1;
  GLint pretransformed = -1, viewport = -1, pixel_offset = -1;
  GLint tex_matrix = -1, tex_count = -1, tex_projected = -1, tex_dim = -1;
  GLint clip_planes = -1;
  GLint texture = -1, has_texture = -1, tfactor = -1;
  GLint color_stage = -1, alpha_stage = -1, alpha_func = -1, alpha_ref = -1;

  // Compiles and links; false with the compiler's text in `why`.
  bool Build(std::string* why);
  void Destroy();
};

}  // namespace platform
