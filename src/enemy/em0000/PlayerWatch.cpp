#include "enemy/em0000/PlayerWatch.h"

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

#include <atomic>

namespace em0000Player {
namespace {

// Borrowed, not copied: the record has to outlive its time here. The release store pairs with the
// acquire loads, so a reader sees the fields as they were filled before SetStandInWords.
std::atomic<const cStandInWords*> gStandIn{nullptr};

} // namespace

cPlayerView* PlayerView()
{
    cPlayerView* p = MainPlayerView();
    return p != nullptr && p->PairedHold() != nullptr ? p : nullptr;
}

void SetStandInWords(const cStandInWords* words)
{
    gStandIn.store(words, std::memory_order_release);
}

cObj* HeldObject()
{
    if (const cPlayerView* p = PlayerView())
        return p->LinkedObject();
    const cStandInWords* w = gStandIn.load(std::memory_order_acquire);
    return w != nullptr && gPlayer != nullptr ? w->held : nullptr;
}

int IsPairedBusy()
{
    if (const cPlayerView* p = PlayerView())
        return p->InForcedAction();
    const cStandInWords* w = gStandIn.load(std::memory_order_acquire);
    return w != nullptr && gPlayer != nullptr && w->pairedBusy != 0 ? 1 : 0;
}

cObj* PairedPartner()
{
    // The busy test comes first because an object can be held without a paired move running.
    return IsPairedBusy() != 0 ? HeldObject() : nullptr;
}

int IsGrounded()
{
    if (const cPlayerView* p = PlayerView())
        return p->IsGrounded();
    return gPlayer != nullptr && gPlayer->groundFlag != 0 ? 1 : 0;
}

int IsKeepingAway()
{
    if (const cPlayerView* p = PlayerView())
        return p->KeepsEnemiesAway();
    const cStandInWords* w = gStandIn.load(std::memory_order_acquire);
    return w != nullptr && gPlayer != nullptr && w->keepAway != 0 ? 1 : 0;
}

int MarksEm0006Targetable()
{
    if (PlayerView() != nullptr)
        return 0;
    const cStandInWords* w = gStandIn.load(std::memory_order_acquire);
    return w != nullptr && gPlayer != nullptr && w->em0006Targetable != 0 ? 1 : 0;
}

int GaugeMovesReady()
{
    if (PlayerView() != nullptr)
        return 1;
    const cStandInWords* w = gStandIn.load(std::memory_order_acquire);
    return w != nullptr && gPlayer != nullptr && w->gaugeMoves != 0 ? 1 : 0;
}

int PromptsBlocked()
{
    if (PlayerView() != nullptr)
        return 0;
    const cStandInWords* w = gStandIn.load(std::memory_order_acquire);
    return w != nullptr && gPlayer != nullptr && w->promptBlock != 0 ? 1 : 0;
}

int SetHoldWith(const cObj* partner, int* phase)
{
    constexpr int kCode9Finisher = 214, kOfferedHold = 163;
    *phase = 0;
    if (const cPlayerView* p = PlayerView()) {
        const int action = gPlayer->action;
        if (p->InteractionPartner() != partner || (action != kCode9Finisher && action != kOfferedHold))
            return 0;
        *phase = p->InteractionPhase();
        return action;
    }
    const cStandInWords* w = gStandIn.load(std::memory_order_acquire);
    if (w == nullptr || gPlayer == nullptr || w->setHoldPartner != partner)
        return 0;
    *phase = w->setHoldPhase;
    return w->setHoldAction;
}

cPlayerPairedHold* PairedHold()
{
    if (cPlayerView* p = PlayerView())
        return p->PairedHold();
    const cStandInWords* w = gStandIn.load(std::memory_order_acquire);
    return w != nullptr && gPlayer != nullptr ? w->paired : nullptr;
}

D3DXVECTOR3 UpAxis()
{
    if (gPlayer == nullptr)
        return D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    const D3DXMATRIX& r = gPlayer->RotationMatrix();
    // The second row is where the matrix takes local y; an identity matrix gives (0, 1, 0).
    return D3DXVECTOR3(r._21, r._22, r._23);
}

} // namespace em0000Player
