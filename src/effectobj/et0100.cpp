/*
 * Runs a bird through three actions: idle on the perch, take off, vanish. Update first settles the
 * fade from the camera, then lets the action table run one check and one body. Init loads the
 * model and leaves the object inactive; CreateChildren then makes the child and starts the perch
 * motion. Release retires that child and kills the effects keyed to the bird.
 */
#include "effectobj/et0100.h"

#include "effectobj/EffectActionRows.h"
#include "effectobj/EventPalettes.h"
#include "event/EventSystem.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/cMarkerTable.h"
#include "sound/SoundApi.h"

#include <atomic>

namespace {

constexpr const char* kPerchMot = "et0105.dat\\et0100_000.mot";
constexpr const char* kPerchAltMot = "et0105.dat\\et0100_001.mot";
constexpr const char* kTakeOffMot = "et0105.dat\\et0100_100.mot";
constexpr const char* kTakeOffSeq = "et0105.dat\\et0100_100_0.seq";
constexpr const char* kFlightMot = "et0105.dat\\et0100_101.mot";
constexpr const char* kFlightSeq = "et0105.dat\\et0100_101_0.seq";
constexpr int kBirdCueFlag = 18;

using BirdActions = EffectActions<et0100, et0100::kId>;
// Both tables are indexed by the action number given to SetAction, so their rows must stay in the
// same order. Only action 0 has a real check; take-off and vanishing cannot be interrupted by a
// startle.
constexpr BirdActions::Handler kBirdCheck[BirdActions::kCount] = {&et0100::CheckStartle, &et0100::CheckNone,
                                                                  &et0100::CheckNone};
constexpr BirdActions::Handler kBirdExec[BirdActions::kCount] = {&et0100::Idle, &et0100::TakeOff, &et0100::Vanish};

std::atomic<bool> gBirdNoModelSaid{false};

} // namespace

int et0100::Init()
{
    if (objId != kId && objId != kSecondId)
        return 0;
    const bool second = objId == kSecondId;
    if (LoadModelFiles(*this, second ? "et0104.dat\\et0104.wmb" : "et0100.dat\\et0100.wmb",
                       second ? "et0104.dat\\et0104.wtb" : "et0100.dat\\et0100.wtb") == 0) {
        if (!gBirdNoModelSaid.exchange(true))
            HwDebugPrint("[et0100] its model does not load: no bird\n");
        return 0;
    }
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    LoadSoundBank();
    D3DXVECTOR4& s = Root().scale;
    // Only an untouched scale is enlarged to 1.5; a scale that differs from 1 on any of the three
    // axes is kept.
    if (s.x == 1.0f && s.y == 1.0f && s.z == 1.0f)
        s = D3DXVECTOR4(1.5f, 1.5f, 1.5f, 1.0f);
    fade = 0.0f;
    alpha = 1.0f;
    Deactivate();
    shown = 0;
    startle = 0;
    return 1;
}

void et0100::CreateChildren()
{
    child.Set(ObjManager::Create(kChildId, nullptr, -1));
    SetMeshFlag10(1);
    ShowMesh(1);
    HideMesh(2);
    // The motion is stepped once and the matrices rebuilt so that the bird has its perch pose
    // before the first Update.
    PlayFile(kPerchMot, nullptr, 1.0f, 1.0f, 0x20);
    StepMotion();
    UpdateMatrices();
    SetAction(kModeNormal, 0, 0, 0);
}

bool et0100::Seen()
{
    const Hw::cCameraView* view = ObjCurrentCameraView();
    // The current fade is passed in, so the answer can depend on whether the bird is already
    // showing. Update therefore asks before StepFade changes the value.
    return view != nullptr && SeenFrom(view->GetEye(), view->GetTarget(), BirdPoint(), fade);
}

void et0100::Update()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy))
        return;
    StepFade(Seen() || forceVisible != 0);
    if (fade > 0.0f) {
        shown = 1;
    } else if (shown != 0) {
        // The shown word remembers the last visible update, so the effects are killed once on the
        // change to hidden and not on each hidden update.
        shown = 0;
        EspManager::KillByKey(0, this, 0);
    }
    BeginActionFrame();
    BirdActions::Run(*this, kBirdCheck, kBirdExec);
}

void et0100::PostUpdate()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy))
        return;
    // Matrices are left stale while the bird is hidden; forceVisible keeps them current even at
    // fade 0.
    if (fade > 0.0f || forceVisible != 0)
        UpdateMatrices();
}

void et0100::CheckStartle()
{
    D3DXVECTOR4 at;
    // Only the fact that a marker contains the centre matters; the position returned in at is not
    // used.
    if (cMarkerTable::FindContaining(&at, centre) != 0 || startle != 0)
        SetAction(kModeNormal, 1, 0, 0);
}

void et0100::Idle()
{
    PerchSteps(kPerchMot, kPerchAltMot);
    // Root motion is withheld at fade 0, so a hidden bird does not drift from its perch through
    // it.
    if (fade > 0.0f)
        motion.ApplyRootMotion(1.0f, 1.0f);
}

void et0100::TakeOff()
{
    if (step == 0) {
        // The second id sounds its take-off here, at step 0; the first id waits for flag 18 of the
        // motion's sequence further down.
        if (objId == kSecondId)
            SoundPlaySeOnObject("et0104", 0, this, -1);
        ++takeOffs;
        HwDebugPrint("[et0100] #%u takes off\n", static_cast<unsigned>(serial));
    }
    // The switch to Vanish does not end this pass: root motion and the climb are still applied
    // once more.
    if (TakeOffSteps(kTakeOffMot, kTakeOffSeq, kFlightMot, kFlightSeq, 600.0f))
        SetAction(kModeNormal, 2, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    Climb(true);
    if (objId == kId && motion.seq.TestFlagA(kBirdCueFlag) != 0)
        SoundPlaySeOnObject("et0100", 0, this, -1);
}

void et0100::Vanish()
{
    VanishSteps();
}

void et0100::Release()
{
    // The handle may already be empty, so the child is retired only when Get still finds it.
    if (cObj* c = child.Get()) {
        c->Deactivate();
        c->Retire();
    }
    child.Clear();
    cGameObj::Release();
    EspManager::KillByKey(0, this, 0);
}

void et0100::EnterEventMode()
{
    // Init deactivated the bird and CreateChildren hid mesh 2; both are undone before the base
    // class enters event mode.
    Activate();
    ShowAllMeshes();
    cGameObj::EnterEventMode();
}

void et0100::LeaveEventMode()
{
    cGameObj::LeaveEventMode();
}

void et0100::OnEventBegin(int argument)
{
    BeginForEvent(argument, GetCurrentEventNumber());
}

int et0100::BeginForEvent(int argument, int event)
{
    return EventPalettes::Build(*this, argument, event, kPaletteEvent, 0, kPaletteMeshes);
}

void et0100::OnEventEnd(int argument)
{
    static_cast<void>(argument);
    // The palettes are released whatever the argument, including when BeginForEvent built none.
    EventPalettes::Release(*this, 0, kPaletteMeshes);
}

et0100* AsEt0100(cObj* object)
{
    return object != nullptr && (object->objId == et0100::kId || object->objId == et0100::kSecondId)
               ? static_cast<et0100*>(object)
               : nullptr;
}
