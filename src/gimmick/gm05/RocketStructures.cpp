/*
 * Supplies the shared steps of the rocket structures as free functions on the object passed in.
 * InitStructure loads model, collision and effects, and ReleaseStructure undoes the effect bank
 * before the base release. StepStage drives a numbered motion with the object's own step as its
 * state. Cues go through BankPresent, so a missing bank gives silence and a single debug line. The
 * bone helpers read node world matrices, so their points are as recent as the last matrix update.
 */
#include "gimmick/gm05/RocketStructures.h"

#include "gimmick/gm02/gm02Common.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace RocketStructures {

namespace {

constexpr std::uint32_t kMeshChainFlag = 32;

// One line for each room bank found missing (two banks are used).
bool BankPresent(const char* bank)
{
    // Asked again at each cue, so a bank loaded later starts to play.
    if (SoundBankExists(bank) != 0)
        return true;
    static std::atomic<bool> reported[2];
    // Slot 0 is for kRoomBank and slot 1 for every other name, so two other missing banks would
    // share one report.
    std::atomic<bool>& once = reported[std::strcmp(bank, kRoomBank) == 0 ? 0 : 1];
    if (!once.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[gm05] sound bank %s is not loaded: its cues play nothing\n", bank);
    return false;
}

} // namespace

int InitStructure(cRoomObj& object)
{
    if (object.InitModel() == 0)
        return 0;
    object.mesh = object.CreateCollisionFromPack(0, -1, 1);
    // A pack without collision leaves the mesh null, and Init still succeeds.
    if (object.mesh != nullptr)
        object.mesh->SetFlagsChain(kMeshChainFlag);
    object.LoadEffectBank(object.objId, object.GetName());
    return 1;
}

void ReleaseStructure(cRoomObj& object)
{
    if (object.effectBank == 0)
        HwDebugPrint("[%s] no effect bank to release\n", object.GetName());
    object.ReleaseEffectBank();
    object.SetMeshFlag8(1);
    // The qualified name matters: a virtual call would return to cRocketStructureObj::Release,
    // which calls this function again without end.
    object.cRoomObj::Release();
}

void PostUpdateStructure(cRoomObj& object)
{
    if (!GameFlags::Test(6, kMatricesHeld))
        object.UpdateMatrices();
}

int PlayNumbered(cRoomObj& object, int number)
{
    char path[48];
    const char* name = object.GetName();
    // The number is cut to 12 bits and written as three hex digits, so 26 gives 01a. The buffer
    // holds names of up to 17 characters; longer ones are truncated.
    std::snprintf(path, sizeof path, "%s.dat\\%s_%03x.mot", name, name, static_cast<unsigned>(number) & 0xfffu);
    return gm02::PlayOwnMotion(object, path, 0.0f, 1.0f);
}

std::uint32_t PlayRoomCue(const char* bank, int cue, const cObj& object, int part)
{
    return BankPresent(bank) ? SoundPlaySeOnObject(bank, cue, &object, part) : 0;
}

std::uint32_t PlayRoomCueAt(const char* bank, int cue, const D3DXVECTOR4& point)
{
    return BankPresent(bank) ? SoundPlaySeAt(bank, cue, &point, -1.0f) : 0;
}

int StepStage(cRoomObj& object, int number, bool held)
{
    if (object.step == 0) {
        PlayNumbered(object, number);
        // Moves on even when the motion was not found, so the start is tried once per stage.
        object.step = 1;
    }
    // Set after the start, which plays at speed 1.
    object.motion.SetSpeed(object.timeScale);
    return held ? 0 : object.motion.Update();
}

void CreateTallColliders(cGameObj& object, cCollider* (&out)[2], float down, float up)
{
    constexpr float kRadius = 60.0f;
    out[0] = cColliderSet::CreateBoneCapsuleAlong(&object.hitOwner, 0, kRadius, D3DXVECTOR3(0.0f, -1.0f, 0.0f), 0.0f,
                                                  down, 0, 0);
    out[1] = cColliderSet::CreateBoneCapsuleAlong(&object.hitOwner, 0, kRadius, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.0f, up,
                                                  0, 0);
}

bool BoneWorld(cGameObj& object, int bone, D3DXVECTOR4* out)
{
    const cModelNode* node = object.GetBone(bone);
    if (node == nullptr)
        return false;
    *out = D3DXVECTOR4(node->world._41, node->world._42, node->world._43, 1.0f);
    return true;
}

void PlayCueBelowBone0(cGameObj& object, int cue, float depth)
{
    const cModelNode* bone = object.GetBone(0);
    if (bone == nullptr)
        return;
    const D3DXMATRIX& m = bone->world;
    // Row 2 of the matrix is the bone's Y axis. For an upright, unscaled bone at height 100, depth
    // 30 puts the point at 70; a tilted bone shifts it sideways too.
    const D3DXVECTOR4 point(m._41 - depth * m._21, m._42 - depth * m._22, m._43 - depth * m._23, 1.0f);
    PlayRoomCueAt(kRoomBank, cue, point);
}

void TurnBone1TowardPlayer(cGameObj& object, float multiplier)
{
    // Both headings stay 0 without a player or bone 0, which makes the turn 0.
    float a = 0.0f, b = 0.0f;
    cGameObj* player = gPlayer;
    const cModelNode* bone0 = object.GetBone(0);
    if (player != nullptr && bone0 != nullptr) {
        D3DXMATRIX turn, inverse;
        MatrixRotationEuler(&turn, D3DXVECTOR3(bone0->rotation.x, bone0->rotation.y, bone0->rotation.z),
                            bone0->order);
        // Only the rotation is inverted. Leaving out the translation does no harm, as the headings
        // use differences between points.
        D3DXMatrixInverse(&inverse, nullptr, &turn);
        auto local = [&inverse](const D3DXVECTOR4& p) {
            D3DXVECTOR3 out;
            const D3DXVECTOR3 in(p.x, p.y, p.z);
            D3DXVec3TransformCoord(&out, &in, &inverse);
            return out;
        };
        const D3DXVECTOR4& p = player->Position();
        const D3DXVECTOR3 at = local(p);
        const D3DXVECTOR3 above = local(D3DXVECTOR4(p.x, p.y + 1000.0f, p.z, 1.0f));
        const D3DXVECTOR3 ground = local(player->contact.GetContactPoint());
        // Here a is the heading of world up seen in bone 0's frame, and b the heading from the
        // player's ground contact to the player.
        a = std::atan2(above.x - at.x, above.z - at.z);
        b = std::atan2(at.x - ground.x, at.z - ground.z);
    }
    cModelNode* bone1 = object.GetBone(1);
    if (bone1 == nullptr)
        return;
    // A difference of 0.02 turns by 0.014, while 0.1 would give 0.07 and is held to 0.02094. The
    // multiplier comes after the clamp, so it scales the limit as well.
    const float turn = std::clamp(kTurnGain * WrapAngle(a - b), -kTurnLimit, kTurnLimit);
    bone1->rotation.y += turn * multiplier;
}

} // namespace RocketStructures
