#pragma once
// Programs that carry no GLSL body: their shader model 2/3 byte code is
// translated with MojoShader into a body written against the layout of
// GlShaderLayout.h (register files, sampler bindings, attribute locations),
// which then goes through GlStageSource like any other body. Translations
// are kept for the life of the process, one per distinct blob.

#include "platform/gpu/GpuShaderBlob.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct cGlTranslation {
    bool ok = false;
    std::string body;  // the GLSL body, when ok
    std::string error; // why the program cannot be translated, when not ok
};

// The translation of `tokens` (checked by GpuReadShaderBlob for `kind`),
// made anew on each call.
cGlTranslation GlTranslate(eGpuShaderKind kind, const std::vector<DWORD>& tokens);

// The same through the cache: the first call for a blob translates it; later
// calls for the same tokens share that result. Safe to call from any thread.
std::shared_ptr<const cGlTranslation> GlTranslateProgram(eGpuShaderKind kind, const std::vector<DWORD>& tokens);

// Blobs translated (not found in the cache) since the process started.
std::uint64_t GlTranslationsMade();
