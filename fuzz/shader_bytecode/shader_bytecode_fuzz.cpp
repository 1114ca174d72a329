// Shader program blob: checked as the device checks it, then translated for
// the GL backend (MojoShader and the fix-up to the register layout; no GL
// compile). A translation either gives a body or says why not.

#include "platform/gpu/GpuShaderBlob.h"
#include "platform/gpu/gl/GlShaderTranslation.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Programs are token arrays; the copy gives the tokens their alignment.
    std::vector<DWORD> aligned((size + 3) / 4);
    if (size > 0)
        std::memcpy(aligned.data(), data, size);
    eGpuShaderKind kind;
    std::vector<DWORD> tokens;
    if (!GpuShaderBlobKind(aligned.data(), size, &kind) || !GpuReadShaderBlob(aligned.data(), size, kind, &tokens))
        return 0;
    const cGlTranslation translation = GlTranslate(kind, tokens);
    if (translation.ok == translation.body.empty() || translation.ok == !translation.error.empty())
        std::abort();
    if (translation.ok && translation.body.find("gl_FragData") != std::string::npos)
        std::abort();
    return 0;
}
