#pragma once
// Builds the shader pack image: one blob per program, with the program's
// GLSL text when the GLSL folder holds "<program>.vso.glsl" / ".pso.glsl"
// (the program's name as listed, or in lower case).

#include "fixtures/ByteWriter.h"
#include "fixtures/DatWriter.h"
#include "shaderpack/ShaderPackSource.h"

#include <string>
#include <vector>

// The GLSL text longest a blob's comment block can carry, in bytes.
constexpr std::size_t kShaderPackMaxGlsl = (0x7FFF - 2) * 4;

// False with a message in `error` when a GLSL file cannot be read or is too
// long. An empty `glslDir` embeds no text.
bool BuildShaderPack(const std::vector<cPackProgram>& programs, const std::string& glslDir, fixtures::Bytes* pack,
                     std::string* error);

// Appends the pack member of `program` that holds `blob`.
void AddShaderPackMember(const cPackProgram& program, const std::vector<DWORD>& blob,
                         std::vector<fixtures::DatMember>* members);
