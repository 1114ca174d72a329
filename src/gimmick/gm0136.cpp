/*
 * Moves a platform through a script held in its step word, partly advanced here and partly by
 * queued commands. Step 1 waits or orbits; steps 3 and 9 are rests that only a command leaves.
 * Entering at 2, 4 or 10 starts a run of motions, and 12 switches the platform off. Update drains
 * the queue first, so a commanded step already acts in the same call.
 */
#include "gimmick/gm0136.h"

#include "esp/EspCallEffect.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/catalogue/ObjClass.h"

#include <cstdio>

namespace {


cObjHit* OrbitCapsule(const gm0136& g)
{
    return static_cast<cObjHit*>(ObjClassMember(g, ObjMem::ObjHit, 0));
}

} // namespace

int gm0136::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    if (collisionMesh != nullptr)
        collisionMesh->SetFlagsChain(kCollisionFlag);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    UpdateMatrices();
    LoadSoundBank();
    SetMeshFlag20(1);
    orbit = 0;
    return 1;
}

void gm0136::Update()
{
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    switch (step) {
    case 0:
        step = 1;
        break;
    case 1:
        if (orbit != 0)
            Orbit();
        break;
    case 2:
        ResetPlatformTransform();
        PlayNumbered(0);
        step = 3;
        break;
    case 4:
    case 6:
        // The step gives the motion number: 4 / 2 - 1 = 1 and 6 / 2 - 1 = 2. The increment leads
        // into the wait step that follows.
        PlayNumbered(step / 2 - 1);
        ++step;
        break;
    case 5:
    case 7:
        if (MotionDone())
            ++step;
        break;
    case 8:
        // The step stays 8 while motion 3 plays, so this flag keeps it from being restarted on
        // each call.
        if (lastStarted == 0) {
            PlayNumbered(3);
            lastStarted = 1;
        } else if (MotionDone()) {
            step = 9;
        }
        break;
    case 10:
        PlayNumbered(4, "gm0136.dat\\gm0136_004_0.seq");
        EspManager::CallEffectOnObjectSub(kEndBank, 5, 6, &timeScaleHandle, this, 5, this, 0);
        EspManager::CallEffectOnObjectSub(kEndBank, 6, 6, &timeScaleHandle, this, 6, this, 0);
        step = 11;
        break;
    case 11:
        if (MotionDone())
            step = 12;
        else if (motion.seq.TestFlagA(kHiddenSeqFlag) != 0)
            HideAllMeshes();
        else
            ShowAllMeshes();
        break;
    case 12:
        Deactivate();
        break;
    default:
        break;
    }
    StepScriptMotion();
    UpdateMatrices();
}

void gm0136::Orbit()
{
    // The pivot is taken from the matrix before the turn. The platform is then turned, set on the
    // pivot, and backed off 60 along its new z axis, which needs the rebuilt matrix. The pivot
    // therefore stays put from call to call; the yaw takes 1800 calls for a full circle.
    const D3DXVECTOR4 ahead(0.0f, 0.0f, kOrbitRadius, 1.0f);
    D3DXVECTOR4 pivot;
    D3DXVec4Transform(&pivot, &ahead, &Root().world);
    Angles().x = WrapAngle(Angles().x - kPitchStep);
    Angles().y = WrapAngle(Angles().y + kYawStep);
    Position() = D3DXVECTOR4(pivot.x, pivot.y, pivot.z, 1.0f);
    UpdateMatrices();
    const D3DXMATRIX& w = Root().world;
    Position().x -= w._31 * kOrbitRadius;
    Position().y -= w._32 * kOrbitRadius;
    Position().z -= w._33 * kOrbitRadius;
}

void gm0136::ResetPlatformTransform()
{
    // Clears what the orbit left behind, so that motion 0 starts from the origin and unrotated.
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    RebuildInverseRotation();
}

void gm0136::PlayNumbered(int n, const char* seq)
{
    char path[40];
    std::snprintf(path, sizeof path, "gm0136.dat\\gm0136_%03d.mot", n);
    PlayMotionFile(path, 0.0f, 0.0f, 1.0f, 0, seq);
}

bool gm0136::MotionDone() const
{
    return scriptMotion == 0;
}

void gm0136::StartOrbit()
{
    if (orbit != 0)
        return;
    orbit = 1;
    if (cObjHit* c = OrbitCapsule(*this))
        c->SetCapsule(D3DXVECTOR4(0.0f, 100.0f, 0.0f, 1.0f), 100.0f, D3DXVECTOR4(0.0f, -200.0f, 0.0f, 0.0f), 0,
                      &hitOwner, 0, 0);
    HwDebugPrint("[gm0136] orbit\n");
}

void gm0136::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // The first hold counts and its value is not read. A step is compared with the current one,
    // which moves on by itself: a second 4 arriving at step 5 starts motion 1 again.
    if (command == kCommandHold && holding == 0) {
        holding = 1;
        HwDebugPrint("[gm0136] hold\n");
        StartOrbit();
    } else if (command == kCommandStep && value != step) {
        step = value;
        HwDebugPrint("[gm0136] step %d\n", value);
    }
}

gm0136* AsGm0136(cObj* object)
{
    return object != nullptr && object->objId == gm0136::kId ? dynamic_cast<gm0136*>(object) : nullptr;
}
