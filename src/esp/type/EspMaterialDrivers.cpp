/*
 * Turns particles into table entries other code reads: a force field or the values of a material
 * slot. Start unpacks effect parameters once and returns 0 to refuse bad data, the inherited
 * particle update moves the instance, and then the results are published. The force field
 * publishes from Update, while the material drivers advance their scrolls in Update and publish
 * from Draw. Both material drivers share StartSlot, FillShared and Update; they differ in how many
 * layers scroll and which slot fields they write. Slot values are built in a zeroed local first,
 * then handed to the manager in one call.
 */
#include "esp/type/EspMaterialDrivers.h"

#include "esp/EspBank.h"
#include "esp/EspManager.h"
#include "hw/math/HwMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEulerOrder = 5;
constexpr std::uint32_t kA2SlowHidden = 1u << 2;
constexpr std::uint32_t kA3Hidden = 1u << 3;
constexpr float kMilli = 0.001f;

} // namespace

int EspForceFieldEffect::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                               const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    record = EspForceField{};
    record.noMove = Word(0);
    record.endLength = static_cast<float>(Word(1));
    record.influence = Word(2);
    for (int i = 0; i < 3; ++i)
        record.flash[i] = static_cast<float>(Word(3 + i));
    const D3DXVECTOR3 v0 = Vector(0);
    const D3DXVECTOR3 v1 = Vector(1);
    record.flashColour[0] = v0.x;
    record.flashColour[1] = v0.y;
    record.flashColour[2] = v0.z;
    record.flashColour[3] = v1.x;
    localDirection = Vector(4);
    if (record.noMove > 0) {
        Report("WK0[%x]タイプが不正です。", record.noMove);
        return 0;
    }
    // The unsigned cast lets one compare refuse negatives too: 0 to 3 pass, while -1 becomes
    // 0xFFFFFFFF and fails.
    if (static_cast<std::uint32_t>(record.influence) >= 4) {
        Report("WK2[%x]影響力タイプが不正です。", record.influence);
        return 0;
    }
    // The mask parameter goes into the published record; the instance's own fieldMask is zeroed
    // after the generic start.
    record.mask = static_cast<std::int32_t>(data.U32(Ef2::kParamFieldMask));
    fieldMask = 0;
    return 1;
}

void EspForceFieldEffect::Update()
{
    EspParticle::Update();
    record.centre = worldPos;
    record.radius = scaleX;
    // The parameter is a percentage: 50 gives a strength of 0.5.
    record.strength = data.F32(Ef2::kParamFieldSensitivity) * 0.01f;
    D3DXMATRIX r;
    // The order matters, since rotations don't commute: the particle's current rotation first,
    // then the start rotation, then the parent while attached.
    MatrixRotationEuler(&r, D3DXVECTOR3(worldRot.x, worldRot.y, worldRot.z), kEulerOrder);
    D3DXVECTOR3 d;
    D3DXVec3TransformCoord(&d, &localDirection, &r);
    D3DXVec3TransformCoord(&d, &d, &startRot);
    if (IsAttached())
        D3DXVec3TransformCoord(&d, &d, parentMatrix);
    record.direction = D3DXVECTOR4(d, 0.0f);
    EspManager::AddForceField(record);
}

float EspWrapScroll(float v)
{
    // NaN or infinity restarts at 0; otherwise it would stay in the accumulated scroll for good.
    if (!std::isfinite(v))
        return 0.0f;
    // Floor also wraps negatives upwards: -0.25 becomes 0.75. A tiny negative such as -1e-9 rounds
    // to exactly 1.0 in float, so the next line folds it to 0 to keep 1 excluded.
    v -= std::floor(v);
    return v >= 1.0f ? 0.0f : v;
}

int EspMaterialDriver::StartSlot(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                                 const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    // Checked before the generic start, so a refused primitive sets nothing up.
    if (RefusesPrimitive(e))
        return 0;
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    slot = Word(3);
    for (auto& s : speed)
        s[0] = s[1] = 0.0f;
    for (auto& s : scroll)
        s[0] = s[1] = 0.0f;
    // Layer 0 moves at its speed plus a random part drawn once.
    const D3DXVECTOR3 v0 = Vector(0), v1 = Vector(1), v3 = Vector(3);
    // Drawn into named values to fix the order of the two draws, so a seed repeats the same
    // speeds. With v0.z = 20, v3.x = 5 and r0 = -0.5 the speed is 0.02 - 0.0025 = 0.0175.
    const float r0 = rng.Signed(), r1 = rng.Signed();
    speed[0][0] = v0.z * kMilli + r0 * v3.x * kMilli;
    speed[0][1] = v1.x * kMilli + r1 * v3.y * kMilli;
    return 1;
}

int EspMaterialDriver::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                             const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (StartSlot(e, parent, matrix, rotation, seed) == 0)
        return 0;
    layers = 4;
    // Layer 0 keeps the speed from StartSlot. Layer 2 reads the same two parameters but without
    // the random part.
    const D3DXVECTOR3 v0 = Vector(0), v1 = Vector(1);
    speed[1][0] = v0.x * kMilli;
    speed[1][1] = v0.y * kMilli;
    speed[2][0] = v0.z * kMilli;
    speed[2][1] = v1.x * kMilli;
    speed[3][0] = v1.y * kMilli;
    speed[3][1] = v1.z * kMilli;
    return 1;
}

void EspMaterialDriver::Update()
{
    EspParticle::Update();
    if (!IsAlive())
        return;
    // Speeds are per unit of timeScale, so slowed time slows the scroll. The layers bound leaves
    // the unused scrolls at 0.
    for (int i = 0; i < layers; ++i)
        for (int c = 0; c < 2; ++c)
            scroll[i][c] = EspWrapScroll(scroll[i][c] + speed[i][c] * timeScale);
}

bool EspMaterialDriver::HiddenNow() const
{
    // One flag is tested at a time: bit 2 in slow motion, bit 3 otherwise.
    return (flagsA & (EspManager::IsSlowMotion() != 0 ? kA2SlowHidden : kA3Hidden)) != 0;
}

// On a null return patternOut is left untouched, so callers set it to 0 beforehand.
const cTextureBank* EspMaterialDriver::SlotTexture(int* patternOut) const
{
    if ((flagsA & kA27Mask) == 0 || texRec == nullptr)
        return nullptr;
    // The pattern is clamped to the last texture: 7 in a bank of 4 gives 3. An empty bank gives 0,
    // because count - 1 would wrap to a huge value.
    const std::uint32_t count = texRec->bank.GetCount();
    *patternOut = static_cast<int>(count > 0 ? std::min<std::uint32_t>(pattern, count - 1) : 0);
    return &texRec->bank;
}

void EspMaterialDriver::FillSlot(EspMaterialSlot* s) const
{
    const bool vectors = HasVectors();
    // Without vectors a layer is written as (0, 0, 0, 1) instead of its scroll.
    auto layer = [&](float* out, int i, float z) {
        if (!vectors) {
            out[0] = out[1] = out[2] = 0.0f;
            out[3] = 1.0f;
            return;
        }
        out[0] = scroll[i][0];
        out[1] = scroll[i][1];
        out[2] = z;
        out[3] = 0.0f;
    };
    const D3DXVECTOR3 v2 = Vector(2);
    FillShared(s);
    // Layers 1 to 3 go to vectors A to C; layer 0 goes to vector E through FillShared.
    layer(s->vectorA, 1, 0.0f);
    layer(s->vectorB, 2, 0.0f);
    layer(s->vectorC, 3, v2.z);
    s->priority = static_cast<std::int32_t>(serial);
    // scaleY multiplies all four strengths, so animating it fades them together. With scaleY = 2
    // and Word(0) = 500, scalars[2] is 500 * 0.001 * 2 = 1.
    s->scalars[0] = scaleY * 0.1f;
    s->scalars[1] = static_cast<float>(Word(2)) * 0.1f * scaleY;
    s->scalars[2] = static_cast<float>(Word(0)) * kMilli * scaleY;
    s->scalars[3] = static_cast<float>(Word(1)) * 0.1f * scaleY;
    s->word4 = Word(4);
    s->scalar6 = static_cast<float>(Word(5)) * 0.01f + scaleWave.channel[0].Value() * 0.01f;
}

void EspMaterialDriver::FillShared(EspMaterialSlot* s) const
{
    const D3DXVECTOR3 v0 = Vector(0);
    s->active = 1;
    s->scalar1 = scaleX;
    s->vectorD[0] = v0.x;
    s->vectorD[1] = v0.y;
    s->vectorD[2] = 0.0f;
    s->vectorE[0] = scroll[0][0];
    s->vectorE[1] = scroll[0][1];
    s->vectorE[2] = 0.0f;
    s->vectorF[0] = colour.x;
    s->vectorF[1] = colour.y;
    s->vectorF[2] = colour.z;
    s->vectorF[3] = colour.w;
    s->word3 = entry.U8(Ef2::kEntryBlend);
}

void EspMaterialDriver::Draw()
{
    if (HiddenNow())
        return;
    EspMaterialSlot values{};
    FillSlot(&values);
    int p = 0;
    const cTextureBank* texture = SlotTexture(&p);
    // The test of the slot and the write stand under one hold of the lock,
    // so the oldest writer of the frame keeps the whole slot.
    EspManager::WriteMaterialSlot(slot, values, EspManager::EspSlotField::kAll, 1, texture, p);
}

int EspMaterialScroll::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                             const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (StartSlot(e, parent, matrix, rotation, seed) == 0)
        return 0;
    // StartSlot leaves layers alone, so it is set here to make the inherited update advance layer
    // 0 only.
    layers = 1;
    shaderType = Word(4);
    if (static_cast<std::uint32_t>(shaderType) >= 2) {
        Report("シェーダータイプ[%d]が不正です", shaderType);
        return 0;
    }
    return 1;
}

void EspMaterialScroll::FillScrollSlot(EspMaterialSlot* s) const
{
    const D3DXVECTOR3 v2 = Vector(2);
    const bool alpha = Word(4) == 1;
    // Must run before the alpha case below, which replaces the vectorF[3] written here.
    FillShared(s);
    if (HasVectors()) {
        s->vectorC[0] = v2.x;
        s->vectorC[1] = v2.y;
        s->vectorC[2] = v2.z;
        s->vectorC[3] = 0.0f;
    } else {
        s->vectorC[0] = s->vectorC[1] = s->vectorC[2] = 0.0f;
        s->vectorC[3] = 1.0f;
    }
    // The particle's wobbling position serves as plain values here; x is passed unclamped, y and z
    // are held to 0..1.
    s->scalars[0] = position.x + wobble.x;
    s->scalars[2] = std::clamp(position.y + wobble.y, 0.0f, 1.0f);
    // With shader type 1 the colour's alpha drives this scalar instead of position.z, and
    // vectorF[3] becomes 1 so alpha isn't applied in both places.
    s->scalars[3] = alpha ? colour.w : std::clamp(position.z + wobble.z, 0.0f, 1.0f);
    if (alpha)
        s->vectorF[3] = 1.0f;
}

void EspMaterialScroll::Draw()
{
    if (HiddenNow())
        return;
    namespace F = EspManager::EspSlotField;
    EspMaterialSlot values{};
    FillScrollSlot(&values);
    int p = 0;
    const cTextureBank* texture = SlotTexture(&p);
    // Names just the fields this writer fills. Vectors A and B, word4 and scalar6 are still zero
    // in the local values, so they must stay out of the mask.
    constexpr std::uint32_t kFields = F::kVectorC | F::kScalar1 | F::kVectorD | F::kScalar2 | F::kScalar4 |
                                      F::kScalar5 | F::kVectorE | F::kVectorF | F::kWord3;
    EspManager::WriteMaterialSlot(slot, values, kFields, 0, texture, p);
}
