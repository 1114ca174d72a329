/*
 * Holds the pl0046 pointer and pl0045's fighting word, and releases pl0046.
 */
#include "player/PlayerSideCharacters.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

#include <atomic>

cGameObj* gPl0046 = nullptr;

namespace {

// Written by pl0045's update, read by enemies on the workers.
std::atomic<int> gFighting{0};

} // namespace

int Pl0045IsFighting()
{
    // Testing the partner pointer first makes a fighting word left at 1 read as 0 once the partner
    // is gone.
    return gPartnerCharacter.load(std::memory_order_acquire) != nullptr && gFighting.load(std::memory_order_relaxed) != 0 ? 1 : 0;
}

void SetPl0045Fighting(int fighting)
{
    gFighting.store(fighting != 0 ? 1 : 0, std::memory_order_relaxed);
}

// Does not clear gPl0046.
void pl0046::Release(cGameObj* character)
{
    if (character == nullptr)
        return;
    character->hp = 0;
    character->Deactivate();
    character->SetAction(cObj::kModeNormal, kReleasedAction, 0, 0);
    HwDebugPrint("[pl0046] released\n");
}
