#pragma once
// AISACs: curves that turn a control value into parameter values. An AISAC
// row names its control, a random range, an auto-modulation row and its
// graphs; a graph row holds the points (x as f32, y as i16 scaled by the
// graph type) and a cache of the last input and output, written back in
// place. Rows come from a cue sheet or, for references with bit 14 or 15,
// from the registered global settings.

#include "cue/ParameterSet.h"

#include <cstdint>

class UtfView;

constexpr std::uint16_t kAisacSettingsBit = 0x4000, kAisacGlobalBit = 0x8000;
constexpr std::uint16_t kNoGraphTarget = 0xFFFF;

// The parameter a graph type drives; kNoGraphTarget for none.
std::uint16_t GraphTypeTarget(std::uint16_t type);
// Whether a graph of the type drives the id (ids 35768-35783 take the
// control types as well).
bool GraphDrives(std::uint16_t type, std::uint16_t id);
// The divisor of a type's y values.
float GraphTypeScale(std::uint16_t type);
// The control an AISAC's auto modulation drives.
std::uint16_t AutoModulationControl(std::uint16_t aisacIndex);

// An AISAC row found through its reference.
struct AisacRow {
    const UtfView* aisacs = nullptr;
    UtfView* graphs = nullptr;
    const UtfView* autoModulations = nullptr;
    std::uint32_t row = 0;
    bool global = false;

    bool Valid() const;
    // The control it reads: the auto modulation's control when it has
    // one, else the decoded control id of the row.
    std::uint16_t Control(std::uint16_t reference) const;
    float RandomRange() const;
    float ReadFloat(int column) const;
    std::uint16_t AutoModulationIndex() const;
    int GraphCount() const;
    // kNoGraphTarget when i is out of range.
    std::uint16_t GraphIndex(int i) const;
    std::uint16_t GraphType(int i) const;
    bool ReadAutoModulation(AutoModulationRow* out) const;
};

// Invalid (Valid() false) when the tables or the row are missing.
AisacRow ResolveAisac(std::uint16_t reference, const AisacSource* sheet);

// Inputs: the graph table and row, the control value. Output: the value
// (false for an empty or missing graph). The cache columns are written
// back when the caller is inside the server pass or holds the lock.
bool EvaluateGraph(UtfView* graphs, std::uint32_t row, float x, float* out);
// The i-th graph of the AISAC at x ("Can not find graph table." for a
// missing global graph row).
bool EvaluateAisacGraph(const AisacRow& aisac, int i, float x, float* out);
