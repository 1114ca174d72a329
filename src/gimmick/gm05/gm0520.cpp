// gm0520, the rising column of em0500's room.

#include "gimmick/gm05/gm0520.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "scene/RoomWork.h"

#include <cmath>

int gm0520::Init()
{
    if (InitModel() == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    riseSpeed = kRiseSpeed;
    top = kTop;
    bottom = kBottom;
    if (spawnWordA == 0) {
        Deactivate();
        Disable();
    }
    SetBatchValue(1);
    return 1;
}

void gm0520::CreateChildren()
{
    if (spawnWordA != 0)
        return;
    ObjSpawnInfo record;
    record.Init();
    // One lookup serves all the platforms; each pass works on its own copy of the record.
    if (ObjSetApply(&record, kPlatformId, 0, kPlatformRoom) == 0) {
        HwDebugPrint("[gm0520] no gm0530 entry 0 in room %x\n", kPlatformRoom);
        return;
    }
    for (int i = 0; i < kPlatforms; ++i) {
        ObjSpawnInfo spawn = record;
        D3DXMatrixIdentity(&spawn.rotation);
        spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = 1.0f;
        // Heights run from -178 for i = 0 to 1246 for i = 8. The next step would be 1424, the top,
        // which wraps to -178, so the spacing stays even across the wrap.
        spawn.position = D3DXVECTOR4(0.0f, static_cast<float>(i) * kPlatformStep + bottom, 0.0f, 1.0f);
        spawn.angles[1] = 0.0f;
        spawn.variant = 1;
        if (cObj* o = ObjManager::Create(kPlatformId, &spawn, -1))
            platforms[i].Set(o);
    }
}

void gm0520::PreUpdate()
{
    if (RoomWork().Test(kHoldWord, kHoldBit))
        Deactivate();
    else
        Activate();
}

// With the limits -178 and 1424, 1425.6 lies 1.6 past the top and becomes -176.4. Below the
// bottom, -180 gives a remainder of -2, which the added range of 1602 turns into 1422.
float gm0520::Wrap(float y, float low, float high)
{
    if (y >= low && y < high)
        return y;
    const float range = high - low;
    // An empty or reversed range returns low, which also keeps fmod from dividing by zero.
    if (!(range > 0.0f))
        return low;
    float r = std::fmod(y - low, range);
    if (r < 0.0f)
        r += range;
    return low + r;
}

void gm0520::Update()
{
    // Read before the move so that slow motion slows the rise; at scale 1 a full cycle takes 445
    // updates.
    timeScale = timeScaleHandle.GetScale();
    Position().y = Wrap(Position().y + riseSpeed * timeScale, bottom, top);
    UpdateMatrices();
}

void gm0520::Release()
{
    for (cObjRef& p : platforms) {
        // A platform may already be gone, so each reference is checked before it is retired.
        if (cObj* o = p.Get())
            o->Retire();
        p.Clear();
    }
    cCatalogueObj<cRoomObj>::Release();
}

int gm0520::Platforms() const
{
    int n = 0;
    for (const cObjRef& p : platforms)
        n += p.Get() != nullptr ? 1 : 0;
    return n;
}
