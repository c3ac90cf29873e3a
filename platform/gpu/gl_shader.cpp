/*
 * Compiles a vertex and a fragment shader behind a shared prelude and links them into a program.
 * Passed checks the status for both steps and hands the driver's log to the caller; a failed step
 * deletes the objects made before it and gives 0, so the caller owns just the finished program.
 */
#include "platform/gpu/gl_shader.h"

namespace platform {

namespace {

// Whether the shader's compile or the program's link (`status`) passed;
// else its log, after `what`, in `why`.
template <class GetStatus, class GetLog>
bool Passed(GLuint object, GLenum status, GetStatus get_status, GetLog get_log, const char* what, std::string* why)
{
    GLint ok = 0;
    get_status(object, status, &ok);
    if (ok)
        return true;
    // A log longer than 2047 characters is cut to fit, with its closing null.
    char log[2048] = {};
    get_log(object, sizeof log, nullptr, log);
    if (why)
        *why = std::string(what) + log;
    return false;
}

GLuint Compile(GLenum kind, const std::string& prelude, const char* body, std::string* why)
{
    GLuint shader = glCreateShader(kind);
    const char* parts[2] = {prelude.c_str(), body};
    // GL joins the two strings in order, which keeps the prelude's #version line first; null
    // lengths mean that both are null-terminated.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    if (!Passed(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ", why)) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLuint LinkGlProgram(const std::string& prelude, const char* vertex, const char* fragment, std::string* why)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, prelude, vertex, why);
    if (!vs)
        return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude, fragment, why);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here and go when the program does, so a failed link has
    // just the program to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!Passed(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "link: ", why)) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace platform
