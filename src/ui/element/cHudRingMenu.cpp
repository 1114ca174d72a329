/*
 * Keeps menu entries in a linked list whose first node is the front of the ring, and turns the
 * ring by reordering the list and then animating the angles. Start resets the settings, so source,
 * frame, base and part numbers are supplied after it, with the source in place before AddEntry.
 * Step reads input and calls Turn; Update runs Layout to move the entries toward their new places.
 * Source and frame lend the parts that FrontLook and NormalLook show on entries, while base gives
 * the anchor they follow.
 */
#include "ui/element/cHudRingMenu.h"

#include "hw/debug/HwDebug.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudMenuBadge.h"

#include <cstdlib>
#include <initializer_list>

namespace {

constexpr float kRingTwoPi = 6.28318530717958647692f;
// Track bits an entry keeps of its own while showing a source part.
constexpr std::uint32_t kKeepPosition = HudTrackBits::kPosition, kKeepScale = HudTrackBits::kScale,
                        kKeepColour = HudTrackBits::kColour;
// Look modes (the part play modes).
constexpr int kLayoutMode = cHudWork::kJumpToEnd;

cHudMenuBadge* BadgeOf(const cFixedList::cNode* node)
{
    // The cast holds because AddEntry checks the type before inserting and Turn only moves the
    // same pointers; whatever else is put in the list must be a cHudMenuBadge pointer too.
    return static_cast<cHudMenuBadge*>(node->value);
}

} // namespace

int cHudRingMenu::Start()
{
    // If the pool cannot be created the menu still starts, but AddEntry then returns null.
    if (!entries.IsCreated() && entries.Create(kMaxEntries, HudWorkFactory::GetHeap()) == 0)
        HwDebugNotice("cHudRingMenu: no entry pool");
    count = 0;
    startAngle = 0.0f;
    framesPerStep = 5.0f;
    animationFrame = 0.0f;
    direction = 1.0f;
    steps = 1;
    turnSign = 1.0f;
    source = frame = base = extra = nullptr;
    labelSource[0] = labelSource[1] = frontLabelSource[0] = frontLabelSource[1] = -1;
    sourcePartA = sourcePartB = sourcePartC = -1;
    entryLabelPart = entryPartA = entryPartB = entryOwnPart = -1;
    frameAnchor = frameActive = frameActiveExtra = frameInactive = frameUp = frameDown = -1;
    baseAnchor = baseActive = baseInactive = -1;
    active = extraCounter = initialised = 0;
    extraId = 0;
    extraAnchor = -1;
    return cHudMenuWork::Start();
}

void cHudRingMenu::OnClose()
{
    HudCloseHeld(source);
    HudCloseHeld(frame);
    HudCloseHeld(base);
    HudCloseHeld(extra);
    if (entries.IsCreated()) {
        // Entries are closed while the list can still reach them, and only then is it destroyed.
        // With count at 0, GetFront gives null and Layout and Turn return at once.
        for (cFixedList::cNode* n = entries.Begin(); n != entries.End(); n = n->next)
            BadgeOf(n)->Close();
        entries.Destroy();
    }
    count = 0;
}

void cHudRingMenu::SetSource(std::uint32_t hudId)
{
    HudCloseHeld(source);
    source = HudWorkManager::Create(hudId, GetPriority(), -1);
    if (source != nullptr)
        source->SetAllVisible(0);
}

void cHudRingMenu::SetFrame(std::uint32_t hudId, int anchorPart)
{
    HudCloseHeld(frame);
    frameAnchor = anchorPart;
    frame = HudWorkManager::Create(hudId, GetPriority() + 5, -1);
    if (frame != nullptr) {
        frame->SetAllVisible(0);
        Place(frame, frameAnchor);
    }
}

void cHudRingMenu::SetBase(std::uint32_t hudId, int anchorPart)
{
    HudCloseHeld(base);
    baseAnchor = anchorPart;
    base = HudWorkManager::Create(hudId, GetPriority(), -1);
    // The old base has been closed, so entries that had it as their cursor target are pointed at
    // the new one, and the frame is moved to match.
    if (entries.IsCreated())
        for (cFixedList::cNode* n = entries.Begin(); n != entries.End(); n = n->next)
            Place(BadgeOf(n), baseAnchor);
    Place(frame, frameAnchor);
}

// Entries follow the anchor as cursors; other elements take its position.
void cHudRingMenu::Place(cHudWork* element, int anchorPart)
{
    if (element == nullptr || base == nullptr || anchorPart < 1)
        return;
    if (auto* cursor = dynamic_cast<cHudCursor*>(element)) {
        cursor->SetTarget(base);
        cursor->SetBasePart(anchorPart);
        cursor->SetIndex(0, 1);
        return;
    }
    // This is the position at the moment of the call, which is why Update places the frame again
    // each time.
    element->SetPartPosition(1, *base->GetPartPosition(anchorPart));
}

void cHudRingMenu::UpdateFramesPerStep()
{
    // Fewer entries mean a wider angle per step, so a step gets more frames: 90 degrees in 10
    // frames with 4 entries, 30 degrees in 5 with 12.
    framesPerStep = count <= 4 ? 10.0f : (count <= 9 ? 8.0f : 5.0f);
}

cHudMenuBadge* cHudRingMenu::AddEntry(std::uint32_t hudId, int value)
{
    if (!entries.IsCreated() || count >= kMaxEntries)
        return nullptr;
    cHudWork* work = HudWorkManager::Create(hudId, GetPriority() + 5, -1);
    auto* entry = dynamic_cast<cHudMenuBadge*>(work);
    if (entry == nullptr) {
        if (work != nullptr) {
            HwDebugPrint("cHudRingMenu: element %#x is not a menu badge", hudId);
            work->Close();
        }
        return nullptr;
    }
    if (entries.Insert(entries.End(), entry) == nullptr) {
        // An entry the list did not take could not be reached by OnClose, so it is closed here.
        entry->Close();
        return nullptr;
    }
    entry->SetValue(value);
    Place(entry, baseAnchor);
    // Counted before the layout, which divides the circle by count. Layout(0) gives all entries
    // the normal look, so the front look has to come after it. New entries join at the end, so the
    // front changes only when the ring was empty.
    ++count;
    UpdateFramesPerStep();
    Layout(0);
    FrontLook(GetFront(), kPlay);
    return entry;
}

float cHudRingMenu::AngleAt(int k) const
{
    // Callers make sure count is above 0. With 4 entries, turnSign 1 and startAngle 0, k = 1 gives
    // a quarter turn, about 1.571.
    return static_cast<float>(k) * (turnSign * kRingTwoPi / static_cast<float>(count)) + startAngle;
}

void cHudRingMenu::Turn(int n)
{
    // No entries: no angle to turn to.
    if (n == 0 || count == 0)
        return;
    cHudMenuBadge* oldFront = GetFront();
    // Whole circles need no reordering but are still animated through steps: Turn(5) with 4
    // entries moves one entry to the end, while Layout sweeps five steps, 450 degrees.
    const int moves = std::abs(n) % count;
    for (int i = 0; i < moves; ++i) {
        if (n > 0) {
            void* first = entries.Begin()->value;
            entries.Erase(entries.Begin());
            entries.Insert(entries.End(), first);
        } else {
            void* last = entries.End()->prev->value;
            entries.Erase(entries.End()->prev);
            entries.Insert(entries.Begin(), last);
        }
    }
    int k = 0;
    for (cFixedList::cNode* node = entries.Begin(); node != entries.End(); node = node->next, ++k) {
        cHudMenuBadge* entry = BadgeOf(node);
        // The angle is that of the finished turn, and Layout adds what remains of it. With 4
        // entries, turnSign 1 and startAngle 0, Turn(1) lets the new front start at 90 degrees and
        // fall to 0.
        entry->SetAngle(AngleAt(k));
        entry->TurnTo(entry->GetAngle());
        // Only the old front leaves the front look: the others keep theirs.
        if (entry->HasFrontLook() != 0 && entry != oldFront)
            NormalLook(entry, kPlay);
    }
    animationFrame = 0.0f;
    direction = n > 0 ? 1.0f : -1.0f;
    steps = std::abs(n);
    // After a whole circle, or with one entry, the old and new front are the same, so the front
    // look must be given second.
    NormalLook(oldFront, kJumpToEnd);
    FrontLook(GetFront(), kPlayReverse);
}

// Every frame (animate 1): part 1 of each entry at its angle plus what is
// left of the turn, the frame advancing toward steps x frames per step. At
// once (0): each angle set from its place and the normal look given.
void cHudRingMenu::Layout(int animate)
{
    if (count == 0)
        return;
    const float totalAngle = turnSign * kRingTwoPi / static_cast<float>(count) * static_cast<float>(steps);
    const float totalFrames = framesPerStep * static_cast<float>(steps);
    float progress = 1.0f;
    if (animate != 0) {
        progress = totalFrames > 0.0f ? animationFrame / totalFrames : 1.0f;
        if (progress > 1.0f)
            progress = 1.0f;
        // Advanced after use, so the first Layout after a Turn draws progress 0, with the entries
        // still at their old places.
        if (animationFrame < totalFrames)
            animationFrame += 1.0f;
    } else {
        animationFrame = totalFrames;
    }
    const float left = (totalAngle - progress * totalAngle) * direction;
    int k = 0;
    for (cFixedList::cNode* node = entries.Begin(); node != entries.End(); node = node->next, ++k) {
        cHudMenuBadge* entry = BadgeOf(node);
        if (animate == 0) {
            entry->SetAngle(AngleAt(k));
            NormalLook(entry, kLayoutMode);
        }
        entry->TurnTo(entry->GetAngle() + left);
    }
}

void cHudRingMenu::NormalLook(cHudMenuBadge* entry, int mode)
{
    if (entry == nullptr || source == nullptr)
        return;
    const int laidOut = mode == kLayoutMode ? 1 : 0;
    // From the 13th entry on, the second label source is used. The Layout(0) in AddEntry gives
    // this look to all entries again, so the earlier ones switch too.
    entry->ShowPartFrom(entryLabelPart, source, labelSource[count > 12 ? 1 : 0], laidOut != 0 ? 2 : 0, 1,
                        HudTrackBits::kAll, 0);
    const int partMode = laidOut != 0 ? kStop : kPlayReverse;
    entry->ShowPartFrom(entryPartA, source, sourcePartA, partMode, 1, HudTrackBits::kAll, kKeepPosition);
    entry->ShowPartFrom(entryPartB, source, sourcePartB, partMode, 1, HudTrackBits::kAll, kKeepColour);
    entry->ShowPartAsAll(entryOwnPart, entryOwnPart, kPlay, 1, 0);
    entry->SetPriority(GetPriority() + 4);
    entry->SetFrontLook(0);
}

void cHudRingMenu::FrontLook(cHudMenuBadge* entry, int mode)
{
    if (entry == nullptr || source == nullptr)
        return;
    entry->ShowPartFrom(entryLabelPart, source, frontLabelSource[count > 12 ? 1 : 0], mode, 1, HudTrackBits::kAll,
                        kKeepScale);
    entry->ShowPartFrom(entryPartA, source, sourcePartA, mode, 1, HudTrackBits::kAll, kKeepPosition);
    entry->ShowPartFrom(entryPartB, source, sourcePartB, mode, 1, HudTrackBits::kAll, kKeepColour);
    // Fills the entry's own part from the frame; NormalLook undoes this by showing that part as
    // itself.
    if (frame != nullptr)
        entry->ShowPartFromAll(entryOwnPart, frame, sourcePartC, kPlay, 1, 1);
    entry->SetPriority(GetPriority() + 5);
    entry->SetFrontLook(1);
}

void cHudRingMenu::ActiveLook()
{
    if (frame == nullptr)
        return;
    frame->ReplayPart(frameActive, kPlay, 1);
    frame->SetPartVisible(frameActive, 1, 1);
    frame->SetPartVisible(frameActiveExtra, 1, 1);
    frame->SetPartVisible(frameInactive, 0, 1);
}

void cHudRingMenu::InactiveLook(int jumpToEnd)
{
    if (frame == nullptr)
        return;
    frame->ReplayPart(frameInactive, kPlay, 1);
    if (jumpToEnd != 0)
        frame->PlayPart(frameInactive, kJumpToEnd, 1);
    frame->SetPartVisible(frameActive, 0, 1);
    frame->SetPartVisible(frameActiveExtra, 0, 1);
    frame->SetPartVisible(frameInactive, 1, 1);
}

void cHudRingMenu::Update()
{
    cHudMenuWork::Update();
    Place(frame, frameAnchor);
    // Done at the first Update and not in Start, because the elements and part numbers are
    // supplied in between.
    if (initialised == 0) {
        initialised = 1;
        ShowFocus(active);
        if (cHudMenuBadge* front = GetFront()) {
            if (active != 0)
                front->ShowPartAsAll(entryPartA, entryPartA, kPlay, 1, 0);
            else if (source != nullptr)
                front->ShowPartFrom(entryPartA, source, sourcePartB, kStop, 1, HudTrackBits::kAll, kKeepColour);
        }
    }
    Layout(1);
}

void cHudRingMenu::Step()
{
    // Input is ignored until one step's frames have played, and a single entry has nowhere to
    // turn. Layout(0) in AddEntry leaves the animation finished, so a fresh ring can turn at once.
    // If both directions are reported, down wins.
    if (count <= 1 || animationFrame < framesPerStep)
        return;
    int turn = 0;
    int part = -1;
    if (IsDownMoved(1) != 0) {
        turn = 1;
        part = frameDown;
    } else if (IsUpMoved(1) != 0) {
        turn = -1;
        part = frameUp;
    }
    if (turn == 0)
        return;
    if (frame != nullptr)
        frame->ReplayPart(part, kPlay, 1);
    Turn(turn);
    ActiveLook();
    PlaySe(kTurnCue);
}

void cHudRingMenu::SetActive(int value)
{
    // Apart from base part 1, this only records the state; the look of frame and front changes in
    // ShowFocus, which Update calls by itself just once.
    active = value;
    extraCounter = 0;
    if (base != nullptr)
        base->PlayPart(1, value != 0 ? kPlay : kStop, 1);
}

void cHudRingMenu::ShowFocus(int focused)
{
    cHudMenuBadge* front = GetFront();
    if (base != nullptr) {
        base->SetPartVisible(baseActive, focused != 0 ? 1 : 0, 1);
        base->SetPartVisible(baseInactive, focused != 0 ? 0 : 1, 1);
    }
    if (focused != 0) {
        if (front != nullptr)
            front->ShowPartAsAll(entryPartB, entryPartB, kPlay, 1, 0);
        ActiveLook();
        return;
    }
    if (front != nullptr && source != nullptr)
        front->ShowPartFrom(entryPartB, source, sourcePartB, kStop, 1, HudTrackBits::kAll, kKeepColour);
    InactiveLook(0);
}

void cHudRingMenu::ShowExtra()
{
    // Created on the first call that has an id, then kept until OnClose. Stopping before playing
    // restarts an animation that is already running.
    if (extra == nullptr && extraId != 0)
        extra = HudWorkManager::Create(extraId, GetPriority() + 6, -1);
    if (extra == nullptr)
        return;
    Place(extra, extraAnchor);
    extra->PlayAll(kStop);
    extra->PlayAll(kPlay);
}

cHudMenuBadge* cHudRingMenu::GetFront() const
{
    return count > 0 ? BadgeOf(entries.Begin()) : nullptr;
}

cHudMenuBadge* cHudRingMenu::GetEntry(int n) const
{
    // n counts from the current front, so the same n can name another entry after a turn.
    if (n < 0 || n >= count)
        return nullptr;
    const cFixedList::cNode* node = entries.Begin();
    for (int i = 0; i < n; ++i)
        node = node->next;
    return BadgeOf(node);
}

int cHudRingMenu::GetFrontValue() const
{
    const cHudMenuBadge* front = GetFront();
    // An empty ring gives -1, so an entry added with the value -1 could not be told apart from it.
    return front != nullptr ? front->GetValue() : -1;
}

const D3DXVECTOR4* cHudRingMenu::GetAnchorPosition()
{
    return base != nullptr ? base->GetPartPosition(baseAnchor) : &ZeroVector();
}

void cHudRingMenu::SetGroupParamAll()
{
    // Reaches only what exists now; an entry added or an extra created later is not covered by
    // this call.
    SetGroupParam(1);
    for (cHudWork* w : {source, frame, base, extra})
        if (w != nullptr)
            w->SetGroupParam(1);
    if (entries.IsCreated())
        for (cFixedList::cNode* n = entries.Begin(); n != entries.End(); n = n->next)
            BadgeOf(n)->SetGroupParam(1);
}
