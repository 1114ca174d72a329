// The em0070's side of the player's paired moves: the speed-mash throw
// (304, action 34) ends in the burning piece once the player lets go; the
// prop mash (305, action 35) takes the player's blows one by one (the
// action parameter the player sets) until the struggle's end (the split
// piece) or the pairing's (the quiet death).

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "esp/EspCallEffect.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/cPlayerView.h"
#include "scene/SceneManager.h"
#include "state/TimeScale.h"

namespace sh = em0070Shared;

namespace em0070Paired {

constexpr std::uint32_t kEt0060 = 0x60060;
constexpr std::uint32_t kPairedFlag = 0x10000;
constexpr int kRoomUnscaled = 0xb00, kRoomOther = 0x120;
constexpr std::int32_t kActDeath = 49;
// The game's own clock (not the enemy's).
constexpr int kGameClock = 2;
constexpr int kBlowSound = 57;
constexpr float kBlowSoundGap = 60.0f;
// The struggle state that ends the prop mash, and the one that ends the
// throw.
constexpr std::int32_t kStruggleEnd = 2, kStruggleBegun = 1;

// Null when there is no player view or no hold. Both checks read null as a pairing that has ended,
// while ActPairedThrow falls back to normal speed.
const cPlayerPairedHold* Hold()
{
    cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->PairedHold() : nullptr;
}

} // namespace em0070Paired

namespace ep = em0070Paired;

// The frame both paired actions share: no slope, no push, no hits, the
// player's time, no rage.
void em0070::PairedFrame()
{
    // Both paired actions call this first on every run, so the settings are written anew each
    // time, whatever the step.
    DisableSlopeAlign();
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    finishReady = 0;
    inReaction = noFade = noDodge = usePlayerTime = 1;
    applyVelocity = 0;
    // Raises the timer to at least 2 but leaves a longer one alone.
    noDamageTimer = std::max(noDamageTimer, 2.0f);
    // The actions set weaponOff after this call, so the weapon goes on the next run and is then
    // switched off again on each one.
    if (weaponOff != 0)
        if (cObj* w = weapon.Get())
            w->Deactivate();
}

// The paired prop (et0060 or et0061, through the player's costume map) where
// the enemy stands.
cObj* em0070::MakePairedProp(std::uint32_t id)
{
    // Callers must take a null result when there is no player. The spawn copies the enemy's
    // position, rotation and scale as they are now, so a scale change has to come before this
    // call. Without a view the id is used unmapped.
    if (gPlayer == nullptr)
        return nullptr;
    const cPlayerView* view = MainPlayerView();
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = Position();
    spawn.rotation = RotationMatrix();
    spawn.angles[1] = Angles().y;
    spawn.scale[0] = Scale().x;
    spawn.scale[1] = Scale().y;
    spawn.scale[2] = Scale().z;
    return ObjManager::Create(view != nullptr ? view->MapPropObjectId(id) : id, &spawn, ObjManager::kCategoryAsTable);
}

void em0070::CheckPairedThrow()
{
    // Only the mash loop of step 5 can be broken off. A player who lets go earlier is noticed when
    // that step is reached, since the hold is read afresh on each check.
    if (gPlayer == nullptr || step != 5)
        return;
    const cPlayerPairedHold* hold = ep::Hold();
    if (hold == nullptr || hold->linkedFrame == 0 || hold->linkState == ep::kStruggleBegun)
        ShedPieces(2);
}

void em0070::ActPairedThrow()
{
    // Steps 0 and 1 play the entry, 2 and 3 the throw with its prop, and 4 and 5 the mash loop,
    // which CheckPairedThrow ends. The fallthroughs let a newly started motion take its first
    // update in the same call.
    PairedFrame();
    noRage = 1;
    switch (step) {
    case 0:
        PlayMotion(sh::kPackE, 0x200, 0.0f, 32, 0);
        stunTimer = 0.0f;
        weaponOff = 1;
        EspManager::KillByKey(2, this, 0);
        flags.fetch_or(ep::kPairedFlag);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2: {
        const int room = SceneManager::GetRoomId();
        // Has to come before MakePairedProp, which copies this scale into the prop.
        if (room == ep::kRoomUnscaled)
            Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        const MotionNames& names = Motions(sh::kPackE);
        std::uint32_t seqSize = 0;
        // The sequence is that of 0x201 even in the room that plays motion 0x205, so both motions
        // share the same timed flags. With no sequence the motion plays alone.
        const void* seq = names.FindSequence(0x201, 0, &seqSize);
        const MotFile m = names.FindMotion(room == ep::kRoomOther ? 0x205 : 0x201);
        if (seq != nullptr)
            motion.PlaySeq(m, seq, seqSize, 0.0f, 0.0f, timeScale, 32, 0);
        else
            motion.Play(m, 0.0f, 0.0f, timeScale, 32, 0);
        MakePairedProp(ep::kEt0060);
        EspManager::CallEffectOnHandle(&fxHandle2(), kOwner, 66, &timeScaleHandle, this, -1, nullptr, 0);
        step = 3;
        [[fallthrough]];
    }
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayMotion(sh::kPackE, 0x202, 0.0f, 64, 0);
        step = 5;
        [[fallthrough]];
    default: {
        // Set again on each call because both factors can change during the mash. A mash factor of
        // 1.5 with the player at half time gives 0.75, and a missing hold or player counts as 1.
        const cPlayerPairedHold* hold = ep::Hold();
        const float speed = hold != nullptr ? hold->motionSpeedFactor : 1.0f;
        motion.SetSpeed(speed * (gPlayer != nullptr ? gPlayer->timeScale : 1.0f));
        if (motion.seq.TestFlagA(6) != 0)
            EspManager::CallEffectOnObject(kOwner, 67, &timeScaleHandle, this, -1, nullptr, 0);
        motion.Update();
        break;
    }
    }
    // Tested after the switch, so the sequence can end the enemy from whichever step raises flag
    // 7. The held item is retired here as well, or it would outlive its holder.
    if (motion.seq.TestFlagA(7) != 0) {
        Deactivate();
        EspManager::KillByKey(1, this, 0);
        RetireChild(heldItem);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0070::CheckPairedMash()
{
    // Step 0 is left out because ActPropMash clears parameter and actionDone there, and before
    // that they may hold values from an earlier action.
    if (step < 1 || gPlayer == nullptr)
        return;
    const cPlayerPairedHold* hold = ep::Hold();
    // The lost hold is tested first, so it wins over a blow or the struggle's end that comes in
    // the same call.
    if (hold == nullptr || hold->linkedFrame == 0) {
        SetAction(kModeNormal, ep::kActDeath, 0, 2);
        return;
    }
    if (step >= 2 && step <= 5) {
        // The struggle's end is tested before the blow, so a blow arriving together with it is
        // dropped and the closing motion starts.
        if (hold->linkState == ep::kStruggleEnd) {
            step = 6;
            return;
        }
        // Step 5 is in the range, so a new blow cuts off the motion of the one before it.
        if (parameter != 0) {
            step = 4;
            return;
        }
    }
    // ActPropMash sets actionDone when the closing motion of steps 6 and 7 has run out, and the
    // split follows from here.
    if (actionDone != 0)
        ShedPieces(3);
}

void em0070::ActPropMash()
{
    // Step 1 is the entry, 2 and 3 the wait between blows, 4 and 5 a blow, 6 and 7 the close.
    // CheckPairedMash moves the step to 4 or 6, and the rest advance here as their motions end.
    PairedFrame();
    // Counts down the gap between blow sounds, not the length of a step.
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    const MotionNames& names = Motions(sh::kPackE);
    switch (step) {
    case 0:
        PlayMotion(sh::kPackE, 0x210, 0.0f, 32, 0);
        stunTimer = 0.0f;
        // The entry made the prop already (EnterPairedAction).
        if (propMashProp.Get() == nullptr)
            propMashProp.Set(MakePairedProp(kPropMashPropId));
        parameter = 0;
        // Nonzero selects the first set of wait and blow motions. The fourth blow clears it, and
        // from then on the other set is used.
        actionWord = 1;
        actionDone = 0;
        actionTimer = 0.0f;
        EspManager::KillByKey(2, this, 0);
        EspManager::CallEffectOnObject(kOwner, 36, &timeScaleHandle, this, -1, nullptr, 0);
        flags.fetch_or(ep::kPairedFlag);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        if (actionWord != 0)
            PlayMotion(sh::kPackE, 0x217, 10.0f, 32);
        else
            PlayMotion(sh::kPackE, 0x211, 10.0f, 32, 0);
        parameter = 0;
        step = 3;
        [[fallthrough]];
    case 3:
        motion.Update();
        break;
    case 4: {
        if (actionWord == 0)
            weaponOff = 1;
        // A value outside 2 to 4 counts as blow 1, which keeps the table index in range. Parameter
        // 3 with actionWord still set reads row 1, column 2: motion 0x220.
        const int p = parameter >= 2 && parameter <= 4 ? parameter : 1;
        static constexpr int kBlows[2][4] = {{0x213, 0x214, 0x215, 0x216}, {0x218, 0x219, 0x220, 0x221}};
        motion.Play(names.FindMotion(kBlows[actionWord != 0 ? 1 : 0][p - 1]), 2.0f, 0.0f, timeScale, 32, 0);
        // Cleared after the motion was picked, so the fourth blow still plays from the first set
        // and the next wait is the first to change. The weapon goes off with the blow after that.
        if (p == 4)
            actionWord = 0;
        // Blows can come faster than the sound should repeat, so it plays at most once per 60
        // units of the enemy's time.
        if (actionTimer <= 0.0f) {
            actionTimer = ep::kBlowSoundGap;
            PlaySe(ep::kBlowSound, static_cast<int>(kOwner), 1, 0);
        }
        EspManager::CallEffectOnObject(kOwner, 32, &GlobalTimeScaleHandles[ep::kGameClock], this, -1, nullptr, 0);
        // Marks the blow as taken. Left set, it would make CheckPairedMash send the action back to
        // step 4 on every call.
        parameter = 0;
        step = 5;
        break;
    }
    case 5:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 6:
        PlayMotion(sh::kPackE, 0x222, 2.0f, 32);
        step = 7;
        [[fallthrough]];
    default:
        if (motion.Update() != 0)
            actionDone = 1;
        break;
    }
    // The prop goes once the player no longer holds this one.
    if (propMashProp.Get() != nullptr) {
        const cPlayerView* player = MainPlayerView();
        // A missing view counts as let go, too.
        if (player == nullptr || player->EnemyLink(1) != this)
            RetireChild(propMashProp);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
