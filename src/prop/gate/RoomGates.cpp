/*
 * Runs two kinds of gate that offer a prompt to a player within reach and then request another
 * room. Update first polls the open question, then tests whether a prompt is due. Accepting a
 * prompt opens a question, or at an exit gate starts the trip directly; answer 1 starts the trip
 * as a scenario task. Prompt callbacks and tasks receive the gate's serial and look the gate up
 * again, as it may have gone meanwhile. A trip copies what it needs, plays its effects, hides the
 * player behind a fade and makes the request.
 */
#include "prop/gate/RoomGates.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cObjRef.h"
#include "obj/cPlayerView.h"
#include "render/FadeManager.h"
#include "scene/BattleEntries.h"
#include "scene/ChallengeTable.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"

#include <cstdint>

namespace {

constexpr int kShopRoom = 0xF00;

// The gate of a prompt's or a task's serial, or null (gone, or another class).
template <class T>
T* GateOf(std::uint32_t serial)
{
    cObj* o = ObjManager::FindBySerial(serial);
    return o != nullptr && !o->IsRetired() ? dynamic_cast<T*>(o) : nullptr;
}

// The serial itself travels in the pointer-sized argument. It points at nothing, so the task must
// cast it back and never dereference it.
void* SerialArgument(const cObj& gate)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(gate.serial));
}

// A trip's copy of its gate, taken as the task starts: the gate may go
// while the task waits.
struct cGateTrip {
    cObjRef gate;
    std::uint32_t bank = 0;
    D3DXVECTOR4 centre{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 angles{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t variant = 0;

    bool Take(void* data)
    {
        cRoomGate* g = GateOf<cRoomGate>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)));
        if (g == nullptr)
            return false;
        // The plain copies stay usable after the waits even when the gate is gone; Effects asks
        // the reference again and does nothing if no gate comes back.
        gate.Set(g);
        bank = g->effectBank;
        centre = g->centre;
        angles = g->Angles();
        variant = g->variant;
        return true;
    }
    // Effects a (on the player) and b (on the gate) of the gate's bank.
    void Effects(int onPlayer, int onGate) const
    {
        if (cRoomGate* g = dynamic_cast<cRoomGate*>(gate.Get())) {
            if (gPlayer != nullptr)
                g->GateEffect(onPlayer, gPlayer);
            g->GateEffect(onGate, g);
        }
    }
};

// Steps 4-6 of every trip: the player hidden, the fade, the wait.
void HideAndFade(std::uint32_t from, std::uint32_t to)
{
    // The player is disabled after a wait of 5, the fade starts after 55 more, at 60, and the
    // caller goes on at 95.
    ScenarioManager::Wait(5);
    if (gPlayer != nullptr)
        gPlayer->Disable();
    ScenarioManager::Wait(55);
    cFadeManager::StartScreenFade(from, to, 30, 1);
    ScenarioManager::Wait(35);
}

// Without a player both outputs stay untouched, so callers fill them first with the gate's angles
// and an identity matrix.
void PlayerFrame(D3DXVECTOR4* angles, D3DXMATRIX* matrix)
{
    if (gPlayer == nullptr)
        return;
    *angles = gPlayer->Angles();
    *matrix = gPlayer->RotationMatrix();
}

void StartTrip(TaskFunc task, const cObj& gate, const char* name)
{
    if (ScenarioManager::StartTask(task, SerialArgument(gate), 0, -1) == 0)
        HwDebugPrint("[%s] no free task for the trip\n", name);
}

} // namespace

// ---- cRoomGate

int cRoomGate::AskQuestion(std::uint32_t messageId, int frameChoice)
{
    if (HudSystem::GetMessageLock() == 1)
        return 0;
    // A window already open is somebody else's.
    if (HudSystem::HasMessageWindow() != 0)
        return 0;
    HudSystem::OpenMessageWindow(messageId, kQuestionPriority, 1, frameChoice, -1, 1);
    // Opening may fail. Callers take script control only on a 1, so a window that did not open has
    // to give 0.
    if (HudSystem::HasMessageWindow() == 0)
        return 0;
    HudSystem::SetMessageWindowChoice();
    MarkQuestion(1);
    return 1;
}

void cRoomGate::CloseQuestion()
{
    MarkQuestion(0);
    HudSystem::CloseMessageWindow();
}

int cRoomGate::PollAnswer()
{
    // The message window is shared, so questionOpen keeps a gate from taking the answer to a
    // question that another gate asked.
    if (HudSystem::GetMessageLock() == 1 || questionOpen == 0 || HudSystem::HasMessageWindow() == 0)
        return 0;
    switch (HudSystem::GetMessageWindowState()) {
    // State 1 leaves script control held for the trip. State 2 gives back the control taken when
    // the question opened, and returns 0 just as a pending answer does.
    case 1:
        CloseQuestion();
        return 1;
    case 2:
        CloseQuestion();
        ScenarioManager::EndScriptControl(0);
        return 0;
    default:
        return 0;
    }
}

bool cRoomGate::PromptDue(bool centres)
{
    cPlayerView* view = MainPlayerView();
    if (view == nullptr || gPlayer == nullptr || view->CanStartInteraction(kInteraction) == 0)
        return false;
    // The count rises on each call where the interaction is allowed, whatever the distance, and is
    // not reset here. It therefore delays the first prompt after Init and does not measure time
    // spent near the gate.
    if (nearFrames < kQuietFrames) {
        ++nearFrames;
        return false;
    }
    if (view->IsGrounded() == 0)
        return false;
    const D3DXVECTOR4& a = centres ? centre : Position();
    const D3DXVECTOR4& b = centres ? gPlayer->centre : gPlayer->Position();
    // The comparison is in squared units, so a new reach must be squared before it goes into the
    // constant.
    return Hw::DistanceSq(a, b) < kReachSquared;
}

int cRoomGate::GateEffect(int n, cObj* parent)
{
    // The key and this gate are the pair later given to ObjKillEffectsByKey, so a change to either
    // must be made in both places.
    return ObjCallEffect(nullptr, effectBank, n, &timeScaleHandle, parent, nullptr, nullptr, kEffectKey, this, 0,
                         kObjEffectAnyVariant, 0, nullptr, kObjEffectAnyVariant, 1.0f);
}

// ---- et0080

int et0080::Init()
{
    if (InitSharedModel() == 0)
        return 0;
    LoadEffectBank(kId, "et0080");
    effectStarted = 0;
    questionOpen = 0;
    nearFrames = 0;
    return 1;
}

void et0080::Update()
{
    if (gPlayer == nullptr)
        return;
    if (PollAnswer() == 1)
        StartTrip(WarpTask, *this, "et0080");
    if (PromptDue(false))
        OfferPrompt();
    UpdateIntroFlag();
    // The loop effect follows the flag: effectStarted allows one start while the flag is set and
    // one kill after it drops.
    if ((stageState & kShownInIntro) != 0) {
        StartLoopEffect();
    } else if (effectStarted == 1) {
        effectStarted = 0;
        ObjKillEffectsByKey(kEffectKey, this, 0);
    }
}

void et0080::OfferPrompt()
{
    gActionPromptManager.RequestObj(kPromptCondition, kEnterPrompt, kPromptPriority, OnPromptAccepted, serial, this);
}

void et0080::StartLoopEffect()
{
    if (effectStarted != 0)
        return;
    GateEffect(0, this);
    effectStarted = 1;
}

void et0080::OnPromptAccepted(std::uint32_t serial)
{
    et0080* g = GateOf<et0080>(serial);
    if (g != nullptr && g->AskQuestion(kQuestion, 1) == 1)
        ScenarioManager::BeginScriptControl(0);
}

void et0080::WarpTask(void* data)
{
    cGateTrip trip;
    if (!trip.Take(data))
        return;
    BattleCancel(0);
    trip.Effects(10, 12);
    SoundPlaySe("core", 280);
    HideAndFade(0x00000000u, 0xff000000u);
    cGameProgress::StoreReturnCamera();
    D3DXVECTOR4 angles = trip.angles;
    D3DXMATRIX matrix;
    D3DXMatrixIdentity(&matrix);
    // Read after the waits, so the angles and matrix are the player's at the time of the request,
    // while the centre is the gate's from the start of the trip.
    PlayerFrame(&angles, &matrix);
    HwDebugPrint("[et0080] warp 0x%x\n", static_cast<unsigned>(kShopRoom));
    SceneManager::RequestRoomF00(&trip.centre, &angles, &matrix);
}

// ---- et0081

void et0081::MarkQuestion(int open)
{
    // The flag bit mirrors questionOpen; changing one without the other would let them disagree.
    questionOpen = open;
    if (open != 0)
        SetFlags(kQuestionOn);
    else
        ClearFlags(kQuestionOn);
}

int et0081::Init()
{
    if (InitSharedModel() == 0)
        return 0;
    LoadEffectBank(kId, "et0081");
    flags = 0;
    // The exit variant is not looked up in the challenge table, so flags A and B stay clear on an
    // exit gate.
    if (variant == kExitVariant) {
        flags = kExit;
    } else {
        const int room = SceneManager::GetRoomId();
        if (TestChallengeFlagA(room, variant) != 0)
            flags |= kFlagA;
        if (TestChallengeFlagB(room, variant) != 0)
            flags |= kFlagB;
    }
    // Bit 2 of the flags becomes effect number 0 or 1: flags of 0x4 give (4 >> 2) & 1 = 1. It is
    // taken once, so flags changed later do not alter the effect.
    effectNumber = static_cast<std::int32_t>((flags >> 2) & 1u);
    nearFrames = 0;
    questionOpen = 0;
    if (SceneManager::GetRoomId() != kChallengeRoom && (gGameProgress.difficulty == 0 || gGameProgress.difficulty == 1))
        flags |= kNotOffered;
    UpdateMatrices();
    // An inert gate still counts as initialised; it is deactivated here, and Update leaves early
    // by the same test.
    if (IsInert() != 0)
        Deactivate();
    return 1;
}

void et0081::Update()
{
    if (gPlayer == nullptr || IsInert() != 0)
        return;
    if (PollAnswer() == 1) {
        cGameProgress::SetChallengeEntry(1);
        StartTrip(EnterTask, *this, "et0081");
    }
    CheckPrompt();
    UpdateEffects();
}

void et0081::CheckPrompt()
{
    if (PromptDue(true))
        OfferPrompt();
}

void et0081::OfferPrompt()
{
    if (TestFlags(kExit) != 0)
        gActionPromptManager.RequestObj(kPromptCondition, kLeavePrompt, kPromptPriority, OnReturnAccepted, serial, this);
    else
        gActionPromptManager.RequestObj(kPromptCondition, kEnterPrompt, kPromptPriority, OnEnterAccepted, serial, this);
}

void et0081::UpdateEffects()
{
    UpdateIntroFlag();
    if ((stageState & kShownInIntro) != 0) {
        StartEffects();
    } else if (TestFlags(kEffects) != 0) {
        ObjKillEffectsByKey(kEffectKey, this, 0);
        ClearFlags(kEffects);
    }
}

void et0081::StartEffects()
{
    // This is called on every update while the gate is shown; kEffects, cleared when the effects
    // are killed, keeps them from piling up.
    if (TestFlags(kEffects) != 0)
        return;
    GateEffect(effectNumber, this);
    if (TestFlags(kExit) == 0 && TestFlags(kFlagA) != 0)
        GateEffect(2, this);
    if (placementLink.TestAnnounce() != 0) {
        SoundPlaySeOnObject("core", kAnnounceCue, this, -1);
        // Clearing the mark keeps the cue from playing again when the effects restart, unless the
        // mark has been set anew.
        placementLink.ClearAnnounce();
    }
    SetFlags(kEffects);
}

void et0081::OnEnterAccepted(std::uint32_t serial)
{
    et0081* g = GateOf<et0081>(serial);
    if (g == nullptr)
        return;
    const std::uint32_t message = g->TestFlags(kFlagA) != 0 ? kQuestionEntered : kQuestionPlain;
    if (g->AskQuestion(message, 0) == 1)
        ScenarioManager::BeginScriptControl(0);
}

void et0081::OnReturnAccepted(std::uint32_t serial)
{
    et0081* g = GateOf<et0081>(serial);
    if (g == nullptr)
        return;
    // The way out asks no question, so control is taken here rather than after a window has
    // opened.
    ScenarioManager::BeginScriptControl(0);
    StartTrip(ReturnTask, *g, "et0081");
}

void et0081::EnterTask(void* data)
{
    cGateTrip trip;
    if (!trip.Take(data))
        return;
    BattleCancel(0);
    trip.Effects(10, 12);
    SoundPlaySe("core", 281);
    HideAndFade(0x00ddddd0u, 0xffddddd0u);
    cGameProgress::StoreReturnCamera();
    D3DXVECTOR4 angles = trip.angles;
    D3DXMATRIX matrix;
    D3DXMatrixIdentity(&matrix);
    PlayerFrame(&angles, &matrix);
    HwDebugPrint("[et0081] challenge %d of room 0x%x\n", trip.variant, static_cast<unsigned>(SceneManager::GetRoomId()));
    SceneManager::RequestRoomB00(&trip.centre, &angles, &matrix, trip.variant);
}

void et0081::ReturnTask(void* data)
{
    cGateTrip trip;
    if (!trip.Take(data))
        return;
    // The copied gate serves only these effects; the return request takes no position, angles or
    // variant, and no return camera is stored.
    trip.Effects(11, 13);
    SoundPlaySe("core", 281);
    HideAndFade(0x00ddddd0u, 0xffddddd0u);
    HwDebugPrint("[et0081] return\n");
    SceneManager::RequestReturnRoom();
}
