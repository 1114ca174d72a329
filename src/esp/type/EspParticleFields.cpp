/*
 * Specialises EspParticle for crossed quads and for three kinds of shader-made particle field.
 * Start runs the base Start first, then reads the type's own words or vectors; the fields also
 * check their shader type and replace drawKind, returning 0 on a bad value. A field's Update lets
 * the base update run, moves the resulting scale into recordSize and fieldShape, and leaves scaleX
 * and scaleY at 1. FillKind later copies fieldShape into the draw record, so its values must be
 * ready before the draw. The crossed quads override Draw instead and enter one record per plane.
 */
#include "esp/type/EspParticleFields.h"

#include "esp/type/EspCameraLook.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr std::size_t kEntryShellFloat = 0x1a4;
constexpr std::int32_t kCameraKinds[4] = {32, 33, 34, 40};
constexpr std::int32_t kMovingKinds[2] = {35, 36};
constexpr std::int32_t kShellKinds[2] = {37, 38};
constexpr const char* kBadShader = "WK8　シェーダータイプ[%d]が不正です";

} // namespace

// Writes only as many angles as it returns, so the caller needs room for three. Together with the
// unturned quad the planes are evenly spaced: word 0 gives two planes 90 degrees apart, word 1
// three at 60 degrees, word 2 four at 45 degrees.
int EspCrossBillboard::AnglesOf(int word, float* a)
{
    switch (word) {
    case 0: a[0] = kPi / 2.0f; return 1;
    case 1: a[0] = kPi / 3.0f; a[1] = -kPi / 3.0f; return 2;
    case 2: a[0] = kPi / 2.0f; a[1] = kPi / 4.0f; a[2] = -kPi / 4.0f; return 3;
    default: return 0;
    }
}

int EspCrossBillboard::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                             const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    // Makes BuildWorldMatrix take the quad's width from RecordSize() instead of scaleX.
    drawFlags |= kDraw6RecordSizeX;
    planeWord = static_cast<std::int16_t>(Word(1));
    AnglesOf(planeWord, angles);
    return 1;
}

void EspCrossBillboard::Draw()
{
    cMatrixOptions options;
    options.noHandleOffset = true;
    options.cornerCull = true;
    auto* main = NewRecord<EspParticleDrawRecord>();
    if (main == nullptr)
        return;
    // Has to come before the alphaGain test, because building the matrix is what computes
    // alphaGain for this plane.
    BuildWorldMatrix(&main->world, options);
    if (alphaGain != 0.0f) {
        FillDrawRecord(main);
        EnterDraw(main);
    }
    float a[3];
    const int n = AnglesOf(planeWord, a);
    // The unturned quad has already been entered by now, so a bad plane word costs only the extra
    // planes.
    if (n == 0) {
        Report("プリミティブ数が不正です");
        return;
    }
    for (int i = 0; i < n; ++i) {
        auto* r = NewRecord<EspParticleDrawRecord>();
        if (r == nullptr)
            continue;
        D3DXMATRIX turn;
        D3DXMatrixRotationY(&turn, a[i]);
        options.quadTurn = &turn;
        // Rebuilt for each plane, so the angle alpha follows that plane's own facing and one plane
        // can vanish while another stays.
        BuildWorldMatrix(&r->world, options);
        if (alphaGain == 0.0f)
            continue;
        FillDrawRecord(r);
        EnterDraw(r);
    }
}

int EspCameraParticleField::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                                  const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    cameraDistance = static_cast<float>(Word(1));
    cellRadius = static_cast<float>(Word(2));
    inverseRadius = cellRadius != 0.0f ? 1.0f / cellRadius : 1.0f;
    shaderType = Word(8);
    // The distance comes from a whole number: -1 means stay at the start position, 0 and up is a
    // distance along the camera's look, and anything below -1 is refused.
    if (cameraDistance < kStayAtStart) {
        Report("WK1　カメラからの距離[%f]が不正です", static_cast<double>(cameraDistance));
        return 0;
    }
    // The unsigned cast turns negative values into large ones, so one comparison guards both ends
    // of the table index.
    if (static_cast<std::uint32_t>(shaderType) >= 4) {
        Report(kBadShader, shaderType);
        return 0;
    }
    drawKind = kCameraKinds[shaderType];
    startPosition = position;
    flagsA |= kA20Display3D;
    fieldShape.radius = cellRadius;
    return 1;
}

void EspCameraParticleField::Update()
{
    EspParticle::Update();
    // Kind 40 takes its size relative to the cell radius: with radius 10 the factor is 0.003 * 0.1
    // = 0.0003.
    const float k = drawKind == 40 ? kSizeFactor * inverseRadius : 1.0f;
    fieldShape.size[0] = scaleX * k;
    fieldShape.size[1] = scaleY * k;
    ownRecordSize = true;
    // The size must be saved before the next line resets the scale, or the shader would get 1.
    recordSize = scaleX;
    scaleX = scaleY = 1.0f;
}

void EspCameraParticleField::Place()
{
    const float k = inverseRadius;
    if (cameraDistance == kStayAtStart) {
        position = startPosition;
        fieldShape.params = D3DXVECTOR4(k * position.x, k * position.y, k * position.z, k);
        radius = (cellRadius + 1.0f) * 1.2f;
        return;
    }
    D3DXVECTOR4 eye, d;
    EspCameraLook(&eye, &d);
    position = eye + d * cameraDistance;
    fieldShape.params = D3DXVECTOR4(-k * position.x, -k * position.y, -k * position.z, k);
}

void EspCameraParticleField::Draw()
{
    // The base draw works from position and fieldShape, so both are refreshed first, with the
    // camera as it is at draw time.
    Place();
    EspParticle::Draw();
}

// Full strength up to start, then a squared fall over length, not below floor. With start 100,
// length 200 and floor 0.1, distance 200 gives g = 0.5 and a fade of 0.25, and from 300 on the
// result is 0.1. A zero length turns the fade off.
float EspMovingParticleField::FadeAt(float d, float start, float length, float floor)
{
    if (length == 0.0f || !(d > start))
        return 1.0f;
    const float g = std::min((d - start) / length, 1.0f);
    return std::max((1.0f - g) * (1.0f - g), floor);
}

int EspMovingParticleField::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                                  const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    word1 = Word(1);
    // The word is in hundredths, so 50 means 0.5; 0 stands for normal speed.
    speed = static_cast<float>(Word(2)) * 0.01f;
    if (speed == 0.0f)
        speed = 1.0f;
    shaderType = Word(8);
    const D3DXVECTOR3 v1 = Vector(1);
    fadeStart = v1.x;
    fadeLength = v1.y;
    fadeFloor = v1.z;
    if (static_cast<std::uint32_t>(shaderType) >= 2) {
        Report(kBadShader, shaderType);
        return 0;
    }
    drawKind = kMovingKinds[shaderType];
    startPosition = position;
    flagsA |= kA20Display3D;
    return 1;
}

void EspMovingParticleField::Update()
{
    position = startPosition;
    // Read before the base update, which may release the particle; comparing it with the state
    // afterwards catches the one frame of the release.
    const bool wasAttached = IsAttached();
    EspParticle::Update();
    ownRecordSize = true;
    recordSize = scaleX;
    radius = kBounds;
    time += speed * timeScale;
    scaleX = scaleY = 1.0f;
    if (!IsAttached()) {
        // Just released: the world position it was let go at is kept.
        if (wasAttached)
            startPosition = position;
        else
            position = startPosition;
    }
    D3DXVECTOR4 eye, d;
    EspCameraLook(&eye, &d);
    const float dx = worldPos.x - eye.x, dy = worldPos.y - eye.y, dz = worldPos.z - eye.z;
    fade = FadeAt(std::sqrt(dx * dx + dy * dy + dz * dz), fadeStart, fadeLength, fadeFloor);
    fieldShape.time = time;
    fieldShape.fade = fade;
}

int EspShellParticleField::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                                 const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    shaderType = Word(8);
    if (static_cast<std::uint32_t>(shaderType) >= 2) {
        Report(kBadShader, shaderType);
        return 0;
    }
    drawKind = kShellKinds[shaderType];
    radii = Vector(0);
    startPosition = position;
    flagsA |= kA20Display3D;
    baseScale.z = data.F32(Ef2::kParamScaleZ);
    return 1;
}

void EspShellParticleField::Update()
{
    EspParticle::Update();
    fieldShape.size[0] = scaleX;
    fieldShape.size[1] = scaleY;
    ownRecordSize = true;
    recordSize = scaleX;
    scaleX = scaleY = 1.0f;
    // Undoes any movement from the base update, so the field stays where it started.
    position = startPosition;
    fieldShape.params = D3DXVECTOR4(radii.x + radii.y, radii.y, radii.z, entry.F32(kEntryShellFloat));
    // With radii.x 100 and radii.y 20 the bound is 124, a little beyond the 120 handed to the
    // shader as the sum of the two.
    radius = radii.y * 1.2f + radii.x;
}
