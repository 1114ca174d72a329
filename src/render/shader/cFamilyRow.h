#pragma once
// What a model shader family adds to its variants' descriptor rows: the
// binder and matrices of each variant, found by the variant's name. Most
// variants bind with the form binder, which takes its registers from the
// descriptor row and the few family particulars from the family row.

#include "render/shader/cModelShaderVariant.h"
#include "render/shader/cRegisterBlock.h"

#include <cstdint>
#include <span>

struct cFamilyRow;

// The form binder's state while a family hook runs.
struct cBindContext {
    cModelShaderTableVariant& variant;
    const cMeshSnapshot& snapshot;
    cModelShader& program;
    cRegisterBlock& vs0; // VS block 0
    cRegisterBlock& ps1; // PS block 1, the material's constants
    cRegisterBlock& ps3; // PS block 3, the per-mesh vectors
};

struct cFamilyRow {
    using BindFn = void (*)(cModelShaderTableVariant& v, const cFamilyRow& row, const std::uint8_t* material);
    using MatricesFn = void (*)(cModelShaderTableVariant& v);
    using HookFn = void (*)(cBindContext& c);

    const char* name;
    BindFn bind;         // null: BindForm
    MatricesFn matrices; // null: those of the descriptor row
    // The form binder's particulars (-1 = none): the registers whose .x the
    // mesh's float pair scales, and the material point brought into view space.
    std::int16_t scaled[2];
    std::int16_t point;
    HookFn patch;   // after the light copy, before the uploads
    HookFn perMesh; // after the per-mesh vectors are built
};

// A row that binds with the form binder.
constexpr cFamilyRow FormRow(const char* name, std::int16_t scaled0 = -1, std::int16_t scaled1 = -1,
                             std::int16_t point = -1, cFamilyRow::HookFn patch = nullptr,
                             cFamilyRow::HookFn perMesh = nullptr)
{
    return {name, nullptr, nullptr, {scaled0, scaled1}, point, patch, perMesh};
}
// A row with a binder of its own.
constexpr cFamilyRow OwnRow(const char* name, cFamilyRow::BindFn bind, cFamilyRow::MatricesFn matrices = nullptr,
                            cFamilyRow::HookFn patch = nullptr)
{
    return {name, bind, matrices, {-1, -1}, -1, patch, nullptr};
}

// Copy the material (VS block 0 first when the row has one, then PS block 1),
// scale by the float pair when it is not (1, 1), fog, view-space point, light
// copy, the row's patch, VS block 0 and PS block 1 uploaded, the per-mesh
// vectors (UV pair 1, UV pair 2 up to the second colour, second colour,
// colour), the row's per-mesh patch, PS block 3 uploaded.
void BindForm(cModelShaderTableVariant& v, const cFamilyRow& row, const std::uint8_t* material);

// The per-mesh vectors the descriptor row names, into `block`.
void FillPerMesh(const cMeshSnapshot& s, const ModelShaderDesc::cModelShaderDesc& d, cRegisterBlock& block);

// The family row of a variant name, or null.
const cFamilyRow* FindFamilyRow(const char* name);

// Each family's rows.
std::span<const cFamilyRow> EtcRows();
std::span<const cFamilyRow> ObsRows();
std::span<const cFamilyRow> BilRows();
std::span<const cFamilyRow> GrsRows();
std::span<const cFamilyRow> VtxRows();
std::span<const cFamilyRow> BgsRows();
std::span<const cFamilyRow> ShadowRows();
