// em0609: the crawl with its turn layers, the strikes and their pause, the
// fall onto the surface, the vanish.

#include "enemy/em0600/em0609.h"
#include "enemy/em0600/Em0600Companions.h"
#include "enemy/em0600/Em0600Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace em0609Crawler {

// Runs a crawler that steers toward the player for a fixed life, blending two extra motion layers
// by how fast its yaw changes. Update clears the strike suppression, runs the action, then fires
// events, moves the body along its axis 1 and puts it on the surface; PostUpdate builds the strike
// volumes. A landed strike is read back from those volumes on a later Update and raises the
// suppression that PostUpdate passes on. All timers in the crawl run on the scaled time of channel
// 2.
constexpr float kPi = 3.1415927f;
constexpr float kTenthDegree = 0.00174533f;
constexpr AttackKindRow kKinds[] = {{330, false}, {331, false}};
constexpr AttackTypeTable kWindowTypes(kKinds);
constexpr em0609::Handler kExec[em0609::kActions] = {&em0609::ActCrawl, &em0609::ActVanish};

const MotionNames& Motions()
{
    static const MotionNames names("em0609.dat", "em0609", "em0609");
    return names;
}

} // namespace em0609Crawler

namespace cr = em0609Crawler;

em0609* AsEm0609(cObj* object)
{
    return object != nullptr && object->objId == em0609::kId ? dynamic_cast<em0609*>(object) : nullptr;
}

em0609::em0609(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cGameObj>(cls, storage)
{
    groundQuery = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    for (int i = 0; i < kVolumes; ++i)
        attackVolumes[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

// em0609::Init. In: "em0609.dat" (its bank optional). Out: the crawl, hit
// stop 10; 0 when the model or the motion layers do not load.
int em0609::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0609", "em0609.dat\\em0609.wmb", "em0609.dat\\em0609.wtb") == 0)
        return 0;
    // ActCrawl adds two layers to this motion, so the object refuses to start without the storage
    // for them.
    if (motion.AllocLayers() == 0)
        return 0;
    UpdateMatrices();
    std::uint32_t size = 0;
    const void* bank = FindFile("em0609.dat\\em0609.eff", &size);
    EspManager::RegisterBank(kBank, "em0609", bank, size);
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
    // Update takes 1 off this on each frame that is not halted, so it lasts ten Updates whatever
    // the time scale.
    hitStopLength = 10.0f;
    return 1;
}

void em0609::Release()
{
    EspManager::ReleaseBank(kBank, 0);
    cGameObj::Release();
}

void em0609::Update()
{
    if (em0600Shared::Halted())
        return;
    const D3DXVECTOR4 previous = Position();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (hitStopLength > 0.0f)
        hitStopLength = hitStopLength > 1.0f ? hitStopLength - 1.0f : 0.0f;
    // Suppression holds for one frame; ActCrawl has to raise it again for as long as the pause
    // runs.
    attackSuppressed = 0;
    ObjActionTable<em0609, kActions>::RunEntry(*this, cr::kExec);
    ObjFireSeqEvents(*this);
    if (IsRetired())
        return;
    CompanionMoves::MoveAlong(*this, 1, -0.2f * timeScale);
    // Skipped at a time scale of zero, which keeps the last onGround for the next moving frame.
    if (timeScale > 0.0f)
        onGround = CompanionMoves::StickToSurface(*this, previous, 1.0f, 10.0f, 0.3f, onGround != 0, nullptr, 0.3f,
                                                  CompanionMoves::kTenDegrees);
    UpdateMatrices();
}

void em0609::PostUpdate()
{
    if (em0600Shared::Halted() || attackVolumes[kVolumes - 1] == nullptr)
        return;
    BuildSeqAttackVolumes(*this, windowBuffer, kVolumes, cr::kWindowTypes,
                          cSeqAttackFrame{0, 0.0f, static_cast<int>(kSounds), false, attackSuppressed != 0},
                          [this](int i) -> cAtHit& { return *attackVolumes[i]; });
}

float em0609::NextTurnBlend(float blend, float d)
{
    // Turns under a tenth of a degree count as going straight, so the blend fades by a tenth a
    // frame: 1.0, 0.9, 0.81.
    if (std::fabs(d) < cr::kTenthDegree)
        return blend * 0.9f;
    // The factor makes two degrees a frame the full lean. One degree gives m = 0.5, so a blend of
    // 0 becomes 0.05 and then 0.095. As 0.9 of the old value plus at most 0.1 is added, a blend
    // that starts within -1 to 1 stays there.
    const float m = std::min(std::fabs(d) * 28.64789f, 1.0f);
    return blend * 0.9f + (d > 0.0f ? 0.1f * m : -0.1f * m);
}

void em0609::ActCrawl()
{
    if (step == 0) {
        cr::Motions().Play(motion, 0x000, 0, 3.0f, timeScale);
        turnLayerLeft = motion.AddLayer(cr::Motions().FindMotion(0x001), 0.0f, 0);
        turnLayerRight = motion.AddLayer(cr::Motions().FindMotion(0x002), 0.0f, 0);
        turnBlend = 0.0f;
        EspManager::CallEffect(nullptr, kBank, 0, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
        previousYaw = Angles().y;
        hitPause = 0.0f;
        lifeTimer = kLife;
        callTimer = 20.0f;
        step = 1;
    } else {
        // previousYaw was stored before the last frame's steering, so the difference includes that
        // turn. It is wrapped so that passing the end of the angle range does not read as nearly a
        // full turn.
        turnBlend = NextTurnBlend(turnBlend, WrapAngle(Angles().y - previousYaw));
        if (turnLayerLeft != nullptr && turnLayerRight != nullptr) {
            // The sign picks the layer and the size is its weight: a blend of -0.3 gives left 0.3
            // and right 0. Weights are written only when both layers exist.
            turnLayerLeft->weight = turnBlend > 0.0f ? 0.0f : -turnBlend;
            turnLayerRight->weight = turnBlend > 0.0f ? turnBlend : 0.0f;
        }
        // The result is ignored here: lifeTimer, not the motion's end, finishes the crawl.
        motion.Update();
        lifeTimer -= timeScale;
        if (lifeTimer <= 0.0f) {
            SetAction(kModeNormal, kActVanish, 0, 0);
            return;
        }
    }
    // Must come before the root motion and TurnToTargetAngle, or the next frame would miss the
    // turn they make and the lean would fade.
    previousYaw = Angles().y;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->centre);
        TurnToTargetAngle(0.03f, cr::kPi * 0.5f);
    }
    // While any volume reports a hit the pause is refilled to its full length, not added to, so
    // several hits in one frame count as one.
    for (cAtHit* a : attackVolumes)
        if (a != nullptr && a->hit.load() != 0)
            hitPause = kHitPause;
    // The frame that takes the pause to zero is still suppressed: 60 at scale 1.0 covers 60
    // frames, counting the one that saw the hit.
    if (hitPause > 0.0f) {
        hitPause -= timeScale;
        attackSuppressed = 1;
    }
    callTimer -= timeScale;
    // The timer is set back to 20 instead of having 20 added, so any overshoot is dropped and a
    // long frame gives one sound at most.
    if (callTimer <= 0.0f) {
        callTimer = 20.0f;
        PlaySe(27, static_cast<int>(kSounds), 0, 0);
    }
}

void em0609::ActVanish()
{
    if (step == 0) {
        EspManager::KillByKey(0, this, 0);
        EspManager::KillByKey(1, this, 0);
        vanish = 121.0f;
        step = 1;
    }
    Deactivate();
    // The wait runs on channel 1 while the crawl ran on channel 2, so the two can pass at
    // different rates.
    vanish -= TimeScaleManager::GetChannelScale(1);
    if (vanish <= 0.0f)
        Retire();
}
