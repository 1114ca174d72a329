/*
 * Moves, turns, scales and colours one emitted particle over its life and builds its matrices.
 * Setup has to run first: it picks InitMotion, which reads the start values from the node's
 * blocks, or InitRadialMotion, which adds a launch from a ring on top of them. Update then calls
 * UpdateLife, which steps particlePosition and particleVelocity and works out lifeRotation,
 * lifeScale and colour from emitterClock. From these Update fills the inherited pose and builds
 * the matrices under spawnMatrix. Once the lifetime has run out the particle retires and the pose
 * is left as it was.
 */
#include "ui/layout/cIdWorkParticle.h"

#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "platform/math/D3DXMathInline.h"
#include "ui/layout/IdTypeParam.h"

#include <algorithm>
#include <cmath>

using ByteLoad::LE16;
using ByteLoad::LE32;

namespace {

constexpr std::size_t kRadialKindAt = 84, kSpreadChoiceAt = 86, kSpreadAt = 88, kSpreadStartAt = 90;
constexpr std::size_t kSpeedAt = 100, kSpeedRangeAt = 104, kRadiusAt = 108, kPullAt = 112;
constexpr std::uint32_t kScaleUniform = 0x40000u;
constexpr float kFullSpread = 360.0f;

float ParticleFloat(const std::uint8_t* p, std::size_t at)
{
    return IdReadFloat(p + at);
}

void StoreParticleFloat(std::uint8_t* p, std::size_t at, float v)
{
    ByteLoad::StoreLEF32(p + at, v);
}

constexpr int kLifeKeys = 4;
// The key values are {red, green, blue, alpha} a key.
constexpr int kKeyValueStride = 4;
constexpr int kAlphaKeyValue = 3;
constexpr float kLifeColourLimit = 4.0f;

// A value over life from four keys (frames i16 at `frames`, `width` i16
// values of each key's four from its `first`), or `base` before the first
// key or without any; 0..4 (byte values / 255).
void LifeKeys(const std::uint8_t* h, std::size_t frames, int first, int width, const float* base, float age,
              float* out)
{
    int f[kLifeKeys];
    for (int k = 0; k < kLifeKeys; ++k)
        f[k] = static_cast<std::int16_t>(LE16(h + frames + 2 * static_cast<std::size_t>(k)));
    const auto value = [&](int k, int c) {
        return static_cast<float>(static_cast<std::int16_t>(
            LE16(h + IdEmitterBlock::kKeyValues + 2 * static_cast<std::size_t>(k * kKeyValueStride + first + c))));
    };
    // The last key is the one with the highest frame above 0, so unused keys left at frame 0 drop
    // out: frames {0, 10, 30, 0} give last = 2. With no frame above 0, last stays -1 and the base
    // value holds for the whole life.
    int last = -1, top = 0;
    for (int k = 0; k < kLifeKeys; ++k)
        if (f[k] > top && (k != 0 || f[0] >= 1)) {
            top = f[k];
            last = k;
        }
    for (int c = 0; c < width; ++c) {
        float v;
        if (last < 0 || age < static_cast<float>(f[0])) {
            v = base[c];
        } else if (age >= static_cast<float>(f[last])) {
            v = value(last, c);
        } else {
            // Finds the key pair around age. With frames {0, 10, 30, 0} and age 15, i stops at 2
            // and the value lies 5 / 20 of the way from key 1 to key 2.
            int i = 1;
            while (i < kLifeKeys - 1 && static_cast<float>(f[i]) < age)
                ++i;
            // Two keys may share a frame; the span is then 0 and the later key's value is taken
            // instead of dividing by it.
            const float span = static_cast<float>(f[i] - f[i - 1]);
            v = span > 0.0f ? value(i - 1, c) + (value(i, c) - value(i - 1, c)) * (age - static_cast<float>(f[i - 1])) / span
                            : value(i, c);
        }
        // The base is scaled like the keys, so it is held in byte units too. The finite check has
        // to come before the clamp, since a NaN compares false with both limits and would pass
        // through.
        out[c] = std::clamp(IdFiniteOr0(v * kIdByteToUnit), 0.0f, kLifeColourLimit);
    }
}

} // namespace

void cIdWorkParticle::Setup(int index, int type5)
{
    // Stored before the motion is set up, because InitRadialMotion turns the index into a launch
    // angle.
    spawnIndex = index;
    fromType5 = type5 != 0 ? 1 : 0;
    if (fromType5 != 0 && IdTypeShort(node, kRadialKindAt) == 1)
        InitRadialMotion();
    else
        InitMotion();
}

void cIdWorkParticle::InitMotion()
{
    if (node == nullptr)
        return;
    const std::uint8_t* h = node->Block(Idd::kBlockH);
    particleVelocity = D3DXVECTOR4(ParticleFloat(h, IdEmitterBlock::kVelocity), ParticleFloat(h, IdEmitterBlock::kVelocity + 4),
                                   ParticleFloat(h, IdEmitterBlock::kVelocity + 8),
                                   ParticleFloat(h, IdEmitterBlock::kVelocity + 12));
    for (int k = 0; k < 3; ++k)
        rotationSpeed[k] = ParticleFloat(h, IdEmitterBlock::kSpin + 4 * static_cast<std::size_t>(k));
    // Only two growth rates are kept here; UpdateLife reads the third from the block each time.
    growth[0] = ParticleFloat(h, IdEmitterBlock::kGrowth);
    growth[1] = ParticleFloat(h, IdEmitterBlock::kGrowth + 4);
    acceleration[0] = acceleration[1] = acceleration[2] = 0.0f;
    const std::uint8_t* c = node->Block(Idd::kBlockC) + IdPositionBlock::kBase;
    particlePosition = D3DXVECTOR4(ParticleFloat(c, 0), ParticleFloat(c, 4), ParticleFloat(c, 8), ParticleFloat(c, 12));
}

// Besides the particle's own fields this changes the node: the end point of the run is stored as
// the base position in its block, and a later InitMotion on that node starts from there.
void cIdWorkParticle::InitRadialMotion()
{
    // Must come first: the launch speed below is added to the velocity it reads, and it clears the
    // acceleration.
    InitMotion();
    if (node == nullptr)
        return;
    const std::uint8_t* head = node->Header();
    std::uint8_t* h = node->Block(Idd::kBlockH);
    acceleration[0] = ParticleFloat(head, kPullAt);
    acceleration[1] = ParticleFloat(head, kPullAt + 4);
    acceleration[2] = 0.0f;
    const int spreadDegrees = IdTypeShort(node, kSpreadAt);
    const float spread = spreadDegrees == 0 ? kFullSpread : static_cast<float>(spreadDegrees);
    const float start = static_cast<float>(IdTypeShort(node, kSpreadStartAt));
    const int choice = IdTypeShort(node, kSpreadChoiceAt);
    const int perEmission = h[IdEmitterBlock::kCount];
    float angle;
    // A choice of at most 0 divides by the particles per emission instead.
    if (choice == 0 || choice < 0) {
        // Spaces one emission evenly: spread 360, 4 particles and start 0 put index 1 at 90
        // degrees. The max keeps a count of 0 from dividing by zero.
        angle = spread / static_cast<float>(std::max(perEmission, 1)) * static_cast<float>(spawnIndex) + start;
    } else {
        // Here the angle is a random multiple of the step instead: spread 360 and choice 6 give
        // steps of 60 degrees.
        angle = spread / static_cast<float>(choice) * static_cast<float>(gRandom.RangeInt(1, choice)) + start;
    }
    angle *= kIdDegreesToRadians;
    const float a = ParticleFloat(head, kSpeedRangeAt);
    const float speed = ParticleFloat(head, kSpeedAt) + gRandom.RangeFloat(-a, a);
    // Sine goes to x and cosine to y, so angle 0 points along +y and 90 degrees along +x.
    const float s = std::sin(angle), c = std::cos(angle);
    // At speed 0 the velocity stays as InitMotion read it and the acceleration keeps the two
    // header values.
    if (speed != 0.0f) {
        const float g = ParticleFloat(head, kPullAt);
        particleVelocity.x += s * speed;
        particleVelocity.y += c * speed;
        acceleration[0] = -(s * g);
        acceleration[1] -= c * g;
    }
    const float radius = ParticleFloat(head, kRadiusAt);
    std::uint8_t* base = node->Block(Idd::kBlockC) + IdPositionBlock::kBase;
    float x = ParticleFloat(base, 0) + s * radius, y = ParticleFloat(base, 4) + c * radius;
    const float dragX = ParticleFloat(h, IdEmitterBlock::kVelocityFactor);
    const float dragY = ParticleFloat(h, IdEmitterBlock::kVelocityFactor + 4);
    // An endless particle (lifetime 0) runs no frames here: it stays on the ring and only has its
    // velocity turned round.
    const std::uint32_t life = std::min<std::uint32_t>(LE16(h + IdEmitterBlock::kLifetime), kMaxPrerunFrames);
    // Position moves before drag is applied, the same order as in UpdateLife. With velocity 2,
    // drag factor 1 and no acceleration, 30 frames carry x on by 60, and the turned velocity of -2
    // leads back over that distance in 30 steps.
    for (std::uint32_t f = 0; f < life; ++f) {
        x += particleVelocity.x;
        y += particleVelocity.y;
        particleVelocity.x = particleVelocity.x * dragX + acceleration[0];
        particleVelocity.y = particleVelocity.y * dragY + acceleration[1];
    }
    StoreParticleFloat(base, 0, x);
    StoreParticleFloat(base, 4, y);
    particleVelocity = D3DXVECTOR4(-particleVelocity.x, -particleVelocity.y, -particleVelocity.z, -particleVelocity.w);
    for (float& v : acceleration)
        v = -v;
    particlePosition = D3DXVECTOR4(x, y, ParticleFloat(base, 8), ParticleFloat(base, 12));
}

int cIdWorkParticle::UpdateLife()
{
    const std::uint8_t* h = OwnBlock(Idd::kBlockH);
    const float age = emitterClock;
    const std::uint16_t lifetime = LE16(h + IdEmitterBlock::kLifetime);
    // The clock's fraction is dropped before the test, so with a lifetime of 30 a clock of 29.9
    // still lives and 30.0 retires.
    if (lifetime != 0 && static_cast<float>(static_cast<std::int64_t>(age)) >= static_cast<float>(lifetime)) {
        Retire();
        return 0;
    }
    // Position and velocity build up by one step a call, while rotation, scale and colour below
    // are worked out afresh from the age.
    particlePosition.x += particleVelocity.x;
    particlePosition.y += particleVelocity.y;
    particleVelocity.x *= ParticleFloat(h, IdEmitterBlock::kVelocityFactor);
    particleVelocity.y *= ParticleFloat(h, IdEmitterBlock::kVelocityFactor + 4);
    const std::uint8_t* e = OwnBlock(Idd::kBlockE) + IdRotationBlock::kBase;
    lifeRotation = D3DXVECTOR4((rotationSpeed[0] * age + ParticleFloat(e, 0)) * kIdDegreesToRadians,
                               (rotationSpeed[1] * age + ParticleFloat(e, 4)) * kIdDegreesToRadians,
                               (rotationSpeed[2] * age + ParticleFloat(e, 8)) * kIdDegreesToRadians, 1.0f);
    const std::uint8_t* d = OwnBlock(Idd::kBlockD);
    const float b[3] = {ParticleFloat(d, IdScaleBlock::kBase), ParticleFloat(d, IdScaleBlock::kBase + 4),
                        ParticleFloat(d, IdScaleBlock::kBase + 8)};
    const float g[3] = {growth[0], growth[1], ParticleFloat(h, IdEmitterBlock::kGrowth + 8)};
    float out[3];
    const bool uniform = (LE32(d + IdScaleBlock::kFlags) & kScaleUniform) != 0;
    // Both forms grow linearly from the base; uniform uses the first rate for all three axes. Base
    // 2, rate 0.1 and age 5 give 3.
    for (int k = 0; k < 3; ++k)
        out[k] = uniform ? b[k] * g[0] * age + b[k] : b[k] * (g[k] * age + 1.0f);
    // Shrinking stops at 0 instead of mirroring the quad. The y scale is held at or below 0, so
    // its limit is the other way round: base -2, rate -0.1 and age 15 would give 1 and is cut to
    // 0.
    lifeScale = D3DXVECTOR4(std::max(out[0], 0.0f), std::min(out[1], 0.0f), std::max(out[2], 0.0f), 1.0f);
    const std::uint8_t* f = OwnBlock(Idd::kBlockF) + IdColorBlock::kBase;
    float rgb[3], alpha;
    const float base[3] = {ParticleFloat(f, 0), ParticleFloat(f, 4), ParticleFloat(f, 8)};
    LifeKeys(h, IdEmitterBlock::kColourKeyFrames, 0, 3, base, age, rgb);
    const float baseAlpha = ParticleFloat(f, 12);
    LifeKeys(h, IdEmitterBlock::kAlphaKeyFrames, kAlphaKeyValue, 1, &baseAlpha, age, &alpha);
    colour.x = rgb[0];
    colour.y = rgb[1];
    colour.z = rgb[2];
    colour.w = fadeAlpha * alpha * secondFade;
    return 1;
}

void cIdWorkParticle::Update()
{
    if (playState.Has(IdPlayState::kFrozen))
        return;
    UpdateCellA();
    UpdateCellB();
    UpdateScroll();
    // A particle that has just retired must not go on to rebuild its pose and matrices.
    if (UpdateLife() == 0)
        return;
    // Motion runs with y opposite to the pose. The flip is made on a fresh copy each time, so it
    // does not pile up in particlePosition.
    position = particlePosition;
    position.y = -position.y;
    rotation = lifeRotation;
    scale = lifeScale;
    ApplyAnchor();
    D3DXMATRIX t, r, s;
    D3DXMatrixTranslation(&t, position.x, position.y, position.z);
    // Vectors multiply from the left, so a corner is scaled, rotated, moved and then carried by
    // spawnMatrix. Scale goes into localMatrix only; worldMatrix stays without it.
    worldMatrix = MatrixMultiplyInline(t, spawnMatrix);
    MatrixRotationEuler(&r, D3DXVECTOR3(rotation.x, rotation.y, rotation.z), EULER_ZYX);
    worldMatrix = MatrixMultiplyInline(r, worldMatrix);
    D3DXMatrixScaling(&s, scale.x, scale.y, scale.z);
    localMatrix = MatrixMultiplyInline(s, worldMatrix);
    BuildCorners();
    // The rates last for one update and must be set again after it. The early returns above leave
    // them as they are.
    std::fill(std::begin(channelRates), std::end(channelRates), 1.0f);
    std::fill(std::begin(jitterRates), std::end(jitterRates), 1.0f);
    emitterRate = 1.0f;
}
