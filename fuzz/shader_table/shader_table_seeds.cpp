// Seeds: program blobs from the tests' writer with every kind of constant.

#include "SeedWriter.h"
#include "shaderblob/ShaderBlobWriter.h"

// Returns 2 before any seed is written if Open refuses the arguments; otherwise the writer's own
// result becomes the exit code.
int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    // Numbers repeat across kinds, as g_MatrialColor and g_Sampler0 both have 0, and the samplers
    // skip from 0 to 5, so a reader can't assume unique or consecutive ones.
    seeds.WriteWords("pixel", WriteShaderBlob(eGpuShaderKind::Pixel,
                                               {ShaderBlobVector("g_MatrialColor", 0),
                                                ShaderBlobVector("g_Lights", 1, 4, 3),
                                                ShaderBlobMatrix("g_Bones", 4, true, 2),
                                                ShaderBlobSampler("g_Sampler0", 0),
                                                ShaderBlobSampler("g_Sampler1", 5)}));
    seeds.WriteWords("vertex", WriteShaderBlob(eGpuShaderKind::Vertex,
                                                {ShaderBlobMatrix("g_World", 0, false), ShaderBlobBool("g_Skin", 0),
                                                 ShaderBlobVector("g_Scale", 8, 1)}));
    // The empty third argument is there only to reach the fourth, a source text whose pc[0]
    // matches the constant's number 0.
    seeds.WriteWords("glsl", WriteShaderBlob(eGpuShaderKind::Pixel, {ShaderBlobVector("g_MatrialColor", 0)}, {},
                                              "void main() { oC0 = pc[0]; }\n"));
    seeds.WriteWords("empty-table", WriteShaderBlob(eGpuShaderKind::Vertex, {}));
    return seeds.Result();
}
