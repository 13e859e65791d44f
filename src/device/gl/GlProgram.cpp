/*
 * Builds a GL program from two shader sources and looks up its uniforms by name. Create compiles
 * the vertex shader, then the fragment shader, then links them. At the first failure it deletes
 * what it has made so far, puts the driver's log into the error text and returns null. A GlProgram
 * therefore exists only around a linked program, which its destructor deletes.
 */
#include "device/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <string>
#include <vector>

namespace device::gl {
namespace {

// GLSL ES wants the version directive before anything else, so the sources passed in must not
// carry one of their own.
constexpr std::string_view kVersionLine = "#version 300 es\nprecision highp float;\n";

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so an empty log still reads as a terminated, empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// The compiled shader, or 0 with `error` set.
GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
    const std::string text = std::string(kVersionLine) + std::string(source);
    const GLuint shader = glCreateShader(stage);
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log belongs to the shader, so it is read before the shader is deleted.
        error = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GlProgram> GlProgram::Create(std::string_view name, std::string_view vertexSource,
                                             std::string_view fragmentSource, std::string& error) {
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (vertex == 0) {
        error = "the " + std::string(name) + " vertex shader does not compile: " + log;
        return nullptr;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fragment == 0) {
        // The vertex shader has already compiled by now and would leak if only the fragment's
        // failure were reported.
        glDeleteShader(vertex);
        error = "the " + std::string(name) + " fragment shader does not compile: " + log;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps what it linked; the shaders go once it is made.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "the " + std::string(name) + " shaders do not link: " + ProgramLog(program);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::make_unique<GlProgram>(Token{}, program);
}

GlProgram::GlProgram(Token /*token*/, unsigned program) : program_(program) {}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

// Asks GL once for each name and answers from the map after that. A name the program does not use
// gives -1, which is remembered too; GL ignores uniform values set at -1.
int GlProgram::Uniform(const std::string& name) {
    const auto found = uniforms_.find(name);
    if (found != uniforms_.end()) {
        return found->second;
    }
    const int location = glGetUniformLocation(program_, name.c_str());
    uniforms_.emplace(name, location);
    return location;
}

} // namespace device::gl
