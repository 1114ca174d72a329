// Seeds: the assembled fixture programs and a byte-code program of the pack's kind.

#include "SeedWriter.h"
#include "shaderasm/ShaderAsmPrograms.h"

#include <cstdio>

// Assembles every fixture program into a seed named after it, then adds one hand-described pixel
// program that has a constant and a sampler. Seeds are written as whole words, the unit of shader
// tokens.
int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    std::string error;
    for (int i = 0; i < static_cast<int>(eAsmProgram::Count); ++i) {
        const auto which = static_cast<eAsmProgram>(i);
        const std::vector<DWORD> blob = AsmProgramBlob(which, &error);
        // A failed assembly ends the run with code 1, so no fixture program is silently left out
        // of the corpus.
        if (blob.empty()) {
            std::fprintf(stderr, "seeds: %s: %s\n", AsmProgram(which).name, error.c_str());
            return 1;
        }
        seeds.WriteWords(AsmProgram(which).name, blob);
    }
    cPackProgram pixel;
    pixel.name = "Packed";
    pixel.kind = eGpuShaderKind::Pixel;
    pixel.constants = {ShaderBlobVector("g_MatrialColor", 0), ShaderBlobSampler("Texture0", 0)};
    seeds.WriteWords("pack-pixel", ByteCodeProgramBlob(pixel, &error));
    return seeds.Result();
}
