/*
 * Builds GL programs from a vertex and a fragment source and sets their uniforms by name.
 * FromSource runs both texts through PrepareSource, compiles them, links them and hands back a
 * Shader that owns the program; a failure at any step leaves the program id at 0. That 0 is the
 * one sign of an invalid shader, and Use, Location and Release test it. Each Set goes through
 * Location, which fills the name cache as uniforms are first asked for.
 */
#include "engine/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Both the line put in front of sources without a version and the only one PrepareSource accepts.
constexpr std::string_view kVersionLine = "#version 300 es";

// Programs and shaders have separate query functions in GL, so the flag must match the kind of
// object passed.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length GL reports includes the terminating zero, so 1 still means an empty log.
    if (length <= 1) return "no message from the driver";
    // Zero-filled, so the text is terminated even if the driver writes nothing.
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    // Drivers often end the log with a newline; the loop below trims it so the message stays tidy
    // in the log.
    std::string message(text.data());
    while (!message.empty() && (message.back() == '\n' || message.back() == '\0')) message.pop_back();
    return message;
}

// Returns a shader object the caller must delete, or 0 after logging. On a failed compile the
// message is fetched before the object is deleted, since the log goes with it.
GLuint Compile(std::string_view name, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        Log::Error("[Shader] " + std::string(name) + ": no shader object could be created");
        return 0;
    }
    const char* text = source.c_str();
    // A null length array tells GL that the string ends at its zero byte, which c_str() provides.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("[Shader] " + std::string(name) + ": the " +
                   (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Shader::~Shader() { Release(); }

// Leaves the other shader with program 0, so its destructor deletes nothing and its Location
// answers -1 without consulting the moved-from cache.
Shader::Shader(Shader&& other) noexcept
    : _program(std::exchange(other._program, 0)),
      _name(std::move(other._name)),
      _locations(std::move(other._locations)) {}

Shader& Shader::operator=(Shader&& other) noexcept {
    if (this != &other) {
        // The program held so far is deleted first; overwriting its id would leak it. The
        // self-check above keeps a shader from deleting its own program here.
        Release();
        _program = std::exchange(other._program, 0);
        _name = std::move(other._name);
        _locations = std::move(other._locations);
    }
    return *this;
}

void Shader::Release() {
    if (_program != 0) glDeleteProgram(_program);
    _program = 0;
    // Locations belong to one linked program, so they must not outlive it.
    _locations.clear();
}

std::string Shader::PrepareSource(std::string_view name, std::string_view source) {
    std::size_t start = 0;
    // GLSL requires the version directive to come before anything but whitespace and comments.
    // Leading whitespace is skipped so that a raw string literal opening with a newline is still
    // recognised.
    while (start < source.size() && (source[start] == ' ' || source[start] == '\n' || source[start] == '\r' ||
                                     source[start] == '\t')) {
        ++start;
    }
    const std::string_view body = source.substr(start);
    if (body.starts_with("#version")) {
        const std::string_view line = body.substr(0, body.find('\n'));
        std::string_view trimmed = line;
        // Drops trailing spaces and the '\r' of Windows line ends, so "#version 300 es\r" passes
        // the comparison.
        while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\r'))
            trimmed.remove_suffix(1);
        if (trimmed != kVersionLine) {
            Log::Error("[Shader] " + std::string(name) + ": only GLSL ES 3.00 is accepted, not '" +
                       std::string(trimmed) + "'");
            return {};
        }
        return std::string(body);
    }
    // The whole source follows, its leading whitespace included. An empty source therefore yields
    // just the version line, not the empty string that signals refusal.
    return std::string(kVersionLine) + "\n" + std::string(source);
}

Shader Shader::FromSource(std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource) {
    Shader result;
    result._name = std::string(name);
    const std::string vertexText = PrepareSource(name, vertexSource);
    const std::string fragmentText = PrepareSource(name, fragmentSource);
    // Both sources are prepared before this test, so a wrong version in each is logged in one go.
    if (vertexText.empty() || fragmentText.empty()) return result;

    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexText);
    // The fragment stage is compiled only after the vertex stage succeeded, so one call logs at
    // most one compile error.
    const GLuint fragment = vertex != 0 ? Compile(name, GL_FRAGMENT_SHADER, fragmentText) : 0;
    if (vertex == 0 || fragment == 0) {
        // Only the fragment stage failed in this case, and the vertex object would otherwise leak.
        if (vertex != 0) glDeleteShader(vertex);
        return result;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The linked program keeps its own executable. GL puts off deleting a shader while it is
    // attached, so detaching first lets both objects go at once, whether or not the link worked.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("[Shader] " + std::string(name) +
                   ": the program does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return result;
    }
    result._program = program;
    return result;
}

void Shader::Use() const {
    if (_program != 0) glUseProgram(_program);
}

GLint Shader::Location(std::string_view uniform) const {
    if (_program == 0) return -1;
    // The copy serves as the cache key and gives GL the zero-terminated name that a string_view
    // does not guarantee.
    const std::string key(uniform);
    auto found = _locations.find(key);
    if (found != _locations.end()) return found->second;
    const GLint location = glGetUniformLocation(_program, key.c_str());
    // A location of -1 is cached too, so a uniform the linker removed costs one driver query and
    // not one per frame.
    _locations.emplace(key, location);
    return location;
}

void Shader::Set(std::string_view uniform, int value) const {
    const GLint location = Location(uniform);
    // Location 0 is valid; only -1 stands for a missing uniform.
    if (location >= 0) glUniform1i(location, value);
}

void Shader::Set(std::string_view uniform, float value) const {
    const GLint location = Location(uniform);
    if (location >= 0) glUniform1f(location, value);
}

void Shader::Set(std::string_view uniform, const glm::vec2& value) const {
    const GLint location = Location(uniform);
    if (location >= 0) glUniform2fv(location, 1, glm::value_ptr(value));
}

void Shader::Set(std::string_view uniform, const glm::vec3& value) const {
    const GLint location = Location(uniform);
    if (location >= 0) glUniform3fv(location, 1, glm::value_ptr(value));
}

void Shader::Set(std::string_view uniform, const glm::vec4& value) const {
    const GLint location = Location(uniform);
    if (location >= 0) glUniform4fv(location, 1, glm::value_ptr(value));
}

void Shader::Set(std::string_view uniform, const glm::mat3& value) const {
    const GLint location = Location(uniform);
    // GL_FALSE means no transposing: glm stores matrices column by column, as GL expects them.
    if (location >= 0) glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::Set(std::string_view uniform, const glm::mat4& value) const {
    const GLint location = Location(uniform);
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
