// The Obs family: skinned variants of one form (two components scaled by the
// float pair, fog, both lights, three or four per-mesh vectors) that differ
// in their registers; the Obs07 variants also take the float that defaults
// to 10.0.

#include "render/shader/cFamilyRow.h"

namespace {

// Below this the float replaces c41.x.
constexpr float kObs07Limit = 9.9f;

void Obs07Patch(cBindContext& c)
{
    if (float* v = c.ps1[41]; v != nullptr && c.snapshot.float40 < kObs07Limit)
        v[0] = c.snapshot.float40;
}

constexpr cFamilyRow kObsRows[] = {
    FormRow("ModelShaderObs10_BXNXX", 43, 45),
    FormRow("ModelShaderObs09_BXXMX", 42, 43),
    FormRow("ModelShaderObs07_BXNMX", 43, 44, -1, Obs07Patch),
    FormRow("ModelShaderObs07_BXNXA", 43, 44, -1, Obs07Patch),
    FormRow("ModelShaderObs07_BXNXX", 43, 44, -1, Obs07Patch),
    FormRow("ModelShaderObs07_BXNMA", 43, 44, -1, Obs07Patch),
    FormRow("ModelShaderObs06_BXXMX", 43, 44),
    FormRow("ModelShaderObs06_BXXXX", 43, 44),
    FormRow("ModelShaderObs05_BXXMX", 41, 42),
    FormRow("ModelShaderObs05_BXXXX", 41, 42),
    FormRow("ModelShaderObs04_BXXMX", 41, 42),
    FormRow("ModelShaderObs04_BXXXX", 41, 42),
    FormRow("ModelShaderObs03_BXXMX", 42, 43),
    FormRow("ModelShaderObs03_BXXXX", 42, 43),
    FormRow("ModelShaderObs02_BXXXX", 41, 43),
    FormRow("ModelShaderObs01_BUNMX", 43, 44),
    FormRow("ModelShaderObs01_BUXMX", 43, 44),
    FormRow("ModelShaderObs01_BUNXX", 43, 44),
    FormRow("ModelShaderObs01_BXXMX", 43, 44),
    FormRow("ModelShaderObs01_BXNXX", 43, 44),
    FormRow("ModelShaderObs01_BXXXX", 43, 44),
    FormRow("ModelShaderObs00_BXNMX", 43, 44),
    FormRow("ModelShaderObs00_BXNXX", 43, 44),
};

} // namespace

std::span<const cFamilyRow> ObsRows()
{
    return kObsRows;
}
