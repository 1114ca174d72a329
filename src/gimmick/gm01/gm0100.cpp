/*
 * Loads a handful of simple set pieces and steps the ones that move. Each Init stops with 0 when
 * its model fails to load, and otherwise ends with the matrices up to date and 1. The turning
 * piece and the gm0124 pair read their time scale anew in each Update, so slowed time slows their
 * movement too.
 */
#include "gimmick/gm01/gm0100.h"

#include "hw/input/InputPoll.h"
#include "hw/os/DevStartOptions.h"
#include "model/cModelMesh.h"
#include "obj/cBankHolderObj.h"


namespace {

constexpr int kSetPieceChannel = 3, kFollowerChannel = 0, kShowpieceChannel = 1;

} // namespace

// ---- gm0100

int gm0100::Init()
{
    if (LoadPackModel(*this, "gm0100") == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kSetPieceChannel);
    // The option is read once here, so changing it later does not affect an object already built.
    toggleKey = DevSettings::ReadStartOptions().testObjectKeys;
    UpdateMatrices();
    return 1;
}

void gm0100::Update()
{
    timeScale = timeScaleHandle.GetScale();
    previousPosition = Position();
    previousAngles = Angles();
    // The old pose is stored before the turn. The step is in radians and scaled by time: 3 degrees
    // a call at scale 1, 1.5 at scale 0.5.
    Angles().y -= timeScale * kTurn;
    if (toggleKey && gKeyState.IsDown(kToggleKey) != 0) {
        if (IsActive() != 0)
            Deactivate();
        else
            Activate();
    }
    for (int i = 0; i < GetMeshCount(); ++i)
        if (cModelMesh* mesh = GetMesh(i)) {
            // A mesh that returns no scroll pair starts from 0, 0.
            const float* uv = mesh->GetUvScroll();
            const float u = uv != nullptr ? uv[0] : 0.0f, v = uv != nullptr ? uv[1] : 0.0f;
            // Only v moves, and mesh 0 ten times slower than the rest: at scale 1 it gains 0.005 a
            // call, the others 0.05.
            mesh->SetUvScroll(u, v + timeScale * (i == 0 ? kFirstScroll : kOtherScroll));
        }
}

// ---- gm0102, gm0117, gm011b

int gm0102::Init()
{
    if (LoadPackModel(*this, "gm0102") == 0)
        return 0;
    UpdateMatrices();
    return 1;
}

int gm0117::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    UpdateMatrices();
    return 1;
}

int gm011b::Init()
{
    if (LoadPackModel(*this, "gm011b") == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kFollowerChannel);
    Deactivate();
    UpdateMatrices();
    return 1;
}

// ---- gm0124, gm0126

int gm0124::Init()
{
    // gm0126 inherits this Init and Update unchanged, so the object id is what tells the two
    // apart.
    const bool press = objId != kIdGm0126;
    if (LoadPackModel(*this, press ? "gm0124" : "gm0126") == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, 0, 1);
    // Collision is required here, while gm0117 and gm011b carry on with a null mesh.
    if (collisionMesh == nullptr)
        return 0;
    if (press)
        motion.ClearChannels();
    timeScale = timeScaleHandle.SetChannel(kSetPieceChannel);
    if (press) {
        Activate();
        flags.fetch_or(kFlagBodyPush | kFlagBackground);
    }
    UpdateMatrices();
    return 1;
}

void gm0124::Update()
{
    timeScale = timeScaleHandle.GetScale();
    // Only gm0124 has its motion speed tied to the time scale; gm0126's motion keeps the speed it
    // already has.
    if (objId != kIdGm0126)
        motion.SetSpeed(timeScale);
    motion.Update();
    UpdateMatrices();
}

// ---- gm0137

int gm0137::Init()
{
    if (LoadPackModel(*this, "gm0137") == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kShowpieceChannel);
    UpdateMatrices();
    LoadSoundBank();
    SetMeshFlag(0x20, 1);
    SetMeshFlag8(0);
    PlayMotionFile("gm0137.dat\\gm0137_000.mot");
    return 1;
}
