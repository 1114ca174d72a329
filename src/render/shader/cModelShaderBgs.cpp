// The Bgs family: a material point brought into view space, the fog and
// light 0 in the last registers of the material block; the Bgs12 rigid pair
// and the Bgs07 pair also take the look override. The three Bgs00 variants
// bind fog and the two colours only.

#include "render/shader/cFamilyRow.h"
#include "render/shader/cModelShaderLib.h"

namespace {

const LookOverride& Look()
{
    return cModelShaderLib::lookOverride;
}

void SetX(cRegisterBlock& b, int reg, float x)
{
    if (float* v = b[reg])
        v[0] = x;
}

void SetXY(cRegisterBlock& b, int reg, float x, float y)
{
    if (float* v = b[reg]) {
        v[0] = x;
        v[1] = y;
    }
}

// Form A (Bgs12 rigid pair).
void LookOverrideA(cBindContext& c)
{
    if (Look().on == 0)
        return;
    SetX(c.ps1, 41, Look().Float(15));
    SetXY(c.ps1, 42, Look().Float(12), Look().Float(13));
}

// Form B (Bgs07 pair); the two counts go over as unsigned integers.
void LookOverrideB(cBindContext& c)
{
    const LookOverride& o = Look();
    if (o.on == 0)
        return;
    SetX(c.ps1, 42, o.Float(15));
    SetXY(c.ps1, 43, o.Float(12), o.Float(13));
    SetX(c.ps1, 46, o.Float(16));
    SetX(c.ps1, 47, o.Float(17));
    SetX(c.ps1, 48, o.Float(18));
    SetX(c.ps1, 49, static_cast<float>(o.words[23]));
    SetX(c.ps1, 50, static_cast<float>(o.words[28]));
    if (float* v = c.ps1[51])
        v[0] = v[1] = v[2] = o.Float(29);
}

// Bgs07's colour times the override's colour factor, and the override pair.
void LookOverrideBPerMesh(cBindContext& c)
{
    const LookOverride& o = Look();
    if (o.on == 0)
        return;
    if (float* v = c.ps3[63]) {
        for (int i = 0; i < 4; ++i)
            v[i] = c.snapshot.colour[i] * o.Float(24 + i);
    }
    SetXY(c.ps3, 64, o.Float(20), o.Float(21));
}

constexpr cFamilyRow kBgsRows[] = {
    FormRow("ModelShaderBgs14_BXXXX", -1, -1, 43),
    FormRow("ModelShaderBgs14_XXXXX", -1, -1, 43),
    FormRow("ModelShaderBgs13_XXXXX", -1, -1, 44),
    FormRow("ModelShaderBgs12_BXXXX", -1, -1, 46),
    FormRow("ModelShaderBgs12_XXXXA", -1, -1, 46, LookOverrideA),
    FormRow("ModelShaderBgs12_XXXXX", -1, -1, 46, LookOverrideA),
    FormRow("ModelShaderBgs11_BXXXX", -1, -1, 46),
    FormRow("ModelShaderBgs11_XXXXX", -1, -1, 46),
    FormRow("ModelShaderBgs09_BXXXX", -1, -1, 47),
    FormRow("ModelShaderBgs09_XXXXX", -1, -1, 47),
    FormRow("ModelShaderBgs08_BXXXX", -1, -1, 47),
    FormRow("ModelShaderBgs08_XXXXX", -1, -1, 47),
    FormRow("ModelShaderBgs07_BXXXX", -1, -1, 53, LookOverrideB, LookOverrideBPerMesh),
    FormRow("ModelShaderBgs07_XXXXX", -1, -1, 53, LookOverrideB, LookOverrideBPerMesh),
    FormRow("ModelShaderBgs06_XXXXX", -1, -1, 47),
    FormRow("ModelShaderBgs05_BXXXX", -1, -1, 48),
    FormRow("ModelShaderBgs05_XXXXX", -1, -1, 48),
    FormRow("ModelShaderBgs04_BXXXX", -1, -1, 46),
    FormRow("ModelShaderBgs04_XXXXX", -1, -1, 46),
    FormRow("ModelShaderBgs03_BXXXX", -1, -1, 45),
    FormRow("ModelShaderBgs03_XXXXX", -1, -1, 45),
    FormRow("ModelShaderBgs02_BXXXX", -1, -1, 47),
    FormRow("ModelShaderBgs02_XXXXX", -1, -1, 47),
    FormRow("ModelShaderBgs01_BXXXX", -1, -1, 45),
    FormRow("ModelShaderBgs01_XXXXX", -1, -1, 45),
    FormRow("ModelShaderBgs00_BXXXX"),
    FormRow("ModelShaderBgs00_XXXXA"),
    FormRow("ModelShaderBgs00_XXXXX"),
};

} // namespace

std::span<const cFamilyRow> BgsRows()
{
    return kBgsRows;
}
