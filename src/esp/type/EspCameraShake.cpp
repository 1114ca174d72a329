/*
 * Turns a living particle into a stream of camera shake requests. Start decodes the slow-time
 * behaviour, shake kind and reach; each update multiplies distance, visibility and handle alpha
 * into one strength and sends a random or a vector request.
 */
#include "esp/type/EspCameraShake.h"

#include "camera/CameraManager.h"
#include "camera/CameraShakeManager.h"
#include "camera/cCameraBase.h"

namespace {

constexpr std::uint8_t kRandomShake = 0;
constexpr std::uint8_t kVectorShake = 1;
constexpr float kSpeedScale = 3.0f;

} // namespace

int EspCameraShake::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                          const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    priority = static_cast<std::uint8_t>(Word(0));
    // Word 1 selects the slow-time behaviour: 1 keeps shaking, 2 stays alive but sends nothing
    // until normal speed returns, and any other value ends the effect.
    keepInSlowTime = Word(1) == 1 || Word(1) == 2 ? 1 : 0;
    pauseInSlowTime = Word(1) == 2 ? 1 : 0;
    shakeKind = static_cast<std::uint8_t>(Word(2));
    reach = Vector(0).x;
    return 1;
}

float EspCameraShake::ReachFactor(float distance, float reach)
{
    // A reach of 0 means no falloff and also avoids the division. With reach 100, distance 25
    // gives 0.75, and 100 or more gives 0.
    if (reach == 0.0f)
        return 1.0f;
    return distance < reach ? 1.0f - distance / reach : 0.0f;
}

void EspCameraShake::Update()
{
    EspParticle::Update();
    const bool slow = timeScale < 1.0f;
    if (keepInSlowTime == 0 && slow)
        Kill();
    if (pauseInSlowTime == 1 && slow)
        return;
    // Without a camera the distance stays 0, so a positive reach causes no weakening.
    float distance = 0.0f;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        const D3DXVECTOR4& eye = camera->View().GetEye();
        const D3DXVECTOR3 d(worldPos.x - eye.x, worldPos.y - eye.y, worldPos.z - eye.z);
        distance = D3DXVec3Length(&d);
    }
    float f = ReachFactor(distance, reach);
    D3DXMATRIX world;
    BuildWorldMatrix(&world);
    f *= alphaGain;
    // The handle's colour stands for the emitter's colour override.
    if (handle != nullptr && (handle->flags & EspHandle::kFlagColour) != 0)
        f *= handle->colour[3];
    // The priority byte is passed on as signed, so 200 arrives as -56.
    const auto p = static_cast<std::int8_t>(priority);
    if (shakeKind == kRandomShake) {
        CameraShakeManager::Request(colour.w * f, colour.x * kSpeedScale * f, 1.0f, 1.0f, p);
    } else if (shakeKind == kVectorShake) {
        // The colour's alpha scales both vectors: the wobble supplies the shift and the world
        // rotation the turn. Kinds other than 0 and 1 send no request.
        const float a = colour.w * f;
        CameraShakeManager::CameraShakeVector(D3DXVECTOR3(wobble.x, wobble.y, wobble.z) * a,
                                              D3DXVECTOR3(worldRot.x, worldRot.y, worldRot.z) * a, p);
    }
}
