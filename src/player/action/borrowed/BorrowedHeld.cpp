// The player's operations on the held object: the reads that drop a
// retired object at once, the take, the release, the throw, and the shield's
// return.

#include "player/action/borrowed/Borrowed.h"

#include "hw/debug/HwDebug.h"
#include "obj/RoomEventFlags.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "ui/WeaponGaugeHud.h"

#include <cmath>

namespace borrowed {

namespace {

constexpr int kCatchAction = 267;
constexpr float kCatchPulse = 0.5f;
constexpr int kCatchPulseFrames = 10;

// The slot's object, cleared in the same frame it retired.
cObj* LiveSlot(cObj*& slot)
{
    if (slot != nullptr && slot->IsRetired())
        slot = nullptr;
    return slot;
}

// Lets the object go: it leaves the hand and falls or lies as its own
// action puts it.
void LetGo(cEnemyWeapon* w)
{
    if (w == nullptr)
        return;
    w->followHolder = 0;
    w->pickupPending = 0;
    w->ReleaseFromHolder();
}

D3DXVECTOR4 Forward(pl0000& p)
{
    const float yaw = p.Angles().y;
    return D3DXVECTOR4(std::sin(yaw), 0.0f, std::cos(yaw), 0.0f);
}

} // namespace

} // namespace borrowed

cObj* pl0000::HeldObject() { return borrowed::LiveSlot(mPartner); }

// Being const, it reads heldShown and not mPartner, and reports a retired object as null without
// clearing anything.
cObj* pl0000::PeekHeldObject() const
{
    cObj* held = heldShown;
    return held != nullptr && !held->IsRetired() ? held : nullptr;
}

cObj* pl0000::PendingHeldObject() { return borrowed::LiveSlot(pendingHeldObject); }

cEnemyWeapon* pl0000::HeldWeapon() { return AsEnemyWeapon(HeldObject()); }

cEnemyWeapon* pl0000::PendingHeldWeapon() { return AsEnemyWeapon(PendingHeldObject()); }

void pl0000::ReleaseHeldObject()
{
    cEnemyWeapon* w = HeldWeapon();
    // A busy weapon stays held, with slot and gauge unchanged. A held object that is not a weapon
    // gives null here and passes on, so its slot is still cleared.
    if (w != nullptr && w->busy != 0)
        return;
    borrowed::LetGo(w);
    mPartner = nullptr;
    heldObjectInHands = 0;
    PlayerWeaponGauge().SetWeapon(nullptr);
}

// Does nothing without a live pending object. Otherwise the old object is let go first, then the
// pending one moves into the held slot and is gripped as the current motion demands.
void pl0000::TakePendingObject()
{
    cObj* pending = PendingHeldObject();
    if (pending == nullptr)
        return;
    // The old object goes whatever it is doing: it is no longer held.
    if (cObj* old = HeldObject(); old != nullptr && old != pending) {
        borrowed::LetGo(AsEnemyWeapon(old));
        mPartner = nullptr;
    }
    mPartner = pending;
    pendingHeldObject = nullptr;
    heldObjectActionsEnabled = 1;
    cEnemyWeapon* w = AsEnemyWeapon(pending);
    if (w != nullptr)
        w->pickupPending = 0;
    if (motion.seq.TestFlagB(borrowed::kHandGripFlag) != 0) {
        heldObjectInHands = 0;
        // heldObjectFree holds back the grip for this frame only; the object still becomes the
        // held one and still reaches the gauge.
        if (w != nullptr && frame.heldObjectFree == 0)
            w->TakeInGripA(this);
    } else {
        heldObjectInHands = 1;
        if (w != nullptr)
            w->TakeInGripB(this, 0);
    }
    PlayerWeaponGauge().SetWeapon(pending);
    HwDebugPrint("[pl0000] took object %05x (%s)\n", static_cast<unsigned>(pending->objId),
                 heldObjectInHands != 0 ? "carried" : "hand");
}

// Throws at the target when there is a live one, else level along the facing. Unlike the heavy
// throw, the direction has no turn limit and no raise.
void pl0000::ThrowHeldObject()
{
    cEnemyWeapon* w = HeldWeapon();
    if (w == nullptr)
        return;
    D3DXVECTOR4 direction = borrowed::Forward(*this);
    if (auto* t = dynamic_cast<cGameObj*>(mAttackTarget); t != nullptr && !t->IsRetired()) {
        D3DXVECTOR4 at;
        t->GetTargetPos(&at);
        D3DXVECTOR4 from = w->Position();
        if (const cModelNode* root = w->GetBone(0))
            from = D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f);
        const float dx = at.x - from.x, dy = at.y - from.y, dz = at.z - from.z;
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Scales to unit length: an offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). At
        // length zero the facing is kept.
        if (length > 0.0f)
            direction = D3DXVECTOR4(dx / length, dy / length, dz / length, 0.0f);
    }
    w->followHolder = 0;
    w->Throw(direction);
    mPartner = nullptr;
    heldObjectInHands = 0;
    PlayerWeaponGauge().SetWeapon(nullptr);
}

// Returns 1 only when it has started the catch action.
int pl0000::CheckHeldObjectCommands()
{
    cEnemyWeapon* w = HeldWeapon();
    if (w == nullptr || catchBlocked != 0)
        return 0;
    // Cleared before the object test below, so it applies to every held weapon and not just the
    // two that can be caught.
    if (w->busy == 0)
        thrownObjectOut = 0;
    if (w->IsReturned() == 0 || (w->objId != borrowed::kWp0109 && w->objId != borrowed::kWp0150))
        return 0;
    Vibrate(borrowed::kCatchPulse, borrowed::kCatchPulse, borrowed::kCatchPulseFrames);
    SetAction(kModeNormal, borrowed::kCatchAction, 0, 0);
    return 1;
}
