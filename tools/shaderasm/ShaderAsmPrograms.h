#pragma once
// The fixture programs, written in shader model 3 assembly with the constant
// tables they carry, and the writer of a shader pack that holds byte code
// only (no GLSL): what a game folder's "shader.dat" looks like.

#include "fixtures/ByteWriter.h"
#include "shaderpack/ShaderPackSource.h"

#include <string>
#include <vector>

enum class eAsmProgram {
    TransformVertex, // position times the rows c0..c3; passes texcoord 0 and colour 0
    ModulatePixel,   // s0 at texcoord 0, times c5, times colour 0
    KillPixel,       // colour 0; texkill where texcoord 0's x is under one half
    LoopVertex,      // as TransformVertex; colour = c4 added i0.x (def'd 4) times, red cleared when b0
    SkinVertex,      // position by the 4 x 3 bone (c10 + 3 x blend index 0), then c0..c3
    FetchVertex,     // as TransformVertex; colour = the vertex sampler s0 at texcoord 0
    TableVertex,     // as TransformVertex; colour = def'd c20 + blend index 0, read by a0
    PositionPixel,   // (vPos.xy / 8, 1 when front facing else 0, 1)
    Count
};

struct cShaderAsmProgram {
    const char* name;
    std::string text; // the assembly
    std::string glsl; // a GLSL body written by hand for the same job
    std::vector<cShaderBlobConstant> constants;
};

const cShaderAsmProgram& AsmProgram(eAsmProgram which);

// The blob of a fixture program; empty (with `error`) when it does not assemble.
std::vector<DWORD> AsmProgramBlob(eAsmProgram which, std::string* error);

// A pack program as byte code: its own constant table and the instructions
// of TransformVertex or ModulatePixel. Empty (with `error`) when those do not
// assemble.
std::vector<DWORD> ByteCodeProgramBlob(const cPackProgram& program, std::string* error);

// Every program of `programs` as ByteCodeProgramBlob makes it; false with
// `error` when the instructions do not assemble.
bool BuildByteCodeShaderPack(const std::vector<cPackProgram>& programs, fixtures::Bytes* pack, std::string* error);
