/*
 * Runs gimmicks that the player holds and operates, as a small state machine on action and step.
 * Idle plays a motion and offers the prompt; BeginUse and BeginOperate enter the use at step 0 and
 * step 2 from outside, and each frame of the use checks that the player still holds. Losing the
 * hold leads through the release back to idle, where a finished use is counted. gm005a and gm00a1
 * reuse these steps through virtual hooks, while gm00a1 also brings its own Update, idle and use.
 */
#include "gimmick/gm00/gm00a0.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "scene/RoomIntro.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

using OperatedActions = ObjActionTable<gm00a0, gm00a0::kActionCount>;
using A1Actions = ObjActionTable<gm00a1, gm00a1::kActionCount>;

constexpr int kOperatedIdleChannel = 1, kOperatedUseChannel = 2, kOperatedInitChannel = 0;
constexpr std::uint32_t kOperatedCollisionOff = 0x2;
constexpr int kGrabStep = 0, kLoopStep = 2;

const gm00a0::cOperatedFiles kGm00a0Files{
    "gm00a0", 0x500a0, "gm00a0.dat\\gm00a0.eff", "gm00a0.dat\\gm00a0_000.mot", "gm00a0.dat\\gm00a0_060.mot",
    "gm00a0.dat\\gm00a0_060_0.seq", "gm00a0.dat\\gm00a0_061.mot", "gm00a0.dat\\gm00a0_062.mot",
    "gm00a0.dat\\gm00a0_062_0.seq"};
// The motions keep their gm00a0 names but are read from gm005a's own pack.
const gm00a0::cOperatedFiles kGm005aFiles{
    "gm005a", 0x5005a, "gm005a.dat\\gm005a.eff", "gm005a.dat\\gm00a0_000.mot", "gm005a.dat\\gm00a0_060.mot",
    "gm005a.dat\\gm00a0_060_0.seq", "gm005a.dat\\gm00a0_061.mot", "gm005a.dat\\gm00a0_062.mot",
    "gm005a.dat\\gm00a0_062_0.seq"};
const gm00a0::cOperatedFiles kGm00a1Files{
    "gm00a1", 0x500a1, "gm00a1.dat\\gm00a1.eff", "gm00a1.dat\\gm00a1_000.mot", "gm00a1.dat\\gm00a1_060.mot",
    "gm00a1.dat\\gm00a1_060_0.seq", "gm00a1.dat\\gm00a1_061.mot", "gm00a1.dat\\gm00a1_062.mot",
    "gm00a1.dat\\gm00a1_062_0.seq"};

} // namespace

// ---- gm00a0

const gm00a0::cOperatedFiles& gm00a0::Files() const
{
    return kGm00a0Files;
}

int gm00a0::InitOperated()
{
    const cOperatedFiles& f = Files();
    bank.Load(*this, f.owner, f.tag, f.bank);
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    timeScaleHandle.SetChannel(kOperatedInitChannel);
    UpdateRotationMatrix();
    return 1;
}

int gm00a0::Init()
{
    if (InitOperated() == 0)
        return 0;
    // Runs before UpdateMatrices so that bone angles set here, such as gm005a's linkage, are
    // already in the first matrices.
    InitBeforeMatrices();
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kOperatedIdleChannel);
    motion.SetSpeed(timeScale);
    LoadSoundBank();
    ClearFlags();
    offer = 1;
    glow = 0;
    InitWords();
    SetAction(kModeNormal, kActionIdle, 0, 0);
    // A class without a starting effect returns -1 from InitEffect and leaves glow at 0, so Update
    // has nothing to fade for it.
    if (offer != 0 && InitEffect() >= 0) {
        StartKeyedEffect(InitEffect());
        glow = 1;
    }
    return 1;
}

void gm00a0::CreateChildren()
{
    if (cObj* c = ObjManager::Create(kMarkerId, nullptr, -1))
        child.Set(c);
}

void gm00a0::Release()
{
    if (cObj* c = child.Get()) {
        c->Deactivate();
        c->Retire();
    }
    child.Clear();
    cGameObj::Release();
    bank.Release();
}

void gm00a0::StartKeyedEffect(int n)
{
    bank.Start(*this, n);
}

void gm00a0::Update()
{
    static constexpr OperatedActions::Handler kTable[kActionCount] = {&gm00a0::ActIdle, &gm00a0::ActUse,
                                                                      &gm00a0::ActEnable, &gm00a0::ActDisable};
    timeScale = timeScaleHandle.GetScale();
    // The use flags last one frame: they drop here and the action below raises them again while
    // they still hold.
    ClearFlags();
    if (offer == 0 && glow != 0) {
        EspManager::EndByKey(kGlowEndFrames, 1, this, 0);
        // Dropping glow makes the fade a single request, however long offer stays 0.
        glow = 0;
    }
    OperatedActions::Run(*this, kTable);
    AfterActionUpdate();
}

bool gm00a0::PlayerHolds()
{
    const cPlayerView* player = MainPlayerView();
    return player != nullptr && player->OperateHold() != 0;
}

bool gm00a0::OfferTest()
{
    const cGameObj* player = gPlayer;
    if (player == nullptr)
        return false;
    const D3DXMATRIX& a = player->RotationMatrix();
    const D3DXMATRIX& b = RotationMatrix();
    // With unit axes a product above 0.5 means a tilt of less than 60 degrees; distance plays no
    // part here.
    return a.m[1][0] * b.m[1][0] + a.m[1][1] * b.m[1][1] + a.m[1][2] * b.m[1][2] > kUpDot;
}

void gm00a0::PlayFile(const char* path, const char* seq)
{
    motionPlaying = PlayMotionFile(path, 0.0f, 0.0f, 1.0f, 0, seq);
    motion.SetSpeed(timeScale);
}

int gm00a0::StepMotion()
{
    // A motion that failed to start counts as ended, so a release without its file returns to idle
    // instead of waiting forever.
    if (motionPlaying == 0 || !motion.GetMotion().IsValid())
        return 1;
    return motion.Update() != 0 ? 1 : 0;
}

void gm00a0::RunIdleMotion()
{
    if (step == 0) {
        PlayFile(Files().idle, nullptr);
        step = 1;
    }
    StepMotion();
}

void gm00a0::ActIdle()
{
    timeScale = timeScaleHandle.SetChannel(kOperatedIdleChannel);
    motion.SetSpeed(timeScale);
    RunIdleMotion();
    OfferIfReady();
}

void gm00a0::OfferIfReady()
{
    if (offer == 0 || !OfferTest())
        return;
    if (cPlayerView* player = MainPlayerView())
        player->OfferOperatePrompt(this, static_cast<cGameObj*>(child.Get()));
}

void gm00a0::SetUseChannel()
{
    // The step is read before the switch of the use runs, so a step changed in this frame affects
    // the channel from the next one.
    timeScale = timeScaleHandle.SetChannel(step <= 3 ? kOperatedIdleChannel : kOperatedUseChannel);
    motion.SetSpeed(timeScale);
}

void gm00a0::EndLoopEffects()
{
    EspManager::EndByKey(kLoopEndFrames, 1, this, 0);
}

// The caller names the step because the two use tables differ: 5 in ActUse and 6 in gm00a1's
// A1Use, both of which fall to the default case that runs StepRelease.
void gm00a0::StartRelease(int nextStep)
{
    PlayFile(Files().release, Files().releaseSeq);
    step = nextStep;
    HwDebugPrint("[%s] release\n", Files().tag);
}

void gm00a0::StepRelease()
{
    releasing = 1;
    if (StepMotion() == 0)
        return;
    // Letting go during the grab leaves looped at 0 and uses unchanged; once the loop step has
    // run, the same release adds one, which is what gm005a::IsOpened looks for.
    if (looped != 0)
        ++uses;
    looped = 0;
    HwDebugPrint("[%s] released\n", Files().tag);
    SetAction(kModeNormal, kActionIdle, 0, 0);
}

// Step 1 does not lead to step 2 by itself: the grab waits on its last frame until BeginOperate
// sets step 2 or the hold is lost.
void gm00a0::ActUse()
{
    SetUseChannel();
    switch (step) {
    case kGrabStep:
        PlayFile(Files().grab, Files().grabSeq);
        looped = 0;
        step = 1;
        HwDebugPrint("[%s] grab\n", Files().tag);
        break;
    case 1:
        StepMotion();
        // Strictly past the frame: 55.0 is not ready yet, 55.5 is.
        if (motion.GetFrame() > kReadyFrame)
            ready = 1;
        break;
    case kLoopStep:
        PlayFile(Files().loop, nullptr);
        EndLoopEffects();
        looped = 1;
        step = 3;
        HwDebugPrint("[%s] operate\n", Files().tag);
        break;
    case 3:
        StepMotion();
        operating = 1;
        break;
    case 4:
        StartRelease(5);
        return;
    default:
        StepRelease();
        return;
    }
    // Also tested in the frame that starts the grab or the loop, so a hold word still at 0 then
    // replaces that motion with the release at once. A missing player counts as letting go.
    if (step <= 3 && !PlayerHolds())
        StartRelease(5);
}

void gm00a0::ActEnable()
{
    Activate();
    if (collisionMesh != nullptr)
        collisionMesh->ClearFlagsChain(kOperatedCollisionOff);
    // Enabling lasts one frame, as the action goes straight back to idle below.
    if (step == 0 && !EffectsSuppressed())
        StartKeyedEffect(0);
    SetAction(kModeNormal, kActionIdle, 0, 0);
}

void gm00a0::ActDisable()
{
    Deactivate();
    if (collisionMesh != nullptr)
        collisionMesh->SetFlagsChain(kOperatedCollisionOff);
    // The effects are killed once, on the first frame; the action then stays here and keeps the
    // collision off until another action is set.
    if (step == 0) {
        if (EffectsSuppressed())
            EspManager::KillByKey(0, this, 0);
        step = 1;
    }
}

// ---- gm005a

const gm00a0::cOperatedFiles& gm005a::Files() const
{
    return kGm005aFiles;
}

void gm005a::EndGlow()
{
    EspManager::EndByKey(kGlowEndFrames, 0, this, 0);
}

void gm005a::EndLoopEffects()
{
    // In room kNoEndRoom the effects go on through the loop.
    if (cGameProgress::GetCurrentRoom() != kNoEndRoom)
        EspManager::EndByKey(kLoopEndFrames, 0, this, 0);
}

// The three x angles always add up to kBone3Rest. With bone 1 at 0.1, bone 2 gets 0.2 and bone 3
// gets -0.0873 - 0.3 = -0.3873. If one bone is missing, none is changed.
void gm005a::ApplyLinkage()
{
    cModelNode* b1 = GetBone(1);
    cModelNode* b2 = GetBone(2);
    cModelNode* b3 = GetBone(3);
    if (b1 == nullptr || b2 == nullptr || b3 == nullptr)
        return;
    b2->rotation.x = 2.0f * b1->rotation.x;
    b3->rotation.x = kBone3Rest - 3.0f * b1->rotation.x;
}

void gm005a::AfterActionUpdate()
{
    // Written every frame from the action as it stands after the handler, so the collision comes
    // back by itself with the idle.
    if (collisionMesh != nullptr) {
        if (action != kActionIdle)
            collisionMesh->SetFlagsChain(kOperatedCollisionOff);
        else
            collisionMesh->ClearFlagsChain(kOperatedCollisionOff);
    }
    // Comes after the action because the motion step may have just turned bone 1.
    ApplyLinkage();
}

int gm005a::IsOpened(cGameObj* chest)
{
    // The cast gives null for a null chest or one of another class, and both answer 0.
    const auto* g = dynamic_cast<const gm005a*>(chest);
    return g != nullptr && g->uses > 0 ? 1 : 0;
}

// ---- gm00a1

const gm00a0::cOperatedFiles& gm00a1::Files() const
{
    return kGm00a1Files;
}

void gm00a1::InitWords()
{
    releaseTimer = releaseStart = kReleaseFrames;
    introCountdown = -1;
}

bool gm00a1::OfferTest()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return false;
    const D3DXVECTOR4 d = player->Position() - Position();
    // The distance counts height too, with 20.25 as 4.5 squared: an offset of (3, 2, 2) gives 17
    // and passes, (4, 2, 1) gives 21 and does not.
    return d.x * d.x + d.y * d.y + d.z * d.z <= kReachSq;
}

// Replaces the base Update without calling it, so the glow fade and AfterActionUpdate do not run
// for this class.
void gm00a1::Update()
{
    static constexpr A1Actions::Handler kTable[kActionCount] = {&gm00a1::A1Idle, &gm00a1::A1Use,
                                                                &gm00a1::ActEnable, &gm00a1::ActDisable};
    timeScale = timeScaleHandle.GetScale();
    ClearFlags();
    // Counts whole frames whatever the time scale, and goes on even if the player lets go
    // meanwhile. Set to 20 by the loop step, it reaches 0 in the twentieth Update after that; -1
    // means nothing is pending.
    if (introCountdown > 0) {
        --introCountdown;
        if (introCountdown == 0) {
            introCountdown = -1;
            // Taken by the intro's own step at the serial point.
            RoomIntro::QueueStart(introOpening, introClosing);
            ++introsStarted;
            HwDebugPrint("[gm00a1] room intro\n");
        }
    }
    introDone = introCountdown < 0 && RoomIntro::IsPlaying() == 0 ? 1 : 0;
    A1Actions::Run(*this, kTable);
}

void gm00a1::A1Idle()
{
    timeScale = timeScaleHandle.SetChannel(kOperatedIdleChannel);
    motion.SetSpeed(timeScale);
    // Has to come before RunIdleMotion, which moves step 0 to 1; after it the effect would never
    // start.
    if (step == 0 && suppressEffects == 0)
        StartKeyedEffect(0);
    RunIdleMotion();
    OfferIfReady();
}

// Unlike ActUse, the loop motion runs to its end in step 3 before operating is raised in step 4,
// and losing the hold leads to the wait of step 5 instead of straight to the release.
void gm00a1::A1Use()
{
    SetUseChannel();
    switch (step) {
    case kGrabStep:
        PlayFile(Files().grab, Files().grabSeq);
        releaseTimer = releaseStart;
        looped = 0;
        step = 1;
        break;
    case 1:
        StepMotion();
        if (motion.GetFrame() > kReadyFrame)
            ready = 1;
        break;
    case kLoopStep:
        PlayFile(Files().loop, nullptr);
        introCountdown = kIntroCountdown;
        looped = 1;
        step = 3;
        break;
    case 3:
        if (StepMotion() != 0)
            step = 4;
        break;
    case 4:
        operating = 1;
        break;
    case 5:
        releaseTimer -= timeScale;
        // At time scale 1 the count of 600 reaches 0 on the 600th frame, which is not yet below 0,
        // so the release starts on the 601st. Time scale 0 halts the wait.
        if (releaseTimer < 0.0f)
            StartRelease(6);
        // Skips the hold test: holding on again does not call the wait off.
        return;
    default:
        StepRelease();
        return;
    }
    if (step <= 4 && !PlayerHolds())
        step = 5;
}
