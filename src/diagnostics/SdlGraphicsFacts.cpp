/*
 * Fills the graphics facts from the GL context current on the calling thread, and leaves them
 * untouched when there is none. Strings and limits are asked of the driver directly; most feature
 * flags follow from the context version, some from an extension that offers the feature on older
 * versions. The error queue is emptied at the end.
 */
#include <SDL.h>

#include <cstring>
#include <string>

#include "diagnostics/SdlDeviceInfoProvider.h"
#include "engine/render/Gl.h"

namespace {

std::string GlText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

int GlInt(GLenum name) {
    // A refused query writes nothing, so the result is then 0; a version read that way turns the
    // version-based features off.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Compares whole names one by one, because a search in a joined list would also accept a longer
// name that merely begins with this one.
bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* extension = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (extension && std::strcmp(reinterpret_cast<const char*>(extension), name) == 0) return true;
    }
    return false;
}

}  // namespace

void SdlDeviceInfoProvider::QueryGraphics(DeviceFacts& f) {
    if (SDL_GL_GetCurrentContext() == nullptr) return;
    f.graphicsDeviceName = GlText(GL_RENDERER);
    f.graphicsDeviceVendor = GlText(GL_VENDOR);
    f.graphicsDeviceVersion = GlText(GL_VERSION);
    f.graphicsMemoryMB = 0;  // GL ES has no query for it
    f.maxTextureSize = GlInt(GL_MAX_TEXTURE_SIZE);

    const int major = GlInt(GL_MAJOR_VERSION);
    const int minor = GlInt(GL_MINOR_VERSION);
    const int version = major * 10 + minor;  // 30 for ES 3.0
    f.uvStartsAtTop = false;                 // GL puts the texture origin at the bottom
    // 32 and up gives 50, 31 gives 45, and lower versions give 35.
    f.shaderLevel = version >= 32 ? 50 : version >= 31 ? 45 : 35;
    f.multiThreaded = false;
    f.hiddenSurfaceRemoval = false;
    f.uniformArrayIndexingInFragmentShaders = version >= 30;
    f.shadows = version >= 30;
    f.rawDepthSampling = version >= 30;
    f.motionVectors = version >= 30;
    f.renderToCubemap = true;
    f.imageEffects = true;
    f.textures3D = version >= 30;
    f.textures2DArray = version >= 30;
    f.renderTextures3D = version >= 30;
    f.cubemapArrayTextures = version >= 32 || HasExtension("GL_EXT_texture_cube_map_array");
    f.copyTextureSupport = version >= 32 || HasExtension("GL_EXT_copy_image")
                               ? "Basic, Copy3D, DifferentTypes, TextureToRT, RTToTexture"
                               : "None";
    f.computeShaders = version >= 31;
    f.instancing = version >= 30;
    f.hardwareQuadTopology = false;
    f.indexBuffer32Bit = version >= 30;
    f.sparseTextures = false;
    f.renderTargetCount = GlInt(GL_MAX_DRAW_BUFFERS);
    f.separatedRenderTargetsBlend = version >= 32 || HasExtension("GL_EXT_draw_buffers_indexed");
    f.multisampledTextures = version >= 31 ? 1 : 0;
    f.textureWrapMirrorOnce = HasExtension("GL_EXT_texture_mirror_clamp_to_edge") ? 1 : 0;
    f.reversedZBuffer = false;
    // Each call returns and clears one recorded error, and several may be waiting, so it is
    // repeated until none is left.
    while (glGetError() != GL_NO_ERROR) {
    }  // a query the driver refused must not surface in the renderer's own error checks
}
