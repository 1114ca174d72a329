// The Vtx family: the two-light form (Vtx02, Vtx01) and the plain fog form
// (Vtx00); their registers are all in the descriptor rows.

#include "render/shader/cFamilyRow.h"

namespace {

constexpr cFamilyRow kVtxRows[] = {
    FormRow("ModelShaderVtx02_BXXMX"),
    FormRow("ModelShaderVtx01_BXXMX"),
    FormRow("ModelShaderVtx00_BXXXX"),
    FormRow("ModelShaderVtx00_XXXXX"),
};

} // namespace

std::span<const cFamilyRow> VtxRows()
{
    return kVtxRows;
}
