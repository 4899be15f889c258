/*
 * Builds shader programs from source strings and textures from pixel buffers inside a real GL
 * context, which the GlTest base provides. A log sink collects the messages of level Error while a
 * test runs, so each test can check both the validity of the object it got and what was reported.
 * The texture tests build on the shader fixture for the sake of that sink.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "GlTestWindow.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace {

using ::testing::HasSubstr;

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
void main() { gl_Position = uModel * vec4(aPosition, 1.0); }
)";

// GLSL ES gives fragment shaders no default precision for floats, so without the precision line
// this source would not compile.
constexpr const char* kFragment = R"(
precision mediump float;
uniform vec4 uColour;
out vec4 fragColour;
void main() { fragColour = uColour; }
)";

class ShaderBuilding : public render_test::GlTest {
protected:
    // Declared before the sink on purpose: members are destroyed in reverse order, so the sink
    // that writes here is gone before the vector is.
    std::vector<std::string> errors;
    engine::ScopedLogSink sink{
        [this](const std::string& message, const std::string&, engine::LogLevel level) {
            if (level == engine::LogLevel::Error) errors.push_back(message);
        }};
};

TEST_F(ShaderBuilding, AProgramWithoutAVersionLineBuildsAsGlslEs300) {
    const engine::Shader shader = engine::Shader::FromSource("plain", kVertex, kFragment);
    EXPECT_TRUE(shader.IsValid());
    EXPECT_TRUE(errors.empty());
    EXPECT_GE(shader.Location("uColour"), 0);
    EXPECT_EQ(shader.Location("uMissing"), -1);
    shader.Use();
    shader.Set("uMissing", 1.0f);  // quietly ignored
    // GL itself ignores a uniform set at location -1, so the missing name must leave no error
    // behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderBuilding, ACompileErrorIsLoggedWithTheDriversMessageAndGivesAnInvalidProgram) {
    const engine::Shader shader =
        engine::Shader::FromSource("broken", kVertex, "out vec4 c; void main() { c = nope; }");
    EXPECT_FALSE(shader.IsValid());
    // Exactly one message: a failed compile must not be followed by a second complaint about
    // linking.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("[Shader] broken: the fragment shader does not compile"));
    // Nothing is asserted about these two calls; using an invalid program just has to return
    // without crashing.
    shader.Use();
    shader.Set("uColour", glm::vec4(1.0f));
}

TEST_F(ShaderBuilding, ALinkErrorIsLogged) {
    // The fragment stage reads a varying the vertex stage never writes.
    const engine::Shader shader = engine::Shader::FromSource(
        "unlinked", kVertex,
        "precision mediump float; in vec3 vMissing; out vec4 c; void main() { c = vec4(vMissing, 1.0); }");
    EXPECT_FALSE(shader.IsValid());
    // Guards the access to errors[0]. Only the prefix is compared below, since the text of a link
    // error differs from driver to driver.
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors[0], HasSubstr("[Shader] unlinked:"));
}

TEST_F(ShaderBuilding, DesktopGlslIsRefused) {
    // The version line goes in front of the vertex source only; one desktop stage is enough to
    // refuse the whole program.
    const engine::Shader shader =
        engine::Shader::FromSource("desktop", std::string("#version 330 core\n") + kVertex, kFragment);
    EXPECT_FALSE(shader.IsValid());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("only GLSL ES 3.00 is accepted, not '#version 330 core'"));
}

TEST_F(ShaderBuilding, AMovedProgramChangesHands) {
    engine::Shader first = engine::Shader::FromSource("first", kVertex, kFragment);
    // Read before the move, because afterwards the first shader no longer holds it.
    const GLuint program = first.Program();
    engine::Shader second = std::move(first);
    EXPECT_EQ(second.Program(), program);
    EXPECT_FALSE(first.IsValid());  // NOLINT: checking the moved-from state on purpose
}

class TextureUploads : public ShaderBuilding {};

TEST_F(TextureUploads, AnImageBecomesATextureOfItsSize) {
    // 2 * 3 * 4 = 24 bytes fit the size exactly, and unequal sides would show a swapped width and
    // height.
    engine::PixelBuffer image{2, 3, 4, std::vector<std::uint8_t>(2 * 3 * 4, 200)};
    const engine::Texture texture = engine::Texture::FromPixels(image);
    EXPECT_TRUE(texture.IsValid());
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 3);
}

TEST_F(TextureUploads, BadSizesAndUpdatesOutsideTheTextureAreRefused) {
    // Three bytes where 2 * 2 * 4 = 16 are needed.
    engine::PixelBuffer broken{2, 2, 4, std::vector<std::uint8_t>(3, 0)};
    EXPECT_FALSE(engine::Texture::FromPixels(broken).IsValid());
    EXPECT_FALSE(engine::Texture::Blank(0, 4, engine::Texture::Format::R8).IsValid());
    engine::Texture atlas = engine::Texture::Blank(8, 8, engine::Texture::Format::R8);
    ASSERT_TRUE(atlas.IsValid());
    const std::vector<std::uint8_t> glyph(4 * 4, 255);
    // 4 + 4 = 8 ends exactly on the edge and is allowed; the next update reaches 6 + 4 = 10 and is
    // not.
    EXPECT_TRUE(atlas.Update(4, 4, 4, 4, glyph.data()));
    EXPECT_FALSE(atlas.Update(6, 6, 4, 4, glyph.data()));
    // One error for each refusal: the short image, the zero width and the update over the edge.
    // The calls that succeed add none.
    EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
