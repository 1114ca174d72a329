/*
 * Runs a shooting range one frame per Step: read input, fire, update shots and targets, aim the
 * camera, refresh the HUD, then decide whether to go on. The host owns the shot and target objects
 * and is reached through callbacks; this class keeps their slots, waits and flags, and score_
 * keeps shots and points. Init must come first, as it takes the camera view that aiming starts
 * from. A zero from Step means the round is over, and Cleanup and CloseHud then put things away.
 */
#include "ui/ShootingGallery.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "sound/SoundApi.h"
#include "scene/ButtonMashHud.h"
#include "ui/hud/HudFacade.h"
#include "ui/GalleryHud.h"
#include "ui/MessPlayerHud.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kFireBits = 0x40 | 0x4000;
constexpr std::uint32_t kConfirmBit = 0x10;
constexpr std::uint32_t kBackBit = 0x20;
constexpr int kPlayerWord = 6;
constexpr std::uint32_t kTallyBits = 0x88000000;
constexpr float kAimStep = 0.08f;
constexpr float kAimSnap = 0.09f;
constexpr float kLookScale = 0.03f;
constexpr float kLookReach = 4.0f;
constexpr int kLowShotWait = 200;
constexpr int kSpecialOdds = 2048;
constexpr int kLowShotMotion = 12;
constexpr int kRareMotion = 13;
constexpr std::uint32_t kTutorialBit = 0x80000000;
constexpr int kHighlightFrame = 250;
constexpr float kCentre[2] = {640.0f, 360.0f};

// Slot 0 is alone in type 1, and UpdateTargets also gives it spawn rules of its own.
int SlotType(int slot)
{
    return slot == 0 ? 1 : slot <= 3 ? 2 : 0;
}

// Whole multiples of 30 passes of UpdateTargets: a draw of 3 waits 90 passes, a draw of 0 none.
int RespawnDelay()
{
    return gRandom.RangeInt(0, 8) * 30;
}

} // namespace

void ShootingGallery::Init(const cGalleryHost* host)
{
    *this = ShootingGallery{};
    // Has to follow the reset above, which would wipe it.
    host_ = host;
    const Hw::cCameraView& view = CameraManager::MainCamera().View();
    eye_ = view.GetEye();
    eye_.x = 0.0f;
    // The saved copy is the fixed base that Aim offsets each frame; lookAt_ holds the result.
    savedLookAt_ = lookAt_ = view.GetTarget();
    CameraManager::MainCamera().SetScriptView(eye_, savedLookAt_, nullptr);
    std::fill(std::begin(serials_), std::end(serials_), -1);
    for (int i = 0; i < kTargets; ++i) {
        targets_[i].type = SlotType(i);
        targets_[i].respawn = RespawnDelay();
    }
    score_.Init(ItemGetCount(GalleryScore::kTokenItem));
}

int ShootingGallery::TargetType(int slot) const
{
    return slot >= 0 && slot < kTargets ? targets_[slot].type : -1;
}

// Presses are latched into flags. Step lowers confirm and back at the end of a played frame, while
// a fire request is lowered by the shot itself or by tally mode. With no shots left the stick
// reads zero and new presses are ignored.
void ShootingGallery::ReadInput(const cGalleryInput& in)
{
    pad_ = in.pad;
    const bool shots = score_.ShotsLeft() > 0;
    rawAim_[0] = shots ? GalleryScore::ShapeStick(in.stickX, in.pad) : 0.0f;
    rawAim_[1] = shots ? GalleryScore::ShapeStick(in.stickY, in.pad) : 0.0f;
    if (!shots)
        return;
    if (in.trigger & kFireBits)
        fire_ = true;
    if (in.trigger & kConfirmBit)
        confirm_ = true;
    // In tally mode bit 0x40, one of the two fire bits, also means back. Step drops the fire
    // request there, so leaving this way does not shoot.
    if ((in.trigger & kBackBit) || (tallyMode_ && (in.trigger & 0x40)))
        back_ = true;
}

void ShootingGallery::Fire()
{
    if (!fire_ || score_.ShotsLeft() <= 0)
        return;
    const int serial = score_.Fire();
    SetPadVibration(0, 0.5f, 0.5f, 5, 0);
    D3DXVECTOR4 start = eye_;
    start.y -= 1.5f;
    // The shot starts 1.5 below the eye and heads for a point 1.1 below the look target. The
    // direction is made unit length, then scaled to a velocity of length 2.
    D3DXVECTOR3 dir(lookAt_.x - start.x, lookAt_.y - 1.1f - start.y, lookAt_.z - start.z);
    D3DXVec3Normalize(&dir, &dir);
    const D3DXVECTOR4 velocity(dir.x * 2.0f, dir.y * 2.0f, dir.z * 2.0f, 0.0f);
    // The request is spent with the shot even when no shot object can be
    // made, so one press never costs more than one shot.
    fire_ = false;
    for (int i = 0; i < kShotSlots; ++i) {
        if (shots_[i] != nullptr)
            continue;
        void* shot = host_ != nullptr && host_->createShot != nullptr ? host_->createShot(start, velocity) : nullptr;
        if (shot == nullptr)
            return;
        shots_[i] = shot;
        // Kept beside the shot so that a later hit can be credited to this firing.
        serials_[i] = serial;
        SoundPlaySe("rc00", 959);
        return;
    }
}

// The host is told only about an active target; for an empty slot this just draws a new wait.
void ShootingGallery::ResetTarget(int slot)
{
    if (targets_[slot].active && host_ != nullptr && host_->retireTarget != nullptr)
        host_->retireTarget(slot);
    targets_[slot].active = false;
    targets_[slot].respawn = RespawnDelay();
}

// Shots are settled first, then active targets are polled, then empty slots are refilled. EndFrame
// follows once the frame's hits and kills have been passed to the score.
void ShootingGallery::UpdateTargets()
{
    for (int i = 0; i < kShotSlots; ++i) {
        if (shots_[i] == nullptr || host_ == nullptr)
            continue;
        // A retired shot frees its slot with no hit test. A shot that hits keeps its slot until
        // the host retires it.
        if (host_->shotRetired != nullptr && host_->shotRetired(shots_[i])) {
            shots_[i] = nullptr;
            serials_[i] = -1;
        } else if (host_->shotHit != nullptr && host_->shotHit(shots_[i])) {
            score_.ShotHit(serials_[i]);
        }
    }
    // These last one frame: a kill below may raise them, and StepHud reads them later in the same
    // Step.
    bonus_ = special_ = false;
    for (int s = 0; s < kTargets; ++s) {
        cTarget& t = targets_[s];
        if (!t.active)
            continue;
        // States 1 and 3 score a kill, 3 as the special one, and leave the slot active; 2 empties
        // it. Without a poll callback the state counts as 2, so the slot is reset.
        const int state = host_ != nullptr && host_->pollTarget != nullptr ? host_->pollTarget(s) : 2;
        if (state == 1 || state == 3)
            ScoreKill(s, t.type, state == 3);
        else if (state == 2)
            ResetTarget(s);
    }
    for (int s = 0; s < kTargets; ++s) {
        cTarget& t = targets_[s];
        if (t.active)
            continue;
        if (t.respawn > 0) {
            --t.respawn;
            continue;
        }
        enum { kPlain, kLowShot, kRare } kind = kPlain;
        // Slot 0 needs more than its wait to refill. In the low-shot case it also counts passes up
        // to kLowShotWait; otherwise a kill count of two or more brings a plain target, and
        // failing that a random draw of 0 brings a rare one. The other slots are plain.
        if (s == 0) {
            if (score_.LowShotStart()) {
                if (++t.wait < kLowShotWait)
                    continue;
                kind = kLowShot;
            } else if (score_.KillsSinceSpecial() >= 2) {
                score_.ResetKillsSinceSpecial();
            } else if (gRandom.RangeInt(0, kSpecialOdds) == 0) {
                kind = kRare;
            } else {
                continue;
            }
        }
        if (host_ == nullptr || host_->spawnTarget == nullptr || !host_->spawnTarget(s, t.type)) {
            // A refused spawn draws a fresh delay before the next try.
            t.respawn = RespawnDelay();
            continue;
        }
        t.active = true;
        if (host_->restartCarrier != nullptr && kind == kLowShot)
            host_->restartCarrier(s, D3DXVECTOR4(7.0f, 0.0f, -10.0f, 0.0f), kLowShotMotion, 1.0f);
        else if (host_->restartCarrier != nullptr && kind == kRare)
            host_->restartCarrier(s, D3DXVECTOR4(0.0f, 9.0f, 0.0f, 0.0f), kRareMotion,
                                  gRandom.RangeFloat(0.2f, 0.6f) + 0.6f);
        // A new target is updated at once.
        if (host_->pollTarget != nullptr && host_->pollTarget(s) == 2)
            ResetTarget(s);
    }
    score_.EndFrame();
    UpdateAimed();
}

void ShootingGallery::UpdateAimed()
{
    bool aimed = false;
    const cCamera& camera = CameraManager::MainCamera();
    // Ends at the first target inside the circle. With no host or no position callback, the aim
    // reads as off.
    for (int s = 0; s < kTargets && !aimed && host_ != nullptr && host_->targetPosition != nullptr; ++s) {
        D3DXVECTOR4 p;
        if (!targets_[s].active || host_->targetPosition(s, &p) != 1)
            continue;
        D3DXVECTOR3 screen;
        camera.ProjectToScreen(&screen, D3DXVECTOR3(p.x, p.y, p.z));
        // Offsets are taken from the screen centre and compared as squares, which spares a square
        // root.
        const float dx = screen.x - kCentre[0];
        const float dy = screen.y - kCentre[1];
        // A point behind the eye projects past the far depth.
        aimed = screen.z >= 0.0f && screen.z <= 1.0f && dx * dx + dy * dy <= kAimRadius * kAimRadius;
    }
    // Plays on a change in either direction, not on every aimed frame.
    if (aimed != aimed_)
        SoundPlaySe("rc00", 965);
    aimed_ = aimed;
    // The marker also needs a shot left, though aimed_ goes on following the targets without one.
    GalleryHud::SetAimMarker(aimed && score_.ShotsLeft() > 0 ? 1 : 0);
}

// Reached only for states 1 and 3, which only a host's poll can return, so host_ is not tested for
// null here.
void ShootingGallery::ScoreKill(int slot, int type, bool special)
{
    score_.Kill(type);
    // The markers fall back to this origin when the host has no position callback.
    D3DXVECTOR4 at(0.0f, 0.0f, 0.0f, 1.0f);
    if (host_->targetPosition != nullptr)
        host_->targetPosition(slot, &at);
    if (special) {
        special_ = true;
        specialAt_ = at;
    }
    if (score_.BonusThisFrame()) {
        bonus_ = true;
        bonusAt_ = at;
    }
}

void ShootingGallery::StepHud()
{
    GalleryHud::SetShots(score_.ShotsLeft());
    GalleryHud::SetPoints(score_.Points());
    GalleryHud::SetCrosshair(kCentre[0], kCentre[1]);
    if (bonus_) {
        GalleryHud::ShowBonusMarker(bonusAt_);
        SoundPlaySe("rc00", 967);
        SetPadVibration(0, 1.0f, 1.0f, 15, 0);
    }
    if (special_) {
        GalleryHud::ShowSpecialMarker(specialAt_);
        SoundPlaySe("rc00", 968);
        SetPadVibration(0, 1.0f, 1.0f, 15, 0);
    }
}

void ShootingGallery::Aim()
{
    // When pad_ is false the aim takes the raw value at once. Otherwise it eases: from 0 toward
    // 0.2 it goes to 0.08, then 0.16, then snaps to 0.2.
    for (int a = 0; a < 2; ++a) {
        if (!pad_ || std::fabs(rawAim_[a] - aim_[a]) <= kAimSnap)
            aim_[a] = rawAim_[a];
        else
            aim_[a] += rawAim_[a] > aim_[a] ? kAimStep : -kAimStep;
    }
    // The clamp comes before the new step is added, so the value may pass the limit by one step: a
    // steady aim of 1 settles at 0.93.
    look_[0] = std::clamp(look_[0], -0.9f, 0.9f) + aim_[0] * kLookScale;
    look_[1] = std::clamp(look_[1], -0.5f, 0.5f) + aim_[1] * kLookScale;
    // Starting again from the saved target keeps offsets from piling up; look_ alone carries over
    // between frames.
    lookAt_ = savedLookAt_;
    lookAt_.x -= kLookReach * look_[0];
    lookAt_.y -= kLookReach * look_[1];
    CameraManager::MainCamera().SetScriptView(eye_, lookAt_, nullptr);
}

// Nonzero means go on. With shots left this rests on score_.Finished alone. Without them it fades
// the main HUD, waits, opens the result and then answers with whether the result is still playing.
int ShootingGallery::EndCheck()
{
    if (score_.ShotsLeft() > 0)
        return score_.Finished() ? 0 : 1;
    for (const auto& [bank, cue] : {std::pair{"em0000", 75}, std::pair{"em0010", 61}, std::pair{"em0011", 61},
                                    std::pair{"rc00", 965}, std::pair{"rc00", kLoopCue}})
        SoundStopCue(bank, cue, 3.0f);
    if (endFrames_ == 0)
        GalleryHud::FadeOutMain(0.05f);
    // The count rises once a call, and the call that reaches kResultFrames falls through to open
    // the result. Moving the count one past the limit there keeps the result from opening twice.
    if (endFrames_ < kResultFrames && ++endFrames_ < kResultFrames)
        return 1;
    if (endFrames_ == kResultFrames) {
        ++endFrames_;
        SoundPlaySe("rc00", 956);
        GalleryHud::OpenResult(score_.Points());
    }
    return GalleryHud::IsResultPlaying();
}

int ShootingGallery::Step(const cGalleryInput& input)
{
    // During the intro the targets already run, but input, firing and aiming wait.
    if (GalleryHud::IsIntroPlaying()) {
        if (++introFrames_ == kIntroCueFrame && GalleryHud::IntroFrame() <= kIntroCueLastFrame)
            SoundPlaySe("rc00", 955);
        UpdateTargets();
        // The progress flag is set when the tutorial is queued, not when it is finished, so later
        // intro frames do not queue it again.
        if (gGameProgress.galleryTutorialShown == 0) {
            tutorialPending_ = true;
            tutorialOpened_ = false;
            gGameProgress.galleryTutorialShown = 1;
        }
        return EndCheck();
    }
    // While the tutorial is up, input, targets and tally all stand still. Once it is done, play
    // goes on in the same call.
    if (tutorialPending_) {
        if (!tutorialOpened_) {
            GalleryHud::OpenTutorial();
            GameFlags::SetBits(kPlayerWord, kTutorialBit);
            tutorialOpened_ = true;
        }
        if (!GalleryHud::IsTutorialDone())
            return EndCheck();
        GalleryHud::CloseTutorial();
        tutorialPending_ = false;
        GameFlags::ClearBits(kPlayerWord, kTutorialBit);
    }
    ReadInput(input);
    if (tallyMode_) {
        GameFlags::SetBits(kPlayerWord, kTallyBits);
        GalleryHud::ShowTally(score_.Points(), score_.ShotsLeft(), 100, score_.Progress() * 200.0f);
        HudSetCounterHighlight(1, kHighlightFrame);
        // A running tally no longer listens to confirm or back.
        if (tallyRunning_) {
            score_.TallyStep();
        } else if (confirm_) {
            tallyRunning_ = true;
            score_.StartTally();
            SoundPlaySe("rc00", 966);
        } else if (back_) {
            tallyMode_ = false;
            GalleryHud::CloseTally();
            HudSetCounterHighlight(0, 0);
            SoundPlaySe("core", 32);
        }
        // A press made in tally mode must not go off as a shot on return to the range.
        fire_ = false;
    } else {
        Fire();
        UpdateTargets();
        Aim();
        // The mode changes after this frame's shot and targets are done, so the tally first shows
        // on the next Step. It starts idle and waits for confirm.
        if (back_ && score_.ShotsLeft() > 0) {
            tallyMode_ = true;
            tallyRunning_ = false;
            SoundPlaySe("core", 30);
            GameFlags::ClearBits(kPlayerWord, kTallyBits);
        }
    }
    // Presses last one frame, whether or not a branch used them.
    confirm_ = back_ = false;
    StepHud();
    return EndCheck();
}

// Slots are emptied as their objects are retired, so a second call finds nothing left to retire.
// The flag bits are cleared whatever mode was on.
void ShootingGallery::Cleanup()
{
    for (int i = 0; i < kShotSlots; ++i) {
        if (shots_[i] != nullptr && host_ != nullptr && host_->retireShot != nullptr)
            host_->retireShot(shots_[i]);
        shots_[i] = nullptr;
        serials_[i] = -1;
    }
    for (int s = 0; s < kTargets; ++s)
        if (targets_[s].active)
            ResetTarget(s);
    GameFlags::ClearBits(kPlayerWord, kTallyBits | kTutorialBit);
}

void ShootingGallery::CloseHud()
{
    GalleryHud::CloseCounter();
    MessPlayerManager::PlayEx(MessPlayerManager::kNoMessage, 0, 0, 0, 0, 0, 0);
    // Stopped here too because EndCheck stops the loop only once the shots are gone, and a round
    // can finish with shots left.
    SoundStopCue("rc00", kLoopCue, 3.0f);
}
