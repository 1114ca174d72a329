/*
 * Runs a machine that plays numbered motions from its pack, sets a partner at a motion's opening
 * pose, bounces a player standing on it towards another object, and can break. Callers holding a
 * plain game object use the static forms, which pass a real gm0523 to its members and give other
 * objects a reduced version built on the shared motion helpers. Update drains queued commands,
 * returns finished motions to rest, advances the pose and then decides whether the machine is
 * active. The type set by PlayMotion steers both that return and the bounce in PreUpdate.
 */
#include "gimmick/gm05/gm0523.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColMeshManager.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSetEntry.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"
#include "obj/SlowMotionManager.h"

#include <cmath>
#include <cstdio>

namespace gm0523_motion {

// The number is written as three hex digits, so 0x12 reads gm0523_012.mot. A missing motion gives
// an empty MotFile and a message. When no sequence is asked for, seq is not written, so the caller
// must set it to null beforehand.
MotFile MotionFile(std::uint16_t number, bool sequence, const void** seq, std::uint32_t* seqSize)
{
    char path[48];
    std::snprintf(path, sizeof path, "%s\\gm0523_%03x.mot", gm0523::kPack, static_cast<unsigned>(number));
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    if (data == nullptr) {
        HwDebugPrint("[gm0523] %s is missing\n", path);
        return MotFile{};
    }
    if (sequence && seq != nullptr) {
        std::snprintf(path, sizeof path, "%s\\gm0523_%03x_0.seq", gm0523::kPack, static_cast<unsigned>(number));
        *seq = FindFile(path, seqSize);
    }
    return MotFile::Make(data, size);
}

// The type's motion on any game object at that speed; 0 when missing.
int PlayTable(cGameObj& o, int type, float speed)
{
    const gm0523::cMotionRow row = gm0523::MotionRow(type);
    const void* seq = nullptr;
    std::uint32_t seqSize = 0;
    const MotFile m = MotionFile(row.number, row.sequence, &seq, &seqSize);
    if (!m)
        return 0;
    if (seq != nullptr)
        o.motion.PlaySeq(m, seq, seqSize, 0.0f, 0.0f, speed, 0, 0);
    else
        o.motion.Play(m, 0.0f, 0.0f, speed, 0, 0);
    return 1;
}

D3DXMATRIX Euler(const D3DXVECTOR4& a)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, D3DXVECTOR3(a.x, a.y, a.z), EULER_ZYX);
    return m;
}

// Rotations combine from the inside out: the bone's opening rotation, the root bone's local
// rotation, then the machine's angles and rotation matrix. Nothing on the partner changes if the
// root bone or the motion is missing.
int PlaceAtStart(cGameObj& machine, int type, cGameObj& partner, int bone)
{
    const cModelNode* root = machine.GetBone(0);
    if (root == nullptr)
        return 0;
    const MotFile m = MotionFile(gm0523::PlaceMotionNumber(type), false, nullptr, nullptr);
    if (!m)
        return 0;
    D3DXVECTOR3 t(0.0f, 0.0f, 0.0f), r(0.0f, 0.0f, 0.0f);
    MotGetBoneStartPose(m, &t, &r, bone);
    const D3DXMATRIX start = Euler(D3DXVECTOR4(r.x, r.y, r.z, 1.0f));
    const D3DXMATRIX local = Euler(root->rotation);
    D3DXMATRIX own = Euler(machine.Angles()), frame, turn;
    D3DXMatrixMultiply(&own, &own, &machine.RotationMatrix());
    D3DXMatrixMultiply(&frame, &local, &own);
    D3DXMatrixMultiply(&turn, &start, &frame);
    partner.SetRotationMatrix(turn);
    partner.RebuildInverseRotation();
    D3DXVECTOR3 along;
    // Only the offset is turned here, without translation; the root's world position is added
    // below. The machine's world matrices must therefore be current.
    D3DXVec3TransformNormal(&along, &t, &root->world);
    partner.Position() =
        D3DXVECTOR4(root->world._41 + along.x, root->world._42 + along.y, root->world._43 + along.z, 1.0f);
    // The whole turn is already in the rotation matrix, so angles left over would turn the partner
    // a second time.
    partner.Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    return 1;
}

} // namespace gm0523_motion

using namespace gm0523_motion;

gm0523* AsGm0523(cObj* object)
{
    return object != nullptr && object->objId == gm0523::kId ? dynamic_cast<gm0523*>(object) : nullptr;
}

int gm0523::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    collision = CreateCollisionFromPack(0, -1, 1);
    if (collision != nullptr)
        collision->SetFlagsChain(kCollisionFlag);
    PlayTable(*this, 0, timeScale);
    motionType = 0;
    motionFinished = 0;
    PlayTable(*this, 0, 1.0f);
    // Comes after the collision is created, because it also sets the collision's attribute bits.
    SelectVariantMesh();
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    SetMeshFlag8(0);
    SetBatchValue(1);
    blinkPhase = 1.0f;
    blinkRequest = 0;
    motionFinished = 0;
    collider = cColliderSet::CreateBoneSphere(&hitOwner, kColliderBone, kColliderRadius, 1, 0);
    if (collider != nullptr)
        collider->SetPushDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    int number = -1;
    if (const auto* entry = static_cast<const ObjSetEntry*>(placementLink.GetEntry()))
        number = entry->fields.number;
    HwDebugPrint("[gm0523] %d variant %u\n", number, static_cast<unsigned>(spawnWordA));
    return 1;
}

void gm0523::Release()
{
    if (collider != nullptr) {
        // Clearing the pointer keeps a repeated Release from removing the collider twice.
        cColliderSet::RemoveCollider(collider);
        collider = nullptr;
    }
    cCatalogueObj<cGameObj>::Release();
}

// Variants 1 to 3 show the mesh of that number and any other value shows mesh 0. The collision
// gets bit mesh + 1 after bits 1 to 4 are cleared, so variant 2 shows mesh 2 with bit 3, and
// variant 7 shows mesh 0 with bit 1.
void gm0523::SelectVariantMesh()
{
    HideAllMeshes();
    const int mesh = spawnWordA >= 1 && spawnWordA <= 3 ? static_cast<int>(spawnWordA) : 0;
    if (collision != nullptr) {
        for (int bit = 1; bit <= 4; ++bit)
            collision->ClearAttrBitChain(bit);
        collision->SetAttrBitChain(mesh + 1);
    }
    ShowMesh(mesh);
}

// The type is recorded even when its motion is missing; only the return value tells whether it
// played.
int gm0523::PlayMotion(int type)
{
    const int played = PlayTable(*this, type, timeScale);
    if (played != 0 && type == 2)
        EspManager::CallEffectOnObject(kEffectBank, kStartEffect, &timeScaleHandle, this,
                                       static_cast<int>(0x80000000u), nullptr, 0);
    motionType = type;
    motionFinished = 0;
    return played;
}

int gm0523::PlacePartnerAtStart(int type, cGameObj* partner, int bone)
{
    if (partner == nullptr || GetBone(0) == nullptr)
        return 0;
    const int placed = PlaceAtStart(*this, type, *partner, bone);
    if (type == 1)
        PlayTable(*this, 1, timeScale);
    return placed;
}

void gm0523::Break()
{
    Deactivate();
    // Update tests this each frame and would otherwise activate the machine again.
    broken = 1;
    if (collider != nullptr)
        collider->DisableChain();
    if (collision != nullptr)
        collision->SetFlagsChain(cHitScrBase::kDisabled);
    EspManager::CallEffectOnObject(kEffectBank, kBreakEffect, &timeScaleHandle, this, 0, this, 0);
}

void gm0523::ResetPose()
{
    PlayTable(*this, 0, 1.0f);
    UpdateMatrices();
}

void gm0523::MarkInUse(int which)
{
    static_cast<void>(which);
    // Queued rather than written directly, so the request reaches blinkRequest when Update drains
    // the queue.
    ObjCommandQueue::PushNextFrame(this, kCommandBlink, 1);
}

void gm0523::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandBlink)
        blinkRequest = value != 0 ? 1 : 0;
}

void gm0523::PreUpdate()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    // Type 8 launches at any time, type 7 only while the primary slow motion runs.
    const bool launch = motionType == 8 || (motionType == 7 && SlowMotionManager::primaryRunning.load() != 0);
    if (!launch || ColMeshManager::IsStandingOn(&player->colOwner, &colOwner) == 0)
        return;
    cObj* next = ObjManager::FindBounceTarget(this, kBounceAngle, kBounceReach);
    if (next == nullptr)
        return;
    // Aims at the target's root bone where it has one, otherwise at its object position.
    const cModelNode* b = next->GetBone(0);
    const D3DXVECTOR4 at = b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : next->Position();
    PlayerRequestBounce(at, 0);
}

void gm0523::Update()
{
    ObjCommandQueue::DrainInto(*this);
    // Tests the end flag left by the previous Update, so a motion's last pose stands for a frame
    // before rest replaces it.
    if (motionFinished != 0 && MotionRow(motionType).toRest) {
        PlayTable(*this, 0, timeScale);
        motionType = 0;
        motionFinished = 0;
    }
    timeScale = timeScaleHandle.GetScale();
    // The rest motion above may have started with last frame's scale; this corrects it before the
    // motion advances.
    motion.SetSpeed(timeScale);
    motionFinished = motion.Update() != 0 ? 1 : 0;
    UpdateMatrices();
    // Decided anew each frame: a machine switched off by its sequence returns once the flag
    // clears, while a broken one stays off.
    if (motion.seq.TestFlagA(kInactiveFlag) != 0 || broken != 0)
        Deactivate();
    else
        Activate();
    if (broken != 0 && GameFlags::TestBit(kKillFlag))
        EspManager::KillByKey(0, this, 1);
}

void gm0523::PostUpdate() { UpdateMatrices(); }

// A request lasts for one call, so a steady blink needs MarkInUse every frame. Brightness then
// swings between 1 and 3, and is 1 without a request. The phase advances either way.
void gm0523::UpdateBlink()
{
    float brightness = 1.0f;
    if (blinkRequest != 0)
        brightness = std::sin(blinkPhase) + 2.0f;
    blinkPhase = WrapAngle(blinkPhase + kBlinkStep);
    blinkRequest = 0;
    SetColorRgb(brightness, brightness, brightness);
    fadeAlpha = brightness;
}

// ---- the forms of the callers that hold a game object

void gm0523::PlayMotion(cGameObj* machine, int type)
{
    if (machine == nullptr || machine->IsRetired())
        return;
    if (gm0523* g = AsGm0523(machine))
        g->PlayMotion(type);
    else
        PlayTable(*machine, type, 1.0f);
}

int gm0523::PlacePartnerAtStart(cGameObj* machine, int type, cGameObj* partner, int bone)
{
    if (machine == nullptr || partner == nullptr || machine->IsRetired())
        return 0;
    if (gm0523* g = AsGm0523(machine))
        return g->PlacePartnerAtStart(type, partner, bone);
    return PlaceAtStart(*machine, type, *partner, bone);
}

// An object of another class has no broken mark, so being inactive with its collision flag clear
// counts as collapsed, the state Break leaves it in. Null counts as not collapsed.
bool gm0523::IsCollapsed(cGameObj* machine)
{
    if (gm0523* g = AsGm0523(machine))
        return g->broken != 0;
    return machine != nullptr && machine->IsActive() == 0 && (machine->flags.load() & cObj::kFlagCollision) == 0;
}

// em0500 calls it from its worker: the flags it writes are atomic and the
// collision chain's flags are the platform's own.
void gm0523::Break(cGameObj* machine)
{
    // The collapsed test keeps a second call from playing the break effect again.
    if (machine == nullptr || machine->IsRetired() || IsCollapsed(machine))
        return;
    if (gm0523* g = AsGm0523(machine)) {
        g->Break();
        return;
    }
    machine->Deactivate();
    machine->DisableCollision();
    ColMeshManager::SetFlagsByOwner(&machine->colOwner, cHitScrBase::kDisabled);
    EspManager::CallEffectOnObject(kEffectBank, kBreakEffect, &machine->timeScaleHandle, machine, 0, machine, 0);
}

void gm0523::ResetPose(cObj* machine)
{
    if (gm0523* g = AsGm0523(machine))
        g->ResetPose();
}
