// What the enemy-linked actions share: the weapons' rest motion, the two
// companion models, the collision probes, the link block, the paired
// motion, the steering window and the cancel checks.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "player/action/PairedMot.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <mutex>
#include <cstdio>

namespace {

constexpr int kRestType = 0;
constexpr int kVariantType = 46;
constexpr std::uint32_t kCompanionIds[2][2] = {{0x10021, 0x10022}, {0x1004d, 0x1004e}};
constexpr ColMask kStepExclude = 0, kStepType = 2;
constexpr ColMask kLineExclude = 0x400090, kLineType = 0;
constexpr float kStepTop = 1.5f, kStepBottom = -1.5f;
constexpr float kStepAt[] = {-1.0f, 1.0f, 4.0f};
constexpr std::uint32_t kLinkGameFlagBit = 0x2000000;
constexpr int kLinkGameFlagWord = 2;
constexpr float kLinkSecondBlend = 0.025f;
constexpr float kSteerRate = 0.1f, kSteerStep = 3.1415927f;

// The game-mode word: 1 takes the second pair of companion ids.
std::int32_t GameModeWord() { return gGameProgress.variantClass; }

int WeaponType(int variant) { return variant == 1 ? kVariantType : kRestType; }

void SetWeaponType(cObj* o, int type)
{
    if (auto* w = dynamic_cast<cPlayerWeapon*>(o))
        w->SetMotion(type);
}

D3DXVECTOR4 Through(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR4 v(x, y, z, 1.0f);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &v, &m);
    return out;
}

// Rotation about Y by the yaw, then the frame's rotation, at the point.
D3DXMATRIX YawFrame(float yaw, const D3DXMATRIX& rotation, const D3DXVECTOR4& at)
{
    D3DXMATRIX turn, m;
    D3DXMatrixRotationY(&turn, yaw);
    D3DXMatrixMultiply(&m, &turn, &rotation);
    m._41 = at.x;
    m._42 = at.y;
    m._43 = at.z;
    return m;
}

} // namespace

MotFile player_paired::FindPackMotion(const char* pack, int number, const char* seqSuffix, const char* seqPack,
                                      const void** seq, std::uint32_t* seqSize)
{
    char path[48];
    std::snprintf(path, sizeof(path), "%s\\pl0010_%03x.mot", pack, static_cast<unsigned>(number));
    *seq = nullptr;
    *seqSize = 0;
    if (seqSuffix != nullptr) {
        char seqPath[48];
        std::snprintf(seqPath, sizeof(seqPath), "%s\\pl0010_%03x%s", seqPack != nullptr ? seqPack : pack,
                      static_cast<unsigned>(number), seqSuffix);
        *seq = FindFile(seqPath, seqSize);
    }
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

// ---- weapons and companions

void pl0000::ResetWeaponMotions()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int set = sets.GetActiveSet();
    if (set < 0 || set > 2)
        return;
    cObj* const* objects = weaponObjects[set];
    const int hand = sets.GetActiveWeapon(0);
    if (hand == 2 || hand == 3 || hand == 16) {
        SetWeaponType(objects[0], kRestType);
    } else if (hand == 6 || hand == 14) {
        const int type = WeaponType(sets.GetActiveVariant(0));
        SetWeaponType(objects[0], type);
        SetWeaponType(objects[1], type);
    }
    const int foot = sets.GetActiveWeapon(1);
    if (foot == 6 || foot == 14) {
        const int type = WeaponType(sets.GetActiveVariant(1));
        SetWeaponType(objects[2], type);
        SetWeaponType(objects[3], type);
    }
}

void pl0000::CreateCompanionModels(int skipA, int skipB)
{
    // Room scripts and event actors call these from their own updates.
    std::lock_guard<std::recursive_mutex> hold(Lock());
    const int ids = GameModeWord() == 1 ? 1 : 0;
    cObjRef* refs[2] = {&companionModelA, &companionModelB};
    for (int i = 0; i < 2; ++i) {
        if ((i == 0 ? skipA : skipB) != 0)
            continue;
        cObj* o = ObjManager::Create(kCompanionIds[ids][i], nullptr, ObjManager::kCategoryAsTable);
        refs[i]->Set(o);
        if (auto* g = dynamic_cast<cGameObj*>(o))
            g->AttachToBone(this, 0);
    }
    companionsLent = 0;
    ApplyCompanionMeshes();
}

void pl0000::ReleaseCompanionModels()
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    // Lent companions belong to their event: only the pointers go.
    if (companionsLent != 0) {
        ClearCompanionModels();
        return;
    }
    for (cObjRef* r : {&companionModelA, &companionModelB}) {
        if (cObj* o = r->Get()) {
            o->Deactivate();
            o->Retire();
        }
        r->Clear();
    }
    ApplyCompanionMeshes();
}

void pl0000::SetCompanionModels(cObj* a, cObj* b)
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    companionModelA.Set(a);
    companionModelB.Set(b);
    companionsLent = 1;
    ResetSubMotion();
    ApplyCompanionMeshes();
}

void pl0000::ClearCompanionModels()
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    companionModelA.Clear();
    companionModelB.Clear();
    companionsLent = 0;
    ApplyCompanionMeshes();
}

// Our reading of the meshes B replaces (the rule names no list): the
// player's meshes named as one of B's own. Only meshes shown at the time
// are hidden and recorded, so a mesh another rule hid stays hidden after B.
void pl0000::ApplyCompanionMeshes()
{
    for (int n : replacedMeshes)
        ShowMesh(n);
    replacedMeshes.clear();
    const auto* b = dynamic_cast<const cGameObj*>(companionModelB.Get());
    if (b == nullptr || b->IsRetired())
        return;
    for (int n = 0; n < GetMeshCount(); ++n) {
        cModelMesh* m = GetMesh(n);
        if (m == nullptr || (m->GetFlags() & cModelMesh::kShown) == 0 || *m->GetNameText() == '\0' ||
            b->FindMesh(m->GetNameText()) == nullptr)
            continue;
        HideMesh(n);
        replacedMeshes.push_back(n);
    }
}

// ---- collision probes

// pl0000::GetStepHeightAhead. In: the player's position, yaw and rotation.
// Out: the largest height, in the player's frame, of a ground hit under
// the points 1 behind, 1 and 4 ahead above the player's own; 0.0 when none.
float pl0000::GetStepHeightAhead()
{
    const D3DXMATRIX m = YawFrame(Angles().y, RotationMatrix(), Position());
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    const D3DXVECTOR4 ownLocal = Through(inverse, Position().x, Position().y, Position().z);
    float best = 0.0f;
    for (float z : kStepAt) {
        cColInfo info{};
        if (ColQueryThreadSegment(&info, Through(m, 0.0f, kStepTop, z), Through(m, 0.0f, kStepBottom, z), kStepExclude,
                                  kStepType, nullptr) == 0)
            continue;
        const D3DXVECTOR4 hitLocal = Through(inverse, info.position.x, info.position.y, info.position.z);
        best = std::max(best, hitLocal.y - ownLocal.y);
    }
    return best;
}

// pl0000::AreLinesClear. In: points in the player's frame (or the stored
// blend target's with useBlendTarget). Out: 0 for a null array or at the
// first segment from the chest point to a point that meets collision.
int pl0000::AreLinesClear(const D3DXVECTOR4* localPoints, int count, int useBlendTarget)
{
    if (localPoints == nullptr)
        return 0;
    const D3DXVECTOR4& angles = useBlendTarget != 0 ? anchorAngles : Angles();
    const D3DXMATRIX& rotation = useBlendTarget != 0 ? baseMatrix : RotationMatrix();
    const D3DXVECTOR4& at = useBlendTarget != 0 ? anchorPosition : Position();
    D3DXMATRIX euler, m;
    MatrixRotationEuler(&euler, D3DXVECTOR3(angles.x, angles.y, angles.z), EULER_ZYX);
    D3DXMatrixMultiply(&m, &euler, &rotation);
    m._41 = at.x;
    m._42 = at.y;
    m._43 = at.z;
    const D3DXVECTOR4 start = Through(m, 0.0f, 1.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        const D3DXVECTOR4 end = Through(m, localPoints[i].x, localPoints[i].y, localPoints[i].z);
        if (ColQueryThreadTestSegment(start, end, kLineExclude, kLineType, nullptr) != 0)
            return 0;
    }
    return 1;
}

// ---- the shapes of the linked handlers

void pl0000::LinkBlock(std::uint32_t words, float guardFrames)
{
    if ((words & kLinkGameFlag) != 0)
        GameFlags::SetBits(kLinkGameFlagWord, kLinkGameFlagBit);
    if ((words & kLinkObjFlag) != 0)
        flags.fetch_and(~std::uint32_t(0x2));
    if ((words & kLinkForcedFrame) != 0) {
        frame.forcedActionFrame = 1;
        mForcedAction = 1;
    }
    if ((words & kLinkLinkedFrame) != 0)
        pairedHold.linkedFrame = 1;
    if ((words & kLinkGuard) != 0)
        noDamageTimer = mSpecialHurtTimer = guardFrames;
    if ((words & kLinkUpkeep) != 0)
        frame.mActionBusy = 1;
    if ((words & kLinkAttackFrame) != 0)
        attackFrame = 1;
    if ((words & kLinkAuxMove) != 0)
        frame.auxMoveFlag = 0;
    if ((words & kLinkCostume) != 0)
        frame.costumePartRequest = 1;
    if ((words & kLinkHandPose) != 0)
        frame.handPoseA = frame.handPoseB = 2;
    if ((words & kLinkKeepTarget) != 0)
        frame.keepAttackTarget = 1;
}

cGameObj* pl0000::LinkedPartner() const
{
    auto* e = dynamic_cast<cGameObj*>(linkPartner);
    return e != nullptr && !e->IsRetired() ? e : nullptr;
}

void pl0000::PlayLinkedMotion(int number, bool seq, int placement, float firstBlend)
{
    PlayLinkedMotionIn("em000e.dat", number, seq, placement, firstBlend, LinkedPartner());
}

int pl0000::PlayLinkedMotionIn(const char* pack, int number, bool seq, int placement, float firstBlend, cGameObj* with,
                               std::uint32_t flags, const char* seqSuffix)
{
    const void* s = nullptr;
    std::uint32_t size = 0;
    const MotFile m = player_paired::FindPackMotion(pack, number, seq ? seqSuffix : nullptr, nullptr, &s, &size);
    if (!m.IsValid())
        HwDebugPrint("[Player] action %d: %s\\pl0010_%03x.mot is missing\n", action, pack, static_cast<unsigned>(number));
    if (s != nullptr)
        PlayPairedMotion(m, s, size, with, placement, firstBlend, 0.0f, kLinkSecondBlend, flags);
    else
        PlayPairedMotionNoSeq(m, with, placement, firstBlend, 0.0f, kLinkSecondBlend, flags);
    return m.IsValid() ? 1 : 0;
}

MotFile pl0000::PlayPackMotion(const char* pack, int number, bool seq, float blend, float speed, std::uint32_t flags,
                               const char* seqSuffix, const char* seqPack)
{
    const void* s = nullptr;
    std::uint32_t size = 0;
    const MotFile m = player_paired::FindPackMotion(pack, number, seq ? seqSuffix : nullptr, seqPack, &s, &size);
    if (!m.IsValid())
        HwDebugPrint("[Player] action %d: %s\\pl0010_%03x.mot is missing\n", action, pack, static_cast<unsigned>(number));
    // A missing motion still ends its step at its (empty) end.
    if (s != nullptr)
        motion.PlaySeq(m, s, size, blend, 0.0f, speed, flags, 0);
    else
        motion.Play(m, blend, 0.0f, speed, flags, 0);
    return m;
}

void pl0000::SteerLinkedBlend()
{
    if (motion.seq.TestFlagA(3) == 0 || LinkedPartner() == nullptr)
        return;
    targetAngle = Angles().y;
    FaceStickDirection();
    TurnBlendTargetToAngle(targetAngle, kSteerRate, kSteerStep);
}

// pl0000::LinkedPartnerCheck. The partner gone ends the action at once; a
// partner that no longer follows the link ends it after unlinkedWait
// frames (logged once), 0 waiting as long as it lives.
bool pl0000::LinkedPartnerCheck()
{
    cGameObj* e = LinkedPartner();
    if (e == nullptr) {
        linkPartner = nullptr;
        EndAction(1);
        return true;
    }
    if (e->IsLinkedWith(this) != 0) {
        unlinkedFrames = 0;
        return false;
    }
    if (unlinkedWait <= 0 || ++unlinkedFrames < unlinkedWait)
        return false;
    if (unlinkedLogged == 0) {
        unlinkedLogged = 1;
        HwDebugPrint("[Player] linked action %d: partner 0x%x left the link\n", action, e->objId);
    }
    unlinkedFrames = 0;
    EndLinked();
    return true;
}

bool pl0000::LeaveLinkedByTransition(int mode)
{
    const std::int32_t forced = mForcedAction;
    mForcedAction = 0;
    if (CheckCommonTransitions(mode) != 0)
        return true;
    mForcedAction = forced;
    return false;
}

bool pl0000::LeaveLinkedByJumpEvade()
{
    const std::int32_t forced = mForcedAction;
    mForcedAction = 0;
    if (CheckJumpEvadeInput() != 0)
        return true;
    mForcedAction = forced;
    return false;
}

void pl0000::RaiseCameraAdjustOff()
{
    CameraManager::MainCamera().adjustOffFrame = 1;
}

bool pl0000::LinkedCancelCheck()
{
    if (step >= 1) {
        if (motion.seq.TestFlagA(4) != 0 && LeaveLinkedByTransition(0))
            return true;
        if (motion.seq.TestFlagA(5) != 0 && LeaveLinkedByJumpEvade())
            return true;
        if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed()) {
            EndLinked();
            return true;
        }
    }
    return LinkedPartnerCheck();
}
