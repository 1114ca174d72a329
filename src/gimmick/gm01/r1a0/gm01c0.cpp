/*
 * Drives a family of moving scenery objects told apart by objId. PreUpdate and Update advance
 * shared guide angles and leave a mark in guideAsk, which SerialUpdate turns into a request to the
 * player's guide. Update also sets the motion's speed, advances it, drifts some of the objects
 * toward zero and hands that drift to another object and the camera. It leaves the motion's end in
 * endedNow, from which PostUpdate makes progress flags. Outside the room kRoom, Update does little
 * more than rebuild the matrices.
 */
#include "gimmick/gm01/r1a0/gm01c0.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/PlayerGuideRequests.h"
#include "scene/SceneManager.h"
#include "state/ProgressFlags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kScriptWord = 2;
constexpr std::uint32_t kScriptBit30 = 0x40000000u, kScriptBit31 = 0x80000000u;
constexpr std::uint32_t kMeshFlag20 = 0x20, kMeshFlag8 = 0x8;
constexpr std::uint32_t kDrawBit20 = 0x20, kDrawBit80 = 0x80;
constexpr int kGm01e0HiddenMesh = 2;
constexpr int kGuideMode = 1, kGuidePriority = 0;
constexpr int kOwnEffectKey = 0;

bool ScriptBit31() { return GameFlags::Test(kScriptWord, kScriptBit31); }
bool ScriptControl() { return GameFlags::Test(kScriptWord, kScriptBit30 | kScriptBit31); }

// Toward 0 by the step, from positive values only.
float TowardZero(float v, float step)
{
    // 0.3 with a step of 0.5 gives 0, not -0.2, and -2 stays -2.
    return v > 0.0f ? std::max(0.0f, v - step) : v;
}

} // namespace

// Static, so all objects of the class share these two angles and each object that runs its step
// moves them on. They are atomic because those steps may run on different threads.
std::atomic<float> gm01c0::preGuideAngle{0.0f};
std::atomic<float> gm01c0::updateGuideAngle{0.0f};

void gm01c0::ResetGuideAngles()
{
    preGuideAngle.store(0.0f);
    updateGuideAngle.store(0.0f);
}

// Accepts two id ranges before the dynamic_cast. Null and ids outside both ranges give null.
gm01c0* gm01c0::Of(cObj* object)
{
    if (object == nullptr)
        return nullptr;
    const std::uint32_t id = object->objId;
    const bool ours = (id >= kId && id <= kLastC) || (id >= kFirstForm && id <= kLastForm);
    return ours ? dynamic_cast<gm01c0*>(object) : nullptr;
}

// Compares data addresses, not names. A file that is not found answers false before the
// comparison, so it cannot match an empty motion.
bool gm01c0::PlaysMotion(const char* path) const
{
    const void* data = FindFile(path);
    return data != nullptr && motion.GetMotion().Data() == data;
}

bool gm01c0::PlaysFormMotion() const
{
    return PlaysMotion("gm01e0.dat\\gm01e0_000.mot") || PlaysMotion("gm01e2.dat\\gm01e2_000.mot") ||
           PlaysMotion("gm01e4.dat\\gm01e4_000.mot");
}

int gm01c0::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    if (objId == kId) {
        // The parts of the member bound to bones 0, 1 and 2.
        collisionMesh = CreateCollisionFromPack(0, -1, 1);
        // Looked up after the collision is created, since the meshes are found through their
        // owner. A bone without one leaves null in its slot.
        for (int b = 0; b < 3; ++b) {
            boneMeshes[b] = ColMeshManager::FindOwnerMesh(&colOwner, b);
            if (boneMeshes[b] != nullptr) {
                boneMeshes[b]->OrAttrWordChain(kMeshAttr);
                boneMeshes[b]->SetFlags(kMeshFlags);
            }
        }
    } else {
        collisionMesh = CreateCollisionFromPack(0, objId == kGm01e0 ? -1 : 0, 1);
        if (collisionMesh != nullptr) {
            collisionMesh->OrAttrWordChain(kMeshAttr);
            collisionMesh->SetFlags(kMeshFlags);
        }
    }
    if (IsForm()) {
        char tag[8], path[32];
        // The low 16 bits as four hex digits: 0x501e0 gives "gm01e0" and the path
        // "gm01e0.dat\gm01e0.eff". Tag and terminator take 7 of the 8 bytes.
        std::snprintf(tag, sizeof tag, "gm%04x", static_cast<unsigned>(objId & 0xffff));
        std::snprintf(path, sizeof path, "%s.dat\\%s.eff", tag, tag);
        std::uint32_t size = 0;
        if (const void* bank = FindFile(path, &size); bank != nullptr && size != 0) {
            ObjRegisterEffectBank(objId, tag, bank, size);
            bankRegistered = 1;
        }
    }
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetMeshFlag(kMeshFlag20, 1);
    if (objId == kGm01e0) {
        // A mesh with draw bit 0x80 set keeps its bit 0x20.
        if (cModelMesh* m = GetMesh(kGm01e0HiddenMesh); m != nullptr && (m->GetFlags() & kDrawBit80) == 0)
            m->SetFlags(kDrawBit20, 0);
    }
    SetBatchValue(1);
    motionEnds = 0;
    if (objId == kGm01e6)
        SetMeshFlag(kMeshFlag8, 0);
    return 1;
}

// Turns a fixed point about the Y axis, then takes it through AimPoint with index 0. Angle 0
// leaves it at (X, Y, 0), and a quarter turn puts it at (0, Y, -X).
D3DXVECTOR4 gm01c0::GuidePoint(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // About Y: x' = x cos + z sin, z' = -x sin + z cos (z = 0).
    const D3DXVECTOR4 local(kGuidePointX * c, kGuidePointY, -kGuidePointX * s, 1.0f);
    D3DXVECTOR4 out;
    AimPoint(0, local, &out);
    return out;
}

// Prints one line when a form motion starts and one when it ends. A start is a change of the data
// address, so a loop of the same motion is not a new start.
void gm01c0::LogMotion()
{
    const char* what = nullptr;
    char line[24] = "";
    const void* data = motion.GetMotion().Data();
    if (data != loggedMotion && PlaysFormMotion()) {
        loggedMotion = data;
        what = "start";
    } else if (endedNow != 0 && endLogSeen == 0 && PlaysFormMotion()) {
        std::snprintf(line, sizeof line, "end %d", ++endsLogged);
        what = line;
    }
    endLogSeen = endedNow;
    if (what == nullptr)
        return;
    const D3DXVECTOR4& p = Position();
    // Without a player the line shows the origin in its place.
    const D3DXVECTOR4 q = gPlayer != nullptr ? gPlayer->Position() : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    HwDebugPrint("[gm%04x] motion %s: at %.2f %.2f %.2f, player at %.2f %.2f %.2f\n",
                 static_cast<unsigned>(objId & 0xffff), what, p.x, p.y, p.z, q.x, q.y, q.z);
}

void gm01c0::SerialUpdate()
{
    if (IsForm() && SceneManager::GetRoomId() == kRoom)
        LogMotion();
    // 0 means nothing was asked since the last call. 1 picks PreUpdate's angle and 2 picks
    // Update's, and a 2 written later replaces a 1, so one request goes out per call.
    if (guideAsk == 0)
        return;
    const float angle = (guideAsk == 2 ? updateGuideAngle : preGuideAngle).load();
    PlayerGuideRequests::Ask(kGuideMode, GuidePoint(angle), kGuidePriority, serial);
    guideAsk = 0;
}

// For active forms: advances the guide angle unless script bit 31 is set, and tells the player
// which way is down on this object.
void gm01c0::PreUpdate()
{
    if (!IsForm() || IsActive() == 0)
        return;
    if (!ScriptBit31()) {
        preGuideAngle.fetch_add(kGuideStep);
        guideAsk = 1;
    }
    // Needed before bone 0 is read below, which would otherwise give the old orientation.
    UpdateMatrices();
    if (gPlayer != nullptr) {
        D3DXVECTOR3 down(0.0f, -1.0f, 0.0f);
        // Down is the bone's y axis reversed. An unrotated bone gives (0, -1, 0), the same as the
        // fallback without a bone.
        if (const cModelNode* bone = GetBone(0))
            down = D3DXVECTOR3(-bone->world._21, -bone->world._22, -bone->world._23);
        ObjCommandQueue::Push(gPlayer, kPlayerColliderDown, PlayerPackDirection(down));
    }
}

// Reports the distance really moved, not the step: x at 0.3 with a step of 0.5 gives dx = -0.3,
// and an x at or below 0 gives 0. Whoever receives dx and dz so moves by the same amount as this
// object.
void gm01c0::DriftBack(float step, bool turn, float* dx, float* dz)
{
    D3DXVECTOR4& p = Position();
    const float x = TowardZero(p.x, step), z = TowardZero(p.z, step);
    *dx = x - p.x;
    *dz = z - p.z;
    p.x = x;
    p.z = z;
    // The turn is capped at kDriftTurnLimit.
    if (turn)
        Angles().y = std::min(kDriftTurnLimit, Angles().y + kDriftTurn);
}

void gm01c0::Update()
{
    // Cleared first, so the early return and a held motion both count as not ended.
    endedNow = 0;
    if (SceneManager::GetRoomId() != kRoom) {
        UpdateMatrices();
        return;
    }
    timeScale = timeScaleHandle.GetScale();
    SetSortKey(1);
    // The stop action puts in an empty motion once. Step 1 keeps it from being repeated on later
    // updates.
    if (action == kStopAction && step == 0) {
        motion.Play(MotFile{}, 0.0f, 0.0f, 1.0f, 0, 0);
        step = 1;
    }
    if (TestStateBits(kStateInactive) != 0)
        Deactivate();
    else
        Activate();
    const bool script = ScriptControl();
    // gm01e3 follows the time scale even under script control. The others then keep the speed they
    // have, and outside it gm01e4 runs at its fixed speed.
    if (objId == kGm01e3)
        motion.SetSpeed(timeScale);
    else if (!script)
        motion.SetSpeed(objId == kGm01e4 ? kGm01e4Speed : timeScale);
    // While held, the motion does not advance and no root motion is applied.
    if (TestStateBits(kStateHeld) == 0) {
        const int ended = motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        endedNow = ended != 0 && motion.GetMotion() ? 1 : 0;
    }
    if (collisionMesh != nullptr) {
        if (TestStateBits(kStateNotSolid) != 0)
            collisionMesh->SetFlagsChain(kMeshNotSolid);
        else
            collisionMesh->ClearFlagsChain(kMeshNotSolid);
    }
    // Stay 0 under script control and for objects that do not drift, so the code below can pass
    // them on without a test.
    float dx = 0.0f, dz = 0.0f;
    if (!script) {
        if (objId == kGm01c2 || objId == kGm01e2)
            DriftBack(kDriftSlow, true, &dx, &dz);
        else if (objId == kGm01e4)
            DriftBack(kDriftFast, false, &dx, &dz);
    }
    if (objId == kGm01e4) {
        // Turns back to 0 and stops there, while its motion plays and the settled flag is not yet
        // set.
        if (IsProgressFlagSet(kFlagSettled) == 0 && PlaysMotion("gm01e4.dat\\gm01e4_000.mot"))
            Angles().y = std::max(0.0f, Angles().y - kSettleTurn);
        // The body and the camera are given the same shift, so both keep their place relative to
        // this object.
        if (IsProgressFlagSet(kFlagDragBody) != 0) {
            if (cObj* body = ObjSetFindObj(kGm01d0, kBodyEntry, kRoom)) {
                ObjCommandQueue::Push(body, kCommandDragX, PlayerCommandFloat(dx));
                ObjCommandQueue::Push(body, kCommandDragZ, PlayerCommandFloat(dz));
            }
            CameraObjectRequests::AskShift(D3DXVECTOR4(dx, 0.0f, dz, 1.0f));
        }
    }
    UpdateMatrices();
    // Unlike PreUpdate this does not ask for a form. It excludes gm01e6 alone.
    if (objId != kGm01e6 && IsActive() != 0 && !ScriptBit31()) {
        updateGuideAngle.fetch_add(kGuideStep);
        guideAsk = 2;
    }
}

void gm01c0::PostUpdate()
{
    // Either flag stops the whole step, and endedLast then keeps its old value.
    if (IsProgressFlagSet(kFlagQuietA) != 0 || IsProgressFlagSet(kFlagQuietB) != 0)
        return;
    if (SceneManager::GetRoomId() == kRoom) {
        if (PlaysFormMotion()) {
            if (ScriptControl()) {
                cameraCountdown = 0.0f;
            } else {
                // A countdown of 3 goes 2, 1, 0, -1, so the request begins on the fourth update.
                // Script control sets it to 0, and the first update after that already asks.
                cameraCountdown -= 1.0f;
                if (cameraCountdown < 0.0f)
                    CameraManager::SetRequestFlagB();
            }
            CameraManager::SetPlayerTarget();
            if (IsProgressFlagSet(kFlagCameraHeld) == 0)
                CameraManager::SetRequestFlagA();
        }
        if (PlaysMotion("gm01e2.dat\\gm01e2_000.mot")) {
            // True on the update where the end first appears, so an end reported twice in a row is
            // counted once. The first sets kFlagFirstEnd, later ones kFlagSecondEnd.
            if (endedNow != 0 && endedLast == 0) {
                ++motionEnds;
                SetProgressFlag(motionEnds == 1 ? kFlagFirstEnd : kFlagSecondEnd);
            }
            if (IsProgressFlagSet(kFlagSecondEnd) != 0) {
                if (motion.GetFrame() > kResetFrame) {
                    // The flag set just below lets the reset be asked once per pass of
                    // kResetFrame. A frame at or before it clears the flag and arms the next pass.
                    if (IsProgressFlagSet(kFlagCameraHeld) == 0)
                        CameraObjectRequests::AskReset(kResetFrames, 1);
                    SetProgressFlag(kFlagCameraHeld);
                } else {
                    ClearProgressFlag(kFlagCameraHeld);
                }
            }
        }
    }
    endedLast = endedNow;
    UpdateMatrices();
}

void gm01c0::Release()
{
    cGameObj::Release();
    // The effects are killed before their bank is released, so none started under this key is
    // still using it.
    EspManager::KillByKey(kOwnEffectKey, this, 0);
    if (bankRegistered != 0) {
        ObjReleaseEffectBank(objId, 0);
        bankRegistered = 0;
    }
}

void gm01c0::StartOwnEffect(int n)
{
    EspManager::CallEffectOnObject(objId, n, &timeScaleHandle, this, kOwnEffectKey, this, 0);
}

void gm01c0::KillOwnEffects()
{
    EspManager::KillByKey(kOwnEffectKey, this, 0);
}

// An index outside the model's meshes gives null here and the call does nothing.
void gm01c0::ClearMeshDrawBit(int mesh, std::uint32_t bit)
{
    if (cModelMesh* m = mesh >= 0 && mesh < GetMeshCount() ? GetMesh(mesh) : nullptr)
        m->SetFlags(bit, 0);
}
