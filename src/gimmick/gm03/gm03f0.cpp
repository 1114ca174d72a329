/*
 * Update runs the action handler, advances the motion and writes its root tracks onto the object.
 * The pose saved in Init is the base: the track position is added to it, while the track rotation
 * replaces the angles. The event check comes after the motion so that the placed pose wins, and
 * the matrices are built last.
 */
#include "gimmick/gm03/gm03f0.h"

#include "gimmick/base/GimmickPackCollision.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"

namespace {

using PieceActions = ObjActionTable<gm03f0, gm03f0::kActionCount, eActionGuard::kNoGuard>;

} // namespace

int gm03f0::Init()
{
    if (InitModelWithCollisionOff(*this) == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(1);
    SetCenterBone(-1);
    placedRotation = Angles();
    placedPosition = Position();
    return 1;
}

void gm03f0::Update()
{
    static constexpr PieceActions::Handler kTable[kActionCount] = {&gm03f0::ExecIdle, &gm03f0::ExecPlay};
    timeScale = timeScaleHandle.GetScale();
    PieceActions::RunEntry(*this, kTable);
    if (motion.GetMotion()) {
        motion.SetSpeed(timeScale * kSpeed);
        motion.Update();
        D3DXVECTOR3 r, p;
        if (motion.EvalTrackRotation(&r, -1) != 0)
            Angles() = D3DXVECTOR4(r.x, r.y, r.z, Angles().w);
        // The offset is added to the saved position, not the current one, so it does not pile up:
        // placed x 100 and track x 5 give 105 in each frame.
        if (motion.EvalTrack(&p, -1) != 0)
            Position() = D3DXVECTOR4(p.x + placedPosition.x, p.y + placedPosition.y, p.z + placedPosition.z,
                                     placedPosition.w);
    }
    // The motion has already advanced above, so it runs on during an event and the piece reappears
    // further along its path.
    if ((GameFlags::Word(2).load() & GameFlags::kEventSoundSync) != 0) {
        Position() = placedPosition;
        Angles() = placedRotation;
        if (cModelNode* bone = GetBone(0)) {
            bone->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            bone->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, bone->rotation.w);
        }
    }
    UpdateMatrices();
}

void gm03f0::ExecIdle()
{
    if (step == 0) {
        counter = 0;
        step = 1;
    }
}

void gm03f0::ExecPlay()
{
    if (step != 0 || spawnWordA == 0)
        return;
    counter = 0;
    if (const MotFile m = OwnPackMotion(ownPack, 1))
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    step = 1;
}
