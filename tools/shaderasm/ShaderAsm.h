#pragma once
// Shader model 3 assembly text to tokens, with MojoShader's assembler. Its
// pixel input declarations lose their usage, so those are written again from
// the text's "dcl_<usage><index> v<n>" lines.

#include "shaderblob/ShaderBlobWriter.h"

#include <string>
#include <vector>

// The instruction tokens of `text` (no version token, comments or end
// token) and its kind; false with the assembler's message in `error`.
bool AssembleShaderInstructions(const std::string& text, eGpuShaderKind* kind, std::vector<DWORD>* instructions,
                                std::string* error);

// A whole program blob: version, the "CTAB" table of `constants`, the
// instructions of `text`, end. Empty (with `error`) when `text` does not
// assemble.
std::vector<DWORD> AssembleShaderBlob(const std::string& text, const std::vector<cShaderBlobConstant>& constants,
                                      std::string* error);
