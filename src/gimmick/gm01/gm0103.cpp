/*
 * Moves three attack boxes with an obstacle and removes it once it has hit something or the player
 * has gone by. Update first reads the hits left on the boxes by earlier frames, then places the
 * boxes for this one, and last measures where the obstacle lies relative to the player. Break sets
 * hp to 0, which makes later Updates return at once.
 */
#include "gimmick/gm01/gm0103.h"

#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

namespace {

struct cObstacleBox {
    D3DXVECTOR4 half;
    // Its w of 1 lets the root matrix's translation apply when the offset is transformed.
    D3DXVECTOR4 offset;
};

// By variant: 1, 2, any other.
const cObstacleBox kObstacleBoxes[3][gm0103::kBoxes] = {
    {{{20.0f, 9.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 4.0f, 1.0f}},
     {{4.0f, 14.0f, 4.0f, 0.0f}, {16.0f, 0.0f, 0.0f, 1.0f}},
     {{3.0f, 14.0f, 4.0f, 0.0f}, {-13.0f, 0.0f, 4.0f, 1.0f}}},
    {{{5.0f, 26.0f, 3.0f, 0.0f}, {-2.0f, 0.0f, -3.0f, 1.0f}},
     {{2.0f, 11.0f, 3.0f, 0.0f}, {5.0f, 0.0f, -3.0f, 1.0f}},
     {{2.0f, 11.0f, 3.0f, 0.0f}, {5.0f, 0.0f, -3.0f, 1.0f}}},
    {{{20.0f, 10.0f, 3.0f, 0.0f}, {0.0f, 0.0f, -7.0f, 1.0f}},
     {{3.0f, 16.0f, 3.0f, 0.0f}, {13.0f, 0.0f, -7.0f, 1.0f}},
     {{3.0f, 16.0f, 3.0f, 0.0f}, {-14.0f, 0.0f, -7.0f, 1.0f}}},
};

} // namespace

int gm0103::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    HideAllMeshes();
    if (variant >= 0 && variant < GetMeshCount())
        ShowMesh(variant);
    broken = 0;
    approachSounded = 0;
    SetHp(1, 1);
    UpdateMatrices();
    return 1;
}

void gm0103::Break()
{
    hp = 0;
    broken = 1;
    Deactivate();
}

void gm0103::Update()
{
    if (hp <= 0)
        return;
    // Hits are read before the boxes are set again; one touched box is enough to break the
    // obstacle, and the return leaves the boxes unplaced in that call.
    for (int i = 0; i < kBoxes; ++i) {
        const cAtHit* a = Box(i);
        if (a != nullptr && (a->hit.load(std::memory_order_relaxed) != 0 ||
                             a->firstVictim.load(std::memory_order_relaxed) != nullptr)) {
            PlaySe(kBreakCue, kSoundTable, 0, 0);
            Break();
            HwDebugPrint("[gm0103] broken by its hit\n");
            return;
        }
    }
    const int row = variant == 1 ? 0 : variant == 2 ? 1 : 2;
    const D3DXMATRIX& root = Root().world;
    for (int i = 0; i < kBoxes; ++i) {
        cAtHit* a = Box(i);
        if (a == nullptr)
            continue;
        const cObstacleBox& b = kObstacleBoxes[row][i];
        D3DXVECTOR4 at;
        // With an unrotated, unscaled root at (100, 0, 50), variant 2's first offset (-2, 0, -3)
        // puts the box centre at (98, 0, 47).
        D3DXVec4Transform(&at, &b.offset, &root);
        // The copy keeps the root's rotation, so the box turns with the model; only the
        // translation is replaced.
        D3DXMATRIX m = root;
        m._41 = at.x;
        m._42 = at.y;
        m._43 = at.z;
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetBox(0, &hitOwner, m, b.half);
    }
    if (broken != 0 || gPlayer == nullptr)
        return;
    D3DXMATRIX toPlayer;
    // The inverse is null for a matrix that cannot be inverted, and the distance checks are then
    // skipped for this frame.
    if (D3DXMatrixInverse(&toPlayer, nullptr, &gPlayer->Root().world) == nullptr)
        return;
    const D3DXVECTOR4 here = Position();
    D3DXVECTOR4 local;
    D3DXVec4Transform(&local, &here, &toPlayer);
    const cPlayerView* view = MainPlayerView();
    const bool runEnded = view != nullptr && view->runEndWord != 0;
    // In the player's own axes z falls as he runs by: -11 breaks the obstacle at any time, while
    // 50, still ahead of him, breaks it only after the run has ended.
    if (local.z < kPassed || (runEnded && local.z < kPassedAfterRun)) {
        Break();
        return;
    }
    // The word is a latch, so the cue sounds once per Init however long z stays below 10.
    if (approachSounded == 0 && local.z < kApproach) {
        approachSounded = 1;
        PlaySe(kApproachCue, kSoundTable, 0, 0);
    }
}
