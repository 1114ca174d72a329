/*
 * Runs the bird as a state machine of six actions. Each Update drains queued commands, settles
 * visibility and the effect tied to it, then runs the check and the body of the current action. A
 * startled bird goes from Idle through TakeOff to Away, and from there through Land back to Idle.
 * Taking the prompt queues a command that breaks into that loop and leads through FlyToPlayer to
 * Vanish. The bodies share step, forceVisible and homePoint, and the effects come from a bank that
 * Init registers and Release gives back.
 */
#include "effectobj/et0106.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OwnerSoundTable.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/cMarkerTable.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr const char* kCatchPerchMot = "et0106.dat\\et0100_000.mot";
constexpr const char* kCatchPerchAltMot = "et0106.dat\\et0100_001.mot";
constexpr const char* kCatchTakeOffMot = "et0106.dat\\et0100_100.mot";
constexpr const char* kCatchTakeOffSeq = "et0106.dat\\et0100_100_0.seq";
constexpr const char* kCatchFlightMot = "et0106.dat\\et0100_101.mot";
constexpr const char* kCatchFlightSeq = "et0106.dat\\et0100_101_0.seq";
constexpr const char* kCatchLandMot = "et0106.dat\\et0100_104.mot";
constexpr const char* kCatchLandSeq = "et0106.dat\\et0100_104_0.seq";
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr float kCatchSector = 0.7853982f;
// Compared with a squared distance, so the bird counts as arrived within about 0.55 units.
constexpr float kCatchArriveSq = 0.3f;

using CatchActions = EffectActions<et0106, et0106::kId>;
// Both tables are indexed by action number, so their rows must stay in step: row 0 pairs
// CheckStartle with Idle, row 4 pairs CheckReturn with Away. The action numbers given to SetAction
// are these positions.
constexpr CatchActions::Handler kCatchCheck[CatchActions::kCount] = {
    &et0106::CheckStartle, &et0106::CheckNone, &et0106::CheckNone,
    &et0106::CheckNone,    &et0106::CheckReturn, &et0106::CheckNone};
constexpr CatchActions::Handler kCatchExec[CatchActions::kCount] = {&et0106::Idle,        &et0106::TakeOff,
                                                                    &et0106::Land,        &et0106::FlyToPlayer,
                                                                    &et0106::Away,        &et0106::Vanish};

// Shared by all birds, so a missing model is reported once and not once per bird.
std::atomic<bool> gCatchNoModelSaid{false};

// The prompt hands back a serial, not a pointer, so the bird is looked up at the moment the prompt
// is taken. The change of action then waits in the queue until the bird's own Update drains it.
void CatchTaken(std::uint32_t serial)
{
    ObjCommandQueue::Push(ObjManager::FindBySerial(serial), et0106::kCaughtCommand, 0);
}

// The downcast holds because this handler is passed to Drain only by et0106::Update, with the bird
// itself as target.
void ApplyCatchCommand(cObj& target, const ObjCommandQueue::cCommand& command, void*)
{
    if (command.command == et0106::kCaughtCommand)
        static_cast<et0106&>(target).OnCaught();
}

} // namespace

int et0106::Init()
{
    if (LoadModelFiles(*this, "et0106.dat\\et0106.wmb", "et0106.dat\\et0106.wtb") == 0) {
        if (!gCatchNoModelSaid.exchange(true))
            HwDebugPrint("[et0106] et0106.dat\\et0106.wmb does not load: no bird\n");
        return 0;
    }
    std::uint32_t size = 0;
    if (const void* bank = FindFile("et0106.dat\\et0106.eff", &size)) {
        EspManager::RegisterBank(kBank, "et0106", bank, size);
        // Remembers whether the bank is really there, because Release gives it back only in that
        // case.
        bankRegistered = EspManager::HasBank(kBank);
    }
    timeScale = timeScaleHandle.SetChannel(2);
    LoadSoundBank();
    PlayFile(kCatchPerchMot, nullptr, 1.0f, 1.0f, 0x20);
    StepMotion();
    // A spawn word of 1 brings the bird in by its landing; any other value starts it perched.
    SetAction(kModeNormal, spawnWordA == 1 ? 2 : 0, 0, 0);
    D3DXVECTOR4& s = Root().scale;
    // Only a scale of exactly 1 on all three axes becomes 1.5; a placement with a scale of its
    // own, such as 2, keeps it.
    if (s.x == 1.0f && s.y == 1.0f && s.z == 1.0f)
        s = D3DXVECTOR4(1.5f, 1.5f, 1.5f, 1.0f);
    fade = 0.0f;
    alpha = 1.0f;
    Deactivate();
    shown = startle = effectSuppress = 0;
    homePoint = Position();
    return 1;
}

void et0106::CreateChildren()
{
    SetMeshFlag10(1);
    if (variant == 1) {
        ObjSpawnInfo spawn;
        spawn.position = Position();
        if (auto* c = dynamic_cast<cGameObj*>(ObjManager::Create(kChildId, &spawn, -1))) {
            // On the bird's first bone, 0.04 above it.
            if (c->AttachToBone(this, 0) != 0)
                c->Position() = D3DXVECTOR4(0.0f, 0.04f, 0.0f, 1.0f);
            // The child is kept even if attaching failed; only the bone-relative offset depends on
            // the attachment.
            child.Set(c);
        }
    }
    ShowMesh(1);
    HideMesh(2);
}

void et0106::SetDisabled(int on)
{
    if (on != 0)
        flags.fetch_or(kFlagDisabled);
    else
        flags.fetch_and(~kFlagDisabled);
    if (cObj* c = child.Get())
        c->Disable();
}

void et0106::Update()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy))
        return;
    // Drained before the action tables run, so a catch is taken up before the startle check can
    // send the bird off.
    ObjCommandQueue::Drain(*this, ApplyCatchCommand, nullptr);
    const Hw::cCameraView* view = ObjCurrentCameraView();
    StepFade(view != nullptr && NearEye(view->GetEye(), centre, fade));
    if (forceVisible == 0)
        fade = 0.0f;
    // The shown flag makes this act on changes only: the effect starts once when fade rises above
    // 0 and is killed once when fade is 0 again or FlyToPlayer sets effectSuppress. Without it a
    // new effect would start every frame.
    if (fade > 0.0f && effectSuppress == 0) {
        if (shown == 0)
            EspManager::CallEffectOnObject(kBank, 0, &timeScaleHandle, this, 0, this, 0);
        shown = 1;
    } else if (shown != 0) {
        EspManager::KillByKey(0, this, 0);
        shown = 0;
    }
    BeginActionFrame();
    CatchActions::Run(*this, kCatchCheck, kCatchExec);
}

void et0106::PostUpdate()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy))
        return;
    if (fade > 0.0f)
        UpdateMatrices();
}

// A living child blocks every trigger below. A child whose hp has run out is dropped and sends the
// bird up at once, while a retired one is merely forgotten and the ordinary triggers are tested in
// the same call.
void et0106::CheckStartle()
{
    // A retired child counts as none.
    if (cObj* c = child.Get(); c != nullptr && c->IsRetired())
        child.Clear();
    if (cObj* c = child.Get()) {
        auto* body = dynamic_cast<cGameObj*>(c);
        if (body != nullptr && body->hp <= 0) {
            child.Clear();
            SetAction(kModeNormal, 1, 0, 0);
        }
        return;
    }
    D3DXVECTOR4 at;
    // Only variant 2 reacts to the player as such, inside 10 units (100 squared).
    const bool near = variant == 2 && gPlayer != nullptr && Hw::DistanceSq(gPlayer->centre, centre) < 100.0f;
    if (near || cMarkerTable::FindContaining(&at, centre) != 0 || startle != 0)
        SetAction(kModeNormal, 1, 0, 0);
}

void et0106::CheckReturn()
{
    // At step 0 Away has not loaded waitTimer yet, so a value left from an earlier flight would
    // pass as an expired wait.
    if (step == 0 || waitTimer > 0.0f || gPlayer == nullptr)
        return;
    // For variant 2 the 15 lies outside its 10 unit startle range: a player 12 units away keeps it
    // from returning, so it does not land only to be scared again.
    const float away = variant == 2 ? 15.0f : 10.0f;
    if (Hw::DistanceSq(gPlayer->Position(), homePoint) > away * away) {
        Position() = homePoint;
        SetAction(kModeNormal, 2, 0, 0);
        HwDebugPrint("[et0106] #%u returns to its perch\n", static_cast<unsigned>(serial));
    }
}

// Idle, TakeOff and Land call this every frame, so the bird can also be caught while rising or
// landing. The request carries the serial that CatchTaken later receives.
void et0106::OfferCatchPrompt()
{
    if (child.Get() != nullptr || gPlayer == nullptr)
        return;
    if (Hw::DistanceSq(gPlayer->Position(), Position()) > kCatchReach * kCatchReach)
        return;
    if (ObjMath::IsWithinHeadingSector(Position(), gPlayer->Position(), gPlayer->Angles().y, kCatchSector) == 0)
        return;
    gActionPromptManager.RequestObj(1, kCatchPrompt, 1, CatchTaken, serial, this);
    ++catchOffers;
}

void et0106::Idle()
{
    forceVisible = 1;
    // Read again on the first idle frame, so after a landing the perch is wherever the landing
    // motion left the bird.
    if (step == 0)
        homePoint = Position();
    PerchSteps(kCatchPerchMot, kCatchPerchAltMot);
    if (fade > 0.0f && child.Get() == nullptr)
        motion.ApplyRootMotion(1.0f, 1.0f);
    OfferCatchPrompt();
}

void et0106::TakeOff()
{
    forceVisible = 1;
    if (step == 0) {
        SoundPlaySeOnObject("et0106", 0, this, -1);
        HwDebugPrint("[et0106] #%u takes off\n", static_cast<unsigned>(serial));
    }
    if (TakeOffSteps(kCatchTakeOffMot, kCatchTakeOffSeq, kCatchFlightMot, kCatchFlightSeq, 120.0f))
        SetAction(kModeNormal, 4, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    Climb(IsAttached() == 0);
    OfferCatchPrompt();
}

void et0106::Land()
{
    forceVisible = 1;
    if (step == 0) {
        PlayFile(kCatchLandMot, kCatchLandSeq, 3.0f, timeScale, 0x20);
        SoundPlaySeOnObject("et0106", 1, this, -1);
        step = 1;
    } else if (step == 1) {
        motion.SetSpeed(timeScale);
        // A motion that is not valid counts as finished; otherwise a missing file would hold the
        // bird in this action.
        if (!motion.GetMotion().IsValid() || StepMotion()) {
            SoundPlaySeOnObject("et0106", 2, this, -1);
            SetAction(kModeNormal, 0, 0, 0);
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    OfferCatchPrompt();
}

int et0106::OnCaught()
{
    SetAction(kModeNormal, 3, 0, 0);
    NotifyEntry();
    return 1;
}

void et0106::FlyToPlayer()
{
    forceVisible = 1;
    if (step == 0) {
        effectSuppress = 1;
        EspManager::CallEffectOnObject(kBank, 1, &timeScaleHandle, this, 1, this, 0);
        flyRate = 0.1f;
        step = 1;
    }
    if (step == 1) {
        // Without a player there is no target, so the bird goes straight to Vanish and returns
        // before the pointer is used.
        if (gPlayer == nullptr) {
            SetAction(kModeNormal, 5, 0, 0);
            return;
        }
        const D3DXMATRIX& m = gPlayer->Root().world;
        const D3DXVECTOR4& p = gPlayer->Position();
        const D3DXVECTOR4 target(p.x + m._21, p.y + m._22, p.z + m._23, p.w);
        D3DXVECTOR4& at = Position();
        // Closes a share of the remaining gap, and the share grows by 0.01 a frame. With a still
        // target 3 units away and no root motion, 2.7 units remain after one step, 2.4 after two
        // and about 0.5 after eleven, which counts as arrived.
        at = at + (target - at) * flyRate;
        flyRate = std::min(1.0f, flyRate + 0.01f);
        if (Hw::DistanceSq(target, at) < kCatchArriveSq) {
            PlayCoreSeByIndexAt(1, &at);
            EspManager::CallEffectOnObject(kPlayerBank, 199, &timeScaleHandle, gPlayer, 0, this, 0);
            SetAction(kModeNormal, 5, 0, 0);
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void et0106::Away()
{
    if (step == 0) {
        waitTimer = kAwayFrames;
        step = 1;
    }
    // Counts scaled time: 180 frames at scale 1, 360 at scale 0.5.
    waitTimer -= timeScale;
}

void et0106::Vanish()
{
    if (step == 0)
        EspManager::EndByKey(15.0f, 1, this, 0);
    VanishSteps();
}

void et0106::Release()
{
    if (cObj* c = child.Get()) {
        c->Deactivate();
        c->Retire();
    }
    child.Clear();
    cGameObj::Release();
    // Effects of this bird go before the bank they were started from. Clearing bankRegistered
    // afterwards keeps a second Release from giving the bank back twice.
    EspManager::KillByKey(0, this, 0);
    if (bankRegistered != 0)
        EspManager::ReleaseBank(kBank, 0);
    bankRegistered = 0;
}

void et0106::EnterEventMode()
{
    Activate();
    ShowAllMeshes();
    cGameObj::EnterEventMode();
}

void et0106::LeaveEventMode()
{
    cGameObj::LeaveEventMode();
}

et0106* AsEt0106(cObj* object)
{
    // The id is compared before the cast, so null and objects of other kinds both give null.
    return object != nullptr && object->objId == et0106::kId ? static_cast<et0106*>(object) : nullptr;
}
