#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Gl.h"

namespace engine {

// A linked GLSL ES 3.00 program and its uniform locations. Sources are GLSL ES 300 only, so the same
// text runs on Mesa and on phones: a source without a version line gets "#version 300 es" put in
// front, any other version is refused. A program that fails to compile or link is logged with the
// driver's message and comes back invalid; using an invalid program, or setting a uniform it lacks,
// does nothing. Needs the GL context current on this thread. Move-only.
class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // `name` only labels log lines ("[Shader] <name>: ...").
    static Shader FromSource(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource);

    bool IsValid() const { return _program != 0; }
    GLuint Program() const { return _program; }
    const std::string& Name() const { return _name; }

    void Use() const;
    // -1 when the program has no active uniform of that name (looked up once, then cached).
    GLint Location(std::string_view uniform) const;

    // Each sets a uniform of the program, which must be in use.
    void Set(std::string_view uniform, int value) const;
    void Set(std::string_view uniform, float value) const;
    void Set(std::string_view uniform, const glm::vec2& value) const;
    void Set(std::string_view uniform, const glm::vec3& value) const;
    void Set(std::string_view uniform, const glm::vec4& value) const;
    void Set(std::string_view uniform, const glm::mat3& value) const;
    void Set(std::string_view uniform, const glm::mat4& value) const;

    // The source as it goes to the compiler, or empty (logged) when it names another GLSL version.
    static std::string PrepareSource(std::string_view name, std::string_view source);

private:
    void Release();

    GLuint _program = 0;
    std::string _name;
    mutable std::unordered_map<std::string, GLint> _locations;
};

}  // namespace engine
