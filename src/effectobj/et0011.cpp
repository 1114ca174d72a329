/*
 * Turns per-frame requests into effects that start and stop once. Place and RequestPrompt only set
 * flags and the transform; PostUpdate then acts on them through RunRequest or Halt and clears
 * them, so callers must ask again before each PostUpdate. effectOn and promptOn remember what is
 * running, which keeps a repeated request from restarting an effect. The base and prompt effects
 * have separate keys, so either can be stopped without the other.
 */
#include "effectobj/et0011.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "obj/cBankHolderObj.h"

namespace {

constexpr int kOfferFreezeWord = 6;
constexpr std::uint32_t kOfferFreezeBit = 0x10000000u;
constexpr int kOfferSceneWord = 2;
constexpr std::uint32_t kOfferScriptBit = 0x80000000u;
constexpr std::uint32_t kOfferCoreBank = 1;
constexpr int kBaseKey = 0;
constexpr int kPromptKey = 1;
constexpr int kOfferUnkeyed = static_cast<int>(0x80000000u);
constexpr float kOfferTurn = 0.0872665f;

} // namespace

int et0011::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    Deactivate();
    effectOn = requested = promptOn = used = promptRequested = variant = 0;
    turn = 0.0f;
    return 1;
}

int et0011::BaseEffect(int v)
{
    return v == kWithPrompt ? 34 : v == kStill ? 31 : 21;
}

int et0011::PromptEffect(int v)
{
    return v == kWithPrompt ? 29 : v == kStill ? 30 : 24;
}

int et0011::ClosingEffect(int taken)
{
    return taken != 0 ? 36 : 35;
}

void et0011::Place(const D3DXVECTOR4& point, cGameObj* object, int v)
{
    Position() = D3DXVECTOR4(point.x, point.y, point.z, 1.0f);
    centre = Position();
    // Without an object the marker keeps the rotation it had.
    if (object != nullptr) {
        Angles() = object->Angles();
        SetRotationMatrix(object->RotationMatrix());
        RebuildInverseRotation();
    }
    UpdateMatrices();
    requested = 1;
    variant = v;
}

void et0011::Place(cGameObj* marker, const D3DXVECTOR4& point, cGameObj* object, int v)
{
    if (auto* m = dynamic_cast<et0011*>(marker))
        m->Place(point, object, v);
}

void et0011::RequestPrompt(cGameObj* marker)
{
    if (auto* m = dynamic_cast<et0011*>(marker))
        m->RequestPrompt();
}

void et0011::PostUpdate()
{
    // Returning here leaves the requests set, so they are still pending when the bit clears.
    if (GameFlags::Test(kOfferFreezeWord, kOfferFreezeBit))
        return;
    // Dropping the placement sends the marker through Halt, even if it was placed this frame.
    if (GameFlags::Test(kOfferSceneWord, kOfferScriptBit))
        requested = 0;
    if (requested != 0)
        RunRequest();
    else
        Halt();
    requested = promptRequested = 0;
    // The step is about 5 degrees, so a full turn takes about 72 frames.
    if (effectOn != 0 && variant != kStill)
        turn = WrapAngle(turn + kOfferTurn);
    if (effectOn != 0) {
        if (cModelNode* bone = GetBone(0))
            bone->rotation.y = turn;
        UpdateMatrices();
    }
}

void et0011::RunRequest()
{
    const bool prompt = promptRequested != 0;
    if (effectOn == 0) {
        EspManager::KillByKey(kBaseKey, this, 0);
        // Variant 1 without a prompt starts nothing and leaves effectOn at 0, so this test runs
        // again next frame.
        if (variant != kWithPrompt || prompt) {
            effectOn = 1;
            EspManager::CallEffectOnObject(kOfferCoreBank, BaseEffect(variant), &timeScaleHandle, this, kBaseKey,
                                           this, 0);
        }
    } else if (variant == kWithPrompt && !prompt) {
        // Losing only the prompt stops variant 1's base effect without the closing effect that
        // Halt plays.
        EspManager::KillByKey(kBaseKey, this, 0);
        effectOn = 0;
    }
    if (prompt) {
        if (promptOn == 0) {
            promptOn = 1;
            EspManager::KillByKey(kPromptKey, this, 0);
            EspManager::CallEffectOnObject(kOfferCoreBank, PromptEffect(variant), &timeScaleHandle, this,
                                           kPromptKey, this, 0);
        }
    } else if (promptOn != 0) {
        promptOn = 0;
        EspManager::EndByKey(kPromptFadeFrames, kPromptKey, this, 0);
    }
}

void et0011::Halt()
{
    if (effectOn != 0) {
        effectOn = 0;
        EspManager::KillByKey(kBaseKey, this, 0);
        // Must read used before it is reset below. Only variant 1 closes with an effect, and only
        // if its base effect was on.
        if (variant == kWithPrompt)
            EspManager::CallEffectOnObject(kOfferCoreBank, ClosingEffect(used), &timeScaleHandle, this, kOfferUnkeyed,
                                           this, 0);
    }
    if (promptOn != 0) {
        promptOn = 0;
        EspManager::EndByKey(kPromptFadeFrames, kPromptKey, this, 0);
    }
    used = 0;
}

void et0011::Release()
{
    EspManager::KillByKey(kBaseKey, this, 0);
    EspManager::KillByKey(kPromptKey, this, 0);
    cGameObj::Release();
}
