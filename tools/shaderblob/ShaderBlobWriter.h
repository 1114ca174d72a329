#pragma once
// Writes shader model 3 token blobs that carry a "CTAB" constant table and
// no instructions: what the device and the constant-table look-ups read.

#include "platform/gpu/GpuShaderBlob.h"

#include <string>
#include <vector>

struct cShaderBlobConstant {
    std::string name;
    eGpuRegisterSet registerSet = eGpuRegisterFloat4;
    UINT registerIndex = 0;
    UINT registerCount = 1;
    eGpuParameterClass parameterClass = eGpuClassVector;
    WORD type = 3; // float
    UINT rows = 1, columns = 4, elements = 1;
};

// The common shapes.
cShaderBlobConstant ShaderBlobVector(const std::string& name, UINT reg, UINT columns = 4, UINT elements = 1);
cShaderBlobConstant ShaderBlobMatrix(const std::string& name, UINT reg, bool columnMajor = true, UINT elements = 1,
                                     UINT rows = 4, UINT columns = 4);
cShaderBlobConstant ShaderBlobSampler(const std::string& name, UINT sampler);
cShaderBlobConstant ShaderBlobBool(const std::string& name, UINT reg);

// FourCC of the comment block that carries a program's GLSL text.
constexpr DWORD kShaderBlobGlslFourCC = 0x4C534C47; // 'G','L','S','L'

// Version token, the CTAB comment, a "GLSL" comment when `glsl` is not empty
// (the text NUL-terminated and zero-padded to whole DWORDs), `instructions`
// (already encoded tokens) and the end token.
std::vector<DWORD> WriteShaderBlob(eGpuShaderKind kind, const std::vector<cShaderBlobConstant>& constants,
                                   const std::vector<DWORD>& instructions = {}, const std::string& glsl = {});
