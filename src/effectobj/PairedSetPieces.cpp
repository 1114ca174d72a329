/*
 * Plays the props of paired moves as a chain of motions followed by a vanish. Update dispatches to
 * RunAppearance, which calls the class's own Steps, or to RunVanish, which hides and then retires
 * the object. Steps work in pairs: an even step starts a motion through Play, and the odd step
 * after it updates that motion until it ends or the hold is released.
 */
#include "effectobj/PairedSetPieces.h"

#include "effectobj/EffectActionRows.h"
#include "obj/ObjEffectPort.h"
#include "obj/OnMoveObjList.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/ObjSoundPort.h"
#include "state/TimeScale.h"


namespace setpiece_rows {

// The bit cut-scene event commands set on objects.
constexpr std::uint32_t kFlagEventMark = 0x2;
constexpr float kLongVanish = 180.0f, kShortVanish = 60.0f, kShortShown = 5.0f;
constexpr int kOwnEffectKey = static_cast<int>(0x80000000u);

using SetPieceActions = EffectActions<cPairedSetPiece, et0027::kId>;
using Et002dActions = EffectActions<cPairedSetPiece, et002d::kId>;
// The base Update dispatches through et0027's row and et002d through its own. Both rows fire the
// sequence's frame events after the body but do not update the motion, so the bodies must call
// motion.Update themselves.
static_assert(SetPieceActions::kCount == 2 && Et002dActions::kCount == 2);

} // namespace setpiece_rows

int cPairedSetPiece::Init()
{
    using namespace setpiece_rows;
    firstGroupId = objId;
    // The loads that can fail come before the bank, the list entry and the paired flag, so a
    // failed Init has none of these to undo.
    if (LoadPackModel(objId) == 0)
        return 0;
    if (HasLayers() && motion.AllocLayers() == 0)
        return 0;
    if (HasBank())
        RegisterOwnBank();
    LoadSoundBank();
    InitCommon();
    SetAction(0, 0, 0, 0);
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    flags.fetch_or(PairedProp::kObjFlagPaired);
    UpdateMatrices();
    HwDebugPrint("[%s] made with its model\n", PairedProp::cClassTag(objId).text);
    return 1;
}

void cPairedSetPiece::Release()
{
    cGameObj::Release();
    ReleasePairedBank();
}

void cPairedSetPiece::Update()
{
    using namespace setpiece_rows;
    ReadTimeScale();
    // Counts updates, not scaled time.
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    static constexpr SetPieceActions::Handler kTable[] = {&cPairedSetPiece::RunAppearance, &cPairedSetPiece::RunVanish};
    SetPieceActions::Run(*this, kTable);
    UpdateAttach();
    UpdateMatrices();
}

void cPairedSetPiece::RunAppearance()
{
    const int hold = HoldStep();
    // A negative hold step turns this check off. With a hold step of 7, a release at step 5 counts
    // only if HoldsBelow is true; otherwise the prop must stand exactly at 7. The closing motion
    // then starts on the next update, because this one returns before Steps.
    if (hold >= 0 && gPlayer != nullptr && (HoldsBelow() ? step < hold : step == hold) && HoldReleased()) {
        step = ClosingStep();
        return;
    }
    const cPairedPropWords* w = gPlayer != nullptr ? PairedPropWords() : nullptr;
    // A reset of the pair's words skips the closing motion: the prop is hidden at once and goes to
    // the vanish.
    if (w != nullptr && w->IsRecentlyReset()) {
        hp = 0;
        Deactivate();
        SetAction(0, kVanishAction, 0, 1);
        return;
    }
    Steps();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void cPairedSetPiece::RunVanish()
{
    using namespace setpiece_rows;
    flags.fetch_and(~kFlagEventMark);
    const bool world = LongVanish();
    // Set up once, then counted down from the same update. At a time scale of 1 the short form is
    // hidden on the 6th update and retired on the 60th; the long form is hidden on the 1st and
    // retired on the 180th.
    if (step == 0) {
        actionTimer = world ? kLongVanish : kShortVanish;
        timer2 = world ? 0.0f : kShortShown;
        if (objId == et002a::kId) {
            ObjSoundPlaySeOnObject("et002a", 0, this, -1);
            if (parameter == 0)
                StartOwnEffect();
        }
        HwDebugPrint("[%s] vanishes\n", PairedProp::cClassTag(objId).text);
        step = 1;
    }
    // The long form runs on a global time scale, so slowing this object alone does not stretch it.
    const float s = world ? GlobalTimeScaleHandles[5].GetScale() : timeScale;
    if (timer2 > 0.0f)
        timer2 -= s;
    else
        Deactivate();
    actionTimer -= s;
    // The retired test keeps Retire from being called again while the timer stays at or below 0.
    if (actionTimer <= 0.0f && !IsRetired())
        Retire();
}

void cPairedSetPiece::Play(int number, bool seq)
{
    PlayOwnMotion(number, seq);
    // Moving on here lets the calling case fall through to its waiting step, so a motion is
    // started and updated in one update.
    ++step;
}

void cPairedSetPiece::Wait(bool last)
{
    // A nonzero answer marks the motion's end; until then the step stays as it is.
    if (motion.Update() == 0)
        return;
    if (last)
        SetAction(0, kVanishAction, 0, 0);
    else
        ++step;
}

void cPairedSetPiece::AddLayer(int number)
{
    // The layer starts without influence; HoldLayer raises it from the pair's words.
    layerWeight = 0.0f;
    motionLayer = OwnLayer(number);
}

void cPairedSetPiece::HoldLayer()
{
    if (const cPairedPropWords* w = gPlayer != nullptr ? PairedPropWords() : nullptr)
        layerWeight = w->mashLayerWeight;
    // Written before the update so that this update already uses the new weight. Without a player
    // or words the last weight stays.
    if (motionLayer != nullptr)
        motionLayer->weight = layerWeight;
    motion.Update();
}

void cPairedSetPiece::StartOwnEffect()
{
    using namespace setpiece_rows;
    ObjCallEffect(&motionEffects.effectA, objId, 0, &timeScaleHandle, this, nullptr, nullptr, kOwnEffectKey, nullptr,
                  0);
}

// ---- the members' steps

void et0027::Steps()
{
    if (step == 0) {
        Play(0);
        StartOwnEffect();
    }
    Wait(true);
}

void et0028::Steps()
{
    // Variant 0 plays motion 0, any other variant motion 1.
    if (step == 0)
        Play(variant == 0 ? 0 : 1);
    Wait(true);
}

int et002a::Init()
{
    if (cPairedSetPiece::Init() == 0)
        return 0;
    SetMeshFlag20(1);
    SetMeshFlag10(1);
    // Starts fully faded, so Steps keeps the prop hidden until its fade begins.
    fadeAlpha = 0.0f;
    return 1;
}

void et002a::Steps()
{
    switch (step) {
    case 0:
        Play(0, true);
        actionTimer = kHiddenFrames;
        [[fallthrough]];
    case 1:
        // The fade waits for the hidden time to run out and only rises during this first motion;
        // later steps keep the value it reached.
        if (motion.Update() != 0) {
            step = 2;
        } else if (actionTimer > 0.0f) {
            actionTimer -= timeScale;
        } else {
            fadeAlpha = fadeAlpha + kFadeStep < 1.0f ? fadeAlpha + kFadeStep : 1.0f;
        }
        break;
    case 2: Play(1); [[fallthrough]];
    case 3: Wait(); break;
    case 4: Play(2, true); [[fallthrough]];
    case 5: Wait(); break;
    case 6: Play(3); [[fallthrough]];
    // Step 7 does not advance by itself; RunAppearance has to move the prop on.
    case 7: motion.Update(); break;
    case 8: Play(5); [[fallthrough]];
    case 9: Wait(true); break;
    default: break;
    }
    if (fadeAlpha > 0.0f)
        Activate();
    else
        Deactivate();
    SetAlpha(fadeAlpha);
}

void et002b::Steps()
{
    switch (step) {
    case 0: Play(0); [[fallthrough]];
    case 1: Wait(); break;
    case 2: Play(1); [[fallthrough]];
    case 3: Wait(); break;
    case 4: Play(2); [[fallthrough]];
    case 5: Wait(); break;
    case 6:
        Play(3);
        AddLayer(4);
        [[fallthrough]];
    // HoldLayer never changes the step, so this lasts until RunAppearance sets another step or
    // action.
    case 7: HoldLayer(); break;
    case 8: Play(5); [[fallthrough]];
    case 9: Wait(true); break;
    default: break;
    }
}

void et002d::Steps()
{
    switch (step) {
    case 0: Play(0); [[fallthrough]];
    case 1: Wait(); break;
    case 2:
        Play(1);
        AddLayer(2);
        [[fallthrough]];
    case 3: HoldLayer(); break;
    case 4: Play(3); [[fallthrough]];
    case 5: Wait(true); break;
    default: break;
    }
}

// Does the base Update's work except for the matrices, which PostUpdate builds after it has taken
// the partner's place.
void et002d::Update()
{
    using namespace setpiece_rows;
    ReadTimeScale();
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    static constexpr Et002dActions::Handler kTable[] = {&cPairedSetPiece::RunAppearance,
                                                        &cPairedSetPiece::RunVanish};
    Et002dActions::Run(*this, kTable);
    UpdateAttach();
}

void et002d::PostUpdate()
{
    const cPlayerPairedHold* hold = gPlayer != nullptr ? MainPlayerPairedHold() : nullptr;
    // Without a player, a hold or a partner the prop keeps its own place and turn.
    if (auto* partner = hold != nullptr ? dynamic_cast<cGameObj*>(hold->linkPartner) : nullptr) {
        SetRotationMatrix(partner->RotationMatrix());
        // Must follow the new rotation matrix, from which the inverse is rebuilt.
        RebuildInverseRotation();
        Position() = partner->Position();
        Angles() = partner->Angles();
    }
    UpdateMatrices();
}

cPairedSetPiece* AsPairedSetPiece(cObj* object)
{
    if (object == nullptr)
        return nullptr;
    // The id alone does not prove the type: et0027 and et0028 can also be made as cFinisherProp,
    // and for those the cast gives null.
    switch (object->objId) {
    case et0027::kId:
    case et0028::kId:
    case et002a::kId:
    case et002b::kId:
    case et002d::kId: return dynamic_cast<cPairedSetPiece*>(object);
    default: return nullptr;
    }
}
