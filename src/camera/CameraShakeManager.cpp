/*
 * Keeps the camera shake and turns it into two offset vectors. Requests compete for entry 0 by
 * priority, Step advances it by the current camera's frame step, and GetOffset reads it for a
 * given eye, target and up. A shake is either an oscillation with a triangle-shaped swing or a
 * pair of fixed vectors that lasts one step. Startup must come before any request because it
 * initialises the lock, and BeginFrame must come before each Step that is to advance time.
 */
#include "camera/CameraShakeManager.h"

#include "camera/CameraManager.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

struct cManager {
    std::uint32_t stepped = 0;
    HwCriticalSection lock;
    CameraShake entries[CameraShakeManager::kEntries];
};

cManager& M()
{
    static cManager m;
    return m;
}

float DrawSign() { return gRandom.RangeFloat(-1.0f, 1.0f) > 0.0f ? 1.0f : -1.0f; }

// Ry (the yaw from the target to the eye) turned by the player's rotation.
D3DXMATRIX ShakeFrame(const D3DXVECTOR4& eye, const D3DXVECTOR4& target)
{
    D3DXMATRIX ry, m;
    // The angle is 0 when the eye lies on the +z side of the target, and a quarter turn when it
    // lies on the +x side.
    MatrixRotationEuler(&ry, D3DXVECTOR3(0.0f, std::atan2(eye.x - target.x, eye.z - target.z), 0.0f), EULER_ZYX);
    if (gPlayer == nullptr)
        return ry;
    D3DXMatrixMultiply(&m, &ry, &gPlayer->RotationMatrix());
    return m;
}

D3DXVECTOR3 Through(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR4 out;
    D3DXVec3Transform(&out, &v, &m);
    return D3DXVECTOR3(out.x, out.y, out.z);
}

// The priority rule and the reset, under the lock.
CameraShake* Claim(std::int8_t priority)
{
    CameraShake& e = M().entries[0];
    // An equal priority replaces the running shake: against a running 3, a 2 is refused while a 3
    // or a 5 takes over. An idle entry accepts any priority, whatever value it still holds. The
    // caller must hold the lock until it has filled the entry.
    if (e.flags != 0 && priority < e.priority)
        return nullptr;
    e.Reset();
    e.priority = priority;
    return &e;
}

} // namespace

void CameraShake::Reset()
{
    // Assigning rather than ORing also removes the stepped, no-decay and no-duration bits of the
    // previous shake.
    flags = kActive;
    priority = 0;
    kind = kOscillation;
    vector2 = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

void CameraShake::DrawSigns()
{
    signX = DrawSign();
    signY = DrawSign();
}

void CameraShake::Update(float dt)
{
    if (kind == kVector) {
        // The first update marks the vectors as stepped and the second clears the entry, so they
        // count for one step.
        flags = (flags & kStepped) != 0 ? 0 : flags | kStepped;
        return;
    }
    const bool keepsWithoutAmplitude = (flags & kNoDecay) != 0 && (flags & kNoDuration) == 0;
    // GetOffset divides by halfPeriod, so a value of 0 or less ends the shake here. One axis below
    // kMinAmplitude is enough to end it, unless the flags exempt it from that test.
    if (halfPeriod <= 0.0f || remaining < 0.0f ||
        (!keepsWithoutAmplitude && (amplitudeX < kMinAmplitude || amplitudeY < kMinAmplitude))) {
        flags = 0;
        return;
    }
    // The time is tested before it is reduced: with remaining 2 and dt 1 the shake steps three
    // times and ends on the fourth update, if its amplitude lasts.
    if (remaining >= 0.0f)
        remaining -= dt;
    // A full swing is over. New signs are drawn here because the offset is near 0 at this point,
    // so a change of direction causes no visible jump.
    if (phase >= 2.0f * halfPeriod) {
        DrawSigns();
        phase = 0.0f;
        if (decay != 0.0f) {
            amplitudeX *= decay;
            amplitudeY *= decay;
        }
    }
    flags |= kStepped;
    phase += dt;
}

void CameraShake::GetOffset(D3DXVECTOR4* out1, D3DXVECTOR4* out2, const D3DXVECTOR4& eye,
                            const D3DXVECTOR4& target, const D3DXVECTOR4& up) const
{
    const D3DXMATRIX frame = ShakeFrame(eye, target);
    // Fixed vectors are turned by the frame alone; the turn by the camera's up and the swing below
    // apply to oscillations.
    if (kind == kVector) {
        const D3DXVECTOR3 a = Through(vector1, frame), b = Through(vector2, frame);
        *out1 = D3DXVECTOR4(a.x, a.y, a.z, 1.0f);
        out2->x = b.x, out2->y = b.y, out2->z = b.z;
        return;
    }
    const D3DXVECTOR3 v(amplitudeX * kOffsetScale * signX, amplitudeY * kOffsetScale * signY, 0.0f);
    const D3DXVECTOR3 w = Through(v, frame);
    D3DXMATRIX toUp;
    MatrixTurnToward(&toUp, D3DXVECTOR3(0.0f, 1.0f, 0.0f), D3DXVECTOR3(up.x, up.y, up.z), D3DXVECTOR3(0.0f, 0.0f, 1.0f),
                     1.0f, kPi);
    D3DXVECTOR3 u;
    D3DXVec3TransformNormal(&u, &w, &toUp);
    // The swing rises from 0 to full over one halfPeriod and falls back over the next: with
    // halfPeriod 4, phase 1 gives 0.25, phase 4 gives 1 and phase 6 gives 0.5.
    const float t = phase > halfPeriod ? 2.0f * halfPeriod - phase : phase;
    const float s = t / halfPeriod;
    // The w of out1 is not written here; the manager's GetOffset has already set it to 1.
    out1->x = u.x * s, out1->y = u.y * s, out1->z = u.z * s;
    *out2 = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

namespace CameraShakeManager {

void Startup()
{
    M().lock.Init();
    M().stepped = 0;
}

void Shutdown() { M().lock.Delete(); }

CameraShake* Request(float a, float b, float c, float d, std::int8_t priority)
{
    HwLockGuard guard(M().lock);
    CameraShake* e = Claim(priority);
    if (e == nullptr)
        return nullptr;
    e->amplitudeX = e->amplitudeY = a * d;
    // A zero period would make Update end the shake at once, so it becomes 1.
    e->halfPeriod = b == 0.0f ? 1.0f : b;
    // Starting at the end of a swing makes the first update begin a new one, which already applies
    // the decay: a = 8 and d = 0.5 give amplitude 4 here and 2 after that update.
    e->phase = 2.0f * e->halfPeriod;
    e->remaining = c;
    e->decay = d;
    e->DrawSigns();
    if (d == 0.0f)
        e->flags |= CameraShake::kNoDecay;
    if (c == 0.0f)
        e->flags |= CameraShake::kNoDuration;
    e->kind = CameraShake::kOscillation;
    // The pointer leads to the shared entry, so a later request of equal or higher priority
    // rewrites what it points to.
    return e;
}

CameraShake* RequestVector(const D3DXVECTOR3& vector1, const D3DXVECTOR3& vector2, std::int8_t priority)
{
    HwLockGuard guard(M().lock);
    CameraShake* e = Claim(priority);
    if (e == nullptr)
        return nullptr;
    e->vector1 = vector1;
    e->vector2 = vector2;
    e->kind = CameraShake::kVector;
    return e;
}

CameraShake* RequestVectors(float x1, float y1, float z1, float x2, float y2, float z2, std::int8_t priority)
{
    return RequestVector(D3DXVECTOR3(x1, y1, z1), D3DXVECTOR3(x2, y2, z2), priority);
}

CameraShake* RequestVectorXYZ(float x, float y, float z, std::int8_t priority)
{
    return RequestVector(D3DXVECTOR3(x, y, z), D3DXVECTOR3(0.0f, 0.0f, 0.0f), priority);
}

void StopAll()
{
    HwLockGuard guard(M().lock);
    for (CameraShake& e : M().entries)
        if ((e.flags & CameraShake::kActive) != 0)
            e.flags = 0;
}

void BeginFrame() { M().stepped = 0; }

void Step()
{
    cManager& m = M();
    // Several callers in one frame advance the shake once; without this test it would run faster
    // with each extra call.
    if (m.stepped != 0)
        return;
    for (CameraShake& e : m.entries)
        if ((e.flags & CameraShake::kActive) != 0)
            e.Update(CameraManager::GetCurrentCamera()->frameStep);
    m.stepped = 1;
}

int CountActive()
{
    int n = 0;
    for (const CameraShake& e : M().entries)
        n += (e.flags & CameraShake::kActive) != 0 ? 1 : 0;
    return n;
}

void GetOffset(D3DXVECTOR4* out1, D3DXVECTOR4* out2, const D3DXVECTOR4& eye, const D3DXVECTOR4& target,
               const D3DXVECTOR4& up)
{
    // Without an active shake only x, y and z are cleared and the caller's w values stay as they
    // were.
    out1->x = out1->y = out1->z = 0.0f;
    out2->x = out2->y = out2->z = 0.0f;
    if (CountActive() == 0)
        return;
    *out1 = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    *out2 = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const CameraShake& first = M().entries[0];
    if ((first.flags & CameraShake::kActive) != 0)
        first.GetOffset(out1, out2, eye, target, up);
}

CameraShake& Entry(int i) { return M().entries[i >= 0 && i < kEntries ? i : 0]; }

} // namespace CameraShakeManager
