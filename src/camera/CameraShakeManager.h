#pragma once
// Camera shakes: requests from effects and code (an oscillation with an
// amplitude, a half period, a duration and a decay, or a one-frame pair of
// vectors), each with a priority, turned into the displacement of the
// current frame that the game camera adds to its view. A static table of
// 16 entries; requests always write the first, the others are stepped and
// counted like it.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class CameraShake {
public:
    enum eKind : std::uint8_t { kOscillation = 0, kVector = 1 };
    static constexpr std::uint32_t kActive = 0x1;
    static constexpr std::uint32_t kNoDuration = 0x4;
    static constexpr std::uint32_t kNoDecay = 0x8;
    static constexpr std::uint32_t kStepped = 0x10;
    // Amplitudes below this end an oscillation.
    static constexpr float kMinAmplitude = 0.05f;
    static constexpr float kOffsetScale = 0.1f;

    // Active and nothing else; priority, kind and vector 2 cleared.
    void Reset();
    // One frame of dt.
    void Update(float dt);
    // This frame's displacement (out1) and second vector (out2).
    void GetOffset(D3DXVECTOR4* out1, D3DXVECTOR4* out2, const D3DXVECTOR4& eye, const D3DXVECTOR4& target,
                   const D3DXVECTOR4& up) const;
    void DrawSigns();

    std::uint32_t flags = 0;
    std::int8_t priority = 0;
    std::uint8_t kind = kOscillation;
    float phase = 0.0f;
    float signX = 1.0f;
    float signY = 1.0f;
    float halfPeriod = 0.0f;
    float remaining = 0.0f;
    float decay = 0.0f;
    float amplitudeX = 0.0f;
    float amplitudeY = 0.0f;
    D3DXVECTOR3 vector1{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 vector2{0.0f, 0.0f, 0.0f};
};

namespace CameraShakeManager {
constexpr int kEntries = 16;

// The last step of the camera manager's start-up.
void Startup();
void Shutdown();
// Refused (null) while the first entry is in use with a higher priority;
// else the first entry, reset and set up. Any thread.
CameraShake* Request(float amplitude, float halfPeriod, float duration, float decay, std::int8_t priority);
CameraShake* RequestVector(const D3DXVECTOR3& vector1, const D3DXVECTOR3& vector2, std::int8_t priority);
CameraShake* RequestVectors(float x1, float y1, float z1, float x2, float y2, float z2, std::int8_t priority);
CameraShake* RequestVectorXYZ(float x, float y, float z, std::int8_t priority);
// The vector request under the name the effect shakes use.
inline CameraShake* CameraShakeVector(const D3DXVECTOR3& translation, const D3DXVECTOR3& rotation, std::int8_t priority)
{
    return RequestVector(translation, rotation, priority);
}
// Ends every active entry. Any thread.
void StopAll();
// Once per frame, before the cameras update: lets the next Step advance.
void BeginFrame();
// Advances every active entry by the current camera's frame step, once a
// frame however many cameras call it.
void Step();
int CountActive();
// Zeroes x, y, z of both outputs; with any entry active both become
// (0, 0, 0, 1) and an active first entry fills them.
void GetOffset(D3DXVECTOR4* out1, D3DXVECTOR4* out2, const D3DXVECTOR4& eye, const D3DXVECTOR4& target,
               const D3DXVECTOR4& up);
CameraShake& Entry(int i);
} // namespace CameraShakeManager
