/*
 * Parses the text list of shader programs and their constants. A "vso" or "pso" line opens a block
 * naming one or more programs, and each constant line below it is added to all of them.
 * ParseShaderPackSource tracks the open block and reports errors with line numbers, while
 * ParseConstant checks a single line and builds its record. Programs are matched by their
 * lower-case member name, which is also what the pack uses.
 */
#include "shaderpack/ShaderPackSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace {

// The whole word must be consumed: "12x" stops early and fails, as do "-1" and a value too large
// for UINT.
bool ParseNumber(const std::string& text, UINT* out)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *out);
    return result.ec == std::errc{} && result.ptr == end;
}

// One constant line; an empty string on success, else what is wrong.
std::string ParseConstant(const std::vector<std::string>& w, cShaderBlobConstant* out)
{
    if (w.size() != 5) {
        return "expected <name> <set> <index> <count> <class>";
    }
    UINT index = 0, count = 0;
    // WriteShaderBlob stores both as 16-bit fields, so larger values are refused here instead of
    // being cut off there.
    if (!ParseNumber(w[2], &index) || !ParseNumber(w[3], &count) || count == 0 || index > 0xFFFF || count > 0xFFFF) {
        return "bad register index or count";
    }
    const std::string& set = w[1];
    const std::string& kind = w[4];
    if (set == "sampler") {
        if (kind != "object") {
            return "a sampler has class object";
        }
        *out = ShaderBlobSampler(w[0], index);
        // The helper makes a single sampler; an array takes one register per element.
        out->registerCount = out->elements = count;
        return {};
    }
    if (set == "bool") {
        if (kind != "scalar" || count != 1) {
            return "a bool constant is one scalar";
        }
        *out = ShaderBlobBool(w[0], index);
        return {};
    }
    if (set != "float4" && set != "int4") {
        return "unknown register set";
    }
    if (kind == "scalar" || kind == "vector") {
        *out = ShaderBlobVector(w[0], index, kind == "scalar" ? 1 : 4, count);
    } else if (kind == "matrix" || kind == "matrix_rows") {
        // The count is in registers and each matrix is 4 x 4, so 8 registers declare an array of
        // 2.
        if (count % 4 != 0) {
            return "a matrix takes a multiple of four registers";
        }
        *out = ShaderBlobMatrix(w[0], index, kind == "matrix", count / 4);
    } else {
        return "unknown class";
    }
    // The helpers produce float4 records, so an int4 constant is built as one and then retagged.
    if (set == "int4") {
        out->registerSet = eGpuRegisterInt4;
        out->type = 2; // int
    }
    return {};
}

} // namespace

// Adds to whatever `programs` already holds. Entries parsed before a failing line stay in it.
bool ParseShaderPackSource(const std::string& text, std::vector<cPackProgram>* programs, std::string* error)
{
    std::istringstream lines(text);
    std::string line;
    // Indices, not pointers, because adding a program can move the vector's storage.
    std::vector<std::size_t> open; // programs of the current block
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#', find gives npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& what) {
            *error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        if (w[0] == "vso" || w[0] == "pso") {
            if (w.size() < 2) {
                return fail("a block names at least one program");
            }
            open.clear();
            for (std::size_t i = 1; i < w.size(); ++i) {
                cPackProgram p;
                p.name = w[i];
                p.kind = w[0] == "vso" ? eGpuShaderKind::Vertex : eGpuShaderKind::Pixel;
                // A later block of the same program adds to it.
                const std::string member = ShaderPackMemberName(p);
                // The member name includes the extension, so a vertex and a pixel program may
                // share a name.
                const auto known = std::find_if(programs->begin(), programs->end(), [&](const cPackProgram& q) {
                    return ShaderPackMemberName(q) == member;
                });
                // Two spellings would end up as the same pack member, so the second one is an
                // error.
                if (known != programs->end() && known->name != p.name) {
                    return fail("program " + p.name + " differs from " + known->name + " only in case");
                }
                // Taken before the push_back, which invalidates `known`. For a new program `known`
                // is the end, so the index equals the current size, the slot it is about to fill.
                open.push_back(static_cast<std::size_t>(known - programs->begin()));
                if (known == programs->end()) {
                    programs->push_back(std::move(p));
                }
            }
            continue;
        }
        if (open.empty()) {
            return fail("constant outside a program block");
        }
        cShaderBlobConstant c;
        const std::string problem = ParseConstant(w, &c);
        if (!problem.empty()) {
            return fail(problem);
        }
        for (const std::size_t i : open) {
            std::vector<cShaderBlobConstant>& table = (*programs)[i].constants;
            // Names are unique within a program, across all its blocks. A program listed twice on
            // one block line also fails here, at its first constant.
            if (std::any_of(table.begin(), table.end(), [&](const cShaderBlobConstant& t) { return t.name == c.name; })) {
                return fail("constant " + c.name + " declared twice");
            }
            table.push_back(c);
        }
    }
    return true;
}

// The result always ends in a dot and three letters, which ShaderPackBuild relies on when it cuts
// the extension off. Characters pass through unsigned char because tolower is undefined for
// negative values.
std::string ShaderPackMemberName(const cPackProgram& program)
{
    std::string name = program.name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return name + (program.kind == eGpuShaderKind::Vertex ? ".vso" : ".pso");
}
