// The parameter steps of EspInstance: the start from a parameter record and
// the per-frame colour, motion, spin, scale, wobble and force-field steps.
// Every rate is multiplied by the time scale and every per-frame factor is
// raised to its power (skipped at time scale 1).

#include "esp/EspForceField.h"
#include "esp/EspInstance.h"
#include "hit/WorldGravityFrame.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kDegrees = 0.017453292f;
// The polar velocity's two angles are stored in thousandths of what the
// degree factor makes of them.
constexpr float kPolarDegrees = 17.453293f;
constexpr float kParentScaleRadius = 1.2f;
constexpr float kVanishAlpha = 0.025f;
constexpr float kSwirlGain = 10.0f;
constexpr const char* kBadShape = "ランダムタイプ[%d]が不正";

enum eShape : std::uint8_t { kBox, kDisc, kSphere, kCylinder, kCone };

// Colour curve: four key times, four key colours; scale curve: five times
// and five factors.
constexpr std::size_t kColourKeyTimes = 0x0ec;
constexpr std::size_t kColourKeys = 0x0fc;
constexpr std::size_t kColourCycle = 0x13c;
constexpr std::size_t kColourRandomPhase = 0x13e;
constexpr int kColourKeyCount = 4;
// These offsets overlap the curve's: 0x0f8 is also the time of key 3 and 0x0fc the first component
// of key 0. The colour mode byte decides which reading holds. The scale offsets below overlap in
// the same way under the scale mode.
constexpr std::size_t kColourMulAlpha = 0x0f8;
constexpr std::size_t kColourMulRange = 0x0fc;
constexpr std::size_t kScaleGrowthX = 0x090, kScaleGrowthY = 0x094, kScaleDampX = 0x098, kScaleDampY = 0x09c;
constexpr std::size_t kScaleGrowthZ = 0x0a0, kScaleDampZ = 0x0a4;
constexpr std::size_t kScaleKeyTimes = 0x090;
constexpr std::size_t kScaleKeys = 0x0a4;
constexpr std::size_t kScaleCycle = 0x0b8;
constexpr std::size_t kScaleLoop = 0x0bc;
constexpr int kScaleKeyCount = 5;
constexpr std::uint32_t kLoopBit = 0x80000000u;

// B bits 11, 13, 14: the colour spread is not applied.
constexpr std::uint32_t kBNoColourSpread = (1u << 11) | (1u << 13) | (1u << 14);

// Raising a per-frame factor to the time scale keeps the decay independent of the step size: a
// factor of 0.81 at time scale 0.5 gives 0.9 per update, and two such updates give 0.81 again.
float Pow(float base, float t)
{
    return t == 1.0f ? base : std::pow(base, t);
}

D3DXVECTOR3 Vec3At(const Ef2::ParticleParams& r, std::size_t at)
{
    return {r.F32(at), r.F32(at + 4), r.F32(at + 8)};
}

D3DXVECTOR4 Vec4At(const Ef2::ParticleParams& r, std::size_t at)
{
    return {r.F32(at), r.F32(at + 4), r.F32(at + 8), r.F32(at + 12)};
}

D3DXVECTOR4 Mul(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}

// Mean of the lengths of the first three rows.
float MeanAxisScale(const D3DXMATRIX& m)
{
    D3DXVECTOR3 s;
    MatrixGetScale(&s, m);
    return (s.x + s.y + s.z) / 3.0f;
}

float LargestAxisScale(const D3DXMATRIX& m)
{
    D3DXVECTOR3 s;
    MatrixGetScale(&s, m);
    return std::max({s.x, s.y, s.z});
}

// The curve factor at a phase over keys 0 to 3: key k when its time is 1
// or more, else the blend of keys k and k + 1 when the phase lies between
// their times. A phase that no interval holds keeps the current value
// (false); the fifth key of the scale curve is only ever blended towards.
template <typename Key>
bool CurveFactor(float phase, int keys, float (*time)(const Ef2::ParticleParams&, int),
                 const Ef2::ParticleParams& r, Key key, decltype(key(0))* out)
{
    constexpr int kTestedKeys = 4;
    for (int k = 0; k < keys && k < kTestedKeys; ++k) {
        const float tk = time(r, k);
        // A time of 1 or more closes the table. The earlier intervals have been tried by now, so
        // with times 0 and 1 a phase of 1.0 falls through to key 1 and holds it.
        if (tk >= 1.0f) {
            *out = key(k);
            return true;
        }
        if (k + 1 >= keys)
            break;
        const float tn = time(r, k + 1);
        // The half-open test also proves tn greater than tk, so the division cannot be by zero.
        // With times 0 and 0.5, a phase of 0.2 gives b = 0.4: 0.6 of this key and 0.4 of the next.
        if (tk <= phase && phase < tn) {
            const float b = (phase - tk) / (tn - tk);
            *out = key(k) * (1.0f - b) + key(k + 1) * b;
            return true;
        }
    }
    return false;
}

float ColourKeyTime(const Ef2::ParticleParams& r, int k)
{
    return r.F32(kColourKeyTimes + 4 * static_cast<std::size_t>(k));
}

float ScaleKeyTime(const Ef2::ParticleParams& r, int k)
{
    return r.F32(kScaleKeyTimes + 4 * static_cast<std::size_t>(k));
}

// Advances a curve phase by one update; 0 cycles stand still.
void StepPhase(float* phase, float* previous, float t, float cycle, bool loop)
{
    if (cycle == 0.0f)
        return;
    *previous = *phase;
    *phase += t / cycle;
    // Wraps once at most, and a phase of exactly 1 stays. From 0.9 with a step of 0.2 the phase
    // becomes 0.1 and the previous phase 1.1. Without the loop bit the phase grows past 1, where a
    // key timed at 1 or later goes on holding.
    if (*phase > 1.0f && loop) {
        *previous = *phase;
        *phase -= 1.0f;
    }
}

} // namespace

// The random draws form one sequence: adding, removing or reordering one changes every later value
// an instance gets from the same seed. The three flag words, partNo, callScale and parentMatrix
// are read here and must be set before the call.
void EspInstance::InitFromParams(const Ef2::ParticleParams& r)
{
    frame = 0.0f;
    framePrev = -1.0f;
    data = r;

    // Start position within its random shape.
    position = D3DXVECTOR4(Vec3At(r, Ef2::kParamPosition), 1.0f);
    const D3DXVECTOR3 range = Vec3At(r, Ef2::kParamPositionRange);
    std::uint8_t shape = r.U8(Ef2::kParamPositionShape);
    // An unknown shape is reported and handled as a box, so the default case below meets only the
    // cylinder and the cone.
    if (shape > kCone) {
        Report(kBadShape, shape);
        shape = kBox;
    }
    switch (shape) {
    case kBox:
        position.x += rng.Signed() * range.x;
        position.y += rng.Signed() * range.y;
        position.z += rng.Signed() * range.z;
        break;
    case kDisc: {
        const float theta = rng.Unit() * kTwoPi;
        // The square root spreads the points evenly over the disc's area; a plain draw would crowd
        // them at the centre. A draw of 0.25 lands at half the radius.
        const float rho = std::sqrt(rng.Unit());
        position.x += std::sin(theta) * range.x * rho;
        position.z += std::cos(theta) * range.z * rho;
        position.y += rng.Signed() * range.y;
        break;
    }
    case kSphere: {
        const float theta = rng.Unit() * kTwoPi;
        const float phi = rng.Unit() * kTwoPi;
        // One rho scales all three offsets, so the point stays within the ellipsoid whose half
        // axes are range.x, range.y and range.z.
        const float rho = std::sqrt(rng.Unit());
        position.x += std::sin(theta) * std::cos(phi) * range.x * rho;
        position.z += std::cos(theta) * std::cos(phi) * range.z * rho;
        position.y += std::sin(phi) * range.y * rho;
        break;
    }
    default: {
        const float theta = rng.Unit() * kTwoPi;
        const float rho = std::sqrt(rng.Unit());
        float u = rng.Unit();
        // Here u is the height from bottom (0) to top (1), and the radius shrinks by 1 - u for
        // both shapes. The cylinder squares u, which favours the wide lower end. For the cone
        // range.z is a height, not a depth: with range.y 2 and range.z 1, u runs between 0 and
        // 0.5, so y offsets span -2 to 0 and the radius goes from full to half. A zero range.y
        // leaves u as drawn and avoids the division.
        if (shape == kCylinder)
            u *= u;
        else if (range.y != 0.0f)
            u = 1.0f - (range.z / range.y * u + (range.y - range.z) / range.y);
        position.y += (u - 0.5f) * range.y * 2.0f;
        position.x += std::sin(theta) * range.x * rho * (1.0f - u);
        position.z += std::cos(theta) * (shape == kCylinder ? range.z : range.x) * rho * (1.0f - u);
        break;
    }
    }

    const std::uint32_t flags = r.Flags();
    if ((flags & kParamPositionWave) != 0)
        posWave.Setup(r.PositionWave(), rng);

    const D3DXVECTOR3 v = Vec3At(r, Ef2::kParamVelocity);
    const D3DXVECTOR3 vr = Vec3At(r, Ef2::kParamVelocityRange);
    // In the polar form x is the speed along the x axis and y and z are angles. A stored angle of
    // 0.09 gives 0.09 * 17.453293, about 1.5708 radians, a quarter turn. The random spread turns
    // the vector first and the aim second, so the spread lies around the aimed direction.
    if ((flags & kParamPolar) != 0) {
        D3DXVECTOR3 along(v.x + rng.Signed() * vr.x, 0.0f, 0.0f);
        const float spreadY = rng.Signed() * vr.y * kPolarDegrees;
        const float spreadZ = rng.Signed() * vr.z * kPolarDegrees;
        D3DXMATRIX spread;
        D3DXMATRIX aim;
        MatrixRotationEuler(&spread, D3DXVECTOR3(0.0f, spreadY, spreadZ), EULER_YZX);
        MatrixRotationEuler(&aim, D3DXVECTOR3(0.0f, v.y * kPolarDegrees, v.z * kPolarDegrees), EULER_YZX);
        D3DXVec3TransformNormal(&along, &along, &spread);
        D3DXVec3TransformNormal(&along, &along, &aim);
        velocity = D3DXVECTOR4(along, 0.0f);
    } else {
        velocity.x = v.x + rng.Signed() * vr.x;
        velocity.y = v.y + rng.Signed() * vr.y;
        velocity.z = v.z + rng.Signed() * vr.z;
        velocity.w = 0.0f;
    }
    accel = D3DXVECTOR4(Vec3At(r, Ef2::kParamAcceleration), 0.0f);
    worldAccel = D3DXVECTOR4(Vec3At(r, Ef2::kParamWorldAcceleration), 0.0f);

    baseScale.x = r.F32(Ef2::kParamScaleX) + rng.Signed() * r.F32(Ef2::kParamScaleXRange);
    baseScale.y = r.F32(Ef2::kParamScaleY) + rng.Signed() * r.F32(Ef2::kParamScaleYRange);
    baseScale.z = r.F32(Ef2::kParamScaleZ) + rng.Signed() * r.F32(Ef2::kParamScaleZRange);
    if (r.U8(Ef2::kParamScaleMode) == 0) {
        scaleAnim[0] = r.F32(kScaleGrowthX);
        scaleAnim[1] = r.F32(kScaleGrowthY);
        scaleAnim[2] = r.F32(kScaleGrowthZ);
    } else if (r.U8(Ef2::kParamScaleMode) == 1) {
        const float factor = r.F32(kScaleKeys);
        scaleAnim[0] = 0.0f;
        scaleAnim[1] = -1.0f;
        // The unscaled x and y are kept because StepScaleCurve multiplies them anew at each step;
        // working from baseScale would compound the factors. The curve leaves z alone.
        scaleAnim[2] = baseScale.x;
        scaleAnim[3] = baseScale.y;
        scaleAnim[4] = factor;
        baseScale.x *= factor;
        baseScale.y *= factor;
    }
    if ((flags & kParamScaleWave) != 0)
        scaleWave.Setup(r.ScaleWave(), rng);

    const D3DXVECTOR3 rot = Vec3At(r, Ef2::kParamRotation);
    const D3DXVECTOR3 rotRange = Vec3At(r, Ef2::kParamRotationRange);
    // Drawn into locals first: the order in which constructor arguments are evaluated is
    // unspecified, so draws made inside the call could be dealt to different axes. The same holds
    // for the spin below.
    const float rx = rng.Signed(), ry = rng.Signed(), rz = rng.Signed();
    rotation = D3DXVECTOR4((rot.x + rx * rotRange.x) * kDegrees, (rot.y + ry * rotRange.y) * kDegrees,
                           (rot.z + rz * rotRange.z) * kDegrees, 0.0f);
    const D3DXVECTOR3 spin = Vec3At(r, Ef2::kParamSpin);
    const D3DXVECTOR3 spinRange = Vec3At(r, Ef2::kParamSpinRange);
    const float sx = rng.Signed(), sy = rng.Signed(), sz = rng.Signed();
    angularVel = D3DXVECTOR4((spin.x + sx * spinRange.x) * kDegrees, (spin.y + sy * spinRange.y) * kDegrees,
                             (spin.z + sz * spinRange.z) * kDegrees, 0.0f);
    if ((flags & kParamRotationWave) != 0)
        rotWave.Setup(r.RotationWave(), rng);

    baseColour = Vec4At(r, Ef2::kParamColour);
    // Skipping the spread also skips its four draws, which shifts the draws made after it.
    if ((flagsB & kBNoColourSpread) == 0) {
        const D3DXVECTOR4 spread = Vec4At(r, Ef2::kParamColourRange);
        baseColour.x += rng.Signed() * spread.x;
        baseColour.y += rng.Signed() * spread.y;
        baseColour.z += rng.Signed() * spread.z;
        baseColour.w += rng.Signed() * spread.w;
    }
    colour = baseColour;
    if (r.U8(Ef2::kParamColourMode) == 0) {
        alphaMul = r.F32(kColourMulAlpha) - rng.Unit() * r.F32(kColourMulRange);
    } else if (r.U8(Ef2::kParamColourMode) == 1) {
        if (const std::uint8_t randomPhase = r.U8(kColourRandomPhase)) {
            // The byte is a percentage of the cycle: 50 starts the curve at a random phase of up
            // to 0.5.
            colourPhase = rng.Unit() * static_cast<float>(randomPhase) * 0.01f;
            colourPhasePrev = colourPhase - 1.0f;
        }
        // Only colour takes the key; baseColour stays unmultiplied, since StepColourCurve applies
        // its factors to it.
        colour = Mul(colour, Vec4At(r, kColourKeys));
    }
    if (static_cast<float>(r.S16(Ef2::kParamFadeInFrames)) > frame)
        colour.w = 0.0f;

    alphaGain = 1.0f;
    parentScale = 1.0f;
    // Measured once here; StepScale repeats it only under kB5ParentScaleEachFrame. Instances
    // excluded by these flags start with a parent scale of 1, which ComputeScale skips.
    if (IsAttached() && (flagsB & kB30NoParentScale) == 0 && (flagsA & (kA20Display3D | kA0NoScale)) == 0 &&
        (flagsC & kC31NoParentScale) == 0)
        parentScale = MeanAxisScale(*parentMatrix);
    if (callScale != 1.0f && (flagsA & (kA20Display3D | kA0NoScale)) == 0 && partNo != kPartScreen)
        flagsC |= kC30CallScale;
    fieldMask = r.U32(Ef2::kParamFieldMask);
}

// StepColour may kill the instance, and the remaining steps still run on it. StepScale is called
// without a flag test here because it tests its own flags and also refreshes the parent scale.
void EspInstance::StepAnimated()
{
    const std::uint32_t flags = data.Flags();
    if ((flags & kParamColour) != 0)
        StepColour();
    if ((flags & kParamMotion) != 0)
        StepMotion();
    if ((flags & kParamSpin) != 0)
        StepSpin();
    StepScale();
}

// Runs in three phases on the frame counter: fade-in, hold, then the mode's animation. With a
// fade-in of 10, a hold of 20 and a base alpha of 0.8, frame 5 gives alpha 0.4, frames past 10 up
// to 30 leave the colour as it is, and the animation starts after 30.
void EspInstance::StepColour()
{
    const float f = frame;
    const float fadeIn = data.S16(Ef2::kParamFadeInFrames);
    const float hold = data.S16(Ef2::kParamHoldFrames);
    if (fadeIn > 0.0f && f <= fadeIn) {
        colour.w = f / fadeIn * baseColour.w;
        return;
    }
    // A fractional frame can step over the end of a one-frame fade-in: going from 0.6 to 1.2 would
    // leave alpha at 0.6 of its base. This sets the full value.
    if (fadeIn == 1.0f && f <= 2.0f) {
        colour.w = baseColour.w;
        return;
    }
    if (f <= fadeIn + hold)
        return;
    const std::uint8_t mode = data.U8(Ef2::kParamColourMode);
    if (mode == 1) {
        StepColourCurve();
        return;
    }
    if (mode != 0)
        return;
    const bool oneFrame = (flagsB & kB24OneFrame) != 0;
    // With kB24OneFrame the colour decays by the whole per-frame factor at each update, whatever
    // the time scale.
    const float t = oneFrame ? 1.0f : timeScale;
    colour.x *= Pow(data.F32(Ef2::kParamColourAnim), t);
    colour.y *= Pow(data.F32(Ef2::kParamColourAnim + 4), t);
    colour.z *= Pow(data.F32(Ef2::kParamColourAnim + 8), t);
    colour.w *= Pow(alphaMul, t);
    // A repeated factor below 1 approaches zero without a clear end, so a threshold ends the
    // instance. From alpha 1 with a factor of 0.5, the sixth update gives 0.0156 and kills it.
    if (colour.w < kVanishAlpha)
        Kill();
}

void EspInstance::StepColourCurve()
{
    const std::uint16_t stored = data.U16(kColourCycle);
    // A stored cycle of 0 stretches the curve over the lifetime; if that is 0 too, the phase
    // stands still.
    const float cycle = stored != 0 ? stored : static_cast<float>(lifetime);
    StepPhase(&colourPhase, &colourPhasePrev, timeScale, cycle, (data.U32(Ef2::kParamColourLoop) & kLoopBit) != 0);
    const Ef2::ParticleParams& r = data;
    D3DXVECTOR4 factor;
    // When no interval holds the phase, colour keeps its last value.
    if (CurveFactor(colourPhase, kColourKeyCount, ColourKeyTime, r,
                    [&r](int k) { return Vec4At(r, kColourKeys + 16 * static_cast<std::size_t>(k)); }, &factor))
        colour = Mul(baseColour, factor);
}

void EspInstance::StepMotion()
{
    const float t = timeScale;
    // The order matters: the position moves by the old velocity, and the damping covers the
    // acceleration just added. With velocity 2, acceleration 1, damping 0.5 and time scale 1, the
    // position moves by 2 and the velocity becomes 1.5.
    position = position + velocity * t;
    velocity = velocity + accel * t;
    velocity = velocity * Pow(data.F32(Ef2::kParamVelocityDamping), t);
    if ((data.Flags() & kParamWorldAccel) == 0)
        return;
    const WorldGravityFrame& gravity = WorldGravityFrame::Get();
    D3DXVECTOR3 a(worldAccel.x, worldAccel.y, worldAccel.z);
    if (IsAttached()) {
        D3DXMATRIX inverse;
        // An attached instance moves in its parent's space, so the world acceleration goes through
        // the inverse parent matrix. Transforming it as a normal leaves the translation out.
        MatrixInverse(&inverse, *parentMatrix);
        D3DXVec3TransformNormal(&a, &a, &inverse);
        if (gravity.mode == WorldGravityFrame::kFixed) {
            D3DXVec3TransformNormal(&a, &a, &gravity.matrix);
        } else if (gravity.mode == WorldGravityFrame::kRadial) {
            D3DXMATRIX up;
            // worldPos is not refreshed by this step, so the up direction is taken where the
            // instance was before this move.
            gravity.UpRotationAt(&up, D3DXVECTOR3(worldPos.x, worldPos.y, worldPos.z));
            D3DXVec3TransformNormal(&a, &a, &up);
        }
    } else if (gravity.mode == WorldGravityFrame::kFixed || gravity.mode == WorldGravityFrame::kRadial) {
        // Without a parent, the world acceleration is left out under fixed and radial gravity.
        return;
    }
    // Added after the damping, so this share is first damped at the next update.
    velocity = velocity + D3DXVECTOR4(a, 0.0f) * t;
}

void EspInstance::StepSpin()
{
    const float t = timeScale;
    // Turns by the rate before damping it: 10 degrees a frame with damping 0.5 turns by 10, then
    // 5, then 2.5, approaching 20 in all.
    rotation = rotation + angularVel * t;
    angularVel = angularVel * Pow(data.F32(Ef2::kParamSpinDamping), t);
}

void EspInstance::StepScale()
{
    const float t = timeScale;
    const std::uint32_t flags = data.Flags();
    if ((flags & kParamScaleAnim) != 0) {
        const std::uint8_t mode = data.U8(Ef2::kParamScaleMode);
        if (mode == 0) {
            baseScale.x += scaleAnim[0] * t;
            baseScale.y += scaleAnim[1] * t;
            scaleAnim[0] *= Pow(data.F32(kScaleDampX), t);
            scaleAnim[1] *= Pow(data.F32(kScaleDampY), t);
            // The depth grows only for non-uniform scaling; otherwise ComputeScale replaces scaleZ
            // with scaleX.
            if ((flags & kParamNonUniform) != 0) {
                baseScale.z += scaleAnim[2] * t;
                scaleAnim[2] *= Pow(data.F32(kScaleDampZ), t);
            }
        } else if (mode == 1) {
            StepScaleCurve();
        }
    }
    if (IsAttached() && (flagsC & kC31NoParentScale) == 0 && (flagsB & kB5ParentScaleEachFrame) != 0)
        parentScale = MeanAxisScale(*parentMatrix);
    if ((flags & kParamScaleWave) != 0)
        scaleWave.Step(t);
}

void EspInstance::StepScaleCurve()
{
    const std::uint16_t stored = data.U16(kScaleCycle);
    const float cycle = stored != 0 ? stored : static_cast<float>(lifetime);
    StepPhase(&scaleAnim[0], &scaleAnim[1], timeScale, cycle, (data.U32(kScaleLoop) & kLoopBit) != 0);
    const Ef2::ParticleParams& r = data;
    float factor = 0.0f;
    if (CurveFactor(scaleAnim[0], kScaleKeyCount, ScaleKeyTime, r,
                    [&r](int k) { return r.F32(kScaleKeys + 4 * static_cast<std::size_t>(k)); }, &factor)) {
        scaleAnim[4] = factor;
        // Computed from the start values, not the current ones: a start x of 2 gives 1 at factor
        // 0.5 and 1.2 at factor 0.6.
        baseScale.x = scaleAnim[2] * factor;
        baseScale.y = scaleAnim[3] * factor;
    }
}

// Derives worldPos and worldRot from position and rotation without writing back to them, so the
// waves never accumulate in the motion. It should follow the motion and spin steps of the frame,
// or the results lag behind them.
void EspInstance::UpdateWobble()
{
    const std::uint32_t flags = ParamFlags();
    const float t = timeScale;
    if ((flags & kParamPositionWave) != 0) {
        posWave.Step(t);
        D3DXVECTOR3 w(posWave.channel[0].Value(), posWave.channel[1].Value(), posWave.channel[2].Value());
        // Without a parent matrix to turn the offset later, this flag turns it by the start
        // rotation. An attached instance has its wobble turned with the position at the end.
        if (!IsAttached() && (flagsB & kB19RotateWobble) != 0)
            D3DXVec3TransformCoord(&w, &w, &startRot);
        wobble = D3DXVECTOR4(w, 0.0f);
        worldPos = position + wobble;
    } else {
        worldPos = position;
    }
    if ((flags & kParamRotationWave) != 0) {
        rotWave.Step(t);
        rotWobble = D3DXVECTOR4(rotWave.channel[0].Value() * kDegrees, rotWave.channel[1].Value() * kDegrees,
                                rotWave.channel[2].Value() * kDegrees, 0.0f);
        worldRot = rotation + rotWobble;
    } else {
        worldRot = rotation;
    }
    if (IsAttached()) {
        D3DXVECTOR3 p(worldPos.x, worldPos.y, worldPos.z);
        D3DXVec3TransformCoord(&p, &p, parentMatrix);
        worldPos = D3DXVECTOR4(p, worldPos.w);
    }
}

// Rebuilds the x and y scales from baseScale at each call, so the multipliers below do not pile up
// on them. The parent scale and the scale wave must have been stepped before.
void EspInstance::ComputeScale()
{
    const bool threeAxes = (flagsB & kB6ThreeAxes) != 0;
    if ((ParamFlags() & kParamScaleWave) != 0) {
        const float wave0 = 1.0f + scaleWave.channel[0].Value();
        scaleX = baseScale.x * wave0;
        scaleY = baseScale.y * (1.0f + scaleWave.channel[1].Value());
        if (threeAxes)
            scaleZ = baseScale.x * wave0;
    } else {
        scaleX = baseScale.x;
        scaleY = baseScale.y;
        if (threeAxes)
            scaleZ = baseScale.z;
    }
    if (parentScale != 1.0f) {
        scaleX *= parentScale;
        scaleY *= parentScale;
        scaleZ *= parentScale;
    }
    if ((ParamFlags() & kParamNonUniform) == 0) {
        scaleY = scaleX;
        scaleZ = scaleX;
    } else if (!threeAxes) {
        // With two axes the z scale is a common factor for the others: x 2, y 3 and z 0.5 give 1
        // and 1.5.
        scaleX *= baseScale.z;
        scaleY *= baseScale.z;
    }
    if ((flagsC & kC30CallScale) != 0) {
        scaleX *= callScale;
        scaleY *= callScale;
        scaleZ *= callScale;
    }
    // The handle carries two factors, so depth follows its x factor.
    if ((flagsC & kC31NoParentScale) == 0 && handle != nullptr && (handle->flags & EspHandle::kFlagScale) != 0 &&
        (flagsB & kB30NoParentScale) == 0) {
        scaleX *= handle->scaleX;
        scaleZ *= handle->scaleX;
        scaleY *= handle->scaleY;
    }
    if ((flagsC & kC28NoRadius) == 0) {
        radius = std::max({scaleX, scaleY, threeAxes ? scaleZ : 0.0f}) * kParentScaleRadius;
        // InitFromParams leaves the parent scale at 1 for 3D display, so the parent's size enters
        // the radius here. The largest axis covers a stretched parent: axes of 1, 1 and 4 give 4,
        // where their mean would give 2.
        if (!threeAxes && (flagsA & kA20Display3D) != 0 && IsAttached())
            radius *= LargestAxisScale(*parentMatrix);
    }
}

// The distance is taken from position, not worldPos, so the field's centre must be in the same
// space as position.
void EspInstance::ApplyForceField(const EspForceField& field)
{
    D3DXVECTOR3 d(field.centre.x - position.x, field.centre.y - position.y, field.centre.z - position.z);
    const float dist = D3DXVec3Length(&d);
    // Written as a negation so that a NaN distance is rejected too. A radius of 0 never passes,
    // which keeps the division below valid.
    if (!(dist < field.radius))
        return;
    const float s = data.F32(Ef2::kParamFieldSensitivity) * field.strength;
    // Full strength at the centre, none at the edge: at distance 4 in a radius of 10 the falloff
    // is 0.6, so a scaled strength of 2 pulls with 1.2. The push ignores it and is even throughout
    // the field.
    const float falloff = 1.0f - dist / field.radius;
    D3DXVECTOR4 force;
    D3DXVECTOR3 n;
    switch (field.influence) {
    case EspForceField::kPull:
    case EspForceField::kPullToo:
        Vec3Normalize(&n, &d);
        force = D3DXVECTOR4(n * (s * falloff), 0.0f);
        break;
    case EspForceField::kPush:
        force = field.direction * s;
        break;
    case EspForceField::kSwirl:
        Vec3Normalize(&n, &d);
        // The direction to the centre turned a quarter about the y axis, with no vertical part.
        force = D3DXVECTOR4(-n.z, 0.0f, n.x, 0.0f) * (s * falloff * kSwirlGain);
        break;
    default:
        // The whole offset to the centre, without strength, sensitivity or falloff.
        force = field.centre - position;
        break;
    }
    if (field.noMove == 0) {
        // The swirl shifts the position directly and leaves no velocity behind once the instance
        // is out of the field; the other influences build up velocity.
        if (field.influence == EspForceField::kSwirl)
            position = position + force * timeScale;
        else
            velocity = velocity + force * timeScale;
    }
    // Applies even when the field does not move things. Repeated calls while the instance stays
    // inside do not restart the end, since BeginEnd keeps one that is at least as short.
    if (field.endLength != 0.0f)
        BeginEnd(0.0f, field.endLength);
    if ((field.flash[0] != 0.0f || field.flash[1] != 0.0f || field.flash[2] != 0.0f) && flash.timer == 0.0f) {
        // Any value but 0 marks the flash as running, so further updates inside the field do not
        // restart it.
        flash.timer = 0.01f;
        std::copy(field.flashColour, field.flashColour + 4, flash.colour);
        std::copy(field.flash, field.flash + 3, flash.values);
    }
}
