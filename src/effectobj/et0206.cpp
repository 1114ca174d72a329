/*
 * Fakes a flat wall with a huge push sphere placed from a wall point and a normal. SetNormal,
 * PlaceAt and MoveTo change that state, and ApplyPlane turns it into the sphere's position. Update
 * takes one slide step, then counts framesLeft down and applies the end flags.
 */
#include "effectobj/et0206.h"

#include "hit/cObjHit.h"
#include "obj/cBankHolderObj.h"

#include <cmath>

int et0206::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    if (cObjHit* push = PushVolume()) {
        push->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kRadius, 0.0f, 0, &hitOwner, 0, kClassFlags);
        push->weight = kWeight;
    }
    normal = D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f);
    ApplyPlane();
    targetPoint = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    framesLeft = 0.0f;
    endFlags = 0;
    ApplyPlane();
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    Deactivate();
    return 1;
}

void et0206::ApplyPlane()
{
    // The exact compare works because Update and the setters store a true 0 when a slide is over.
    if (framesLeft == 0.0f) {
        currentPoint = targetPoint;
    } else {
        // Dividing by the steps still to come gives an even slide. With framesLeft 3 at time scale
        // 1 the shares are 1/4, 1/3, 1/2 and then all, each a quarter of the whole way.
        const float share = 1.0f / (framesLeft + 1.0f);
        currentPoint.x += (targetPoint.x - currentPoint.x) * share;
        currentPoint.y += (targetPoint.y - currentPoint.y) * share;
        currentPoint.z += (targetPoint.z - currentPoint.z) * share;
    }
    // With the point at z 1 and the normal (0, 0, -1) the centre lies at z 1001.
    Position() = currentPoint - normal * kRadius;
}

void et0206::SetNormal(float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero normal keeps the last one: nothing to face.
    if (length > 0.0f)
        normal = D3DXVECTOR4(x / length, y / length, z / length, normal.w);
    ApplyPlane();
}

void et0206::PlaceAt(float x, float y, float z)
{
    targetPoint = D3DXVECTOR4(x, y, z, targetPoint.w);
    framesLeft = 0.0f;
    endFlags = 0;
    ApplyPlane();
    UpdateMatrices();
}

void et0206::MoveTo(float x, float y, float z, float frames, std::uint32_t flags)
{
    targetPoint = D3DXVECTOR4(x, y, z, targetPoint.w);
    endFlags = flags;
    // A slide of no frames, or fewer, is a jump: the step never divides by 0.
    if (!(frames > 0.0f))
        frames = 0.0f;
    framesLeft = frames;
    if (frames == 0.0f) {
        ApplyPlane();
        UpdateMatrices();
    }
}

void et0206::Update()
{
    timeScale = timeScaleHandle.GetScale();
    ApplyPlane();
    framesLeft -= timeScale;
    // At rest this is reached each frame that time advances, so the end flags also act after a
    // MoveTo of 0 frames, on the next such Update. They stay set until PlaceAt or MoveTo replaces
    // them.
    if (framesLeft < 0.0f) {
        framesLeft = 0.0f;
        if ((endFlags & kEndRetire) != 0)
            Retire();
        if ((endFlags & kEndStopPush) != 0)
            flags.fetch_and(~kFlagBodyPush);
    }
}
