/*
 * Checks Direct3D 9 shader byte code and pulls data out of it, treating a blob as a run of 32-bit
 * tokens. The functions that take raw bytes test the version token first, then hand the blob to
 * WalkTokens, which steps along by the lengths the tokens carry and passes comment payloads to a
 * callback. The callbacks recognise the constant table or the GLSL text by a leading FourCC. No
 * state is kept between calls, and sizes and offsets found in the blob are compared with the bytes
 * at hand before they are followed.
 */
#include "platform/gpu/GpuShaderBlob.h"

#include "platform/os/Log.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr DWORD kCtabFourCC = MakeFourCC('C', 'T', 'A', 'B');
constexpr std::size_t kCtabHeaderBytes = 28;
// Layout as read below: name offset at 0, register set at 4, register index at 6, register count
// at 8, type offset at 12, default values offset at 16.
constexpr std::size_t kConstantInfoBytes = 20;
// Six 16-bit fields (class, type, rows, columns, elements, member count), then the 32-bit offset
// of the member list at 12.
constexpr std::size_t kTypeInfoBytes = 16;
// Counts the terminating NUL, so the longest accepted string has 255 characters.
constexpr std::size_t kMaxNameBytes = 256;
constexpr std::size_t kMemberInfoBytes = 8;
constexpr int kMaxTypeDepth = 8;           // structs inside structs
constexpr std::size_t kMaxMembers = 4096;  // struct members of a whole table

// Copies through memcpy because offsets inside a table come from the blob and need not be aligned.
// The value is taken in the host's byte order.
DWORD Load32(const std::uint8_t* p)
{
    DWORD v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

WORD Load16(const std::uint8_t* p)
{
    WORD v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// The high half of the token selects the kind and bits 8 to 15 hold the major version; the low
// byte (minor version) is ignored. 0xFFFE0300 gives major 3 and Vertex, 0xFFFF0200 gives major 2
// and Pixel. `kind` is left unwritten on false.
bool KindOfVersion(DWORD version, eGpuShaderKind* kind)
{
    const DWORD major = (version >> 8) & 0xFF;
    if (major < 2 || major > 3) {
        return false;
    }
    if ((version & 0xFFFF0000u) == 0xFFFE0000u) {
        *kind = eGpuShaderKind::Vertex;
        return true;
    }
    if ((version & 0xFFFF0000u) == 0xFFFF0000u) {
        *kind = eGpuShaderKind::Pixel;
        return true;
    }
    return false;
}

// Walks the tokens after the version; calls `comment` with each comment's
// payload and `instruction` with each instruction token, which stops the walk
// by returning false. Returns the token count including the end token, 0
// when damaged or stopped.
template <class F, class G>
std::size_t WalkTokens(const std::uint8_t* data, std::size_t words, F&& comment, G&& instruction)
{
    // Index 0 is the version token, which the walk does not look at.
    std::size_t at = 1;
    while (at < words) {
        const DWORD token = Load32(data + at * 4);
        // The whole token is compared, not just its low half, so 0x0001FFFF does not end the walk
        // and goes on as an instruction.
        if (token == kGpuShaderEndToken) {
            return at + 1;
        }
        std::size_t length;
        if ((token & 0xFFFF) == kGpuCommentToken) {
            // A comment keeps its length in 15 bits, an instruction in 4; both count the tokens
            // that follow. 0x0002FFFE has a payload of 2 tokens (8 bytes), so `at` moves on by 3.
            length = (token >> 16) & 0x7FFF;
            // `at` is below `words` here, so the subtraction cannot wrap; adding `length` to `at`
            // is left until the payload is known to fit.
            if (length > words - at - 1) {
                return 0;
            }
            comment(data + (at + 1) * 4, length * 4);
        } else {
            length = (token >> 24) & 0xF;
            if (length > words - at - 1 || !instruction(token)) {
                return 0;
            }
        }
        at += 1 + length;
    }
    // The tokens ran out before an end token was met.
    return 0;
}

// Accepts every instruction token, for callers that only want comments or the length.
template <class F>
std::size_t WalkTokens(const std::uint8_t* data, std::size_t words, F&& comment)
{
    return WalkTokens(data, words, comment, [](DWORD) { return true; });
}

// The opcodes of shader models 2 and 3: 0 (nop) to 96 (breakp), and the
// phase token; 0xFFFF only as the end token itself.
constexpr DWORD kLastOpcode = 96;
constexpr DWORD kPhaseOpcode = 0xFFFD;

bool ReadString(const std::uint8_t* base, std::size_t size, DWORD offset, std::string* out)
{
    if (offset >= size) {
        return false;
    }
    // The search for the NUL stops at the table's end or after 256 bytes, whichever is nearer.
    // With size 300 and offset 290 only 10 bytes are searched.
    const std::size_t room = size - offset < kMaxNameBytes ? size - offset : kMaxNameBytes;
    const void* end = std::memchr(base + offset, 0, room);
    if (end == nullptr) {
        return false;
    }
    out->assign(reinterpret_cast<const char*>(base + offset), static_cast<const std::uint8_t*>(end) - (base + offset));
    return true;
}

// A type and its struct members (their names and types, recursively) lie
// inside the table; `budget` bounds the members of the whole table.
bool TypeInside(const std::uint8_t* p, std::size_t size, DWORD typeOffset, int depth, std::size_t* budget)
{
    // The offset is tested before the subtraction, which would wrap otherwise. The top type has
    // depth 0, so nine levels pass; the limit also ends a type that lists itself as a member.
    if (depth > kMaxTypeDepth || typeOffset > size || size - typeOffset < kTypeInfoBytes) {
        return false;
    }
    const std::uint8_t* type = p + typeOffset;
    const WORD members = Load16(type + 10);
    const DWORD memberInfos = Load32(type + 12);
    if (members == 0) {
        return true;
    }
    // Dividing the room left avoids a product that could overflow: with size 100 and the list at
    // 60, 40 / 8 allows 5 members. The budget is needed besides the depth limit, since types that
    // share members could otherwise multiply the work at each level.
    if (members > *budget || memberInfos > size || members > (size - memberInfos) / kMemberInfoBytes) {
        return false;
    }
    *budget -= members;
    std::string name;
    for (WORD i = 0; i < members; ++i) {
        const std::uint8_t* member = p + memberInfos + i * kMemberInfoBytes;
        if (!ReadString(p, size, Load32(member), &name) || !TypeInside(p, size, Load32(member + 4), depth + 1, budget)) {
            return false;
        }
    }
    return true;
}

// Fills `table` from a CTAB payload whose FourCC is already skipped; the offsets inside count from
// `p`. On false the table may be partly filled, and GpuReadShaderTable clears it.
bool ParseTable(const std::uint8_t* p, std::size_t size, cGpuShaderTable* table)
{
    if (size < kCtabHeaderBytes || Load32(p) != kCtabHeaderBytes) {
        return false;
    }
    const DWORD creator = Load32(p + 4);
    table->version = Load32(p + 8);
    const DWORD count = Load32(p + 12);
    const DWORD infos = Load32(p + 16);
    const DWORD target = Load32(p + 24);
    if (!ReadString(p, size, creator, &table->creator) || !ReadString(p, size, target, &table->target)) {
        return false;
    }
    // Room for `count` entries, again by division: size 100 with entries from 28 leaves 72 / 20,
    // so at most 3 constants.
    if (infos > size || count > (size - infos) / kConstantInfoBytes) {
        return false;
    }
    // Declared outside the loop so that all constants draw on one budget.
    std::size_t members = kMaxMembers;
    for (DWORD i = 0; i < count; ++i) {
        const std::uint8_t* info = p + infos + i * kConstantInfoBytes;
        cGpuShaderConstant c{};
        const DWORD typeOffset = Load32(info + 12);
        const DWORD defaults = Load32(info + 16);
        if (!ReadString(p, size, Load32(info), &c.name) || c.name.empty() ||
            !TypeInside(p, size, typeOffset, 0, &members) || defaults > size) {
            return false;
        }
        const WORD set = Load16(info + 4);
        // TypeInside has shown that 16 bytes are readable here, which covers the reads up to type
        // + 8.
        const std::uint8_t* type = p + typeOffset;
        const WORD parameterClass = Load16(type);
        // Both values are checked before the casts, so the enum fields hold only named values.
        if (set > eGpuRegisterSampler || parameterClass > eGpuClassStruct) {
            return false;
        }
        c.registerSet = static_cast<eGpuRegisterSet>(set);
        c.registerIndex = Load16(info + 6);
        c.registerCount = Load16(info + 8);
        c.parameterClass = static_cast<eGpuParameterClass>(parameterClass);
        c.type = Load16(type + 2);
        c.rows = Load16(type + 4);
        c.columns = Load16(type + 6);
        c.elements = Load16(type + 8);
        // Zero elements is stored as 1, so a parsed constant has an element count of at least one.
        if (c.elements == 0) {
            c.elements = 1;
        }
        table->constants.push_back(std::move(c));
    }
    return true;
}

} // namespace

bool GpuShaderBlobKind(const void* data, std::size_t bytes, eGpuShaderKind* kind)
{
    return data != nullptr && bytes >= 4 && KindOfVersion(Load32(static_cast<const std::uint8_t*>(data)), kind);
}

bool GpuReadShaderBlob(const void* data, std::size_t bytes, eGpuShaderKind kind, std::vector<DWORD>* tokens)
{
    eGpuShaderKind found;
    if (!GpuShaderBlobKind(data, bytes, &found) || found != kind) {
        Platform::LogPrint("[gpu] shader blob: missing or wrong version token\n");
        return false;
    }
    const auto* p = static_cast<const std::uint8_t*>(data);
    // The division drops 1 to 3 trailing bytes: 18 bytes are walked as 4 tokens. Opcodes are not
    // judged here; GpuShaderOpcodesKnown does that.
    const std::size_t used = WalkTokens(p, bytes / 4, [](const std::uint8_t*, std::size_t) {});
    if (used == 0) {
        Platform::LogPrint("[gpu] shader blob: a token runs past the end or no end token\n");
        return false;
    }
    // `used` includes the end token, so whatever follows it in the blob is left out.
    tokens->resize(used);
    std::memcpy(tokens->data(), p, used * 4);
    return true;
}

bool GpuReadShaderTable(const void* data, std::size_t bytes, cGpuShaderTable* table)
{
    *table = cGpuShaderTable{};
    eGpuShaderKind kind;
    if (!GpuShaderBlobKind(data, bytes, &kind)) {
        Platform::LogPrint("[gpu] constant table: not a shader blob\n");
        return false;
    }
    // The first table is the program's; any other must read whole too.
    bool seen = false, good = true;
    const std::size_t used =
        WalkTokens(static_cast<const std::uint8_t*>(data), bytes / 4, [&](const std::uint8_t* p, std::size_t size) {
            if (size < 4 || Load32(p) != kCtabFourCC) {
                return;
            }
            cGpuShaderTable another;
            // Later tables go into a scratch object, so they are checked without adding to the
            // result. After one failure `good` stays false and no further table is parsed.
            good = good && ParseTable(p + 4, size - 4, seen ? &another : table);
            seen = true;
        });
    if (used == 0 || !good) {
        Platform::LogPrint("[gpu] constant table: damaged blob or CTAB block\n");
        *table = cGpuShaderTable{};
        return false;
    }
    return true;
}

// Only the first GLSL comment counts. The text is assigned during the walk, before the rest of the
// blob has been checked, so `glsl` is meaningful only when the result is true.
bool GpuReadShaderGlsl(const void* data, std::size_t bytes, std::string* glsl)
{
    eGpuShaderKind kind;
    if (data == nullptr || glsl == nullptr || !GpuShaderBlobKind(data, bytes, &kind)) {
        return false;
    }
    const auto* p = static_cast<const std::uint8_t*>(data);
    bool found = false, bad = false;
    const std::size_t used = WalkTokens(p, bytes / 4, [&](const std::uint8_t* payload, std::size_t size) {
        if (found || size < 4 || Load32(payload) != kGpuGlslFourCC) {
            return;
        }
        found = true;
        const std::uint8_t* text = payload + 4;
        const void* end = std::memchr(text, 0, size - 4);
        // With a payload of just the FourCC the search covers zero bytes and finds no NUL, so that
        // block counts as bad too.
        if (end == nullptr || end == text) {
            bad = true;
            return;
        }
        glsl->assign(reinterpret_cast<const char*>(text), static_cast<const std::uint8_t*>(end) - text);
    });
    if (used == 0) {
        Platform::LogPrint("[gpu] shader blob: a token runs past the end or no end token\n");
        return false;
    }
    if (bad) {
        Platform::LogPrint("[gpu] shader blob: GLSL block is empty or not terminated\n");
        return false;
    }
    return found;
}

bool GpuShaderOpcodesKnown(const DWORD* tokens, std::size_t count, DWORD* unknown)
{
    // The walk computes byte offsets as index times 4; the bound on `count` keeps that product
    // from overflowing.
    if (tokens == nullptr || count == 0 || count > SIZE_MAX / 4) {
        return false;
    }
    const std::size_t used =
        WalkTokens(reinterpret_cast<const std::uint8_t*>(tokens), count, [](const std::uint8_t*, std::size_t) {},
                   [&](DWORD token) {
                       const DWORD opcode = token & 0xFFFF;
                       // A token such as 0x0001FFFF has opcode 0xFFFF, fits neither test and is
                       // reported. `unknown` is written only in that case, not when the tokens are
                       // damaged.
                       if (opcode <= kLastOpcode || opcode == kPhaseOpcode) {
                           return true;
                       }
                       if (unknown != nullptr) {
                           *unknown = token;
                       }
                       return false;
                   });
    return used != 0;
}
