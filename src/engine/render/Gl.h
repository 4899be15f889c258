#pragma once

// The one place the GL API comes in. Only OpenGL ES 3.0 and GLSL ES 300: the same calls must run on
// Mesa here and on Android phones, so nothing desktop-only belongs behind this include.
#include <GLES3/gl3.h>
