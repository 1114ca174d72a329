/*
 * Lets the player pick a figure from a list and look at it from all sides. Update starts
 * ViewerTask once, and the task calls Step every frame until the state is kLeave. A view passes
 * through kLoad and kSettle to kInteractive; picking another goes through kChange back to kLoad.
 * HandleInput changes yaw, pitch, zoom and pan, which TurnStand and ApplyCamera turn into the
 * stand's angle and the camera's orbit. controlMode separates the list (0) from handling the
 * figure (1).
 */
#include "room/cRa80.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "event/figure/EventViewPlayer.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"
#include "model/light/LightList.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "render/filter/cFilterManager.h"
#include "render/shader/ModelShaderInUse.h"
#include "room/Gallery.h"
#include "room/ModelViewTable.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "ui/screen/UiEntryPoints.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kViewerDegree = 0.017453292f;
constexpr float kTwoPiA80 = 6.2831855f;
constexpr float kViewerBaseFov = 0.7853982f; // pi / 4
// Set in flag word 14 by Start and cleared by Release.
constexpr std::uint32_t kViewerWord14Bits = 0x18;
// Step changes this bit of word 14 for the view shown; ViewerTask saves it first and puts it back
// at the end.
constexpr std::uint32_t kShaderBit = 0x80000000u;
constexpr float kSettleRaise = 9999.0f;
constexpr int kStopWait = 10;
constexpr std::uint32_t kViewerDecide = 0x10;
constexpr std::uint32_t kViewerBack = 0x20;
constexpr std::uint32_t kViewerInfo = 0x100;
constexpr std::uint32_t kPlayerFlagBit1 = 0x2;

// Keyboard codes.
constexpr int kKeyTurnLeft = kKeyLeft, kKeyTurnRight = kKeyRight;
constexpr int kKeyTiltUp = kKeyUp, kKeyTiltDown = kKeyDown;
constexpr int kKeyZoomIn = kKeyPageUp, kKeyZoomOut = kKeyPageDown;
constexpr int kKeyPanUp = kKeyW, kKeyPanDown = kKeyS;
constexpr int kKeyLeave = kKeyEscape, kKeyLeaveAlt = kKeyMouse2;
constexpr int kKeyInfo = kKeyEnter;

// Pad bits held.
constexpr std::uint32_t kPadTurnLeft = 0x100000, kPadTurnRight = 0x200000;
constexpr std::uint32_t kPadTiltUp = 0x400000, kPadTiltDown = 0x800000;
constexpr std::uint32_t kPadZoomIn = 0x4000, kPadZoomOut = 0x800;
constexpr std::uint32_t kPadPanUp = 0x40000, kPadPanDown = 0x80000;

int ViewerKeyHeld(int key) { return gKeyState.IsDown(key); }
int ViewerKeyPressed(int key) { return gKeyState.IsPressed(key); }
// An input without key callbacks counts as no key held or pressed.
int ViewerHeld(const ModelViewerInput& in, int key) { return in.keyHeld != nullptr ? in.keyHeld(key) : 0; }
int ViewerPressed(const ModelViewerInput& in, int key) { return in.keyPressed != nullptr ? in.keyPressed(key) : 0; }

cCamera* ViewerCamera()
{
    return &CameraManager::MainCamera();
}

} // namespace

void cRa80::BeginLoad()
{
    Gallery::RequestLayouts();
}

int cRa80::IsReady()
{
    return Gallery::AreLayoutsReady();
}

void cRa80::Start()
{
    Gallery::Enter();
    selectRequest = leaveRequest = resetRequest = 0;
    state = kLoad;
    // A developer start's first view stands at once, in control mode.
    view = Gallery::State().firstView;
    controlMode = view != 0 ? 1 : 0;
    infoShown = 1;
    taskStarted = 0;
    LightList::RequestReset();
    LightList::SetObjectSource(1);
    if (gPlayer != nullptr)
        gPlayer->flags.fetch_and(~kPlayerFlagBit1);
    GameFlags::SetBits(14, kViewerWord14Bits);
    stand = dynamic_cast<cGameObj*>(ObjManager::Create(kStandId, nullptr, -1));
    SoundPause(2, 2, -1);
    cFilterManager& filter = FilterManager();
    filter.SetMode(0);
    filter.SelectRoomPreset(kRoom, static_cast<std::uint32_t>(Gallery::IsSpecialModelSet()));
}

void cRa80::Update()
{
    if (taskStarted != 0 || ScenarioManager::IsScriptControlHeld() != 0)
        return;
    // Control is taken before the task starts, and taskStarted keeps a second task from starting
    // even if control is given up later.
    ScenarioManager::BeginScriptControl(0);
    ScenarioManager::StartTask(ViewerTask, this, 0, 0);
    taskStarted = 1;
}

void cRa80::Release()
{
    ui.Close();
    Gallery::ReleaseLayouts();
    GameFlags::ClearBits(14, kViewerWord14Bits);
    // Item 5 is the first of the menu's model codes; an item already set is kept.
    if (Gallery::State().returnItem == 0)
        Gallery::State().returnItem = 5;
    EventViewPlayer::Stop();
    if (stand != nullptr)
        stand->Retire();
    stand = nullptr;
}

void cRa80::LoadView(std::int32_t v)
{
    EventViewPlayer::SetView(v);
    // With nothing to load for this view no figure is started.
    if (EventViewPlayer::RequestFiles() == 0)
        return;
    HudOpenGlobalWork(1);
    // This waits inside the script task, so LoadView may be called from that task alone, as Step
    // does.
    while (EventViewPlayer::AreFilesReady() == 0)
        ScenarioManager::Wait(2);
    HudCloseGlobalWork();
    // In list mode the files are loaded but the figure is not started.
    if (controlMode == 0)
        return;
    EventViewPlayer::Start(1);
    auto* figure = dynamic_cast<cGameObj*>(EventViewPlayer::GetObject(0));
    // The figure hangs on the stand, so turning the stand turns it too.
    if (figure != nullptr && stand != nullptr)
        figure->AttachToBone(stand, -1);
    HwDebugPrint("[Ra80] view 0x%x, row %d", static_cast<unsigned>(v), ModelViewTable::RowKeyOf(v));
}

void cRa80::StopView()
{
    EventViewPlayer::Stop();
    // Waits ten frames after the stop, so this too belongs in the script task.
    ScenarioManager::Wait(kStopWait);
}

void cRa80::ApplyRow(std::int32_t key)
{
    const ModelViewRow* row = ModelViewTable::Find(key);
    // A view without a row keeps the previous distances and base target.
    if (row == nullptr)
        return;
    baseTarget = D3DXVECTOR4(0.0f, row->y, 0.0f, 0.0f);
    distance = row->distance;
    // Heights are kept relative to the row's y. With y 1.0, high 1.6 and low 0.4, height is 0.6
    // and heightRange 1.2; at full zoom ApplyCamera then aims at 1.6 for pan 0 and at 0.4 for pan
    // 1.
    height = row->high - row->y;
    distanceRange = row->distance - row->minDistance;
    rowPitch = row->pitchDegrees * kViewerDegree;
    rowYaw = row->yawDegrees * kViewerDegree;
    heightRange = row->high - row->low;
    // The figure must have been started by LoadView for its position to be set here.
    if (cObj* figure = EventViewPlayer::GetObject(0)) {
        figure->Position().x = row->x;
        figure->Position().z = row->z;
    }
}

void cRa80::ApplyView()
{
    zoomFov = 15.0f;
    pitch = yaw = rowYaw = 0.0f;
    height = 0.0f;
    ApplyRow(ModelViewTable::RowKeyOf(view));
    // The row's starting turn goes to the stand's yaw and rowYaw is zeroed, so the camera's own
    // base yaw, taken from -rowYaw in kSettle, stays 0.
    yaw = rowYaw;
    rowYaw = 0.0f;
}

void cRa80::ApplyCamera(cCamera* camera)
{
    if (camera == nullptr)
        return;
    // Zoom runs from 0 to 1 between the row's far and near distance: with 5 and 2, zoom 0.5 gives
    // 3.5. The field of view narrows with it from 45 to 30 degrees.
    const float d = distance - distanceRange * zoom;
    const float fovy = baseFov - zoomFov * kViewerDegree * zoom;
    // The player's yaw is absent here because the stand turns, not the camera.
    const D3DXVECTOR4 angles(pitch + rowPitch + baseAngles.x, baseAngles.y, baseAngles.z, 0.0f);
    // Height and pan are scaled by zoom, so at zoom 0 the target is the plain base target whatever
    // pan holds.
    const D3DXVECTOR4 t(target.x, target.y + zoom * (height - pan * heightRange), target.z, 1.0f);
    if (d != camera->OrbitDistance())
        HwDebugPrint("[Ra80] zoom %.2f: camera distance %.3f", static_cast<double>(zoom), static_cast<double>(d));
    camera->SetOrbit(t, angles, d, nullptr);
    camera->SetFovy(fovy);
    camera->SetFov(fovy);
}

void cRa80::HandleInput(const ModelViewerInput& in)
{
    if (controlMode == 0) {
        if ((in.menuTrigger & kViewerDecide) != 0) {
            // Deciding enters control mode at once, so the kLoad that follows the change starts
            // the figure.
            selectRequest = controlMode = infoShown = 1;
            SoundPlaySe("core", 30);
        } else if ((in.menuTrigger & kViewerBack) != 0) {
            leaveRequest = 1;
        }
    } else {
        const float panSign = ModelViewTable::IsInverted(view) != 0 ? -1.0f : 1.0f;
        // Taken before this frame's zoom input, so crossing the limit allows or blocks panning
        // from the next frame on.
        const bool canPan = zoom >= kPanMinZoom;
        if (in.padMode == 0) {
            // Holding the right button turns mouse movement from rotating into panning, so the two
            // never mix in one frame.
            if (in.mouseRight == 0) {
                yaw += in.mouseX * kMouseTurn;
                pitch += in.mouseY * kMouseTurn;
            }
            if (ViewerHeld(in, kKeyTurnLeft) != 0)
                yaw += kTurnStep;
            if (ViewerHeld(in, kKeyTurnRight) != 0)
                yaw -= kTurnStep;
            if (ViewerHeld(in, kKeyTiltUp) != 0)
                pitch -= kViewerDegree;
            if (ViewerHeld(in, kKeyTiltDown) != 0)
                pitch += kViewerDegree;
            if (in.wheel > 0 || ViewerHeld(in, kKeyZoomIn) != 0)
                zoom += kZoomStep;
            if (in.wheel < 0 || ViewerHeld(in, kKeyZoomOut) != 0)
                zoom -= kZoomStep;
            if (canPan) {
                if (in.mouseRight != 0)
                    pan += in.mouseY * kMousePan * panSign;
                if (ViewerHeld(in, kKeyPanUp) != 0)
                    pan += kPanStep * panSign;
                if (ViewerHeld(in, kKeyPanDown) != 0)
                    pan -= kPanStep * panSign;
            }
            if (ViewerPressed(in, kKeyLeave) != 0 || ViewerPressed(in, kKeyLeaveAlt) != 0) {
                controlMode = 0;
                SoundPlaySe("core", 32);
            }
            if (ViewerPressed(in, kKeyInfo) != 0)
                infoShown ^= 1;
        } else {
            if ((in.padHeld & kPadTurnLeft) != 0)
                yaw += kTurnStep;
            if ((in.padHeld & kPadTurnRight) != 0)
                yaw -= kTurnStep;
            if ((in.padHeld & kPadTiltUp) != 0)
                pitch -= kViewerDegree;
            if ((in.padHeld & kPadTiltDown) != 0)
                pitch += kViewerDegree;
            if ((in.padHeld & kPadZoomIn) != 0)
                zoom += kZoomStep;
            if ((in.padHeld & kPadZoomOut) != 0)
                zoom -= kZoomStep;
            if (canPan) {
                if ((in.padHeld & kPadPanUp) != 0)
                    pan -= kPanStep * panSign;
                if ((in.padHeld & kPadPanDown) != 0)
                    pan += kPanStep * panSign;
            }
            if ((in.menuTrigger & kViewerBack) != 0) {
                controlMode = 0;
                SoundPlaySe("core", 32);
            }
            if ((in.menuTrigger & kViewerInfo) != 0)
                infoShown ^= 1;
        }
        // ApplyCamera relies on zoom and pan staying within 0 to 1 to keep between the row's
        // limits; pitch is held to pitchLimit degrees either way.
        zoom = std::clamp(zoom, 0.0f, 1.0f);
        pan = std::clamp(pan, 0.0f, 1.0f);
        pitch = std::clamp(pitch, -pitchLimit * kViewerDegree, pitchLimit * kViewerDegree);
    }
    // fmod keeps the sign, so -0.1 stays negative and becomes about 6.183 after a full turn is
    // added.
    yaw = std::fmod(yaw, kTwoPiA80);
    if (yaw < 0.0f)
        yaw += kTwoPiA80;
    // A tiny negative yaw can round to exactly a full turn when that is added; it becomes 0,
    // keeping yaw below two pi.
    if (yaw >= kTwoPiA80)
        yaw = 0.0f;
}

void cRa80::TurnStand()
{
    if (stand == nullptr)
        return;
    stand->Angles().y = yaw;
    stand->UpdateMatrices();
}

ModelViewerInput cRa80::ReadInput()
{
    ModelViewerInput in;
    // The menu triggers: the pad's and the keys bound to the menu buttons.
    in.menuTrigger = gInputMapper.recordB.pressed;
    in.padHeld = gPadState[0].down;
    in.padMode = static_cast<int>(gInputMapper.padMode);
    in.mouseX = gMouseState.moveX;
    in.mouseY = gMouseState.moveY;
    in.mouseRight = (gMouseState.down & 0x2) != 0 ? 1 : 0;
    in.wheel = gMouseState.wheel;
    in.keyHeld = ViewerKeyHeld;
    in.keyPressed = ViewerKeyPressed;
    return in;
}

void cRa80::Step(cCamera* camera, const ModelViewerInput& in)
{
    switch (state) {
    case kLoad:
        LoadView(view);
        state = kSettle;
        count = 0;
        // Comes after LoadView because ApplyRow also places the loaded figure.
        ApplyView();
        pitchLimit = 20.0f;
        baseFov = kViewerBaseFov;
        zoom = pan = 0.0f;
        TurnStand();
        break;
    case kSettle:
        if (camera != nullptr) {
            // While the view settles the camera looks at a point 9999 above the target, which
            // keeps the figure out of the picture.
            const D3DXVECTOR4 hidden(baseTarget.x, baseTarget.y + kSettleRaise, baseTarget.z, 1.0f);
            camera->SetOrbit(hidden, baseAngles, 1.0f, nullptr);
        }
        // The count starts at 0 in kLoad, so the step that brings it to kSettleFrames goes on to
        // kInteractive.
        if (++count < kSettleFrames)
            break;
        state = kInteractive;
        // Inverted views start at the other end of the pan range, and HandleInput reverses their
        // pan direction to match.
        if (ModelViewTable::IsInverted(view) != 0)
            pan = 1.0f;
        baseAngles.y = -rowYaw;
        target = baseTarget;
        ApplyCamera(camera);
        if (ModelShaderState::IsActive() != 0 || savedShaderBit != 0)
            GameFlags::SetBits(14, kShaderBit);
        else
            GameFlags::ClearBits(14, kShaderBit);
        break;
    case kInteractive:
        HandleInput(in);
        if (controlMode != 0) {
            ui.SetListShown(0);
            // Panning is offered when the row has a height range and the zoom is close enough for
            // HandleInput to accept it.
            ui.SetPanShown(heightRange != 0.0f && zoom >= kPanMinZoom ? 1 : 0);
            TurnStand();
            ApplyCamera(camera);
        } else {
            ui.SetListShown(1);
            // Back in the list the figure is stopped and a reset asked for, which puts the camera
            // on the base target below.
            if (EventViewPlayer::HasObject() != 0) {
                StopView();
                resetRequest = 1;
            }
        }
        ui.SetControlMode(controlMode);
        ui.SetInfoShown(infoShown);
        // A selection goes before leaving, and both requests are cleared so that neither carries
        // over into a later frame.
        if (selectRequest != 0)
            state = kChange;
        else if (leaveRequest != 0)
            state = kLeave;
        selectRequest = leaveRequest = 0;
        if (resetRequest != 0) {
            resetRequest = 0;
            target = baseTarget;
            ApplyCamera(camera);
        }
        break;
    case kChange:
        StopView();
        // The list's choice is read after the old view has stopped; the next step loads it.
        view = ui.GetSelectedView();
        state = kLoad;
        break;
    default:
        break;
    }
}

void cRa80::ViewerTask(void* arg)
{
    auto* room = static_cast<cRa80*>(arg);
    Gallery::FadeIn();
    ScenarioManager::Wait(1);
    room->ui.Open(Gallery::State().modelSet);
    ScenarioManager::Wait(1);
    SoundBgmPlay(0, ModelViewTable::TrackOfModelSet(Gallery::State().modelSet), 0);
    // Saved before the first Step, since kSettle overwrites the bit.
    room->savedShaderBit = GameFlags::Get(14) & kShaderBit;
    if (cCamera* camera = ViewerCamera()) {
        room->baseAngles = camera->View().GetAngles();
        // The room camera's angles become the base for the orbit, but with its yaw dropped.
        room->baseAngles.y = 0.0f;
        room->fov = camera->GetFovy();
        room->baseTarget = camera->View().GetTarget();
    }
    // Step may wait several frames inside one pass while files load or a view stops.
    while (room->state != kLeave) {
        room->Step(ViewerCamera(), ReadInput());
        ScenarioManager::Wait(1);
    }
    EventViewPlayer::Stop();
    SoundPlaySe("core", 33);
    Gallery::FadeOut();
    SoundBgmStopOthers(-1, 60.0f);
    Gallery::WaitFade();
    room->ui.Close();
    ScenarioManager::Wait(1);
    // The saved bit is put back after the fade has finished and the screen is closed, before the
    // menu room is requested.
    if (room->savedShaderBit != 0)
        GameFlags::SetBits(14, kShaderBit);
    else
        GameFlags::ClearBits(14, kShaderBit);
    SceneManager::RequestRoom(0xa70, 0, 0);
    ScenarioManager::ExitTask();
}
