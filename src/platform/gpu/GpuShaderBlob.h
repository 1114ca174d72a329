#pragma once
// Shader model 3 token blobs: a version token, comment blocks (among them the
// "CTAB" constant table), instructions and the end token.

#include "platform/gpu/GpuTypes.h"

#include <string>
#include <vector>

enum class eGpuShaderKind { Vertex, Pixel };

constexpr DWORD kGpuVertexShader30 = 0xFFFE0300;
constexpr DWORD kGpuPixelShader30 = 0xFFFF0300;
constexpr DWORD kGpuShaderEndToken = 0x0000FFFF;
constexpr DWORD kGpuCommentToken = 0xFFFE;

enum eGpuRegisterSet : WORD { eGpuRegisterBool = 0, eGpuRegisterInt4 = 1, eGpuRegisterFloat4 = 2, eGpuRegisterSampler = 3 };
enum eGpuParameterClass : WORD {
    eGpuClassScalar = 0,
    eGpuClassVector = 1,
    eGpuClassMatrixRows = 2,
    eGpuClassMatrixColumns = 3,
    eGpuClassObject = 4,
    eGpuClassStruct = 5
};

// One constant of a program's table.
struct cGpuShaderConstant {
    std::string name;
    eGpuRegisterSet registerSet;
    UINT registerIndex;
    UINT registerCount;
    eGpuParameterClass parameterClass;
    WORD type;
    UINT rows, columns, elements;
};

struct cGpuShaderTable {
    std::string creator;
    std::string target;
    DWORD version = 0;
    std::vector<cGpuShaderConstant> constants;
};

// Checks a blob of `bytes` bytes: the version of `kind` (shader model 2 or 3),
// comment and instruction lengths inside the blob, an end token. Copies its
// tokens up to and including the end token.
bool GpuReadShaderBlob(const void* data, std::size_t bytes, eGpuShaderKind kind, std::vector<DWORD>* tokens);
// Whether every instruction token of a checked blob's `count` tokens names an
// opcode of shader models 2 and 3 (the translator indexes its tables by it);
// the first unknown one in `unknown`. False also when the tokens are damaged.
bool GpuShaderOpcodesKnown(const DWORD* tokens, std::size_t count, DWORD* unknown);
// The version token of a checked blob's kind; false when neither kind fits.
bool GpuShaderBlobKind(const void* data, std::size_t bytes, eGpuShaderKind* kind);
// Reads the "CTAB" comment of a blob; false (with a message) when the blob or
// any of its tables is damaged (an offset of the table, of a struct member or
// of the default values pointing outside it). A blob without a table gives
// an empty table.
bool GpuReadShaderTable(const void* data, std::size_t bytes, cGpuShaderTable* table);

// FourCC of the comment block that carries a program's GLSL text.
constexpr DWORD kGpuGlslFourCC = MakeFourCC('G', 'L', 'S', 'L');
// Reads the GLSL text of a blob's "GLSL" comment into `glsl`. False when the
// blob is damaged, has no such comment, or its text is empty or not
// NUL-terminated inside the comment (the last two with a message).
bool GpuReadShaderGlsl(const void* data, std::size_t bytes, std::string* glsl);
