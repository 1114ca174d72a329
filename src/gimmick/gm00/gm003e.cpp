/*
 * Runs an anchor that its variant sends into one of four actions: idle, riding along, retiring or
 * marking an enemy. Update applies queued commands first, so a shot handed over through the queue
 * is already tracked when the action runs, and then checks whether a kept shot has ended. The held
 * and trackedEnded fields make that end be reported once. The actions write the position, which
 * reaches the matrices in PostUpdate.
 */
#include "gimmick/gm00/gm003e.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/RetireAfter.h"
#include "obj/ShotCompanionCommands.h"
#include "obj/cBankHolderObj.h"
#include "sound/SoundApi.h"

namespace {

using AnchorActions = ObjActionTable<gm003e, gm003e::kActionCount>;

} // namespace

int gm003e::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    Deactivate();
    homePosition = Position();
    word = kWord;
    timer = 0.0f;
    low = 0;
    voice = 0;
    held = trackedEnded = 0;
    // The variant serves directly as the action number, so a placement must give 0 to 3.
    SetAction(kModeNormal, variant, 0, 0);
    return 1;
}

void gm003e::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kShotCompanionTake) {
        tracked.Set(dynamic_cast<cGameObj*>(ObjManager::FindBySerial(static_cast<std::uint32_t>(value))));
        // A serial that finds no game object clears held, which silences the end notice; a new
        // shot arms it again.
        held = Tracked() != nullptr ? 1 : 0;
        trackedEnded = 0;
        if (held != 0)
            HwDebugPrint("[gm003e] keeps shot #%u\n", static_cast<unsigned>(value));
    } else if (command == kShotCompanionSpent && held != 0 && trackedEnded == 0) {
        trackedEnded = 1;
        HwDebugPrint("[gm003e] its shot has expired\n");
    }
}

bool gm003e::TrackedEnds()
{
    cGameObj* t = Tracked();
    // Also true when nothing was ever tracked; the held test below keeps that case from being
    // noted.
    const bool ends = t == nullptr || t->IsRetired() || t->IsDefeated() != 0 || t->hp == kShotSpentHp;
    if (ends && held != 0 && trackedEnded == 0) {
        trackedEnded = 1;
        HwDebugPrint(t != nullptr && t->hp == kShotSpentHp ? "[gm003e] its shot has expired\n"
                                                            : "[gm003e] its shot is gone\n");
    }
    return ends;
}

void gm003e::Update()
{
    static constexpr AnchorActions::Handler kTable[kActionCount] = {&gm003e::ActIdle, &gm003e::ActRide,
                                                                    &gm003e::ActRetire, &gm003e::ActMark};
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.SetChannel(1);
    // ActMark makes this check itself, as part of its steps.
    if (held != 0 && action != kActionMark)
        TrackedEnds();
    AnchorActions::RunEntry(*this, kTable);
}

void gm003e::ActRide()
{
    cObj* ride = ObjPlayerHooks().riddenObject != nullptr ? ObjPlayerHooks().riddenObject() : nullptr;
    auto* r = dynamic_cast<cGameObj*>(ride);
    if (r == nullptr)
        return;
    Position() = r->Position();
    Position().y = 0.0f;
    Angles() = r->Angles();
    SetRotationMatrix(r->RotationMatrix());
    // The rotation matrix was replaced whole, so its inverse must be rebuilt to match.
    RebuildInverseRotation();
    // Tests the ride's own height, as the anchor's was just set to 0. The low flag makes the cue
    // and effect start once at 110 or below and stop once above it.
    if (r->Position().y <= kLowRide) {
        if (low == 0) {
            voice = SoundPlaySeOnObject("r500", kLowCue, this, -1);
            EspManager::CallEffectOnObject(kRoomBank, kLowEffect, &timeScaleHandle, this, 0, this, 0);
            low = 1;
        }
    } else if (low != 0) {
        if (voice != 0)
            SoundStop(voice, 150.0f);
        voice = 0;
        EspManager::EndByKey(30.0f, 0, this, 0);
        low = 0;
    }
}

void gm003e::ActRetire()
{
    if (step == 0) {
        timer = kRetireFrames;
        step = 1;
    }
    if (RetireAfter::Tick(timer, timeScale))
        RetireAfter::Finish(*this);
}

void gm003e::ActMark()
{
    cGameObj* enemy = Tracked();
    switch (step) {
    case 0:
        timer = 0.0f;
        EspManager::CallEffectOnObject(kRoomBank, kMarkEffect, &timeScaleHandle, this, kMarkEffect, this, 0);
        step = 1;
        break;
    case 1:
        if (enemy == nullptr) {
            // The timer also runs while an enemy is there, so one lost after more than 60 frames
            // ends the mark at once.
            timer += timeScale;
            if (timer > kAlone)
                step = 2;
        } else if (TrackedEnds()) {
            step = 2;
        } else {
            timer += timeScale;
        }
        break;
    case 2:
        timer = kMarkEnd;
        EspManager::EndByKey(kMarkEnd, kMarkEffect, this, 0);
        step = 3;
        break;
    default:
        // From 8 this falls below 0 on the ninth Update, after the effect's 8 frames of ending.
        timer -= 1.0f;
        if (timer < 0.0f) {
            Deactivate();
            Retire();
        }
        break;
    }
    // Done at each step, so the mark still follows its enemy while the effect ends.
    enemy = Tracked();
    if (enemy != nullptr && !enemy->IsRetired()) {
        enemy->GetTargetPos(&Position());
        // GetTargetPos wrote straight into the position, so height and w are put back here.
        Position().y = 0.0f;
        Position().w = 1.0f;
        const float s = enemy->objId == kEm00b0 || enemy->objId == kEm00c0 ? 8.0f : 1.0f;
        Scale() = D3DXVECTOR4(s, s, s, Scale().w);
    }
}
