/*
 * Raises a room object with an effect attached, then lowers and retires it when a progress flag is
 * set. Rise and Sink are the two actions, and both use step so that their setup runs once.
 */
#include "effectobj/et0054.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "state/ProgressFlags.h"

namespace {

constexpr float kRiseX = -368.39f, kRiseZ = -452.11f;

using RiseActions = EffectActions<et0054, et0054::kId>;
constexpr RiseActions::Handler kRiseExec[RiseActions::kCount] = {&et0054::Rise, &et0054::Sink};

} // namespace

int et0054::Init()
{
    if (InitSharedModel() == 0)
        return 0;
    UpdateMatrices();
    return 1;
}

void et0054::Update()
{
    RiseActions::Run(*this, kRiseExec);
}

void et0054::Rise()
{
    if (step == 0) {
        Position() = D3DXVECTOR4(kRiseX, kLow, kRiseZ, 1.0f);
        EspManager::CallEffectOnObject(kRoomBank, 9, &timeScaleHandle, this, 0, this, 0);
        step = 1;
    }
    if (step == 1) {
        // A fixed amount per update, without time scale: the 10 units take about 200 updates, and
        // sinking about 100.
        Position().y += 0.05f;
        if (Position().y >= kHigh) {
            Position().y = kHigh;
            step = 2;
        }
    }
    if (IsProgressFlagSet(kSinkFlag) != 0)
        SetAction(kModeNormal, 1, 0, 0);
}

void et0054::Sink()
{
    if (step == 0) {
        // Sinking starts from kHigh even if the flag is set during the rise.
        Position() = D3DXVECTOR4(kRiseX, kHigh, kRiseZ, 1.0f);
        step = 1;
    }
    if (step != 1)
        return;
    Position().y -= 0.1f;
    if (Position().y <= kLow) {
        Position().y = kLow;
        EspManager::EndByKey(20.0f, 0, this, 0);
        Retire();
        // Step 2 keeps a further call from ending the effect and retiring again.
        step = 2;
    }
}

void et0054::Release()
{
    EspManager::KillByKey(0, this, 0);
    cRoomObj::Release();
}
