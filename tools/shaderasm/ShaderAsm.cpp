/*
 * Turns shader assembly text into instruction tokens, and those into a blob. MojoShader assembles
 * the text, then one walk over its tokens drops the version, comments and end token and copies the
 * rest. For pixel shaders the text is also scanned for input declarations, and the walk writes
 * their usages into the matching declaration tokens.
 */
#include "shaderasm/ShaderAsm.h"

#include <mojoshader.h>

#include <cstring>
#include <map>
#include <sstream>

namespace {

constexpr DWORD kDeclareOpcode = 0x1F;
constexpr DWORD kInputRegister = 1;

// Declaration usages by their assembly names, in D3DDECLUSAGE order.
const char* const kUsageNames[] = {"position", "blendweight", "blendindices", "normal",    "psize",
                                   "texcoord", "tangent",     "binormal",     "tessfactor", "positiont",
                                   "color",    "fog",         "depth",        "sample"};

// Usage and usage index of each "dcl_<usage><index> v<n>" line, by n.
std::map<DWORD, DWORD> InputDeclarations(const std::string& text)
{
    // Keyed by input register; a later line for the same register replaces the earlier one.
    // Example: "dcl_texcoord1 v2" stores 0x80010005 under 2, from usage 5, index 1 and the set top
    // bit.
    std::map<DWORD, DWORD> usages;
    std::istringstream lines(text);
    std::string word, reg;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        // Passes over sampler lines such as "dcl_2d s0" and bare "dcl vFace", which carry no
        // usage.
        if (!(words >> word >> reg) || word.rfind("dcl_", 0) != 0 || reg.size() < 2 || reg[0] != 'v') {
            continue;
        }
        std::string usage = word.substr(4);
        usage = usage.substr(0, usage.find('_')); // no _centroid and the like
        const std::size_t digits = usage.find_first_of("0123456789");
        const DWORD index = digits == std::string::npos ? 0 : static_cast<DWORD>(std::stoul(usage.substr(digits)));
        usage = usage.substr(0, digits);
        // The position in kUsageNames is the usage number itself, so the table's order matters. An
        // unknown name adds no entry.
        for (DWORD u = 0; u < sizeof(kUsageNames) / sizeof(kUsageNames[0]); ++u) {
            if (usage == kUsageNames[u]) {
                usages[static_cast<DWORD>(std::stoul(reg.substr(1)))] = 0x80000000u | u | (index << 16);
            }
        }
    }
    return usages;
}

} // namespace

bool AssembleShaderInstructions(const std::string& text, eGpuShaderKind* kind, std::vector<DWORD>* instructions,
                                std::string* error)
{
    const MOJOSHADER_parseData* made =
        MOJOSHADER_assemble(nullptr, text.data(), static_cast<unsigned>(text.size()), nullptr, 0, nullptr, 0, nullptr,
                            0, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Eight bytes are the least that hold a version token and an end token.
    bool ok = made->error_count == 0 && made->output != nullptr && made->output_len >= 8;
    if (!ok) {
        *error = made->error_count > 0 && made->errors[0].error != nullptr
                     ? "line " + std::to_string(made->errors[0].error_position) + ": " + made->errors[0].error
                     : "no output";
    } else {
        std::vector<DWORD> tokens(static_cast<std::size_t>(made->output_len) / 4);
        std::memcpy(tokens.data(), made->output, tokens.size() * 4);
        ok = GpuShaderBlobKind(tokens.data(), tokens.size() * 4, kind);
        // A vertex program gets an empty map, so its declarations pass through the walk unchanged.
        const std::map<DWORD, DWORD> inputs = *kind == eGpuShaderKind::Pixel ? InputDeclarations(text)
                                                                             : std::map<DWORD, DWORD>{};
        instructions->clear();
        // Starts past the version token.
        std::size_t at = 1;
        while (ok && at < tokens.size() && tokens[at] != kGpuShaderEndToken) {
            const DWORD token = tokens[at];
            const bool comment = (token & 0xFFFF) == kGpuCommentToken;
            // A comment keeps its length in 15 bits from bit 16, an instruction in 4 bits from bit
            // 24. Neither counts the leading token, hence the 1 + length steps below.
            const std::size_t length = comment ? (token >> 16) & 0x7FFF : (token >> 24) & 0xF;
            if (at + 1 + length > tokens.size()) {
                ok = false;
                break;
            }
            if (!comment) {
                const std::size_t first = instructions->size();
                instructions->insert(instructions->end(), tokens.begin() + static_cast<std::ptrdiff_t>(at),
                                     tokens.begin() + static_cast<std::ptrdiff_t>(at + 1 + length));
                if ((token & 0xFFFF) == kDeclareOpcode && length == 2) {
                    const DWORD reg = tokens[at + 2];
                    // The register type is split: its low three bits are at 28 to 30, its high two
                    // at 11 and 12. For v2, 0x900F0002, this gives type 1 and number 2. The type
                    // check keeps a sampler s2 from taking the usage of v2.
                    const DWORD type = ((reg >> 28) & 7) | ((reg >> 8) & 0x18);
                    const auto found = inputs.find(reg & 0x7FF);
                    if (type == kInputRegister && found != inputs.end()) {
                        (*instructions)[first + 1] = found->second;
                    }
                }
            }
            at += 1 + length;
        }
        if (!ok) {
            *error = "the assembler's output is damaged";
        }
    }
    // Reached on success and failure alike; the message was already copied into `error`, as it
    // belongs to `made`.
    MOJOSHADER_freeParseData(made);
    return ok;
}

std::vector<DWORD> AssembleShaderBlob(const std::string& text, const std::vector<cShaderBlobConstant>& constants,
                                      std::string* error)
{
    eGpuShaderKind kind;
    std::vector<DWORD> instructions;
    if (!AssembleShaderInstructions(text, &kind, &instructions, error)) {
        return {};
    }
    return WriteShaderBlob(kind, constants, instructions);
}
