/*
 * Drives the wheel as a chain of actions, with Update moving the bones directly, one frame per
 * call. OpenLid leads from the opening lid to the raised selected slot. Close lowers that slot
 * first, then shuts the lid and goes idle. Turn rotates the table to another shown slot, holds
 * briefly and raises it. Longer actions count their stages in step, with their setup at step 0,
 * and selected decides which slot may stand up while the others sink.
 */
#include "event/figure/id8000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "sound/SoundApi.h"

#include <algorithm>

namespace {

constexpr int kWheelCueOpen = 970;
constexpr int kWheelCueClose = 972;

} // namespace

int id8000::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    // Both camera points below lie within 0.08 of this height, so the box and the view have to be
    // moved together.
    Position().y = 3.0f;
    CameraManager::MainCamera().SetScriptView(D3DXVECTOR4(0.04f, 3.08f, 0.16f, 1.0f),
                                              D3DXVECTOR4(0.05f, 3.02f, -0.01f, 1.0f), nullptr);
    availableCount = 0;
    for (int i = 0; i < kSlots; ++i) {
        available[i] = 0;
        HideMesh(kSlotMeshes[i]);
    }
    UpdateMatrices();
    return 1;
}

void id8000::SetAvailableCount(int n)
{
    // The count is kept as given; only the loop uses a clamped copy. Slots are only added here,
    // and Init is what hides them.
    availableCount = n;
    // A count past the slots marks all eight.
    const int shown = std::clamp(n, 0, kSlots);
    for (int i = 0; i < shown; ++i) {
        available[i] = 1;
        ShowMesh(kSlotMeshes[i]);
    }
    UpdateMatrices();
}

void id8000::Turn(int direction)
{
    done = 0;
    // A positive direction steps down through the slot numbers and a negative one steps up; 0 only
    // clears done.
    if (direction > 0)
        SetAction(kModeNormal, kTurnPrev, 0, 0);
    else if (direction < 0)
        SetAction(kModeNormal, kTurnNext, 0, 0);
}

int id8000::StepToSlot(int forwards, int* outSlot, int* outEighths) const
{
    int n = 0;
    // With slots 0 to 2 shown and 2 selected, the forward search passes 3 to 7 and returns slot 0
    // with 5 + 1 = 6 eighths, which completes the circle.
    if (forwards != 0) {
        for (int s = selected + 1 < kSlots ? selected + 1 : 0; s < kSlots; ++s) {
            ++n;
            if (available[s] != 0) {
                *outSlot = s;
                *outEighths = n;
                return 1;
            }
        }
        // Slot 0 is taken without a look: slots are shown as a run from 0.
        *outSlot = 0;
        *outEighths = n + 1;
        return 1;
    }
    // Only slot 0 wraps backwards, starting again at 7: with slots 0 to 2 shown it stops at slot 2
    // after 6 eighths.
    for (int s = selected > 0 ? selected - 1 : kSlots - 1; s >= 0; --s) {
        ++n;
        if (available[s] != 0) {
            *outSlot = s;
            *outEighths = n;
            return 1;
        }
    }
    *outSlot = selected;
    *outEighths = 0;
    return 0;
}

void id8000::Turning(int forwards)
{
    cModelNode* table = GetBone(kTableBone);
    if (step == 0) {
        startAngle = table != nullptr ? table->rotation.y : 0.0f;
        int slot = selected;
        int eighths = 0;
        StepToSlot(forwards, &slot, &eighths);
        // The selection changes before the table moves, so the slot left behind already sinks
        // during the turn.
        selected = slot;
        turnAngle = static_cast<float>(eighths) * kEighth;
        // A fifth of the way per frame, so a turn of one eighth takes as long as a turn of six.
        turnStep = turnAngle * 0.2f;
        done = 0;
        stuckFrames = 0;
        step = 1;
    }
    if (step == 1) {
        if (table == nullptr)
            return;
        float& y = table->rotation.y;
        const float goal = forwards != 0 ? startAngle + turnAngle : startAngle - turnAngle;
        y += forwards != 0 ? turnStep : -turnStep;
        // The test is strict, so a turn of 0 eighths never passes its goal and stays in this step
        // with done at 0.
        if (forwards != 0 ? y > goal : y < goal) {
            y = goal;
            step = 2;
        } else if (++stuckFrames == kStuckFrames) {
            HwDebugPrint("[Wheel] a turn without a shown slot waits (%d frames)", kStuckFrames);
        }
        return;
    }
    if (step == 2) {
        done = 1;
        // done is already 1 during these frames, so a caller sees the turn as finished before the
        // slot starts to rise.
        holdFrames = kHoldFrames;
        step = 3;
        return;
    }
    holdFrames -= 1.0f;
    if (holdFrames <= 0.0f)
        SetAction(kModeNormal, kRaise, 0, 0);
}

void id8000::Update()
{
    cModelNode* lid = GetBone(kLidBone);
    switch (action) {
    case kOpenLid:
        if (step == 0) {
            done = 0;
            SoundPlaySe("room", kWheelCueOpen);
            step = 1;
        }
        if (step == 1) {
            if (lid != nullptr) {
                lid->rotation.x -= kLidStep;
                // 19 steps of 0.08726646 come to the open angle; the clamp removes any overshoot.
                if (lid->rotation.x < kLidOpen) {
                    lid->rotation.x = kLidOpen;
                    done = 1;
                    step = 2;
                }
            }
        } else {
            SetAction(kModeNormal, kRaise, 0, 0);
        }
        break;
    case kCloseLid:
        if (step == 0) {
            done = 0;
            SoundPlaySe("room", kWheelCueClose);
            step = 1;
        }
        if (step == 1) {
            if (lid != nullptr) {
                lid->rotation.x += kLidStep;
                if (lid->rotation.x > 0.0f) {
                    lid->rotation.x = 0.0f;
                    step = 2;
                }
            }
        } else {
            done = 1;
            SetAction(kModeNormal, kIdle, 0, 0);
        }
        break;
    case kRaise:
        // Four steps of 0.0025 reach the top at 0.01, and the action then stays here, keeping the
        // slot up.
        if (cModelNode* b = GetBone(kSlotBones[selected]))
            b->translation.y = std::min(b->translation.y + kRaiseStep, kRaiseTop);
        break;
    case kLower:
        if (cModelNode* b = GetBone(kSlotBones[selected])) {
            b->translation.y -= kRaiseStep;
            // The lid starts to shut only once the slot is back down at 0.
            if (b->translation.y < 0.0f) {
                b->translation.y = 0.0f;
                SetAction(kModeNormal, kCloseLid, 0, 0);
            }
        }
        break;
    case kTurnNext:
        Turning(1);
        break;
    case kTurnPrev:
        Turning(0);
        break;
    default:
        break;
    }
    // Runs whatever the action is, so a slot left by a turn still sinks to 0 after the turn has
    // ended.
    for (int i = 0; i < kSlots; ++i)
        if (i != selected)
            if (cModelNode* b = GetBone(kSlotBones[i]))
                b->translation.y = std::max(b->translation.y - kRaiseStep, 0.0f);
}

void id8000::PostUpdate()
{
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
}
