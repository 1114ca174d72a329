// em0606: the rise, the follow and hold of the player, the finale and the
// settle, its seven limbs.

#include "enemy/em0600/em0606.h"
#include "enemy/em0600/em060e.h"
#include "enemy/em0600/Em0600Shared.h"

#include "enemy/Em0600Parts.h"
#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "obj/ChildFanOut.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "scene/GameOver.h"
#include "sound/SoundApi.h"

namespace em0606Hold {

// Drives a body that either rises and retires by itself or holds the player, by way of five
// actions. Init picks the first action from the spawn word; the Start methods switch it from
// outside, and the follow passes into the hold when its motion ends. Each change of action also
// sends the limbs a motion set, so body and limbs move together. Update clears scripted before the
// handler runs, and the follow, finale and settle set it again on each update.
constexpr int kNoKey = static_cast<int>(0x80000000u);
// Indexed by the action number, so the order must match the enum in the class.
constexpr em0606::Handler kExec[em0606::kActions] = {&em0606::ActRise, &em0606::ActFollow, &em0606::ActHold,
                                                     &em0606::ActFinale, &em0606::ActSettle};

const MotionNames& Motions()
{
    static const MotionNames names("em0606.dat", "em0606", "em0606");
    return names;
}

} // namespace em0606Hold

namespace hl = em0606Hold;

em0606* AsEm0606(cObj* object)
{
    return object != nullptr && object->objId == em0606::kId ? dynamic_cast<em0606*>(object) : nullptr;
}

em0606::em0606(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cGameObj>(cls, storage) {}

// One flag shared by all objects of the class, atomic so that another thread may read it.
// ReleasePlayer sets it and nothing in the class clears it.
std::atomic<int>& em0606::HoldReleased()
{
    static std::atomic<int> released{0};
    return released;
}

// em0606::Init. In: "em0606.dat" (bank and sounds optional). Out: the rise,
// or the hold or finale by spawn word 2; 0 when the model or the motion
// layers do not load.
int em0606::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0606", "em0606.dat\\em0606.wmb", "em0606.dat\\em0606.wtb") == 0)
        return 0;
    if (motion.AllocLayers() == 0)
        return 0;
    std::uint32_t size = 0;
    const void* bank = FindFile("em0606.dat\\em0606.eff", &size);
    EspManager::RegisterBank(kBank, "em0606", bank, size);
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(1);
    SetAllBoneFlags(1);
    // Word 2 starts in the hold, 3 in the finale, and any other value in the rise. Follow and
    // settle are entered only through StartFollow and StartSettle.
    SetAction(kModeNormal, spawnWordA == 2 ? kActHold : spawnWordA == 3 ? kActFinale : kActRise, 0, 0);
    spare[0] = spare[1] = 0.0f;
    quiet = 0;
    // The default sound priority of its own cues.
    soundPart = 68;
    SetDrawLayer(7);
    SetSortKey(2);
    flags.fetch_or(0x800u);
    SetMeshFlag8(0);
    SetMeshFlag(0x2000, 1);
    SetMeshWord84(20);
    return 1;
}

void em0606::CreateChildren()
{
    for (int v = 0; v < kLimbs; ++v) {
        ObjSpawnInfo spawn;
        spawn.variant = v;
        auto* limb = dynamic_cast<cGameObj*>(ObjManager::Create(em060e::kId, &spawn, -1));
        if (limb == nullptr)
            continue;
        // The variant is the index into the bone table, which is not in ascending order: variant 4
        // hangs on bone 105 and variant 6 on 104. A limb that fails to spawn leaves its reference
        // unset, and the others are still made.
        limb->AttachToBone(this, kLimbBones[v]);
        limbs[v].Set(limb);
    }
}

void em0606::Release()
{
    // The limbs hang on this body's bones, so they are retired before the base class releases it.
    // The effects are likewise killed before their bank goes.
    for (cObjRef& l : limbs)
        RetireChild(l);
    cGameObj::Release();
    EspManager::KillByKey(0, this, 0);
    EspManager::ReleaseBank(kBank, 0);
}

void em0606::StartFollow()
{
    SetAction(kModeNormal, kActFollow, 0, 0);
    if (gPlayer != nullptr)
        Em0600Parts::CarryPlayer(this);
}

void em0606::ReleasePlayer()
{
    // Without a player the flag stays unset. With one it is set even when there is no main player
    // view to end the flight on.
    if (gPlayer == nullptr)
        return;
    if (cPlayerView* player = MainPlayerView())
        player->EndCarriedFlight();
    HoldReleased().store(1);
}

void em0606::StartFinale()
{
    SetAction(kModeNormal, kActFinale, 0, 0);
}

void em0606::StopFinaleCue()
{
    SoundStopCue(kSoundBank, kCueGrowl, 30.0f);
    // Stopping the cue ends only the growl now sounding; this flag keeps Growl from starting
    // another. Only Init clears it.
    quiet = 1;
}

void em0606::StartSettle()
{
    // Undoes the 0.025 scale that the rise, follow and hold apply.
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    LimbsPlay(4);
    SetAction(kModeNormal, kActSettle, 0, 0);
}

void em0606::LimbsPlay(int set)
{
    for (cObjRef& l : limbs)
        if (em060e* e = AsEm060e(l.Get()))
            e->PlayMotionSet(set);
}

void em0606::FollowPlayer()
{
    if (gPlayer == nullptr)
        return;
    // Only the place is followed here. The player's rotation matrix is copied once, at step 0 of
    // ActFollow and ActHold, so a later turn of the player is not picked up.
    Position() = gPlayer->Position();
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

void em0606::Growl()
{
    // Counts calls, not scaled time: a draw of 250 plays on the 251st call, whatever the time
    // scale. The timer is drawn again even while quiet, so the rhythm goes on unheard.
    growlTimer -= 1.0f;
    if (growlTimer >= 0.0f)
        return;
    if (quiet == 0) {
        SoundPlaySeOnObject(kSoundBank, kCueGrowl, this, -1);
        ++growls;
    }
    growlTimer = random.RangeFloat(250.0f, 350.0f);
}

void em0606::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    scripted = 0;
    scroll[1] += timeScale * 0.008f;
    if (scroll[1] < 0.0f)
        scroll[1] += 1.0f;
    if (cModelMesh* m = GetMesh(0))
        m->SetUvScroll(scroll[0], scroll[1]);
    ObjActionTable<em0606, kActions>::RunEntry(*this, hl::kExec);
    ObjFireSeqEvents(*this);
}

void em0606::ActRise()
{
    switch (step) {
    case 0:
        Scale() = D3DXVECTOR4(0.025f, 0.025f, 0.025f, 1.0f);
        hl::Motions().Play(motion, 0x000, -1, 0.0f, 1.0f);
        LimbsPlay(0);
        // This effect comes from em0600's bank, not the body's own, and is kept on a handle
        // because it has no key; step 2 ends it through that handle.
        EspManager::CallEffectOnHandleSub(&motionEffects.effectA, kEm0600Bank, 59, 2, &timeScaleHandle, this, hl::kNoKey,
                                          nullptr, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        motionEffects.effectA.EndAll(30.0f, 0);
        // The deactivated body waits 180 at scale 1 before it retires. Step 4 then matches no
        // case, so Retire is called once.
        timer = 180.0f;
        Deactivate();
        step = 3;
        [[fallthrough]];
    case 3:
        timer -= timeScale;
        if (timer <= 0.0f) {
            step = 4;
            Retire();
        }
        break;
    default: break;
    }
}

void em0606::ActFollow()
{
    scripted = 1;
    if (step == 0) {
        // If the motion is not found, the step still advances and the body follows the player
        // without it.
        if (const MotFile m = hl::Motions().FindMotion(0x004))
            motion.PlayFromEnd(m, 0.0f, 1.0f, 0, 0);
        LimbsPlay(1);
        if (gPlayer != nullptr) {
            SetRotationMatrix(gPlayer->RotationMatrix());
            RebuildInverseRotation();
        }
        step = 1;
    }
    FollowPlayer();
    Scale() = D3DXVECTOR4(0.025f, 0.025f, 0.025f, 1.0f);
    // The hold's own step 0 runs on the next update, so this frame still shows the follow.
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActHold, 0, 0);
}

void em0606::ActHold()
{
    if (step == 0) {
        hl::Motions().Play(motion, 0x001, -1, 0.0f, 1.0f);
        LimbsPlay(2);
        if (gPlayer != nullptr) {
            SetRotationMatrix(gPlayer->RotationMatrix());
            RebuildInverseRotation();
        }
        // The first growl waits a full draw as well; the hold cue below sounds at once.
        growlTimer = random.RangeFloat(250.0f, 350.0f);
        SoundPlaySeOnObject(kSoundBank, kCueHold, this, -1);
        step = 1;
    }
    Growl();
    Scale() = D3DXVECTOR4(0.025f, 0.025f, 0.025f, 1.0f);
    motion.Update();
    FollowPlayer();
}

void em0606::ActFinale()
{
    scripted = 1;
    if (step == 0) {
        Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        hl::Motions().Play(motion, 0x002, -1, 0.0f, 1.0f);
        EspManager::CallEffect(nullptr, kBank, 60, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
        LimbsPlay(3);
        step = 1;
    }
    // Step 0 runs on into the first motion update; after the end, step 2 stops here and the pose
    // stays as it is.
    if (step != 1)
        return;
    const float before = motion.GetFrame();
    const int ended = motion.Update();
    const float now = motion.GetFrame();
    // True on the one update that passes frame f, even if no update lands on it: going from 119.4
    // to 120.9 fires 120, and the next update starts at 120.9 and does not. It needs the frame
    // read on both sides of motion.Update.
    const auto crossed = [&](float f) { return now >= f && before < f; };
    if (crossed(120.0f))
        SoundPlaySe(kSoundBank, 10);
    if (crossed(410.0f))
        SoundPlaySe(kSoundBank, 11);
    if (crossed(540.0f)) {
        SoundPlaySe(kSoundBank, 12);
        SoundPlaySe(kSoundBank, 15);
    }
    if (crossed(590.0f))
        PadVibrateByType(7, 50, 1, 0, 1.0f);
    if (ended != 0) {
        StartGameOver(0);
        // A growl started during the hold may still be sounding, so it is cut as the game-over
        // sequence starts.
        SoundStopCueImmediate(kSoundBank, kCueGrowl);
        step = 2;
    }
}

void em0606::ActSettle()
{
    // The motion is not advanced here, so the body keeps its last pose while the limbs play set 4.
    scripted = 1;
    if (step == 0)
        step = 1;
}
