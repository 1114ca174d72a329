/*
 * Turns control values into parameter values by way of AISAC rows and their graphs. ResolveAisac
 * picks the tables from the top two bits of the reference: either set selects the registered
 * global settings, neither the cue sheet. The AisacRow it returns points into those tables, and
 * several of its readers use the row untested, so Valid() has to hold before they are called.
 * EvaluateAisacGraph then maps a graph's place in the row to a graph table row, and EvaluateGraph
 * works out the curve.
 */
#include "cue/AisacGraph.h"

#include "cue/AcfTables.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcf.h"
#include "file/archive/ByteLoad.h"
#include "file/archive/UtfView.h"
#include "platform/kit/Kit.h"

namespace {

// AISAC columns.
constexpr int kColControl = 2, kColRandomRange = 3, kColAutoModulation = 4, kColGraphs = 5;
// Graph columns.
constexpr int kColGraphType = 0, kColX = 1, kColY = 2, kColCacheIn = 4, kColCacheOut = 5;
// Auto-modulation columns.
constexpr int kColModType = 0, kColTrigger = 1, kColPeriod = 2, kColKey = 3;
constexpr int kUtfFloat = 8;

struct cTarget {
    std::uint16_t type;
    std::uint16_t id;
};
// Holds just the types outside the three consecutive runs that GraphTypeTarget computes.
const cTarget kTargets[] = {
    {1, 0}, {2, 3}, {3, 77}, {4, 76}, {5, 79}, {6, 80}, {15, 4}, {16, 6}, {17, 5}, {18, 8}, {19, 9},
    {36, 129}, {37, 128}, {38, 81}, {39, 10}, {40, 11}, {41, 115}, {42, 118}, {43, 144},
};

} // namespace

// Types in a run map by their distance from its start: 7 gives 94, 14 gives 101, 44 gives 153. The
// remaining types are looked up in the table.
std::uint16_t GraphTypeTarget(std::uint16_t type)
{
    if (type >= 7 && type <= 14)
        return static_cast<std::uint16_t>(94 + type - 7);
    if (type >= 20 && type <= 35)
        return static_cast<std::uint16_t>(kParamFirstControl + type - 20);
    if (type >= 44 && type <= 51)
        return static_cast<std::uint16_t>(153 + type - 44);
    for (const cTarget& t : kTargets)
        if (t.type == type)
            return t.id;
    return kNoGraphTarget;
}

bool GraphDrives(std::uint16_t type, std::uint16_t id)
{
    // These 16 ids pair with types 20 to 35 in order, so the id 3 above the base is driven by type
    // 23. GraphTypeTarget gives those types other ids, hence the test before it.
    if (id >= kParamGlobalAutoControl && id < kParamGlobalAutoControl + 16)
        return type == id - kParamGlobalAutoControl + 20;
    return GraphTypeTarget(type) == id;
}

float GraphTypeScale(std::uint16_t type)
{
    switch (type) {
    case 2: case 36: case 37: case 41: case 42: return 1.0f;
    case 15: return 10.0f;
    case 38: return 1000.0f;
    default: return type == 6 || (type >= 43 && type <= 51) ? 100.0f : 10000.0f;
    }
}

std::uint16_t AutoModulationControl(std::uint16_t index)
{
    // Bit 15 is tested first and wins when both bits are set. Index 0x8003 gives the global base +
    // 3; 0x4003 gives the other base + 3 with bit 14 kept.
    if (index & kAisacGlobalBit)
        return static_cast<std::uint16_t>(kParamGlobalAutoControl + (index & 0x3FFF));
    if (index & kAisacSettingsBit)
        return static_cast<std::uint16_t>((kParamAutoControl + (index & 0x3FFF)) | kAisacSettingsBit);
    return static_cast<std::uint16_t>(kParamAutoControl + index);
}

AisacRow ResolveAisac(std::uint16_t reference, const AisacSource* sheet)
{
    AisacRow r;
    if (reference & (kAisacSettingsBit | kAisacGlobalBit)) {
        AcfTables* t = AcfGetWritableTables();
        if (!t)
            return r;
        // Set for either bit, since both kinds of row live in the global settings; the local flag
        // below tells the two tables apart.
        r.global = true;
        const bool global = (reference & kAisacGlobalBit) != 0;
        r.aisacs = &t->Table(global ? kAcfGlobalAisacs : kAcfAisacs);
        r.graphs = &t->WritableTable(kAcfGraphs);
        r.autoModulations = &t->Table(kAcfAutoModulations);
        // 0x8005 is row 5 of the global AISACs and 0x4005 row 5 of the settings' AISACs.
        r.row = global ? (reference & 0x7FFFu) : (reference & 0x3FFFu);
    } else if (sheet) {
        r.aisacs = sheet->aisacs;
        r.graphs = sheet->graphs;
        r.autoModulations = sheet->autoModulations;
        r.row = reference;
    }
    return r;
}

bool AisacRow::Valid() const { return aisacs && row < aisacs->Rows(); }

std::uint16_t AisacRow::Control(std::uint16_t reference) const
{
    if (AutoModulationIndex() != 0xFFFF)
        return AutoModulationControl(reference);
    return AcfMapControlId(aisacs->ReadU16(row, kColControl));
}

// A float column, or the float bits of an integer one.
float AisacRow::ReadFloat(int column) const
{
    if (aisacs->ColumnType(column) == kUtfFloat)
        return aisacs->ReadF32(row, column);
    return BitsFloat(aisacs->ReadU32(row, column));
}

float AisacRow::RandomRange() const { return ReadFloat(kColRandomRange); }

std::uint16_t AisacRow::AutoModulationIndex() const
{
    return aisacs->Columns() > kColAutoModulation ? aisacs->ReadU16(row, kColAutoModulation) : 0xFFFF;
}

int AisacRow::GraphCount() const
{
    std::uint32_t size = 0;
    // The list holds 2-byte graph rows, so 6 bytes mean 3 graphs.
    return aisacs->ReadData(row, kColGraphs, &size) ? static_cast<int>(size / 2) : 0;
}

std::uint16_t AisacRow::GraphIndex(int i) const
{
    std::uint32_t size = 0;
    const std::uint8_t* list = aisacs->ReadData(row, kColGraphs, &size);
    if (!list || i < 0 || std::uint32_t(i) >= size / 2)
        return kNoGraphTarget;
    return ByteLoad::BE16(list + 2 * i);
}

std::uint16_t AisacRow::GraphType(int i) const
{
    const std::uint16_t g = GraphIndex(i);
    return graphs && g < graphs->Rows() ? graphs->ReadU16(g, kColGraphType) : kNoGraphTarget;
}

bool AisacRow::ReadAutoModulation(AutoModulationRow* out) const
{
    const std::uint16_t m = AutoModulationIndex();
    if (!autoModulations || m >= autoModulations->Rows())
        return false;
    out->type = autoModulations->ReadU8(m, kColModType);
    out->trigger = autoModulations->ReadU8(m, kColTrigger);
    out->periodMs = autoModulations->ReadU32(m, kColPeriod);
    // A table without the key column gives a key of all ones.
    out->key = autoModulations->Columns() > kColKey ? autoModulations->ReadU32(m, kColKey) : 0xFFFFFFFFu;
    return true;
}

// The points are as many as both lists hold; the cache is refreshed on
// every evaluation, so a row whose cache the file left at 0 still answers
// its curve at 0.
bool EvaluateGraph(UtfView* graphs, std::uint32_t row, float x, float* out)
{
    if (!graphs || row >= graphs->Rows())
        return false;
    std::uint32_t xSize = 0, ySize = 0;
    const std::uint8_t* xs = graphs->ReadData(row, kColX, &xSize);
    const std::uint8_t* ys = graphs->ReadData(row, kColY, &ySize);
    const std::uint32_t xCount = xs ? xSize / 4 : 0, yCount = ys ? ySize / 2 : 0;
    // 12 bytes of x and 4 bytes of y hold 3 and 2 values, so 2 points are used.
    const std::uint32_t points = xCount < yCount ? xCount : yCount;
    if (points == 0)
        return false;
    const float scale = GraphTypeScale(graphs->ReadU16(row, kColGraphType));
    auto px = [&](std::uint32_t i) { return BitsFloat(ByteLoad::BE32(xs + 4 * i)); };
    // The stored value is signed: 5000 in a type with scale 10000 is 0.5.
    auto py = [&](std::uint32_t i) { return static_cast<std::int16_t>(ByteLoad::BE16(ys + 2 * i)) / scale; };
    // The last point's value stands when x lies beyond every point.
    float y = py(points - 1);
    for (std::uint32_t i = 0; i < points; ++i) {
        const float xi = px(i);
        // Stops at the first point not below x. An x before the first point takes that point's
        // value, and a NaN x stops there too.
        if (!(xi < x)) {
            y = py(i);
            if (i > 0) {
                const float x0 = px(i - 1);
                // Interpolates only strictly between two points, so the divisor is above 0. From
                // (0, 0) to (1, 0.8), x = 0.25 gives 0.2.
                if (x0 < x && x < xi)
                    y = py(i - 1) + (py(i) - py(i - 1)) * (x - x0) / (xi - x0);
            }
            break;
        }
    }
    if (criAtomEx_InPassOrLock()) {
        graphs->WriteU32(row, kColCacheIn, FloatBits(x));
        graphs->WriteU32(row, kColCacheOut, FloatBits(y));
    }
    *out = y;
    return true;
}

bool EvaluateAisacGraph(const AisacRow& aisac, int i, float x, float* out)
{
    const std::uint16_t g = aisac.GraphIndex(i);
    // Only a row from the global settings reports the missing graph; for a sheet row EvaluateGraph
    // just returns false.
    if (aisac.global && (!aisac.graphs || g >= aisac.graphs->Rows())) {
        Kit::Report("E2010030202:Can not find graph table.");
        return false;
    }
    return EvaluateGraph(aisac.graphs, g, x, out);
}
