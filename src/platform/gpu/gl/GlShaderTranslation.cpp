/*
 * Turns shader model 2/3 tokens into GLSL bodies by running MojoShader and rewriting its text line
 * by line. GlTranslate checks the tokens before the parse, collects the attributes and def'd float
 * registers from the result, and gives them with the text to FixUp. FixUp sends the header's lines
 * through FixDeclaration and lets function bodies pass with just the colour outputs renamed.
 * GlTranslateProgram puts a process-wide cache in front of this, and GlTranslationsMade reads its
 * counter under the same mutex. A failure travels back as text: the helper's reason is prefixed
 * with the program's name and stored in the result's error, with ok left false.
 */
#include "platform/gpu/gl/GlShaderTranslation.h"

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/gl/GlShaderLayout.h"

#include <mojoshader.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace {

// MojoShader's usages are Direct3D's declaration usages.
constexpr bool SameUsage(MOJOSHADER_usage a, D3DDECLUSAGE b)
{
    return static_cast<int>(a) == static_cast<int>(b);
}
// GlTranslate copies MojoShader's usage number unchanged into cAttribute, and from there it goes
// to GlAttributeLocation with no mapping in between. A mismatch in one of these five stops the
// build instead of sending an input to the wrong location.
static_assert(SameUsage(MOJOSHADER_USAGE_POSITION, D3DDECLUSAGE_POSITION) &&
              SameUsage(MOJOSHADER_USAGE_TEXCOORD, D3DDECLUSAGE_TEXCOORD) &&
              SameUsage(MOJOSHADER_USAGE_POSITIONT, D3DDECLUSAGE_POSITIONT) &&
              SameUsage(MOJOSHADER_USAGE_COLOR, D3DDECLUSAGE_COLOR) &&
              SameUsage(MOJOSHADER_USAGE_SAMPLE, D3DDECLUSAGE_SAMPLE));

// GLSL ES is the profile whose varyings are plain names (io_<usage>_<index>)
// on both sides; the fix-up below turns its output into a 4.50 core body.
constexpr const char* kProfile = MOJOSHADER_PROFILE_GLSLES;

// These are exclusive upper bounds: i15 is the last int register a header line may name.
constexpr unsigned kIntRegisters = 16;
constexpr unsigned kBoolRegisters = 16;
constexpr unsigned kPixelSamplers = 16;
constexpr unsigned kVertexSamplers = 4;

// The texture functions of the older language, by their core names.
const char* const kTextureNames = "#define texture2D texture\n"
                                  "#define texture2DLod textureLod\n"
                                  "#define texture2DProj textureProj\n"
                                  "#define texture2DProjLod textureProjLod\n"
                                  "#define texture2DGrad textureGrad\n"
                                  "#define texture2DProjGrad textureProjGrad\n"
                                  "#define texture3D texture\n"
                                  "#define texture3DLod textureLod\n"
                                  "#define texture3DProj textureProj\n"
                                  "#define textureCube texture\n"
                                  "#define textureCubeLod textureLod\n"
                                  "#define textureCubeGrad textureGrad\n";

// Direct3D 9 gives a pixel's whole coordinates (the top left pixel is 0, 0),
// GL its centre; the window origin is already at the top left.
const char* const kPixelPosition = "#define ps_vPos vec4(gl_FragCoord.xy - vec2(0.5), gl_FragCoord.zw)\n";

// One vertex input as the parse result lists it. The name is an owned copy that must equal the
// name in the GLSL text, since FixDeclaration finds the usage by comparing the two.
struct cAttribute {
    std::string name;
    unsigned usage = 0, index = 0;
};

// What the translation declares besides its text.
struct cInterface {
    std::vector<cAttribute> attributes;
    // Keyed by register number. A register with no entry reads as four zeros when a constant array
    // is built from this map.
    std::map<int, std::array<float, 4>> floatConstants; // def'd registers
};

// What differs between the two stages, so that the rewriting code can serve both. The pointers
// refer to string literals and need no owner.
struct cStage {
    eGpuShaderKind kind;
    std::string prefix; // "vs_" or "ps_"
    const char* floats; // the register files' names in a body
    const char* ints;
    const char* bools;
    unsigned floatRegisters;
};

cStage StageOf(eGpuShaderKind kind)
{
    if (kind == eGpuShaderKind::Vertex) {
        return {kind, "vs_", "vc", "vi", "vb", cGpuDevice::kVertexConstants};
    }
    return {kind, "ps_", "pc", "pi", "pb", cGpuDevice::kPixelConstants};
}

// The result points into the caller's text, so that text must outlive it. Dropping a trailing '\r'
// lets lines that end in CRLF compare like the others.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// The words of a line, split at spaces.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        // find gives npos for the last word, and min turns that into the end of the line. After
        // trailing spaces `at` is already there, so end equals at and no empty word is added.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) {
            words.push_back(line.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

// A whole decimal number; false when `s` is anything else.
bool Number(std::string_view s, unsigned* value)
{
    // The six digit limit keeps values below 1000000, so a sum such as n + k in the constant array
    // check cannot wrap.
    if (s.empty() || s.size() > 6) {
        return false;
    }
    // For "12;" from_chars stores 12 and stops at the semicolon, so the result is false although
    // *value has changed. Callers may use the value after a true result only.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *value);
    return ec == std::errc() && end == s.data() + s.size();
}

// The register number of `name` when it is `head` and a number.
bool RegisterOf(std::string_view name, std::string_view head, unsigned* index)
{
    // With head "vs_c", the name "vs_c12" gives 12, while "vs_const" fails because "onst" is not a
    // number.
    return name.starts_with(head) && Number(name.substr(head.size()), index);
}

// Replaces every `from` that stands as a whole word.
void ReplaceWord(std::string* text, std::string_view from, std::string_view to)
{
    // Setting bit 0x20 folds ASCII capitals onto small letters, so one range test covers both
    // cases.
    const auto isWord = [](char c) { return c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); };
    std::size_t at = 0;
    while ((at = text->find(from, at)) != std::string::npos) {
        const bool before = at > 0 && isWord((*text)[at - 1]);
        const bool after = at + from.size() < text->size() && isWord((*text)[at + from.size()]);
        if (before || after) {
            at += from.size();
            continue;
        }
        text->replace(at, from.size(), to);
        // Searching resumes behind the inserted text, so a replacement that contains `from` is not
        // replaced again and the loop ends.
        at += to.size();
    }
}

// Writes the exact bit pattern, so negative zero, infinities and NaNs survive and no decimal
// rounding creeps in: 1.0f becomes uintBitsToFloat(0x3F800000u). The text needs 28 characters and
// a terminator, which fits the buffer.
std::string FloatBits(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    char text[32];
    std::snprintf(text, sizeof(text), "uintBitsToFloat(0x%08Xu)", bits);
    return text;
}

// Rewrites one declaration line; false with `error` for a line the layout
// cannot serve. `out` gets the line's replacement (possibly nothing).
bool FixDeclaration(const cStage& stage, std::string_view line, const cInterface& in, std::string* out,
                    std::string* error)
{
    // The words are views into `line`, which itself views FixUp's current raw line. Whatever goes
    // to `out` is therefore copied into a string.
    const std::vector<std::string_view> w = Words(line);
    const std::string& p = stage.prefix;
    const bool vertex = stage.kind == eGpuShaderKind::Vertex;
    unsigned n = 0, k = 0;
    const auto refuse = [&](const char* why) {
        *error = std::string(why) + ": \"" + std::string(line) + "\"";
        return false;
    };
    // Returning true with `out` left empty drops the line: FixUp appends non-empty replacements
    // only.
    if (w.empty()) {
        return true;
    }
    // GLSL wants #version ahead of all other code, but FixUp has already put its own defines in
    // front, so the line cannot stay where it is.
    if (w[0] == "#version" || w[0] == "precision" || w[0] == "#extension") {
        return true;
    }
    if (w[0] == "#define" && w.size() == 3) {
        // The register number comes from the macro's name, and the index in MojoShader's brackets
        // is ignored. "#define vs_c5 vs_uniforms_vec4[2]" becomes "#define vs_c5 vc[5]", because
        // the register file is indexed by the Direct3D register number.
        if (RegisterOf(w[1], p + "c", &n) && w[2].starts_with(p + "uniforms_vec4[")) {
            if (n >= stage.floatRegisters) {
                return refuse("float register out of range");
            }
            *out = "#define " + std::string(w[1]) + " " + stage.floats + "[" + std::to_string(n) + "]";
            return true;
        }
        if (RegisterOf(w[1], p + "i", &n) && w[2].starts_with(p + "uniforms_ivec4[")) {
            if (n >= kIntRegisters) {
                return refuse("int register out of range");
            }
            *out = "#define " + std::string(w[1]) + " " + stage.ints + "[" + std::to_string(n) + "]";
            return true;
        }
        // The bool file is read as integer vectors with the flag in x. The parentheses keep the
        // comparison one operand wherever the macro is used, for example behind a "!".
        if (RegisterOf(w[1], p + "b", &n) && w[2].starts_with(p + "uniforms_bool[")) {
            if (n >= kBoolRegisters) {
                return refuse("bool register out of range");
            }
            *out = "#define " + std::string(w[1]) + " (" + stage.bools + "[" + std::to_string(n) + "].x != 0)";
            return true;
        }
        // Relative reads index the float file from an array's first register.
        if (RegisterOf(w[1], "ARRAYBASE_", &n)) {
            if (n >= stage.floatRegisters) {
                return refuse("float array out of range");
            }
            *out = "#define " + std::string(w[1]) + " " + std::to_string(n);
            return true;
        }
        *out = line;
        return true;
    }
    if (w[0] == "uniform") {
        if (w.size() != 3) {
            return refuse("unexpected uniform");
        }
        const std::string_view type = w[1], name = w[2];
        // The declaration that computes ps_vPos is replaced further down by a macro on
        // gl_FragCoord, which does not read vposFlip.
        if (name == "vposFlip;") {
            return true;
        }
        if ((type == "vec4" && name.starts_with(p + "uniforms_vec4[")) ||
            (type == "ivec4" && name.starts_with(p + "uniforms_ivec4[")) ||
            (type == "bool" && name.starts_with(p + "uniforms_bool["))) {
            return true; // the register files stand in for them
        }
        if (type == "sampler2D" || type == "samplerCube" || type == "sampler3D") {
            // "ps_s3;" loses its semicolon and gives n = 3. The bound depends on the stage: s0 to
            // s3 for vertex programs, s0 to s15 for pixel programs.
            if (!name.ends_with(";") || !RegisterOf(name.substr(0, name.size() - 1), p + "s", &n) ||
                n >= (vertex ? kVertexSamplers : kPixelSamplers)) {
                return refuse("unexpected sampler");
            }
            // Pixel sampler s2 binds at 2, while vertex sampler s2 asks GpuSamplerSlot for the
            // slot of D3DVERTEXTEXTURESAMPLER0 + 2.
            const int binding = vertex ? GpuSamplerSlot(D3DVERTEXTEXTURESAMPLER0 + n) : static_cast<int>(n);
            *out = "layout(binding = " + std::to_string(binding) + ") " + std::string(line);
            return true;
        }
        // An array of def'd registers read by relative address: the values
        // are the program's own.
        const std::string head = p + "const_array_";
        if (type == "vec4" && name.starts_with(head)) {
            const std::string_view rest = name.substr(head.size());
            const std::size_t bar = rest.find('_'), open = rest.find('[');
            // For "vs_const_array_8_4[4];" rest is "8_4[4];", bar is 1 and open is 3, so n = 8 and
            // k = 4: registers 8 to 11. The run must end inside the float file. The size in the
            // brackets is not read, k takes its place.
            if (bar == std::string_view::npos || open == std::string_view::npos || open < bar ||
                !Number(rest.substr(0, bar), &n) || !Number(rest.substr(bar + 1, open - bar - 1), &k) || k == 0 ||
                n + k > stage.floatRegisters) {
                return refuse("unexpected constant array");
            }
            // Keeps the name up to the bracket, such as vs_const_array_8_4, because the function
            // bodies refer to the array by it.
            const std::string array = std::string(name.substr(0, head.size() + open));
            std::string values;
            for (unsigned i = 0; i < k; ++i) {
                // The array may span registers that have no def. These get zeros, so that the
                // later elements keep their positions.
                const auto found = in.floatConstants.find(static_cast<int>(n + i));
                const std::array<float, 4> v = found != in.floatConstants.end() ? found->second
                                                                                 : std::array<float, 4>{};
                values += (i == 0 ? "vec4(" : ", vec4(") + FloatBits(v[0]) + ", " + FloatBits(v[1]) + ", " +
                          FloatBits(v[2]) + ", " + FloatBits(v[3]) + ")";
            }
            *out = "const vec4 " + array + "[" + std::to_string(k) + "] = vec4[" + std::to_string(k) + "](" + values +
                   ");";
            return true;
        }
        // Any other uniform has no place in the register layout, so it fails the translation
        // instead of passing through unbound.
        return refuse("unexpected uniform");
    }
    if (w[0] == "attribute") {
        if (!vertex || w.size() != 3 || w[1] != "vec4" || !w[2].ends_with(";")) {
            return refuse("unexpected attribute");
        }
        const std::string_view name = w[2].substr(0, w[2].size() - 1);
        // The location follows from usage and index, not from the order of declaration, so the
        // line's name has to be looked up in the parsed list first.
        for (const cAttribute& a : in.attributes) {
            if (a.name == name) {
                const int location = GlAttributeLocation(a.usage, a.index);
                // An input no declaration element can feed reads as GL's default.
                *out = location >= 0 ? "layout(location = " + std::to_string(location) + ") in vec4 " + a.name + ";"
                                     : "vec4 " + a.name + " = vec4(0.0, 0.0, 0.0, 1.0);";
                return true;
            }
        }
        // Also reached for an attribute that GlTranslate left out of the list because its usage or
        // index was negative.
        return refuse("attribute without a usage");
    }
    if (w[0] == "varying" || (w.size() > 1 && w[0] == "centroid" && w[1] == "varying")) {
        std::string fixed(line);
        // Just the keyword changes. The varying keeps its name, by which the two stages meet, and
        // a leading "centroid" stays: "centroid varying vec4 x;" becomes "centroid out vec4 x;" in
        // a vertex program.
        ReplaceWord(&fixed, "varying", vertex ? "out" : "in");
        *out = fixed;
        return true;
    }
    if (!vertex && w.size() > 2 && w[1] == "ps_vPos") {
        *out = kPixelPosition;
        return true;
    }
    if (!vertex && w.size() > 3 && w[0] == "float" && w[1] == "ps_vFace" && w[2] == "=") {
        // A line such as "float ps_vFace = gl_FrontFacing ? 1.0 : -1.0;" becomes a macro of the
        // same name. The semicolon has to go, as it would end up inside expressions, and the
        // parentheses hold the conditional together.
        std::string_view value = Trim(line.substr(line.find('=') + 1));
        if (value.ends_with(";")) {
            value.remove_suffix(1);
        }
        *out = "#define ps_vFace (" + std::string(value) + ")";
        return true;
    }
    *out = line;
    // Lines of no known form pass unchanged, unlike unknown uniforms and attributes, which are
    // refused.
    return true;
}

// Input: MojoShader's GLSL ES text of one stage and what it declares.
// Output: a body for GlStageSource (registers read from the register files,
// samplers at their bindings, attributes at their locations, varyings by
// usage name, oC0..oC3 for colours), or false with the line it cannot use.
bool FixUp(const cStage& stage, const std::string& text, const cInterface& in, std::string* body, std::string* error)
{
    // Relative reads index the float array by register number.
    std::string out = kTextureNames;
    out += "#define " + stage.prefix + "uniforms_vec4 " + stage.floats + "\n";
    std::istringstream lines(text);
    std::string raw;
    bool header = true; // declarations come before the first function
    int skipDepth = 0;  // inside a conditional block of the header
    while (std::getline(lines, raw)) {
        const std::string_view line = Trim(raw);
        // This test comes before the one for skipped blocks. A function that starts while a
        // conditional block is still open therefore ends the header with skipDepth above zero, and
        // the check after the loop reports it.
        if (header && line.starts_with("void ")) {
            header = false;
        }
        // Function text is copied untrimmed and is not looked at line by line; registers in it
        // resolve through the macros written for the header.
        if (!header) {
            out += raw;
            out += '\n';
            continue;
        }
        // The header's conditional blocks pick texture extensions: the core
        // names above replace them.
        if (line.starts_with("#if")) {
            // "#ifdef" and "#ifndef" match the prefix too, so nested blocks are counted. Both
            // branches of an #else are dropped along with their directives.
            ++skipDepth;
            continue;
        }
        if (skipDepth > 0) {
            skipDepth -= line.starts_with("#endif") ? 1 : 0;
            continue;
        }
        std::string fixed;
        if (!FixDeclaration(stage, line, in, &fixed, error)) {
            return false;
        }
        if (!fixed.empty()) {
            out += fixed;
            out += '\n';
        }
    }
    if (skipDepth != 0) {
        *error = "unterminated conditional block";
        return false;
    }
    // gl_FragColor and gl_FragData[0] both end up as oC0. The replacements run over the finished
    // text, so they reach function bodies that FixDeclaration never sees.
    ReplaceWord(&out, "gl_FragColor", "oC0");
    for (int i = 0; i < 4; ++i) {
        const std::string target = "oC" + std::to_string(i);
        std::size_t at = 0;
        const std::string from = "gl_FragData[" + std::to_string(i) + "]";
        while ((at = out.find(from, at)) != std::string::npos) {
            out.replace(at, from.size(), target);
            at += target.size();
        }
    }
    // What is left has an index other than a literal 0 to 3, such as gl_FragData[4], and there is
    // no output to map it to.
    if (out.find("gl_FragData") != std::string::npos) {
        *error = "colour output past oC3";
        return false;
    }
    *body = std::move(out);
    return true;
}

// The label that error texts use for a program. The version token holds the major number in its
// second byte and the minor in its lowest: 0xFFFE0300 reads as vs_3_0. An empty blob gives 0_0, so
// the function can run before the tokens are checked.
std::string ProgramName(eGpuShaderKind kind, const std::vector<DWORD>& tokens, std::size_t hash)
{
    const DWORD version = tokens.empty() ? 0 : tokens[0];
    char text[64];
    std::snprintf(text, sizeof(text), "%s_%u_%u program %016zx", kind == eGpuShaderKind::Vertex ? "vs" : "ps",
                  (version >> 8) & 0xFF, version & 0xFF, hash);
    return text;
}

// Hashes the raw bytes of the tokens. The map still compares whole vectors, so two blobs with one
// hash stay separate entries.
struct cTokenHash {
    std::size_t operator()(const std::vector<DWORD>& tokens) const
    {
        return std::hash<std::string_view>()(
            std::string_view(reinterpret_cast<const char*>(tokens.data()), tokens.size() * sizeof(DWORD)));
    }
};

// The lock guards both the map and the counter.
struct cCache {
    std::mutex lock;
    std::unordered_map<std::vector<DWORD>, std::shared_ptr<const cGlTranslation>, cTokenHash> entries;
    std::uint64_t made = 0;
};

cCache& Cache()
{
    // Built on first use, and the language makes that initialisation safe between threads.
    static cCache cache;
    return cache;
}

} // namespace

cGlTranslation GlTranslate(eGpuShaderKind kind, const std::vector<DWORD>& tokens)
{
    cGlTranslation result;
    const std::string name = ProgramName(kind, tokens, cTokenHash()(tokens));
    // 0x3FFFFFFF tokens take 0xFFFFFFFC bytes, the largest whole number of tokens whose byte count
    // still fits the unsigned length given to MOJOSHADER_parse.
    if (tokens.empty() || tokens.size() > 0x3FFFFFFF) {
        result.error = name + ": no tokens";
        return result;
    }
    // MojoShader trusts the offsets inside the constant table: it only sees
    // tables that read whole.
    cGpuShaderTable table;
    if (!GpuReadShaderTable(tokens.data(), tokens.size() * sizeof(DWORD), &table)) {
        result.error = name + ": its constant table is damaged";
        return result;
    }
    // Nor does it check an instruction's opcode before it looks the opcode up.
    DWORD unknown = 0;
    if (!GpuShaderOpcodesKnown(tokens.data(), tokens.size(), &unknown)) {
        char text[16];
        std::snprintf(text, sizeof(text), "%08x", static_cast<unsigned>(unknown));
        result.error = name + ": an instruction token (" + text + ") names no opcode";
        return result;
    }
    const cStage stage = StageOf(kind);
    for (const cGpuShaderConstant& c : table.constants) {
        const unsigned limit = c.registerSet == eGpuRegisterFloat4 ? stage.floatRegisters
                               : c.registerSet == eGpuRegisterInt4 ? kIntRegisters
                               : c.registerSet == eGpuRegisterBool ? kBoolRegisters
                                                                   : kPixelSamplers;
        // Subtracting from the limit avoids a sum that could wrap. With a limit of 16 and index
        // 12, a count of 4 passes and 5 fails. The first test must come first, or the subtraction
        // itself would wrap.
        if (c.registerIndex > limit || c.registerCount > limit - c.registerIndex) {
            result.error = name + ": constant \"" + c.name + "\" lies outside its register file";
            return result;
        }
    }
    const MOJOSHADER_parseData* parsed =
        MOJOSHADER_parse(kProfile, "main", reinterpret_cast<const unsigned char*>(tokens.data()),
                         static_cast<unsigned>(tokens.size() * sizeof(DWORD)), nullptr, 0, nullptr, 0, nullptr,
                         nullptr, nullptr);
    // From here the branches set the result and fall through instead of returning, so that the
    // single MOJOSHADER_freeParseData below is reached.
    if (parsed->error_count > 0 || parsed->output == nullptr) {
        const MOJOSHADER_error* e = parsed->error_count > 0 ? &parsed->errors[0] : nullptr;
        result.error = "MojoShader cannot translate " + name + ": " +
                       (e != nullptr && e->error != nullptr ? e->error : "no output");
        // MojoShader uses negative positions for errors that belong to no instruction, so a byte
        // offset is added for the others only.
        if (e != nullptr && e->error_position >= 0) {
            result.error += " (at byte " + std::to_string(e->error_position) + ")";
        }
    } else if ((kind == eGpuShaderKind::Vertex) != (parsed->shader_type == MOJOSHADER_TYPE_VERTEX)) {
        result.error = name + ": MojoShader read another kind of program";
    } else {
        cInterface in;
        for (int i = 0; i < parsed->attribute_count; ++i) {
            const MOJOSHADER_attribute& a = parsed->attributes[i];
            if (a.name != nullptr && a.usage >= 0 && a.index >= 0) {
                in.attributes.push_back({a.name, static_cast<unsigned>(a.usage), static_cast<unsigned>(a.index)});
            }
        }
        for (int i = 0; i < parsed->constant_count; ++i) {
            const MOJOSHADER_constant& c = parsed->constants[i];
            // Int and bool constants are passed over, since the array rewriting reads float
            // registers alone.
            if (c.type == MOJOSHADER_UNIFORM_FLOAT) {
                std::memcpy(in.floatConstants[c.index].data(), c.value.f, sizeof(c.value.f));
            }
        }
        // The text is taken by its stated length, and a negative length counts as empty.
        const std::string text(parsed->output, static_cast<std::size_t>(std::max(parsed->output_len, 0)));
        std::string why;
        result.ok = FixUp(stage, text, in, &result.body, &why);
        if (!result.ok) {
            result.error = name + ": the translation does not fit the register layout: " + why;
        }
    }
    // The result holds its own strings by now, so nothing in it points into the parse data.
    MOJOSHADER_freeParseData(parsed);
    return result;
}

std::shared_ptr<const cGlTranslation> GlTranslateProgram(eGpuShaderKind kind, const std::vector<DWORD>& tokens)
{
    cCache& cache = Cache();
    // Held through the translation as well. A second thread asking for the same tokens waits and
    // then finds the entry, so a blob is translated once; other blobs wait their turn too.
    std::lock_guard<std::mutex> guard(cache.lock);
    auto found = cache.entries.find(tokens);
    if (found != cache.entries.end()) {
        return found->second;
    }
    // A failed translation is stored like a good one, so its error comes back without another
    // attempt, and it counts in `made`.
    auto made = std::make_shared<const cGlTranslation>(GlTranslate(kind, tokens));
    ++cache.made;
    cache.entries.emplace(tokens, made);
    return made;
}

std::uint64_t GlTranslationsMade()
{
    cCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    return cache.made;
}
