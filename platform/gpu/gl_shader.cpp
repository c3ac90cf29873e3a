#include "platform/gpu/gl_shader.h"

namespace platform {

namespace {

GLuint Compile(GLenum kind, const std::string& prelude, const char* body, std::string* why)
{
    GLuint shader = glCreateShader(kind);
    const char* parts[2] = {prelude.c_str(), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (why)
            *why = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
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
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (why)
            *why = std::string("link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace platform
