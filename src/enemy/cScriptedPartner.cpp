/*
 * Plays back a script frame by frame in place of an enemy's own logic. Each Step applies the
 * current frame's writes, traces the player's link values, runs the motion, retires if due and
 * then raises the frame number. IsLinkedWith picks its answer by that same frame number.
 */
#include "enemy/cScriptedPartner.h"

#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/PropCommands.h"
#include "obj/cPlayerView.h"
#include "scene/cButtonMash.h"

#include <string>

cScriptedPartner::cScriptedPartner()
{
    flags.fetch_or(kFlagGameObj | kFlagEnemy);
    hp = maxHp = 1000;
}

void cScriptedPartner::EnterPairedAction(int action, int step)
{
    calls.push_back("EnterPairedAction " + std::to_string(action) + " " + std::to_string(step));
    cEnemyObj::EnterPairedAction(action, step);
}

cGameObj* cScriptedPartner::HeldWeapon()
{
    return LiveObject(heldWeapon);
}

int cScriptedPartner::IsLinkedWith(const cObj* object) const
{
    static_cast<void>(object);
    int linked = 1;
    // The last reached row in list order wins, so rows belong in ascending frame order. With rows
    // (0, 1) and (10, 0), frame 9 answers 1 and frame 10 answers 0; before any row the answer is
    // 1.
    for (const cAnswer& a : script_.answers)
        if (a.frame <= frame_)
            linked = a.linked;
    return linked;
}

void cScriptedPartner::Step()
{
    cPlayerView* p = MainPlayerView();
    cPlayerPairedHold* hold = p != nullptr ? p->PairedHold() : nullptr;
    Hw::cSharedWord<std::int32_t>* signal = p != nullptr ? p->LinkSignal() : nullptr;
    // Lacking either the hold or the signal, the player counts as absent: its writes and traces
    // are skipped, while prop writes, motion and retirement go on.
    if (hold == nullptr || signal == nullptr)
        p = nullptr;
    for (const cWrite& w : script_.writes) {
        if (w.frame == frame_ && w.field == eField::PropPhase) {
            if (cObj* o = prop.Get(); o != nullptr && !o->IsRetired())
                ObjCommandQueue::Push(o, PropCommands::kSetStep, w.value);
            continue;
        }
        if (w.frame != frame_ || p == nullptr)
            continue;
        if (w.field == eField::LinkState)
            hold->linkState = w.value;
        else if (w.field == eField::LinkSignal)
            *signal = w.value;
        else
            cButtonMash::SetSlotLevel(p->ActionMashSlot(), static_cast<float>(w.value));
    }
    if (p != nullptr) {
        // Read after the writes, so the trace includes values set this frame.
        linkStateTrace.push_back(hold->linkState);
        speedTrace.push_back(hold->motionSpeedFactor);
    }
    // Tested on frame 0 only, so a motion set after the first Step never starts.
    if (frame_ == 0 && motionFile_.IsValid()) {
        motion.Play(motionFile_, 0.0f, 0.0f, 1.0f, 0x20, 0);
        playing_ = true;
    }
    if (playing_)
        motion.Update();
    if (script_.retireFrame >= 0 && frame_ == script_.retireFrame) {
        if (cObj* o = prop.Get())
            o->Retire();
        prop.Clear();
        Retire();
    }
    ++frame_;
}
