#pragma once
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace hb {

/// A linked GL shader program with its uniforms looked up by name. Needs a current GL context.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Compiles and links; on failure returns false and `error` says which stage and why. `defines` ("#define X\n"
    /// lines) go in after each stage's version line, to build variants of one source.
    bool build(const char* vertex, const char* fragment, std::string& error, const std::string& defines = {});
    void use() const;
    unsigned int id() const { return id_; }

    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, const glm::vec2& v);
    void set(const char* name, const glm::vec3& v);
    void set(const char* name, const glm::vec4& v);
    void set(const char* name, const glm::mat4& v);
    /// Sets `count` elements of a uniform array.
    void setArray(const char* name, const glm::vec3* v, int count);
    void setArray(const char* name, const glm::vec4* v, int count);

private:
    int location(const char* name);
    unsigned int id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace hb
