/*
 * Turns constant records and already encoded instruction tokens into one shader model 3 token
 * stream. The small helpers fill in records for the common shapes. WriteShaderBlob then lays the
 * constant table out as bytes, with each offset counted from the table's own start, and wraps it
 * in a comment token so that it travels inside the stream. Optional GLSL text follows as a second
 * comment, ahead of the instructions. Nothing is kept between calls.
 */
#include "shaderblob/ShaderBlobWriter.h"

#include <cstring>

namespace {

constexpr std::size_t kHeaderBytes = 28;
constexpr std::size_t kInfoBytes = 20;
constexpr std::size_t kTypeBytes = 16;
constexpr WORD kSamplerType = 12; // sampler2D

// Copies through memcpy, so `at` needs no alignment; the four bytes must already exist in `out`.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, DWORD v)
{
    std::memcpy(&out[at], &v, 4);
}

void Put16(std::vector<std::uint8_t>& out, std::size_t at, WORD v)
{
    std::memcpy(&out[at], &v, 2);
}

// Appends the text with its NUL and returns its offset. Growing the table can move its storage, so
// callers keep offsets and never pointers.
DWORD PutString(std::vector<std::uint8_t>& out, const std::string& text)
{
    const DWORD at = static_cast<DWORD>(out.size());
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    return at;
}

} // namespace

// One register goes to each element whatever the column count, so an array of 3 scalars still
// takes 3 registers.
cShaderBlobConstant ShaderBlobVector(const std::string& name, UINT reg, UINT columns, UINT elements)
{
    cShaderBlobConstant c;
    c.name = name;
    c.registerIndex = reg;
    c.registerCount = elements;
    c.parameterClass = columns == 1 ? eGpuClassScalar : eGpuClassVector;
    c.columns = columns;
    c.elements = elements;
    return c;
}

cShaderBlobConstant ShaderBlobMatrix(const std::string& name, UINT reg, bool columnMajor, UINT elements, UINT rows,
                                     UINT columns)
{
    cShaderBlobConstant c;
    c.name = name;
    c.registerIndex = reg;
    c.parameterClass = columnMajor ? eGpuClassMatrixColumns : eGpuClassMatrixRows;
    c.rows = rows;
    c.columns = columns;
    c.elements = elements;
    // Column-major storage spends a register on each column, row-major one on each row: 4 rows by
    // 3 columns with 2 elements takes 6 registers or 8.
    c.registerCount = (columnMajor ? columns : rows) * elements;
    return c;
}

// registerCount and elements stay at 1; a caller that wants a sampler array raises both
// afterwards.
cShaderBlobConstant ShaderBlobSampler(const std::string& name, UINT sampler)
{
    cShaderBlobConstant c;
    c.name = name;
    c.registerSet = eGpuRegisterSampler;
    c.registerIndex = sampler;
    c.parameterClass = eGpuClassObject;
    c.type = kSamplerType;
    c.columns = 1;
    return c;
}

cShaderBlobConstant ShaderBlobBool(const std::string& name, UINT reg)
{
    cShaderBlobConstant c;
    c.name = name;
    c.registerSet = eGpuRegisterBool;
    c.registerIndex = reg;
    c.parameterClass = eGpuClassScalar;
    c.type = 1;
    c.columns = 1;
    return c;
}

std::vector<DWORD> WriteShaderBlob(eGpuShaderKind kind, const std::vector<cShaderBlobConstant>& constants,
                                   const std::vector<DWORD>& instructions, const std::string& glsl)
{
    const DWORD version = kind == eGpuShaderKind::Vertex ? kGpuVertexShader30 : kGpuPixelShader30;
    const std::size_t n = constants.size();
    // Header, all info records, all type records, then the strings. Two constants put infos at 28
    // and 48, types at 68 and 84, and strings from 100. The zero fill covers record bytes that are
    // not written below.
    std::vector<std::uint8_t> table(kHeaderBytes + n * (kInfoBytes + kTypeBytes));
    std::vector<DWORD> names(n);
    for (std::size_t i = 0; i < n; ++i) {
        names[i] = PutString(table, constants[i].name);
    }
    const DWORD creator = PutString(table, "zorvane shaderblob");
    const DWORD target = PutString(table, kind == eGpuShaderKind::Vertex ? "vs_3_0" : "ps_3_0");
    // The comment length is counted in whole DWORDs, so the table is padded: 101 bytes become 104.
    table.resize((table.size() + 3) & ~std::size_t{3}, 0);

    Put32(table, 0, kHeaderBytes);
    Put32(table, 4, creator);
    Put32(table, 8, version);
    Put32(table, 12, static_cast<DWORD>(n));
    Put32(table, 16, kHeaderBytes);
    Put32(table, 20, 0);
    Put32(table, 24, target);
    for (std::size_t i = 0; i < n; ++i) {
        const cShaderBlobConstant& c = constants[i];
        const std::size_t info = kHeaderBytes + i * kInfoBytes;
        const std::size_t type = kHeaderBytes + n * kInfoBytes + i * kTypeBytes;
        Put32(table, info, names[i]);
        Put16(table, info + 4, c.registerSet);
        Put16(table, info + 6, static_cast<WORD>(c.registerIndex));
        Put16(table, info + 8, static_cast<WORD>(c.registerCount));
        Put32(table, info + 12, static_cast<DWORD>(type));
        Put32(table, info + 16, 0);
        Put16(table, type, c.parameterClass);
        Put16(table, type + 2, c.type);
        Put16(table, type + 4, static_cast<WORD>(c.rows));
        Put16(table, type + 6, static_cast<WORD>(c.columns));
        Put16(table, type + 8, static_cast<WORD>(c.elements));
    }

    std::vector<DWORD> blob;
    blob.push_back(version);
    // The length includes the CTAB tag but not the comment token itself: a 104-byte table gives
    // 27.
    const DWORD words = static_cast<DWORD>(1 + table.size() / 4);
    blob.push_back(kGpuCommentToken | (words << 16));
    blob.push_back(MakeFourCC('C', 'T', 'A', 'B'));
    const std::size_t at = blob.size();
    blob.resize(at + table.size() / 4);
    std::memcpy(&blob[at], table.data(), table.size());
    if (!glsl.empty()) {
        // Adds the NUL, then rounds up: 7 bytes of text take 2 words, 8 bytes take 3. The zero
        // fill of the resize supplies the terminator and padding.
        const std::size_t textWords = (glsl.size() + 1 + 3) / 4;
        blob.push_back(kGpuCommentToken | (static_cast<DWORD>(1 + textWords) << 16));
        blob.push_back(kShaderBlobGlslFourCC);
        const std::size_t textAt = blob.size();
        blob.resize(textAt + textWords, 0);
        std::memcpy(&blob[textAt], glsl.data(), glsl.size());
    }
    blob.insert(blob.end(), instructions.begin(), instructions.end());
    blob.push_back(kGpuShaderEndToken);
    return blob;
}
