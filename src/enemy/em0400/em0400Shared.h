#pragma once
// What em0400's pieces share: the halt bit, the drain of the body's
// commands into a piece, and the near-camera fade of the small pieces
// (a bone within reach of the eye; the fade bits show them whole).

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/ObjCommandQueue.h"
#include "obj/cGameObj.h"

#include <algorithm>
#include <initializer_list>

namespace em0400Shared {

constexpr int kSceneWord = 6;
constexpr std::uint32_t kHalt = 0x20000000u;
constexpr int kAppWord = 2;
constexpr float kNearSq = 20.25f;

inline bool Halted()
{
    return GameFlags::Test(kSceneWord, kHalt);
}

// The body's commands queued to a piece, each to its ApplyCommand.
template <class Piece>
void DrainCommands(Piece& piece)
{
    ObjCommandQueue::Drain(
        piece,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<Piece&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
}

// Whether the point lies within 4.5 of the current camera's eye.
inline bool NearEye(float x, float y, float z)
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return false;
    const D3DXVECTOR4 eye = camera->View().GetEye();
    const float dx = x - eye.x, dy = y - eye.y, dz = z - eye.z;
    return dx * dx + dy * dy + dz * dz < kNearSq;
}

// Bones first..last of the piece, then the points `reach` along the local
// z of the tip bones: any near the eye.
inline bool BonesNearEye(cGameObj& piece, int first, int last, std::initializer_list<int> tips = {},
                         float reach = 0.0f)
{
    for (int b = first; b <= last; ++b)
        if (const cModelNode* n = piece.GetBone(b); n != nullptr && NearEye(n->world._41, n->world._42, n->world._43))
            return true;
    for (int b : tips)
        if (const cModelNode* n = piece.GetBone(b)) {
            const D3DXMATRIX& m = n->world;
            if (NearEye(m._41 + reach * m._31, m._42 + reach * m._32, m._43 + reach * m._33))
                return true;
        }
    return false;
}

// The piece's fade of this frame: -0.1 near, +0.1 else, 0.3..1.0; 1.0 under
// the fade bits.
inline void FadePiece(cGameObj& piece, bool near)
{
    if (GameFlags::Test(kAppWord, EyeFade::kOpaqueBits))
        piece.fadeAlpha = 1.0f;
    else
        piece.fadeAlpha = EyeFade::Step(piece.fadeAlpha, near);
    piece.SetColor(1.0f, 1.0f, 1.0f, piece.fadeAlpha);
}

} // namespace em0400Shared
