/*
 * Keeps particles inside a box that travels with the camera, wrapping those that leave one side to
 * the other and fading them near the limits. The simulation runs on an unwrapped position and
 * unfaded alpha, kept apart from the values shown. Update therefore splits the particle's work
 * into Step and FinishUpdate, and wraps and fades between the two.
 */
#include "esp/type/EspCameraVolume.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hw/math/HwMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kWrapSteps = 32767.0f;
constexpr int kEulerOrder = 5;

float Horizontal(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

// Maps p into about c - h to c + h by letting a 16-bit step count overflow. With c 0, h 10 and p
// 15, t is 49150.5, the signed step count is 49150 - 65536 = -16386, and the result is about -5.
float EspCameraVolume::Wrap(float p, float c, float h)
{
    // A zero or negative half size leaves the axis unwrapped and avoids dividing by zero.
    if (!(h > 0.0f))
        return p;
    const float s = kWrapSteps / h;
    const float t = (p - c) * s;
    if (!std::isfinite(t))
        return p;
    // Whole steps kept to their low 16 bits, as a signed value. The
    // remainder first: a far point's step count fits no integer (a float
    // that large has no low bits, and its remainder is 0).
    const auto whole = static_cast<std::int64_t>(std::fmod(t, 65536.0f));
    const auto q = static_cast<std::int16_t>(static_cast<std::uint16_t>(whole & 0xFFFF));
    return static_cast<float>(q) / s + c;
}

// With half 10 and fadeStart 0.8, alpha is full up to 8, halved at 9 and 0 beyond 10. At fadeStart
// 1 the zero return comes first, so the division by zero is not reached.
float EspCameraVolume::Fade(float a, float n, float half, float fadeStart)
{
    if (!(n > fadeStart * half))
        return a;
    if (n > half)
        return 0.0f;
    return a * (half - n) / (half - fadeStart * half);
}

int EspCameraVolume::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                           const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    frontDistance = static_cast<float>(Word(0));
    halfWidth = static_cast<float>(Word(1));
    // Word 2 is a percentage added to the width: 50 makes the box 1.5 times as high as wide, and
    // -100 makes it flat.
    halfHeight = (1.0f + static_cast<float>(Word(2)) / 100.0f) * halfWidth;
    fadeStart = 1.0f - static_cast<float>(Word(3)) / 100.0f;
    if (Word(4) != 0)
        Report("Wk4 地面からの距離を見る機能は削除されました。");
    const D3DXVECTOR3 v = Vector(0);
    centreOffset = D3DXVECTOR4(v, 1.0f);
    // Spread over the whole box; the loaded effect data is left as it is.
    const float x = rng.RangeFloat(-halfWidth, halfWidth), y = rng.RangeFloat(-halfHeight, halfHeight),
                z = rng.RangeFloat(-halfWidth, halfWidth);
    position = D3DXVECTOR4(x, y, z, 1.0f);
    freePosition = position;
    freeAlpha = colour.w;
    if (fadeStart > 100.0f) {
        Report("Wk2 アルファ距離補正値は100以下に設定してください");
        return 0;
    }
    return 1;
}

void EspCameraVolume::Update()
{
    // Restores the simulated values first; otherwise the last fade would be applied again on every
    // update and the alpha would shrink cumulatively.
    position = freePosition;
    colour.w = freeAlpha;
    Step();
    D3DXVECTOR4 eye(0, 0, 0, 1), centre(0, 0, 0, 1);
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        eye = camera->View().GetEye();
        const D3DXVECTOR4& target = camera->View().GetTarget();
        const float dx = target.x - eye.x, dy = target.y - eye.y, dz = target.z - eye.z;
        const float pitch = -std::atan2(dy, std::sqrt(dx * dx + dz * dz));
        const float yaw = std::atan2(dx, dz);
        D3DXMATRIX r;
        MatrixRotationEuler(&r, D3DXVECTOR3(pitch, yaw, 0.0f), kEulerOrder);
        // The box centre lies frontDistance along the view direction, taken from the matrix's
        // third row, plus an offset on world axes. Without a camera both eye and centre stay at
        // the origin.
        centre = eye + D3DXVECTOR4(r._31, r._32, r._33, 0.0f) * frontDistance + centreOffset;
        centre.w = 1.0f;
    }
    freePosition = position;
    position.x = Wrap(position.x, centre.x, halfWidth);
    position.y = Wrap(position.y, centre.y, halfHeight);
    position.z = Wrap(position.z, centre.z, halfWidth);
    freeAlpha = colour.w;
    // Compares distances from the eye, not from the box centre: with the centre 20 away and the
    // particle 26 away, n is 6 whatever the particle's direction.
    const float n = std::fabs(Horizontal(position, eye) - Horizontal(centre, eye));
    const float v = std::fabs(std::fabs(position.y - eye.y) - std::fabs(centre.y - eye.y));
    float a = Fade(colour.w, n, halfWidth, fadeStart);
    // The second fade starts from the first one's result, so half strength on both leaves a
    // quarter of the alpha.
    a = Fade(a, v, halfHeight, fadeStart);
    colour.w = std::clamp(a, 0.0f, 1.0f);
    FinishUpdate();
}
