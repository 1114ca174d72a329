// Seeds: the assembled fixture programs and a byte-code program of the pack's kind.

#include "SeedWriter.h"
#include "shaderasm/ShaderAsmPrograms.h"

#include <cstdio>

namespace {

std::vector<std::uint8_t> Bytes(const std::vector<DWORD>& tokens)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(tokens.data());
    return std::vector<std::uint8_t>(p, p + tokens.size() * sizeof(DWORD));
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    std::string error;
    for (int i = 0; i < static_cast<int>(eAsmProgram::Count); ++i) {
        const auto which = static_cast<eAsmProgram>(i);
        const std::vector<DWORD> blob = AsmProgramBlob(which, &error);
        if (blob.empty()) {
            std::fprintf(stderr, "seeds: %s: %s\n", AsmProgram(which).name, error.c_str());
            return 1;
        }
        seeds.Write(AsmProgram(which).name, Bytes(blob));
    }
    cPackProgram pixel;
    pixel.name = "Packed";
    pixel.kind = eGpuShaderKind::Pixel;
    pixel.constants = {ShaderBlobVector("g_MatrialColor", 0), ShaderBlobSampler("Texture0", 0)};
    seeds.Write("pack-pixel", Bytes(ByteCodeProgramBlob(pixel, &error)));
    return seeds.Result();
}
