/*
 * Keeps one cursor per slot attached to a part of a target element. HudMoveCursor creates the
 * cursor if needed and records its target, and Update then follows that target each frame or
 * closes the cursor once the target is dead. The pool holds plain pointers and calls IsDead
 * through them, so ForgetTarget has to run before an element is freed. The shared highlight cursor
 * lies outside the slots: Update leaves it alone, and it lasts until End or until it is forgotten.
 */
#include "ui/element/HudCursorPool.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudItemCursor.h"

namespace {

// The three arrays are parallel; a target part has meaning only while the target of the same slot
// is set.
struct cCursorPool {
    cHudItemCursor* cursors[HudCursorPool::kSlots] = {};
    cHudWork* targets[HudCursorPool::kSlots] = {};
    std::int16_t targetParts[HudCursorPool::kSlots] = {};
    cHudItemCursor* shared = nullptr;
};

cCursorPool gCursorPool;

cHudItemCursor* CreatePoolCursor()
{
    return dynamic_cast<cHudItemCursor*>(
        HudWorkManager::Create(cHudItemCursor::kId, HudCursorPool::kPriority, -1));
}

bool PoolSlotValid(int slot)
{
    return slot >= 0 && slot < HudCursorPool::kSlots;
}

} // namespace

namespace HudCursorPool {

void Start()
{
    // Drops the pointers without closing anything, so cursors still in use must go through End
    // first.
    gCursorPool = cCursorPool{};
}

void End()
{
    for (int i = 0; i < kSlots; ++i) {
        if (gCursorPool.cursors[i] != nullptr)
            gCursorPool.cursors[i]->Close();
        gCursorPool.cursors[i] = nullptr;
        gCursorPool.targets[i] = nullptr;
    }
    if (gCursorPool.shared != nullptr)
        gCursorPool.shared->Close();
    gCursorPool.shared = nullptr;
}

void Update()
{
    // A slot without a target loses its cursor here too, so one created by GetCursor,
    // HudShowCursor or HudFlashCursor alone lasts only until the next Update.
    for (int i = 0; i < kSlots; ++i) {
        if (gCursorPool.targets[i] != nullptr && gCursorPool.targets[i]->IsDead() == 0)
            continue;
        gCursorPool.targets[i] = nullptr;
        if (gCursorPool.cursors[i] != nullptr) {
            gCursorPool.cursors[i]->Close();
            gCursorPool.cursors[i] = nullptr;
        }
    }
    for (int i = 0; i < kSlots; ++i)
        if (gCursorPool.cursors[i] != nullptr && gCursorPool.targets[i] != nullptr)
            gCursorPool.cursors[i]->Follow(gCursorPool.targets[i], gCursorPool.targetParts[i]);
}

cHudItemCursor* GetCursor(int slot)
{
    if (!PoolSlotValid(slot))
        return nullptr;
    if (gCursorPool.cursors[slot] == nullptr)
        gCursorPool.cursors[slot] = CreatePoolCursor();
    return gCursorPool.cursors[slot];
}

void ForgetTarget(const cHudWork* work)
{
    if (work == nullptr)
        return;
    // The element may be a target or a cursor itself, so both are compared. A cursor that loses
    // its target this way is closed by the next Update.
    for (int i = 0; i < kSlots; ++i) {
        if (gCursorPool.targets[i] == work)
            gCursorPool.targets[i] = nullptr;
        if (gCursorPool.cursors[i] == work)
            gCursorPool.cursors[i] = nullptr;
    }
    if (gCursorPool.shared == work)
        gCursorPool.shared = nullptr;
}

cHudWork* GetTarget(int slot)
{
    return PoolSlotValid(slot) ? gCursorPool.targets[slot] : nullptr;
}

int GetTargetPart(int slot)
{
    return PoolSlotValid(slot) && gCursorPool.targets[slot] != nullptr ? gCursorPool.targetParts[slot] : -1;
}

} // namespace HudCursorPool

cHudItemCursor* HudMoveCursor(cHudWork* target, int part, int cell, int slot, int copy)
{
    if (target == nullptr)
        return nullptr;
    cHudItemCursor* cursor = HudCursorPool::GetCursor(slot);
    if (cursor == nullptr)
        return nullptr;
    // GetCursor has already refused a bad slot with null, so the index is in range here.
    gCursorPool.targets[slot] = target;
    gCursorPool.targetParts[slot] = static_cast<std::int16_t>(part);
    cursor->MoveTo(target, part, cell, copy);
    // The cursor takes on the target's layer and group so that the two are handled alike.
    cursor->SetLayer(target->GetLayer());
    cursor->SetGroupParam(target->GetGroupParam());
    return cursor;
}

int HudAttachHighlight(cHudWork* target, int part, int cell)
{
    if (target == nullptr)
        return 0;
    if (gCursorPool.shared == nullptr)
        gCursorPool.shared = CreatePoolCursor();
    if (gCursorPool.shared == nullptr)
        return 0;
    // The shared cursor itself is hidden; it only serves as the source for AttachHighlight.
    gCursorPool.shared->Show(0);
    return cHudItemCursor::AttachHighlight(gCursorPool.shared, target, part, cell);
}

int HudShowCursor(int visible, int slot)
{
    // Creates the cursor when the slot is empty, even if it is only asked to hide.
    cHudItemCursor* cursor = HudCursorPool::GetCursor(slot);
    return cursor != nullptr ? cursor->Show(visible) : 0;
}

cHudItemCursor* HudFlashCursor(int slot)
{
    cHudItemCursor* cursor = HudCursorPool::GetCursor(slot);
    if (cursor != nullptr)
        cursor->flashRequest = 1;
    return cursor;
}

int HudIsCursorFlashing(int slot)
{
    cHudItemCursor* cursor = HudCursorPool::GetCursor(slot);
    return cursor != nullptr ? cursor->flashRequest : 0;
}

namespace {

int PlayPoolPartWithCell(cHudWork* element, int part, int cell, int withChildren, int mode)
{
    if (element == nullptr)
        return 0;
    // Only the low byte is tested: -1 and 255 both mean that the part keeps its current cell.
    if (static_cast<std::int8_t>(cell & 0xFF) != -1)
        element->SetPartCell(part, cell, 1, 0);
    return element->PlayPart(part, mode, withChildren);
}

} // namespace

int HudPlayPartWithCell(cHudWork* element, int part, int cell, int withChildren)
{
    return PlayPoolPartWithCell(element, part, cell, withChildren, cHudWork::kPlay);
}

int HudResetPartWithCell(cHudWork* element, int part, int cell, int withChildren)
{
    return PlayPoolPartWithCell(element, part, cell, withChildren, cHudWork::kStop);
}
