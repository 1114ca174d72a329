#pragma once
// How each surface format is stored, uploaded and read in GL. Texel order in
// memory is Direct3D's (A8R8G8B8 is B, G, R, A bytes), so uploads and reads
// need no conversion.

#include "platform/gpu/gl/GlApi.h"
#include "platform/gpu/GpuTypes.h"

struct cGlFormat {
    D3DFORMAT format;
    GLenum internal;     // storage
    GLenum upload;       // pixel format of uploads and reads (0 when compressed)
    GLenum type;         // pixel type (0 when compressed)
    GLint swizzle[4];    // what sampling returns for r, g, b, a
    bool depth, stencil;
};

// Null for a format GL does not store.
const cGlFormat* GlFindFormat(D3DFORMAT format);
