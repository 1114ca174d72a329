#include "gimmick/gm0110.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"

#include <algorithm>
#include <bit>

namespace {

using LiftableActions = ObjActionTable<gm0110, gm0110::kActionCount>;

} // namespace

void gm0110::Update()
{
    static constexpr LiftableActions::Handler kTable[kActionCount] = {
        &gm0110::ActRise, &gm0110::ActHeld, &gm0110::ActThrown, &gm0110::ActBatted, &gm0110::ActBreak};
    ObjCommandQueue::DrainInto(*this);
    rising = 0;
    if (mode == kModeNormal)
        LiftableActions::Run(*this, kTable);
    cCatalogueObj<cGameObj>::Update();
}

float gm0110::RiseSpeed(std::uint32_t id)
{
    switch (id) {
    case 0x50110:
        return 0.04f;
    case 0x50111:
    case 0x50112:
    case 0x50113:
        return 0.08f;
    case 0x50114:
        return 0.16f;
    default:
        return 0.0f;
    }
}

// Eases up 200 from where it starts, its factor from 10 down to 1, then
// hidden drifts on for 300 frames with the factor running out, and breaks.
void gm0110::ActRise()
{
    if (step == 0) {
        riseSpeed = RiseSpeed(objId);
        targetHeight = Position().y + kRiseHeight;
        riseFactor = kRiseFactor;
        step = 1;
    }
    if (step == 1) {
        rising = 1;
        Position().y += riseSpeed * timeScale * riseFactor;
        riseFactor = std::max(riseFactor - timeScale * 0.04f, 1.0f);
        if (Position().y > targetHeight)
            step = 2;
        return;
    }
    if (step == 2) {
        timer = static_cast<float>(kRiseHoldFrames);
        riseFactor = 1.0f;
        HideAllMeshes();
        step = 3;
        return;
    }
    timer -= 1.0f;
    if (timer <= 0.0f) {
        SetAction(kModeNormal, kStruck, 0, 0);
        return;
    }
    Position().y += riseSpeed * timeScale * riseFactor;
    riseFactor = std::max(riseFactor - timeScale * 0.01f, 0.0f);
}

void gm0110::ActThrown()
{
    if (step == 0) {
        timer = static_cast<float>(kFlightFrames);
        step = 1;
    }
    Position() = Position() + velocity;
    if (cModelNode* b = GetBone(0))
        b->rotation.y = WrapAngle(b->rotation.y + timeScale * kSpinStep);
    timer -= timeScale;
    if (timer <= 0.0f)
        SetAction(kModeNormal, kStruck, 0, 0);
}

void gm0110::ActBatted()
{
    if (step == 0) {
        PlayMotionFile("gm0111.dat\\gm0111_000.mot");
        step = 1;
    }
    if (step == 1) {
        if (StepScriptMotion() == 0 && scriptMotion != 0)
            return;
        step = 2;
    }
    if (step == 2) {
        timer = static_cast<float>(kFlightFrames);
        const D3DXVECTOR4 back(0.0f, 0.0f, -1.0f, 0.0f);
        D3DXVec4Transform(&velocity, &back, &RotationMatrix());
        velocity.w = 0.0f;
        step = 3;
        return;
    }
    Position() = Position() + velocity;
    timer -= timeScale;
    if (timer <= 0.0f)
        SetAction(kModeNormal, kStruck, 0, 0);
}

void gm0110::ActBreak()
{
    if (step == 0) {
        Deactivate();
        timer = static_cast<float>(kBreakFrames);
        step = 1;
    }
    timer -= 1.0f;
    if (timer <= 0.0f && !IsRetired())
        Retire();
}

void gm0110::BatAway()
{
    if (mode == kModeNormal && action == kStruck)
        return;
    SetAction(kModeNormal, kBatted, 0, 0);
    HwDebugPrint("[gm0110] %x batted\n", objId);
}

void gm0110::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandSeize)
        Catch(value);
    else if (command == kCommandThrow)
        Throw(std::bit_cast<float>(value));
    else if (command == kCommandBreak)
        Strike();
    else if (command == kCommandBatAway)
        BatAway();
}

void gm0110::OnNearbyNotice()
{
    ObjCommandQueue::Push(this, kCommandBreak, 1);
}

void gm0110::Catch(int bone)
{
    caughtBone = bone;
    SetAction(kModeNormal, kCaught, 0, 0);
    HwDebugPrint("[gm0110] %x caught on bone %d\n", objId, bone);
}

void gm0110::Throw(float heading)
{
    throwHeading = heading;
    SetAction(kModeNormal, kThrown, 0, 0);
    HwDebugPrint("[gm0110] %x thrown\n", objId);
}

void gm0110::Strike()
{
    if (mode == kModeNormal && action == kStruck)
        return;
    SetAction(kModeNormal, kStruck, 0, 1);
    HwDebugPrint("[gm0110] %x struck\n", objId);
}

gm0110* AsLiftable(cObj* object)
{
    if (object == nullptr || object->objId < gm0110::kFirstId || object->objId > gm0110::kLastId)
        return nullptr;
    return dynamic_cast<gm0110*>(object);
}

int IsLiftable(cObj* object)
{
    const gm0110* o = AsLiftable(object);
    return o != nullptr && o->liftable != 0 ? 1 : 0;
}
