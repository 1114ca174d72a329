/*
 * Moves one part of this element onto a chosen part of a target element and keeps it there.
 * SetIndex records the index and the start position, and UpdateFollow, run from Update, blends
 * from there to the target part. The target position is read again on each call, so a target that
 * moves during the glide is still met.
 */
#include "ui/element/cHudCursor.h"

#include "ui/element/HudWorkManager.h"

int cHudCursor::Start()
{
    PlayAll(kStop);
    PlayAll(kPlay);
    target = nullptr;
    index = 0;
    shownIndex = moveOriginIndex = -1;
    basePart = 1;
    duration = time = 1.0f;
    movingPart = 1;
    partTable = nullptr;
    slotCount = 0;
    startPosition = D3DXVECTOR4(0, 0, 0, 0);
    return 1;
}

void cHudCursor::Update()
{
    cHudBasicWork::Update();
    UpdateFollow();
}

int cHudCursor::TargetPart(int i) const
{
    int part = basePart + i;
    // An index outside the table gives 0, which the last line raises to part 1.
    if (partTable != nullptr)
        part = i >= 0 && i < slotCount ? partTable[i] : 0;
    return part < 1 ? 1 : part;
}

void cHudCursor::SetIndex(int newIndex, int jump)
{
    // Already on or moving to that index: the move runs on (the rows of a
    // long list that stay off view are not touched).
    if (jump == 0 && newIndex == index && shownIndex != -1)
        return;
    index = newIndex;
    startPosition = *GetPartPosition(movingPart);
    time = 0.0f;
    if (shownIndex != -1 && jump == 0)
        return;
    shownIndex = moveOriginIndex = index;
    const int part = TargetPart(index);
    // Without a target the index is still recorded and time stays 0, so the part glides from where
    // it is once a target is set.
    if (target == nullptr || target->HasPart(part) == 0)
        return;
    startPosition = *target->GetPartPosition(part);
    SetPartPosition(movingPart, startPosition);
    time = duration;
}

// Once a frame: the moving part at start + (target - start) x time /
// duration (w the target's); a zero duration lands at once.
void cHudCursor::UpdateFollow()
{
    if (target == nullptr)
        return;
    if (time >= duration && shownIndex != index) {
        time = 0.0f;
        moveOriginIndex = shownIndex;
    }
    // With duration 4, successive calls use 0, 1/4, 1/2, 3/4 and 1; time then stays at 4 and the
    // part keeps the target's position.
    float x = duration > 0.0f ? time / duration : 1.0f;
    x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
    const int part = TargetPart(index);
    if (target->HasPart(part) != 0) {
        const D3DXVECTOR4 to = *target->GetPartPosition(part);
        const D3DXVECTOR4 at(startPosition.x + (to.x - startPosition.x) * x,
                             startPosition.y + (to.y - startPosition.y) * x,
                             startPosition.z + (to.z - startPosition.z) * x, to.w);
        SetPartPosition(movingPart, at);
    }
    shownIndex = index;
    time += 1.0f;
    if (time > duration)
        time = duration;
}

cHudCursor* cHudCursor::Make(std::uint32_t id, int priority, cHudWork* target, const std::int32_t* parts, int count)
{
    auto* c = dynamic_cast<cHudCursor*>(HudWorkManager::Create(id, priority, -1));
    if (c == nullptr || target == nullptr)
        return c;
    // The target and table must be in place before SetIndex, which reads the part's position at
    // once. The table is kept by pointer, so it has to outlive the cursor.
    c->SetLayer(target->GetLayer());
    c->SetTarget(target);
    c->SetPartTable(parts, count);
    c->SetIndex(0, 1);
    return c;
}
