/*
 * Runs the bodies that close in on the player from far off. Init places each on a ring about x 0,
 * y 500 and hides it; ExecApproach shows it and steers its position at the player, while bone 0
 * carries a sideways offset and grows as the distance shrinks. StartStrike switches to a strike
 * that sets StrikeDone at its end, and Stop to a still state. The table row of the object's id
 * sets angle, radius and spacing. The lead body makes no attack, rumble or cue and moves at its
 * own pace.
 */
#include "gimmick/gm05/gm0560.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm02/gm02Common.h"
#include "gimmick/gm05/RocketStructures.h"
#include "gimmick/gm05/gm0560Table.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using ApproachActions = ObjActionTable<gm0560, gm0560::kActionCount>;
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
constexpr int kGm0560MarkKey = 0, kGm0560LeadKey = 1;
constexpr std::uint32_t kMeshDisabledChain = 2;
constexpr int kNoOwnerKey = static_cast<int>(0x80000000u);
constexpr const char* kCueBank = "r5a0";

bool HighDifficulty()
{
    return gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4;
}

} // namespace

cAtHit* gm0560::Attack() const
{
    return attack_;
}

int gm0560::Init()
{
    attack_ = static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
    if (InitModel() == 0)
        return 0;
    ColMesh = CreateCollisionFromPack(0, -1, 1);
    if (ColMesh != nullptr && !IsLead())
        ColMesh->SetFlagsChain(kMeshDisabledChain);
    LoadEffectBank(objId, GetName());
    Place();
    // The lead's mark effect runs from the start; the others get theirs from StartMarkEffect.
    if (IsLead())
        EspManager::CallEffectOnObject(objId, 0, &timeScaleHandle, this, kGm0560MarkKey, this, 0);
    else if (cModelNode* bone = GetBone(0))
        bone->rotation.x = kHalfPi;
    NearLead = HitPlayer = StrikeDone = Frozen = MarkOn = MarkUsed = CuePlayed = 0;
    RumbleStrength = 1.0f;
    UpdateMatrices();
    DisableCollision();
    // Must come after Place, since SetSwitch's command 0 returns the body to this spot.
    StartPos = Position();
    Hide();
    return 1;
}

// Without a player the position and offsets stay as they were. An angle of a quarter turn gives
// sine 1 and cosine 0, so the body sits at x -r0, y 500.
void gm0560::Place()
{
    if (gPlayer == nullptr)
        return;
    const float angle = gm0560_table::RowOf(objId).ringAngle;
    const float c = std::cos(angle), s = std::sin(angle);
    // (0, r, 0) turned about Z by the angle.
    const float r1 = gm0560_table::BodyOffset(objId, gGameProgress.difficulty);
    BodyOffsetX = -s * r1;
    BodyOffsetY = c * r1;
    const float r0 = gm0560_table::OriginRadius(objId);
    Position() = D3DXVECTOR4(-s * r0, c * r0 + 500.0f, gm0560_table::StartDepth(objId) - 3000.0f, 1.0f);
}

void gm0560::Update()
{
    static constexpr ApproachActions::Handler kTable[kActionCount] = {&gm0560::ExecApproach, &gm0560::ExecStrike,
                                                                      &gm0560::ExecStill};
    timeScale = timeScaleHandle.GetScale();
    ApproachActions::RunEntry(*this, kTable);
}

void gm0560::StartStrike()
{
    StrikeDone = 0;
    SetAction(kModeNormal, kActionStrike, 0, 0);
}

void gm0560::Stop()
{
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, Scale().w);
    EspManager::KillByKey(kGm0560MarkKey, this, 0);
    EspManager::KillByKey(kGm0560LeadKey, this, 0);
    SetAction(kModeNormal, kActionStill, 0, 0);
}

// MarkUsed is not cleared when the mark is killed, so a body shows its mark once. For the lead
// only the two flags change.
void gm0560::StartMarkEffect()
{
    if (MarkOn != 0 || MarkUsed != 0)
        return;
    if (!IsLead())
        EspManager::CallEffectOnObject(objId, 0, &timeScaleHandle, this, kGm0560MarkKey, this, 0);
    MarkOn = 1;
    MarkUsed = 1;
}

void gm0560::KillMark()
{
    if (!IsLead())
        EspManager::KillByKey(kGm0560MarkKey, this, 0);
    MarkOn = 0;
}

void gm0560::StopMarkEffect()
{
    KillMark();
}

// Passed means 30 units beyond the body along z: with the body at -100, the player must have
// reached -70.
int gm0560::IsPassedByPlayer() const
{
    return gPlayer != nullptr && gPlayer->Position().z >= const_cast<gm0560*>(this)->Position().z + 30.0f ? 1 : 0;
}

void gm0560::SetSwitch(int command)
{
    switch (command) {
    // Command 0 saves the position and moves the body back to its start, with the ring shrunk to a
    // thirtieth about x 0, y 500 unless it is the lead: x 300, y 800 becomes 10 and 510. Frozen
    // then stops ExecApproach from moving it. Command 1 undoes this and needs a 0 before it, which
    // fills SavedPos.
    case 0:
        SavedPos = Position();
        Position() = StartPos;
        if (!IsLead()) {
            Position().x = StartPos.x / 30.0f;
            Position().y = (StartPos.y - 500.0f) / 30.0f + 500.0f;
        }
        Frozen = 1;
        break;
    case 1:
        Position() = SavedPos;
        Frozen = 0;
        break;
    case 2:
        if (IsLead())
            EspManager::CallEffectOnObject(objId, 1, &timeScaleHandle, this, kGm0560LeadKey, this, 0);
        break;
    case 3:
        if (IsLead())
            EspManager::KillByKey(kGm0560LeadKey, this, 0);
        break;
    default:
        break;
    }
}

int gm0560::SetAttack(int power)
{
    if (IsLead() || attack_ == nullptr)
        return 0;
    // Read before the attack is set again, so the caller gets the hits counted up to now.
    const int hits = attack_->hitCount.load(std::memory_order_relaxed);
    float radius = gm0560_table::RowOf(objId).attackRadius;
    D3DXVECTOR4 centre = Position();
    if (const cModelNode* bone = GetBone(0)) {
        centre = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
        // The radius shrinks with the bone, so a distant body drawn at a tenth of its size also
        // has a tenth of the reach.
        radius *= bone->scale.x;
    }
    attack_->SetTypePower(kAttackType, power, 0.0f);
    attack_->SetSphereDir(0, &hitOwner, centre, radius, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f));
    return hits;
}

void gm0560::ExecApproach()
{
    Show();
    cGameObj* player = gPlayer;
    // The rest of the update works from this copy; the position itself is written once, at the
    // end.
    const D3DXVECTOR4 at = Position();
    const float distance = player != nullptr ? Hw::Distance(player->Position(), at) : 0.0f;
    // Between 2200 and 3000 units the sideways offset changes per update. High difficulty pulls it
    // in by 1 percent, to about 37 percent after 100 updates, except for four ids; other
    // difficulties widen it by 0.1 percent.
    if (player != nullptr && distance > 2200.0f && distance < 3000.0f) {
        if (HighDifficulty()) {
            if (objId != kId && objId != 0x50563 && objId != 0x50565 && objId != 0x50566)
                BodyOffsetX *= 0.99f, BodyOffsetY *= 0.99f;
        } else {
            BodyOffsetX *= 1.001f, BodyOffsetY *= 1.001f;
        }
    }
    NearLead = 0;
    if (IsLead() && player != nullptr) {
        const cModelNode* own = GetBone(0);
        const cModelNode* theirs = player->GetBone(0);
        const float z = own != nullptr ? own->world._43 : at.z;
        const float pz = theirs != nullptr ? theirs->world._43 : player->Position().z;
        // Once the lead is level with the player along z it stops advancing, which holds it there.
        NearLead = std::fabs(z - pz) <= kNearLead ? 1 : 0;
    }
    bool closing = false;
    if (player != nullptr) {
        const float dz = std::fabs(player->Position().z - at.z);
        // Closing weakens the steering further down. Below high difficulty it is off again within
        // the last 150 units.
        closing = dz <= gm0560_table::RowOf(objId).spacing + 800.0f;
        if (!HighDifficulty() && dz <= 150.0f)
            closing = false;
    }
    if (step == 0) {
        Timer = 0.0f;
        Gain = 1.5f;
        step = 1;
    }
    if (step == 0 || step == 1) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        if (player != nullptr) {
            velocity.x = Gain * (player->Position().x - at.x);
            velocity.y = Gain * (player->Position().y - at.y);
            // The forward speed is 2 from a distance of 70 upward, 1 at 35, and no lower than two
            // thirds, which takes over below about 23.
            velocity.z = NearLead != 0 ? 0.0f : -std::max(0.6666667f, std::min(distance, 70.0f) * 0.014285714f * 2.0f);
        }
        if (cModelNode* bone = GetBone(0)) {
            // The factor is 1/2190, so t runs from 0 at distance 210 to 1 at 2400; the second
            // clamp cuts what lies beyond. The offset factor k is then 1 when near and 0.1 when
            // far.
            float t = std::clamp(distance - 210.0f, 0.0f, 2400.0f) * 0.000456621f;
            t = std::clamp(t, 0.0f, 1.0f);
            const float k = 1.0f - 0.9f * (1.0f - std::sin((1.0f - t) * kHalfPi));
            bone->translation = D3DXVECTOR4(Scale().x * BodyOffsetX * k, Scale().x * BodyOffsetY * k, 0.0f,
                                            bone->translation.w);
            // The size is 0.1 from 800 units outward, about 0.36 at 400 and 1 at distance 0.
            const float s = std::clamp(std::min(distance, 800.0f) * 0.00125f, 0.0f, 1.0f);
            const float size = (1.0f - std::cos((1.0f - s) * kHalfPi)) * 0.9f + 0.1f;
            bone->scale = D3DXVECTOR4(size, size, size, bone->scale.w);
        }
        if (Timer >= 10.0f) {
            // The hit count has to be read before SetAttack sets the attack again. HitPlayer stays
            // set once a hit is seen.
            if (attack_ != nullptr && attack_->hitCount.load(std::memory_order_relaxed) != 0)
                HitPlayer = 1;
            SetAttack(kAttackPower);
        }
        if (!IsLead() && player != nullptr) {
            // Full strength until the player is past the body along z, then 0.02 less on each
            // update, so 0.8 after ten.
            RumbleStrength = player->Position().z <= at.z ? 1.0f : RumbleStrength - 0.02f;
            const D3DXVECTOR4 here = at;
            PadVibrateAtPosition(12, 1, &here, 0, 1, RumbleStrength);
            // Gain falls from 1.5 toward 0.01, which takes about 298 updates, so a close body
            // follows sideways moves less and less.
            if (closing)
                Gain = std::max(0.01f, Gain - 0.005f);
        }
        if (!IsLead() && CuePlayed == 0 && player != nullptr && !GameFlags::Test(2, kCuesOff)) {
            const float reach = objId == 0x50565 || objId == 0x50566 ? 500.0f : 200.0f;
            if (Hw::DistanceXZ(player->Position(), at) < reach) {
                // The cue number follows from the id: 0x50563 gives 783. CuePlayed keeps it to one
                // cue per body.
                RocketStructures::PlayRoomCue(kCueBank, static_cast<int>(objId - 0x50254u), *this, -1);
                CuePlayed = 1;
            }
        }
        Timer += timeScale;
        if (player != nullptr && player->Position().z >= at.z + 30.0f && MarkOn != 0)
            KillMark();
    }
    // Frozen skips only the move; the bone, attack, rumble and cue above still run.
    if (Frozen == 0) {
        const float pace = timeScale * (IsLead() ? kLeadPace : 1.0f);
        Position() = D3DXVECTOR4(at.x + velocity.x * pace, at.y + velocity.y * pace, at.z + velocity.z * pace, at.w);
    }
}

void gm0560::ExecStrike()
{
    if (MarkOn != 0)
        KillMark();
    Show();
    char path[40];
    const char* name = GetName();
    if (step == 0) {
        Activate();
        EspManager::CallEffectOnObject(kRoomBankOwner, kStrikeEffect, &timeScaleHandle, this, kNoOwnerKey, nullptr,
                                       0);
        std::snprintf(path, sizeof path, "%s.dat\\%s_001.mot", name, name);
        if (!IsLead())
            gm02::PlayOwnMotion(*this, path, 0.0f, 1.0f);
        // From here Gain is the strike's clock, not the steering gain. After 30 units the body is
        // deactivated, while the steps go on toward StrikeDone.
        Gain = 0.0f;
        step = 1;
    } else if (step == 1) {
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0)
            step = 2;
    } else if (step == 2) {
        std::snprintf(path, sizeof path, "%s.dat\\%s_002.mot", name, name);
        if (!IsLead())
            gm02::PlayOwnMotion(*this, path, 0.0f, 1.0f);
        step = 3;
    } else if (step == 3) {
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0) {
            step = 4;
            StrikeDone = 1;
        }
    } else if (step == 4) {
        step = 5;
    }
    Gain += timeScale;
    if (Gain >= 30.0f)
        Deactivate();
}

// The id range rejects other objects cheaply before the cast confirms the type; null gives null.
gm0560* AsGm0560(cObj* object)
{
    return object != nullptr && object->objId >= gm0560::kId && object->objId <= gm0560::kLastId
               ? dynamic_cast<gm0560*>(object)
               : nullptr;
}
