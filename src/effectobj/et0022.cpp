/*
 * Provides collision that a placement switches on and the next PreUpdate switches off. InitPiece
 * loads the model and the collision for both classes. An et0022 takes queued requests in its
 * Update and passes the yaw to the player view, and Place sets the pose; an et0023 is posed
 * directly by PlaceUnder. Position and rotation have to be written before SwitchOn, which builds
 * the matrices from them.
 */
#include "effectobj/et0022.h"

#include "file/FileRegistry.h"
#include "file/cDatPack.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cHitScr.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <bit>
#include <cstdio>

namespace {

constexpr std::uint32_t kPieceGround = 0x40002a;

} // namespace

int cPlacedPiece::InitPiece(const char* pack, const char* stem)
{
    char wmbPath[40], wtbPath[40];
    std::snprintf(wmbPath, sizeof wmbPath, "%s\\%s.wmb", pack, stem);
    std::snprintf(wtbPath, sizeof wtbPath, "%s\\%s.wtb", pack, stem);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(wmbPath, &wmbSize);
    const void* wtb = FindFile(wtbPath, &wtbSize);
    if (wmb == nullptr || wtb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    Deactivate();
    UpdateMatrices();
    SavePrevMatrices();
    // The pack bound at the make, else the one registered by its name.
    std::uint32_t packSize = 0;
    // The piece's own pack is used if it has a "col" entry; otherwise the pack is looked up by
    // name. If no collision comes of it, Init still succeeds and pieceMesh stays null, which
    // PreUpdate and SwitchOn allow for.
    const void* named = ownPack.IndexByExt("col", 0) < 0 ? FindFile(pack, &packSize) : nullptr;
    const cDatPack source = named != nullptr ? cDatPack(named, packSize) : ownPack;
    pieceMesh = ::CreateCollisionFromPack(source, 0, &colOwner, kCollisionAsMember, 1);
    if (pieceMesh != nullptr)
        pieceMesh->SetFlagsChain(kOffFlag);
    return 1;
}

void cPlacedPiece::PreUpdate()
{
    if (pieceMesh != nullptr)
        pieceMesh->SetFlagsChain(kOffFlag);
}

void cPlacedPiece::SwitchOn()
{
    UpdateMatrices();
    // Saving right after the update makes the previous matrices equal the current ones, so the
    // jump from the last place does not count as movement.
    SavePrevMatrices();
    if (pieceMesh != nullptr)
        pieceMesh->ClearFlagsChain(kOffFlag);
}

int et0022::Init()
{
    if (InitPiece("et0022.dat", "et0022") == 0)
        return 0;
    placeRequest = 0;
    return 1;
}

void et0022::RequestPlace(cObj* piece, float yaw)
{
    // The queue carries an integer, so the float travels as its bits: 1.0f is sent as 0x3F800000
    // and cast back in Update.
    if (piece != nullptr && piece->objId == kId)
        ObjCommandQueue::Push(piece, kCommandPlaceRequest, std::bit_cast<std::int32_t>(yaw));
}

void et0022::Update()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            if (c.command != kCommandPlaceRequest)
                return;
            auto& piece = static_cast<et0022&>(target);
            // Several requests in one drain collapse into a single placement with the last yaw.
            piece.placeRequest = 1;
            piece.requestYaw = std::bit_cast<float>(c.value);
        },
        nullptr);
    if (placeRequest != 0)
        if (cPlayerView* player = MainPlayerView())
            player->PlaceCollisionPieces(requestYaw);
    // Cleared even when there is no player view, so a request is dropped rather than kept for a
    // later frame.
    placeRequest = 0;
}

void et0022::Place(const D3DXVECTOR4& point, const D3DXVECTOR3& facing)
{
    Position() = point;
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, D3DXVECTOR3(0.0f, 0.0f, 1.0f), facing, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, 3.14159265f);
    SetRotationMatrix(turn);
    RebuildInverseRotation();
    SwitchOn();
}

int et0023::Init()
{
    return InitPiece("et0023.dat", "et0023");
}

int et0023::PlaceUnder(cGameObj* orientation, cGameObj* owner)
{
    if (orientation == nullptr || owner == nullptr)
        return 0;
    // Set before the tests because both offsets below are turned by it. A refused placement
    // therefore keeps the new rotation but the old position, with the collision still off.
    SetRotationMatrix(orientation->RotationMatrix());
    RebuildInverseRotation();
    const cModelNode* bone = owner->GetBoneCount() > 0 ? owner->GetBone(0) : nullptr;
    if (bone == nullptr)
        return 0;
    const D3DXVECTOR3 up = ObjMath::Turned(D3DXVECTOR3(0.0f, 0.8f, 0.0f), RotationMatrix());
    const D3DXVECTOR4 at(bone->world._41 + up.x, bone->world._42 + up.y, bone->world._43 + up.z, 1.0f);
    // With no rotation and the bone at height 10, the segment runs from 10.8 down to 9.3, that is
    // 0.7 below the bone.
    const D3DXVECTOR3 down = ObjMath::Turned(D3DXVECTOR3(0.0f, -1.5f, 0.0f), RotationMatrix());
    const D3DXVECTOR4 below(at.x + down.x, at.y + down.y, at.z + down.z, 1.0f);
    if (ColQueryThreadTestSegment(at, below, kPieceGround, 0, nullptr) != 0)
        return 0;
    Position() = at;
    SwitchOn();
    return 1;
}
