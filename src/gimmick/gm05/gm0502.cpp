/*
 * Plays a structure's four stages, from standing through shaking to a last stage that ends in its
 * retirement. PreUpdate clears the hits on the piece volumes, and Update refreshes the time scale
 * and the outgoing room words before it runs the current action. The shake leads into stage 2 by
 * itself, while no handler here leaves the stand or stage 2. The last stage reads boost and
 * freezeMotion and answers through holdSignal and atOrPast600.
 */
#include "gimmick/gm05/gm0502.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm05/RocketStructures.h"
#include "hit/cDmgWk.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "state/TimeScale.h"

namespace {

using Gm0502Actions = ObjActionTable<gm0502, gm0502::kActionCount>;
constexpr int kGm0502Side = 2;
constexpr int kGm0502Channel = 3;
constexpr int kGm0502Shake = 0, kGm0502Final = 2;
constexpr float kGm0502Fade = 60.0f;

} // namespace

cDmgWk* gm0502::PieceVolume(int i) const
{
    return pieceVolumes != nullptr && i >= 0 && i < kPieces ? pieceVolumes + i : nullptr;
}

int gm0502::Init()
{
    // The last index is looked up first, so the array is used only if it holds all 37 volumes.
    pieceVolumes = ObjClassMember(*this, ObjMem::DmgWk, kPieces - 1) != nullptr
                   ? static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0))
                   : nullptr;
    if (RocketStructures::InitStructure(*this) == 0)
        return 0;
    SetMeshFlag1000(1);
    RocketStructures::CreateTallColliders(*this, colliders, kColliderReach, kColliderReach);
    for (int i = 0; i < kPieces; ++i) {
        if (cDmgWk* v = PieceVolume(i)) {
            const float size = gm0502_pieces::kSizes[static_cast<std::size_t>(i)];
            v->SetCapsule(kGm0502Side, &hitOwner, gm0502_pieces::BoneOf(i), D3DXVECTOR4(0.0f, -size, 0.0f, 1.0f),
                          gm0502_pieces::kRadius, 2.0f * size);
        }
        pieceNear[i] = 0;
    }
    boost = 0;
    past600 = 0;
    UpdateMatrices();
    return 1;
}

// The volumes take the player's hits (the attack connects) and nothing
// more: the hit is dropped.
void gm0502::PreUpdate()
{
    for (int i = 0; i < kPieces; ++i)
        if (cDmgWk* v = PieceVolume(i); v != nullptr && v->IsHit() != 0)
            v->hit = 0;
}

void gm0502::Update()
{
    static constexpr Gm0502Actions::Handler kTable[kActionCount] = {&gm0502::ExecStand, &gm0502::ExecShake,
                                                                       &gm0502::ExecStage2, &gm0502::ExecFinal};
    timeScale = timeScaleHandle.GetScale();
    if (gPlayer != nullptr && gPlayer->hp == 0) {
        // A dead player stops the structure. This must precede the action, which reads timeScale
        // for its speed.
        timeScale = 0.0f;
        motion.SetSpeed(0.0f);
    }
    holdSignal = 0;
    atOrPast600 = 0;
    LogAction("gm0502", kActionCount);
    Gm0502Actions::RunEntry(*this, kTable);
    EndUpdate();
}


void gm0502::ExecStand()
{
    RocketStructures::StepStage(*this, 0, false);
}

void gm0502::ExecShake()
{
    if (step == 0) {
        EspManager::CallEffectOnObject(kId, kGm0502Shake, &GlobalTimeScaleHandles[kGm0502Channel], this, kGm0502Shake,
                                       this, 0);
        RocketStructures::PlayCueBelowBone0(*this, kCueShake, kCueDepth);
    }
    const int ended = RocketStructures::StepStage(*this, 1, false);
    // Runs before the stage change, so the shake's last frame still checks the pieces.
    NearCues();
    if (ended != 0)
        SetAction(kModeNormal, kActionStage2, 0, 0);
}

void gm0502::NearCues()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    for (int i = 0; i < kPieces; ++i) {
        D3DXVECTOR4 at;
        // A piece whose bone has no world place is not marked, so it is tried again next frame.
        if (pieceNear[i] != 0 || !RocketStructures::BoneWorld(*this, gm0502_pieces::BoneOf(i), &at))
            continue;
        if (Hw::Distance(at, player->Position()) < kNear) {
            // Latched until Init clears it: the cue plays once per piece, even if the player
            // leaves and comes back.
            pieceNear[i] = 1;
            RocketStructures::PlayRoomCue(RocketStructures::kRoomBank, kCueNear, *this, gm0502_pieces::BoneOf(i));
        }
    }
}

void gm0502::ExecStage2()
{
    RocketStructures::StepStage(*this, 2, false);
}

void gm0502::ExecFinal()
{
    if (step == 0) {
        EspManager::EndByKey(kGm0502Fade, kGm0502Shake, this, 0);
        RocketStructures::PlayNumbered(*this, 3);
        EspManager::CallEffectOnObject(kId, kGm0502Final, &GlobalTimeScaleHandles[kGm0502Channel], this, kGm0502Final,
                                       this, 0);
        // Step 0 goes on into the motion code below, so the stage starts moving in this same
        // frame.
        step = 1;
    } else if (step == 2) {
        step = 3;
        return;
    } else if (step == 3) {
        Deactivate();
        Retire();
        return;
    } else if (step != 1) {
        return;
    }
    const float frame = motion.GetFrame();
    // Catches the crossing once, for example from 599.5 to 600.5. It reads the frames the last
    // update left, so past600 follows atOrPast600 by one call. The flag then stays set.
    if (frame >= kMark && motion.GetPrevFrame() < kMark)
        past600 = 1;
    float extra = 0.0f;
    if (past600 != 0) {
        if (boost != 0)
            holdSignal = 1;
    } else if (boost != 0) {
        extra = 1.0f;
    }
    // With boost before the mark, a scale of 1 becomes 2 and 0.5 becomes 1.5. A scale of 0 stays
    // 0, so boost cannot move a stopped structure.
    const float speed = timeScale + (timeScale != 0.0f ? extra : 0.0f);
    RocketStructures::TurnBone1TowardPlayer(*this, speed);
    // Freezing holds the motion alone: bone 1 has already turned, and the frame test below still
    // runs.
    if (freezeMotion == 0) {
        motion.SetSpeed(speed);
        if (motion.Update() != 0)
            step = 2;
    }
    if (motion.GetFrame() >= kMark)
        atOrPast600 = 1;
}

gm0502* AsGm0502(cObj* object)
{
    return object != nullptr && object->objId == gm0502::kId ? dynamic_cast<gm0502*>(object) : nullptr;
}
