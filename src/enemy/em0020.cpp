/*
 * Static entries that act on objects handed in from outside: two put the snake at a fixed place in
 * a chosen action, two write 2 into a word of the player's holds. Each does nothing when its
 * object is missing.
 */
#include "enemy/em0020.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

namespace {

void TakeSkipPlace0020(cGameObj* snake, std::int32_t action, const D3DXVECTOR4& at, float yaw)
{
    if (snake == nullptr)
        return;
    snake->OnCommand(1);
    snake->SetAction(cObj::kModeNormal, action, 0, 3);
    snake->Position() = at;
    // Pitch and roll are zeroed, while w is carried over from the old angles.
    snake->Angles() = D3DXVECTOR4(0.0f, yaw, 0.0f, snake->Angles().w);
}

} // namespace

void em0020::TakeSkipPlaceA(cGameObj* snake)
{
    TakeSkipPlace0020(snake, kSkipActionA, D3DXVECTOR4(-16.698f, 0.0158f, -44.709f, 1.0f), 2.4452064f);
}

void em0020::TakeSkipPlaceB(cGameObj* snake)
{
    TakeSkipPlace0020(snake, kSkipActionB, D3DXVECTOR4(16.1326f, 2.0814f, -38.348f, 1.0f), -3.1398473f);
}

void em0020::PassHoldPhase(cGameObj* player)
{
    // The cast yields null for a null player as well as for another type, so one test covers both.
    auto* p = dynamic_cast<cPlayerView*>(player);
    if (cPlayerPairedHold* hold = p != nullptr ? p->PairedHold() : nullptr) {
        hold->linkState = 2;
        HwDebugPrint("[em0020] hold phase passed on\n");
    }
}

void em0020::LetGoCompanionHold(cGameObj* player)
{
    auto* p = dynamic_cast<cPlayerView*>(player);
    if (Hw::cSharedWord<std::int32_t>* signal = p != nullptr ? p->LinkSignal() : nullptr) {
        *signal = 2;
        HwDebugPrint("[em0020] companion hold let go\n");
    }
}
