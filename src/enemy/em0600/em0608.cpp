// em0608: the crawl toward the player with its strikes, the arena sphere
// or the ground below, the vanish at its motion's end.

#include "enemy/em0600/em0608.h"
#include "enemy/em0600/ArenaSphere.h"
#include "enemy/em0600/Em0600Companions.h"
#include "enemy/em0600/Em0600Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "scene/SceneManager.h"
#include "state/TimeScale.h"

namespace em0608Crawler {

// Runs a crawler that aims at the player, is carried by its motion's root motion and strikes
// through volumes built from the motion's attack windows. Update runs the action first, then fires
// the sequence events, moves the body slightly along its axis 1, puts it back on the surface and
// rebuilds the matrices. PostUpdate builds the volumes afterwards, so they follow the finished
// position. The action's step field starts at 0 after SetAction and drives the one-time setup in
// both actions.
constexpr float kPi = 3.1415927f;
constexpr AttackKindRow kKinds[] = {{331, false}};
constexpr AttackTypeTable kWindowTypes(kKinds);
constexpr em0608::Handler kExec[em0608::kActions] = {&em0608::ActCrawl, &em0608::ActVanish};

const MotionNames& Motions()
{
    static const MotionNames names("em0608.dat", "em0608", "em0608");
    return names;
}

} // namespace em0608Crawler

namespace c8 = em0608Crawler;

em0608* AsEm0608(cObj* object)
{
    // The id is compared before the dynamic_cast, so null and objects of other ids give null
    // without a cast.
    return object != nullptr && object->objId == em0608::kId ? dynamic_cast<em0608*>(object) : nullptr;
}

em0608::em0608(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cGameObj>(cls, storage)
{
    groundQuery = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    for (int i = 0; i < kVolumes; ++i)
        attackVolumes[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

// em0608::Init. In: "em0608.dat" (its bank optional). Out: the crawl; 0
// when the model does not load.
int em0608::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0608", "em0608.dat\\em0608.wmb", "em0608.dat\\em0608.wtb") == 0)
        return 0;
    UpdateMatrices();
    std::uint32_t size = 0;
    const void* bank = FindFile("em0608.dat\\em0608.eff", &size);
    // The bank is registered under kBank, the same number ActCrawl passes to CallEffect and
    // Release hands back.
    EspManager::RegisterBank(kBank, "em0608", bank, size);
    timeScale = timeScaleHandle.SetChannel(2);
    if (groundQuery != nullptr)
        groundQuery->BeginOwnerQuery(&colOwner, 2, 0);
    SetMeshFlag2(1);
    SetMeshFlag(0x10, 1);
    SetDrawLayer(8);
    SetSortKey(8);
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    SetAction(kModeNormal, kActCrawl, 0, 0);
    return 1;
}

void em0608::Release()
{
    EspManager::ReleaseBank(kBank, 0);
    cGameObj::Release();
}

void em0608::StickToGround(const D3DXVECTOR4& previous)
{
    // At a time scale of zero the position and onGround are left as they were.
    if (timeScale <= 0.0f)
        return;
    if (SceneManager::GetRoomId() == kArenaRoom) {
        // The order matters: the position is put on the sphere first, because the rotation toward
        // the centre is worked out from that position, and the inverse is rebuilt from the new
        // rotation.
        Position() = ArenaSphere::Project(Position(), ArenaSphere::kRadius);
        SetRotationMatrix(ArenaSphere::UpTowardCentre(RotationMatrix(), Position()));
        RebuildInverseRotation();
        return;
    }
    // The last onGround result is passed back in, so this call depends on the one from the frame
    // before.
    onGround = CompanionMoves::StickToSurface(*this, previous, 1.0f, 10.0f, 0.3f, onGround != 0, nullptr, 0.1f,
                                              CompanionMoves::kOneDegree);
}

void em0608::Update()
{
    if (em0600Shared::Halted())
        return;
    // Taken before the action moves anything, so StickToGround gets both ends of the whole frame's
    // movement.
    const D3DXVECTOR4 previous = Position();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Counts whole frames whatever the time scale and stops at exactly 0: 1.5 becomes 0.5, then 0.
    if (hitStopLength > 0.0f)
        hitStopLength = hitStopLength > 1.0f ? hitStopLength - 1.0f : 0.0f;
    attackSuppressed = 0;
    ObjActionTable<em0608, kActions>::RunEntry(*this, c8::kExec);
    ObjFireSeqEvents(*this);
    // ActVanish may have retired the object just above; movement and matrices are then skipped.
    if (IsRetired())
        return;
    CompanionMoves::MoveAlong(*this, 1, -0.1f * timeScale);
    StickToGround(previous);
    UpdateMatrices();
}

void em0608::PostUpdate()
{
    // One test on the last volume stands for the whole array. The lambda below dereferences
    // whichever index it is given, so the other volumes must be present too.
    if (em0600Shared::Halted() || attackVolumes[kVolumes - 1] == nullptr)
        return;
    BuildSeqAttackVolumes(*this, windowBuffer, kVolumes, c8::kWindowTypes,
                          cSeqAttackFrame{0, 0.0f, static_cast<int>(kSounds), false, attackSuppressed != 0},
                          [this](int i) -> cAtHit& { return *attackVolumes[i]; });
}

void em0608::ActCrawl()
{
    if (step == 0) {
        c8::Motions().Play(motion, 0x000, 0, 0.0f, timeScale);
        EspManager::CallEffect(nullptr, kBank, 0, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
        actionTimer = 60.0f;
        // Rate 1 with a limit of pi lets the first aim cover a half turn at once, unlike the
        // gentle steering further down.
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(1.0f, c8::kPi);
        }
        // The start frame does not advance the motion, but it does go on to the root motion and
        // the steering below.
        step = 1;
    } else if (motion.Update() != 0) {
        // The return keeps root motion and steering from running on the frame the motion ends;
        // ActVanish begins on the next Update.
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Steering lasts while the timer is above zero: at scale 1.0 that is 60 frames counting the
    // start frame, after which the heading is left to the root motion and the surface.
    if (actionTimer > 0.0f) {
        actionTimer -= timeScale;
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(0.05f, c8::kPi * 0.5f);
        }
    }
}

void em0608::ActVanish()
{
    if (step == 0) {
        EspManager::EndByKey(30.0f, 0, this, 0);
        vanish = 121.0f;
        step = 1;
    }
    Deactivate();
    // Uses channel 1's scale, not the object's own channel 2, so slowing channel 2 alone does not
    // lengthen the 121 count.
    vanish -= TimeScaleManager::GetChannelScale(1);
    if (vanish <= 0.0f)
        Retire();
}
