/*
 * Turns a held d-pad direction into the use of a shortcut item, and draws the player back toward a
 * leash point. Item use runs on two timers, one for how long the chosen slot stays selected and
 * one for how long the direction must be held, and a latch then demands a release before the next
 * use. The leash is a request that SetLeash stores and ApplyLeash consumes, so each pull needs a
 * new request.
 */
#include "player/pl0000.h"

#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"

#include <cmath>

namespace {

constexpr float kItemHudFrames = 120.0f;
constexpr float kItemHoldFrames = 30.0f;
constexpr int kActionItem = 11;
constexpr int kShortcutAreaA = 0xb00;
constexpr int kShortcutAreaB = 0xf00;
constexpr float kLeashStep = 0.1f;

// The shortcut slot (1-3) of the held d-pad direction, 0 for none.
int HeldSlot(std::uint32_t down)
{
    if ((down & Hw::kPadRight) != 0)
        return 3;
    if ((down & Hw::kPadLeft) != 0)
        return 2;
    if ((down & Hw::kPadUp) != 0)
        return 1;
    return 0;
}

} // namespace

void pl0000::UpdateQuickItem()
{
    mItemActionRequest = 0;
    if (hp <= 0 || itemBlock == 1)
        return;
    const int held = HeldSlot(mPadInput.down);
    const int room = SceneManager::GetRoomId();
    if (room == kShortcutAreaA || room == kShortcutAreaB)
        return;
    if (mItemUsedLatch != 0) {
        if (held != 0) {
            mItemSlot = 0;
            mItemHudTimer = 0.0f;
            return;
        }
        mItemUsedLatch = 0;
    }
    // The hold counts only while a direction stays held.
    if (held != 0) {
        mItemHudTimer = kItemHudFrames;
    } else {
        mItemHudTimer -= timeScale;
        mItemHoldTime = kItemHoldFrames;
    }
    if (mItemHudTimer <= 0.0f) {
        mItemSlot = 0;
        return;
    }
    // The item is used only on the call where the hold time crosses from above zero to zero or
    // below. At a timeScale of 1, 30 reaches 0 on the 30th held call.
    const float before = mItemHoldTime;
    if (held != 0) {
        mItemHoldTime -= timeScale;
        mItemSlot = held;
    }
    const int item = mItemSlot > 0 ? ItemGetShortcut(mItemSlot - 1) : -1;
    // Refilling the hold time keeps that crossing from happening while the action item is blocked.
    if (item == kActionItem && (this->mHeld != 0 || flyerRecord.mounted != 0 || rideActive != 0))
        mItemHoldTime = kItemHoldFrames;
    if (!(before > 0.0f && mItemHoldTime <= 0.0f) || mItemSlot == 0 || item < 0 ||
        ItemGetShortcutCount(mItemSlot - 1) <= 0)
        return;
    if (item == kActionItem) {
        mItemActionRequest = 1;
        mItemActionSlot = mItemSlot;
    } else {
        ItemUseShortcut(mItemSlot - 1);
    }
    mItemUsedLatch = 1;
    mItemSlot = 0;
    mItemHudTimer = 0.0f;
}

void pl0000::SetLeash(const D3DXVECTOR4& point, float radius)
{
    mLeashPoint = point;
    mLeashRadius = radius;
    mLeashRequest = 1;
}

void pl0000::ApplyLeash()
{
    if (mLeashRequest == 0)
        return;
    mLeashRequest = 0;
    const D3DXVECTOR4 at = Position();
    const float dx = at.x - mLeashPoint.x;
    const float dy = at.y - mLeashPoint.y;
    const float dz = at.z - mLeashPoint.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The second test keeps a zero distance out of the division below.
    if (d <= mLeashRadius || d <= 0.0f)
        return;
    // The point at the radius on the line to the player, then 10 % of the way.
    const float k = mLeashRadius / d;
    const D3DXVECTOR4 edge(mLeashPoint.x + dx * k, mLeashPoint.y + dy * k, mLeashPoint.z + dz * k, at.w);
    // With radius 10 and distance 20, k is 0.5 and the edge is 10 away, so this call moves the
    // player 1 unit, to distance 19.
    Position() = D3DXVECTOR4(at.x + (edge.x - at.x) * kLeashStep, at.y + (edge.y - at.y) * kLeashStep,
                             at.z + (edge.z - at.z) * kLeashStep, at.w);
}
