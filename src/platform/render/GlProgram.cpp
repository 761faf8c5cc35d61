/*
 * Builds a program from two shader sources and sets its uniforms by name, remembering each
 * location after the first lookup. A successful build comes first, then use() before any set(),
 * because the uniform calls write to whichever program is in use, not to this id.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace hb {
namespace {
// Returns 0 on failure, with the driver's log in error and the shader already deleted.
GLuint compile(GLenum stage, const char* source, const std::string& defines, std::string& error) {
    const GLuint s = glCreateShader(stage);
    std::string text = source;
    if (!defines.empty()) {
        // GLSL wants the version line ahead of other code, so the defines go after the first
        // newline. With "#version 300 es" that newline is at 15 and they go in at 16.
        const std::size_t afterVersion = text.find('\n');
        text.insert(afterVersion == std::string::npos ? text.size() : afterVersion + 1, defines);
    }
    const char* code = text.c_str();
    glShaderSource(s, 1, &code, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertex, const char* fragment, std::string& error, const std::string& defines) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, defines, error);
    if (!fs) {
        // The vertex stage has compiled by now and would leak if left.
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deleted while attached, a shader and its compiled form live as long as the program; detached, they go now.
    glDetachShader(id_, vs);
    glDetachShader(id_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    // The link result was settled by glLinkProgram, so detaching the shaders does not change it.
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(id_);
        // Back to the unbuilt state, so the destructor has nothing to delete.
        id_ = 0;
        return false;
    }
    return true;
}

void GlProgram::use() const { glUseProgram(id_); }

// An unknown or optimised-out name gives -1, which is cached too; GL silently ignores writes to
// it.
int GlProgram::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(id_, name);
    locations_.emplace(name, loc);
    return loc;
}

void GlProgram::set(const char* name, int v) { glUniform1i(location(name), v); }
void GlProgram::set(const char* name, float v) { glUniform1f(location(name), v); }
void GlProgram::set(const char* name, const glm::vec2& v) { glUniform2fv(location(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, const glm::vec3& v) { glUniform3fv(location(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, const glm::vec4& v) { glUniform4fv(location(name), 1, glm::value_ptr(v)); }
// Not transposed: GLM and GL both store columns.
void GlProgram::set(const char* name, const glm::mat4& v) { glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(v)); }
void GlProgram::setArray(const char* name, const glm::vec3* v, int count) {
    // An empty array must not be touched, since v[0] is read to get the pointer.
    if (count > 0) glUniform3fv(location(name), count, glm::value_ptr(v[0]));
}
void GlProgram::setArray(const char* name, const glm::vec4* v, int count) {
    if (count > 0) glUniform4fv(location(name), count, glm::value_ptr(v[0]));
}

}  // namespace hb
