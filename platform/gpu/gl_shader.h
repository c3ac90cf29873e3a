#pragma once

// Compiling and linking a vertex and a fragment shader into one program.

#include <epoxy/gl.h>

#include <string>

namespace platform {

// The linked program, or 0 with the compiler's or linker's log in `why`.
// Both shaders' sources start with `prelude` (the version line and any
// defines).
GLuint LinkGlProgram(const std::string& prelude, const char* vertex, const char* fragment, std::string* why);

} // namespace platform
