/*
 * Runs a tower whose pieces break one by one and which finally collapses as a whole. Init finds
 * the per-piece damage volumes and effect handles, then SetupPieces binds them to the bones. Each
 * frame PreUpdate turns hits into BreakPiece calls, and Update runs the stand or collapse action,
 * both of which keep their progress in step. pieceBroken is the latch that stops a piece from
 * breaking twice.
 */
#include "gimmick/gm05/gm0501.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm05/RocketStructures.h"
#include "hit/cDmgWk.h"
#include "model/node/cModelNode.h"
#include "obj/EspHandle.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/catalogue/ObjClass.h"
#include "state/TimeScale.h"

#include <cmath>

namespace {

using TowerActions = ObjActionTable<gm0501, gm0501::kActionCount>;
constexpr int kGm0501NoKey = static_cast<int>(0x80000000u);
constexpr int kGm0501Side = 2;
constexpr int kGm0501Channel = 3;

} // namespace

cDmgWk* gm0501::PieceVolume(int i) const
{
    return pieceVolumes != nullptr && i >= 0 && i < kPieces ? pieceVolumes + i : nullptr;
}

EspHandle* gm0501::PieceEffect(int i) const
{
    return pieceEffects != nullptr && i >= 0 && i < kPieces ? pieceEffects + i : nullptr;
}

int gm0501::Init()
{
    pieceVolumes = static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
    pieceEffects = static_cast<EspHandle*>(ObjClassMember(*this, ObjMem::Esp, 0));
    // Looking up the last index proves that the class holds all 77 of both members. If either
    // falls short, both pointers go null and the accessors return null for every piece.
    if (ObjClassMember(*this, ObjMem::DmgWk, kPieces - 1) == nullptr ||
        ObjClassMember(*this, ObjMem::Esp, kPieces - 1) == nullptr)
        pieceVolumes = nullptr, pieceEffects = nullptr;
    if (RocketStructures::InitStructure(*this) == 0)
        return 0;
    // The pieces' effect offsets read the bones' world places.
    UpdateMatrices();
    SetupPieces();
    SetMeshFlag1000(1);
    RocketStructures::CreateTallColliders(*this, colliders, kColliderDown, kColliderUp);
    UpdateMatrices();
    return 1;
}

void gm0501::SetupPieces()
{
    ShowAllMeshes();
    RegisterPieceVolumes();
    AimPieceEffects();
}

void gm0501::RegisterPieceVolumes()
{
    for (int i = 0; i < kPieces; ++i) {
        pieceBroken[i] = 0;
        if (cDmgWk* v = PieceVolume(i)) {
            const float size = gm0501_pieces::SizeOf(i);
            // The size is half the capsule's length: piece 0, size 128, gets an offset of -128 and
            // a length of 256, while a beam of size 1 gets -1 and 2.
            v->SetCapsule(kGm0501Side, &hitOwner, gm0501_pieces::BoneOf(i), D3DXVECTOR4(0.0f, -size, 0.0f, 1.0f),
                          gm0501_pieces::RadiusOf(i), 2.0f * size);
        }
    }
}

void gm0501::AimPieceEffects()
{
    D3DXVECTOR4 centre;
    const bool haveCentre = RocketStructures::BoneWorld(*this, 0, &centre);
    for (int i = 0; i < kPieces; ++i) {
        EspHandle* h = PieceEffect(i);
        if (h == nullptr)
            continue;
        const int bone = gm0501_pieces::BoneOf(i);
        h->SetPartNo(static_cast<std::uint16_t>(bone));
        D3DXVECTOR4 at;
        float dx = 0.0f, dz = 0.0f;
        if (haveCentre && RocketStructures::BoneWorld(*this, bone, &at)) {
            dx = at.x - centre.x, dz = at.z - centre.z;
            const float length = std::sqrt(dx * dx + dz * dz);
            // Scales the horizontal direction to length 50: (6, 8) has length 10, so k is 5 and
            // the offset (30, 40). A piece right above or below bone 0 has length 0 and keeps a
            // zero offset instead of dividing by it.
            const float k = length > 0.0f ? kOutward / length : 0.0f;
            dx *= k, dz *= k;
        }
        h->offset[0] = dx, h->offset[1] = 0.0f, h->offset[2] = dz;
        h->flags |= EspHandle::kFlagOffset;
    }
}

void gm0501::PreUpdate()
{
    for (int i = 0; i < kPieces; ++i) {
        cDmgWk* v = PieceVolume(i);
        if (pieceBroken[i] == 0 && v != nullptr && v->IsHit() != 0)
            BreakPiece(i, v);
    }
}

void gm0501::BreakPiece(int i, cDmgWk* volume)
{
    // Repeats PreUpdate's tests because the method is public and can be called directly.
    if (i < 0 || i >= kPieces || volume == nullptr || pieceBroken[i] != 0)
        return;
    pieceBroken[i] = 1;
    volume->flags |= cDmgWk::kFlagExcluded;
    SpawnPropHitEffect(*this, volume->attackType, volume->contact, volume->hitDirection);
    const int bone = gm0501_pieces::BoneOf(i);
    // The name goes on as a bare pointer, which works because the table's views cover whole string
    // literals.
    if (const std::string_view mesh = gm0501_pieces::MeshOfBone(bone); !mesh.empty())
        HideMeshesByName(mesh.data());
    const cModelNode* node = GetBone(bone);
    const cModelNode* bone1 = GetBone(1);
    // Yaw from bone 1 out to the piece: 0 along +z, a quarter turn along +x.
    const float angle = node != nullptr && bone1 != nullptr
                            ? std::atan2(node->world._41 - bone1->world._41, node->world._43 - bone1->world._43)
                            : 0.0f;
    D3DXMATRIX place;
    D3DXMatrixRotationY(&place, angle);
    // The yaw comes first in the product, so it turns the debris in the bone's own space before
    // the bone places it. Without the bone, the matrix is the plain rotation at the origin.
    if (node != nullptr)
        D3DXMatrixMultiply(&place, &place, &node->world);
    // Size 64 gives effect 13. The beams' size 1 matches no row and yields -1, so they break
    // without debris.
    if (const int effect = gm0501_pieces::DebrisEffectOf(gm0501_pieces::SizeOf(i)); effect >= 0)
        EspManager::CallEffectMatrixDefault(kId, effect, &timeScaleHandle, &place, kGm0501NoKey, nullptr, 0);
    RocketStructures::PlayRoomCue(RocketStructures::kRoomBank, kCueBreak, *this, bone);
}

void gm0501::Update()
{
    static constexpr TowerActions::Handler kTable[kActionCount] = {&gm0501::ExecStand, &gm0501::ExecCollapse};
    timeScale = timeScaleHandle.GetScale();
    TowerActions::RunEntry(*this, kTable);
    EndUpdate();
}

void gm0501::ExecStand()
{
    if (step == 0) {
        RocketStructures::PlayNumbered(*this, 0);
        EspManager::CallEffectOnObject(kId, kEffectIdle, &GlobalTimeScaleHandles[kGm0501Channel], this, 0, this, 0);
        // The motion first advances on the next frame, unlike in ExecCollapse, which starts and
        // advances it in the same one.
        step = 1;
    } else if (step == 1) {
        motion.SetSpeed(timeScale);
        motion.Update();
    }
}

void gm0501::ExecCollapse()
{
    if (step == 0) {
        RocketStructures::PlayNumbered(*this, 1);
        // Collapse can restart a fall already running, so the earlier effect is killed first to
        // avoid a second copy.
        EspManager::KillByKey(kEffectCollapse, this, 0);
        EspManager::CallEffectOnObject(kId, kEffectCollapse, &GlobalTimeScaleHandles[kGm0501Channel], this,
                                       kEffectCollapse, this, 0);
        EspManager::EndByKey(kIdleFadeFrames, kEffectIdle, this, 0);
        step = 1;
    }
    if (step == 1) {
        motion.SetSpeed(timeScale);
        // When the motion ends on frame N, step 3 is set on N + 1 and the tower retires on N + 2.
        if (motion.Update() != 0)
            step = 2;
    } else if (step == 2) {
        step = 3;
    } else if (step == 3) {
        Deactivate();
        Retire();
    }
}

gm0501* AsGm0501(cObj* object)
{
    return object != nullptr && object->objId == gm0501::kId ? dynamic_cast<gm0501*>(object) : nullptr;
}
