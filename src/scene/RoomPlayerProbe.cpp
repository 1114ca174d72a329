/*
 * Answers the room code's questions about the player through a table of functions that can be
 * swapped. The default functions prefer the main player's view and, for vitality, trigger points
 * and the trigger test, fall back to gPlayer when there is no view. RoomPlayer reads the current
 * table at each call.
 */
#include "scene/RoomPlayerProbe.h"

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

namespace {

int Present() { return gPlayer != nullptr ? 1 : 0; }
D3DXVECTOR4 Centre() { return gPlayer != nullptr ? gPlayer->centre : D3DXVECTOR4(0, 0, 0, 1); }
int Vitality()
{
    const cPlayerView* p = MainPlayerView();
    return p != nullptr ? p->vitality : (gPlayer != nullptr ? gPlayer->hp : 0);
}
void TriggerPoints(D3DXVECTOR3 out[2])
{
    // Zeroed first so that both points are defined even without a player.
    out[0] = out[1] = D3DXVECTOR3(0, 0, 0);
    if (cPlayerView* p = MainPlayerView()) {
        p->GetTriggerPoints(out);
        return;
    }
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4& p = gPlayer->Position();
    const D3DXVECTOR4& c = gPlayer->centre;
    out[0] = D3DXVECTOR3(p.x, p.y, p.z);
    out[1] = D3DXVECTOR3(c.x, c.y, c.z);
}
int CanTrigger()
{
    if (const cPlayerView* p = MainPlayerView())
        return p->CanTrigger();
    return gPlayer != nullptr && gPlayer->hp > 0 ? 1 : 0;
}
int IsGrounded()
{
    const cPlayerView* p = MainPlayerView();
    // Grounding has no fallback: without a view the answer is 0.
    return p != nullptr ? p->IsGrounded() : 0;
}
int CanStartInteraction(int) { return MainPlayerView() != nullptr ? 1 : 0; }
void WarpToIdle(const D3DXVECTOR4& position, const D3DXVECTOR4& direction, const D3DXMATRIX& matrix)
{
    cPlayerView* p = MainPlayerView();
    if (p == nullptr)
        return;
    // The rotation and its inverse are brought up to date before the view starts the idle warp,
    // and without a view nothing moves.
    gPlayer->SetRotationMatrix(matrix);
    gPlayer->RebuildInverseRotation();
    p->WarpToIdle(position, direction, 1, 0, 1, 0, 1);
}
void ApplyDamage(int amount)
{
    if (cPlayerView* p = MainPlayerView())
        p->ApplyDamage(amount, 0);
}

const cRoomPlayerProbe kMainPlayer{Present,    Centre,     Vitality,           TriggerPoints, CanTrigger,
                                   IsGrounded, CanStartInteraction, WarpToIdle, ApplyDamage};
const cRoomPlayerProbe* gProbe = &kMainPlayer;

} // namespace

const cRoomPlayerProbe& RoomPlayer()
{
    return *gProbe;
}

void SetRoomPlayerProbe(const cRoomPlayerProbe* probe)
{
    gProbe = probe != nullptr ? probe : &kMainPlayer;
}
