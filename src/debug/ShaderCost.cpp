/*
 * Builds tables of model shader variants with an instruction cost for each family entry, and picks
 * a debug colour for a shader from them. ShaderCostInit must run first: it fills the five family
 * tables, then gathers the remaining ids into a sixth. ShaderCostLookup searches the tables that
 * the mode in gState selects and passes a match to ShaderCostColour. Callers change the view by
 * writing to the state that ShaderCostView returns by reference.
 */
#include "debug/ShaderCost.h"

#include "debug/DebugColour.h"

#include "platform/gpu/GpuResource.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderVariant.h"
#include "render/shader/desc/ModelShaderDesc.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kTableCapacity = 64;
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kDescPrefix = sizeof("ModelShader") - 1;
constexpr std::uint32_t kEndToken = 0x0000FFFF;
constexpr std::uint32_t kCommentToken = 0xFFFE;
constexpr std::uint32_t kDeclare = 0x1F, kDefine = 0x51, kDefineInt = 0x52, kDefineBool = 0x53;

// A family of a table and the numbers of it the table holds.
struct cFamily {
    const char* name;
    int first, last;
};
struct cTableFamilies {
    cFamily families[5];
    int count;
};
// The families of the five tables, in order.
constexpr cTableFamilies kTableFamilies[kShaderCostStaticTables] = {
    {{{"Bgs", 0, 14}}, 1},
    {{{"Vtx", 0, 2}, {"Grs", 0, 0}, {"Bil", 0, 5}}, 3},
    {{{"Obs", 0, 10}}, 1},
    {{{"Etc", 0, 7}, {"Bos", 0, 3}, {"Pls", 0, 9}}, 3},
    {{{"Efs", 0, 17}, {"Mag", 0, 3}, {"Eve", 0, 0}, {"Tmp", 0, 0}, {"Gls", 1, 3}}, 5},
};
// Ours: the Etc family is drawn in fixed magenta, the others by cost.
constexpr const char* kMagentaFamily = "Etc";

// The extra slot stays zero, and its null shader ends the walk over a full table.
cShaderCostEntry gTables[kShaderCostStaticTables][kTableCapacity + 1];
// The entries keep only pointers to their names, so the formatted text needs storage that lasts as
// long as the tables.
char gNames[kShaderCostStaticTables][kTableCapacity][kNameSize];
cShaderCostEntry gOthers[kShaderCostOthers + 1];
char gOtherNames[kShaderCostOthers][kNameSize];
cShaderCostState gState;

int Count(const std::vector<DWORD>& tokens)
{
    return ShaderCostInstructions(tokens.data(), tokens.size());
}

// Adds the vertex and pixel instruction counts of program 0. A missing shader adds nothing, so a
// variant with neither costs 0, which ByCost shows as white.
std::uint32_t Cost(const cModelShaderVariant& v)
{
    auto& program = const_cast<cModelShaderVariant&>(v).Program(0);
    int n = 0;
    if (const IDirect3DVertexShader9* vs = program.GetVertexShader())
        n += Count(vs->Tokens());
    if (const IDirect3DPixelShader9* ps = program.GetPixelShader())
        n += Count(ps->Tokens());
    return static_cast<std::uint32_t>(n);
}

// "Bgs00_XXXXX" of a descriptor in the family's range, or false.
bool InFamily(const char* descName, const cFamily& f)
{
    const char* rest = descName + kDescPrefix;
    // The prefix test comes first, so rest is read only when the name really has the prefix in
    // front of it.
    if (std::strncmp(descName, "ModelShader", kDescPrefix) != 0 || std::strncmp(rest, f.name, 3) != 0)
        return false;
    int number = 0;
    // Reads at most two digits after the three-letter family name: "ModelShaderBgs07_..." gives 7,
    // which lies in the 0 to 14 range of Bgs.
    if (std::sscanf(rest + 3, "%2d_", &number) != 1)
        return false;
    return number >= f.first && number <= f.last;
}

// Covers the others table too, even while ShaderCostInit is still filling it, so a variant that
// already has an entry there is not added again.
bool Listed(const cModelShaderVariant* v)
{
    for (int t = 0; t < kShaderCostTables; ++t)
        for (const cShaderCostEntry* e = ShaderCostTable(t); e->shader != nullptr; ++e)
            if (e->shader == v)
                return true;
    return false;
}

// Each limit belongs to the next band: 19 is blue, 20 green, 40 yellow and 50 red. From 70 the
// colour is black only if the caller asks for it.
std::uint32_t ByCost(std::uint32_t cost, bool blackFrom70)
{
    if (cost == 0)
        return DebugColour::kWhite;
    if (cost < 20)
        return DebugColour::kBlue;
    if (cost < 40)
        return DebugColour::kGreen;
    if (cost < 50)
        return DebugColour::kYellow;
    if (cost < 70)
        return DebugColour::kRed;
    return blackFrom70 ? DebugColour::kBlack : DebugColour::kRed;
}

const cShaderCostEntry* Search(int table, const cModelShaderVariant* shader)
{
    for (const cShaderCostEntry* e = ShaderCostTable(table); e->shader != nullptr; ++e)
        if (e->shader == shader)
            return e;
    return nullptr;
}

} // namespace

int ShaderCostInstructions(const std::uint32_t* tokens, std::size_t count)
{
    int n = 0;
    // Starts at 1 because token 0 is the program's version, not an instruction. A null blob counts
    // as 0 instructions.
    for (std::size_t i = 1; tokens != nullptr && i < count && tokens[i] != kEndToken;) {
        const std::uint32_t t = tokens[i];
        if ((t & 0xFFFF) == kCommentToken) {
            // A comment keeps its length in the upper 16 bits: 0x0003FFFE skips the token itself
            // and 3 more. Its contents must be stepped over, or they would be counted as
            // instructions.
            i += 1 + (t >> 16);
            continue;
        }
        const std::uint32_t op = t & 0xFFFF;
        if (op != kDeclare && op != kDefine && op != kDefineInt && op != kDefineBool)
            ++n;
        // Bits 24 to 27 hold the number of tokens that follow the opcode, so 0x02000001 moves on
        // by 3. Declarations and definitions are stepped over the same way without being counted.
        i += 1 + ((t >> 24) & 0xF);
    }
    return n;
}

int ShaderCostInit()
{
    // Clearing the tables sets each shader pointer to null, so a table is properly ended at
    // whatever length the filling below reaches.
    std::memset(gTables, 0, sizeof gTables);
    std::memset(gOthers, 0, sizeof gOthers);
    for (int t = 0; t < kShaderCostStaticTables; ++t) {
        int size = 0;
        for (int f = 0; f < kTableFamilies[t].count; ++f) {
            const cFamily& family = kTableFamilies[t].families[f];
            for (const ModelShaderDesc::cModelShaderDesc& d : ModelShaderDesc::kNumberedDescs) {
                // A full table takes no more entries, which leaves its last slot as the end mark.
                if (size == kTableCapacity || d.id < 0 || !InFamily(d.name, family))
                    continue;
                const std::uint16_t id = static_cast<std::uint16_t>(d.id);
                const cModelShaderVariant* v = FindModelShaderById(&id);
                if (v == nullptr)
                    continue;
                char* name = gNames[t][size];
                std::snprintf(name, kNameSize, "g_Shader%s", d.name + kDescPrefix);
                // The family decides the colour kind, but the cost is stored in both cases because
                // an option can switch the magenta entries to cost colours.
                const std::uint32_t colour = std::strcmp(family.name, kMagentaFamily) == 0 ? kShaderCostMagenta
                                                                                           : kShaderCostAuto;
                gTables[t][size] = {name, v, colour, Cost(*v)};
                ++size;
            }
        }
        gState.sizes[t] = size;
    }
    // The others: ids past 0 the tables do not list, but the shared
    // placeholder (the shader of more than one id).
    int others = 0;
    for (int id = 1; id < kShaderCostOthers && id < kModelShaderIds; ++id) {
        const std::uint16_t key = static_cast<std::uint16_t>(id);
        const cModelShaderVariant* v = FindModelShaderById(&key);
        // The scan ends at the first id without a variant, so higher ids are not looked at.
        if (v == nullptr)
            break;
        const std::uint16_t next = static_cast<std::uint16_t>(id + 1), before = static_cast<std::uint16_t>(id - 1);
        // A placeholder is recognised by a neighbouring id giving the same variant. Id 1 is
        // compared with id 2 only, since id 0 is outside the scan.
        const bool shared = (id + 1 < kModelShaderIds && FindModelShaderById(&next) == v) ||
                            (id > 1 && FindModelShaderById(&before) == v);
        if (shared || Listed(v))
            continue;
        std::snprintf(gOtherNames[others], kNameSize, "id %d", id);
        // Here the cost field holds the id, not an instruction count. The fixed white colour keeps
        // ShaderCostColour from treating it as a cost.
        gOthers[others] = {gOtherNames[others], v, DebugColour::kWhite, static_cast<std::uint32_t>(id)};
        ++others;
    }
    gState.sizes[kShaderCostStaticTables] = others;
    gState.othersCount = others;
    // The cursors and the hit count are left as they are.
    gState.mode = 0;
    gState.subMode = 0;
    gState.options = 0;
    return 1;
}

std::uint32_t ShaderCostLookup(const cModelShaderVariant* shader)
{
    const cShaderCostEntry* found = nullptr;
    if (gState.mode >= 0 && gState.mode < kShaderCostTables) {
        if (gState.subMode == 0) {
            found = Search(gState.mode, shader);
        } else if (gState.subMode == 1) {
            const int at = gState.cursor[gState.mode];
            // The cursor can be changed from outside through ShaderCostView, so it is checked
            // against the table's size before use.
            if (at >= 0 && at < gState.sizes[gState.mode] && ShaderCostTable(gState.mode)[at].shader == shader)
                found = &ShaderCostTable(gState.mode)[at];
        }
    } else if (gState.mode == kShaderCostModes - 1) {
        // The last mode searches several tables in this order and keeps the first match. Tables 0
        // and 2 are left out.
        for (int table : {1, 3, 4, 5})
            if (found == nullptr)
                found = Search(table, shader);
    }
    if (found == nullptr || shader == nullptr)
        return kShaderCostAuto;
    // Counts lookups that found an entry; the counter is not reset here.
    ++gState.hits;
    return ShaderCostColour(*found);
}

std::uint32_t ShaderCostColour(const cShaderCostEntry& entry)
{
    if (entry.colour == kShaderCostAuto)
        return ByCost(entry.cost, (gState.options & kShaderCostBlackFrom70) != 0);
    // With the option set, a magenta entry turns black from cost 70 whether or not the black
    // option is on.
    if (entry.colour == kShaderCostMagenta)
        return (gState.options & kShaderCostMagentaByCost) != 0 ? ByCost(entry.cost, true) : kShaderCostMagenta;
    return entry.colour;
}

cShaderCostState& ShaderCostView()
{
    return gState;
}

const cShaderCostEntry* ShaderCostTable(int table)
{
    if (table < 0 || table >= kShaderCostTables)
        return nullptr;
    return table < kShaderCostStaticTables ? gTables[table] : gOthers;
}
