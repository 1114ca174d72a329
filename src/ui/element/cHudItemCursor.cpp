/*
 * Marks a part of another element by copying its position, alpha and scale to the cursor's own
 * parts and taking a priority one above the target's. MoveTo is for a new target: it stores the
 * copy mode, calls Follow and then restarts the highlight. Follow alone tracks the same part and
 * relies on the mode of the last MoveTo. Update reapplies the kept priority and counts the flash.
 * cHudItemFrame places itself in a similar way, but matches sizes by a ratio.
 */
#include "ui/element/cHudItemCursor.h"

#include "ui/layout/cIdWorkBase.h"

namespace {

// The current scale of the target part's parent object; none: 1.
D3DXVECTOR4 ParentScale(const cHudWork* target, int part)
{
    const cIdWorkBase* object = target != nullptr ? target->GetPart(part) : nullptr;
    // A factor of 1 leaves the size unchanged when there is no parent to scale by.
    if (object == nullptr || object->parent == nullptr)
        return {1.0f, 1.0f, 1.0f, 1.0f};
    return object->parent->animatedScale;
}

} // namespace

int cHudItemCursor::Start()
{
    cHudWork::Start();
    SetPartPosition(kRoot, D3DXVECTOR4(0, 0, 0, 0));
    flashRequest = 0;
    flashCounter = 0;
    // -1 means no target yet, and Update then leaves the priority alone.
    keptPriority = -1;
    copyPattern = 1;
    SetPartVisible(kGlow, 0, 1);
    // The arrow parts are touched only on the id that has side arrows.
    if (GetHudId() == kArrowId) {
        SetPartVisible(kArrowL, 0, 1);
        SetPartVisible(kArrowR, 0, 1);
    }
    return 1;
}

void cHudItemCursor::Update()
{
    // Set again on each update, so a priority given to the cursor from elsewhere lasts only until
    // the next one.
    if (keptPriority != -1)
        SetPriority(keptPriority & 0xFF);
    if (flashRequest == 0)
        return;
    // Counter 0 is the first frame of a request. Both parts are stopped and then played together,
    // so they start in step.
    if (flashCounter == 0) {
        PlayPart(kFlash, kStop, 1);
        PlayPart(kLoop, kStop, 1);
        PlayPart(kFlash, kPlay, 1);
        PlayPart(kLoop, kPlay, 1);
    }
    // After 30 updates both fields return to 0, which lets the owner request the next flash.
    if (++flashCounter >= kFlashFrames) {
        flashRequest = 0;
        flashCounter = 0;
    }
    SetPartVisible(kGlow, 0, 1);
}

void cHudItemCursor::MoveTo(cHudWork* target, int part, int cell, int copy)
{
    if (target == nullptr)
        return;
    // Stored before Follow, which chooses its way of sizing by it.
    copyPattern = copy;
    // The target's cell is set first so that Follow copies the new one. -1 sets the cell it
    // already has, and without copy the cell argument is ignored.
    if (copy != 0)
        target->SetPartCell(part, cell == -1 ? target->GetPartCell(part) : cell, 1, 0);
    Follow(target, part);
    PlayHighlight(target, part);
}

void cHudItemCursor::Follow(cHudWork* target, int part)
{
    if (target == nullptr)
        return;
    if (const D3DXVECTOR4* at = target->GetPartPosition(part))
        SetPartPosition(kRoot, *at);
    // The final colour is 0-1 already, as the group alpha is.
    if (const D3DXVECTOR4* colour = target->GetPartCurrentColor(part))
        SetAlpha(colour->w);
    const D3DXVECTOR4 parentScale = ParentScale(target, part);
    // With copying, the cursor's own base size is scaled by the parent's x on both axes. Otherwise
    // the target part's base size is used with each axis scaled separately: 100 by 50 under a
    // parent of 0.5 and 0.8 becomes 50 by 40.
    if (copyPattern != 0) {
        SetPatternScaled(target->GetPartPattern(part), target->GetPartCell(part), parentScale.x);
    } else {
        SetPartPattern(kShape, target->GetPartPattern(part), target->GetPartCell(part), 0, 0);
        D3DXVECTOR4 scale = target->GetPartBaseScale(part);
        scale.x *= parentScale.x;
        scale.y *= parentScale.y;
        SetPartScale(kShape, scale);
    }
    keptPriority = target->GetPriority() + 1;
    SetPriority(keptPriority & 0xFF);
}

// Lends the cursor's glow to the target part without moving the cursor. A null cursor still allows
// the cell change, and 0 is returned only for a null target.
int cHudItemCursor::AttachHighlight(cHudItemCursor* cursor, cHudWork* target, int part, int cell)
{
    if (target == nullptr)
        return 0;
    if (cursor != nullptr)
        target->ShowPartFrom(part, cursor, kGlow, kPlay, 1, 0x600, 0);
    if (cell != -1)
        target->SetPartCell(part, cell, 1, 0);
    return 1;
}

int cHudItemCursor::Show(int visible)
{
    // This switches all parts together, so the parts that must stay hidden are hidden after it. A
    // shape with pattern 0 and cell 0 counts as empty.
    SetAllVisible(visible);
    SetPartVisible(kGlow, 0, 1);
    if (GetPartPattern(kShape) == 0 && GetPartCell(kShape) == 0)
        SetPartVisible(kShape, 0, 1);
    if (GetHudId() == kArrowId) {
        SetPartVisible(kArrowL, 0, 1);
        SetPartVisible(kArrowR, 0, 1);
    }
    return 0;
}

// Returns 0 for an empty shape, otherwise the pattern, or the cell when the pattern is 0: pattern
// 0 with cell 4 returns 4.
int cHudItemCursor::SetPatternScaled(int pattern, int cell, float scale)
{
    SetPartPattern(kShape, pattern, cell, 1, 0);
    D3DXVECTOR4 s = GetPartBaseScale(kShape);
    s.x *= scale;
    s.y *= scale;
    SetPartScale(kShape, s);
    if (pattern == 0 && cell == 0) {
        SetPartVisible(kShape, 0, 1);
        return 0;
    }
    return pattern != 0 ? pattern : cell;
}

void cHudItemCursor::PlayHighlight(cHudWork* target, int part)
{
    // The loop's frame is saved before the replay and restored after it, so the loop carries on
    // from the same point when the cursor moves. A loop that is not playing starts at 0.
    const float frame = IsPartPlaying(kLoop, HudTrackBits::kAll) != 0 ? GetPartTrackFrame(kLoop, HudTrackBits::kAll)
                                                                      : 0.0f;
    PlayPart(kRoot, kPlay, 1);
    PlayPart(kFlash, kPause, 1);
    PlayPart(kFlash, kStop, 1);
    PlayPart(kFlash, kPause, 1);
    PlayPart(kLoop, kPlay, 1);
    SetPartTrackFrame(kLoop, frame, HudTrackBits::kAll, 1);
    // The target is not tested here; MoveTo has already turned null away.
    target->ShowPartFrom(part, this, kGlow, kPlay, 1, 0x600, 0);
}

int cHudItemFrame::Start()
{
    cHudWork::Start();
    PlayAll(kStop);
    PlayAll(kPlay);
    keptPriority = -1;
    return 1;
}

void cHudItemFrame::Update()
{
    if (keptPriority != -1)
        SetPriority(keptPriority & 0xFF);
}

void cHudItemFrame::MoveTo(cHudWork* target, int part)
{
    if (target == nullptr)
        return;
    if (const D3DXVECTOR4* at = target->GetPartPosition(part))
        SetPartPosition(cHudItemCursor::kRoot, *at);
    PlayPart(cHudItemCursor::kRoot, kStop, 1);
    PlayPart(cHudItemCursor::kRoot, kPlay, 1);
    // Read before the pattern changes, as the ratio compares the target with the frame's earlier
    // width. A target of 150 against 100 gives 1.5, used on both axes to keep the proportions. A
    // width of 0 skips the scaling and so the division.
    const float own = GetPartBaseScale(cHudItemCursor::kShape).x;
    SetPartPattern(cHudItemCursor::kShape, target->GetPartPattern(part), target->GetPartCell(part), 1, 0);
    if (own != 0.0f) {
        D3DXVECTOR4 s = GetPartBaseScale(cHudItemCursor::kShape);
        const float ratio = target->GetPartBaseScale(part).x / own;
        s.x *= ratio;
        s.y *= ratio;
        SetPartScale(cHudItemCursor::kShape, s);
    }
    // Only recorded here; the next Update applies it.
    keptPriority = target->GetPriority() + 1;
}
