#include "effectobj/et0015.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjHeap.h"
#include "obj/RetireAfter.h"

cObj* ObjCreateEt0015(cObjHeap& heap)
{
    return ObjNew<et0015>(heap.GetHeap());
}

void et0015::SetHiddenWord(int hidden)
{
    const std::int32_t word = hidden != 0 ? 1 : 0;
    if (word != hiddenWord)
        HwDebugPrint("[et%04x] hidden word %d\n", static_cast<unsigned>(objId & 0xffffu), static_cast<int>(word));
    hiddenWord = word;
}

namespace {

constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr int kPlayerSounds = 0x10010;

} // namespace

void et0015::Vanish()
{
    if (vanishing != 0)
        return;
    SetAction(mode, kActionVanish, 0, 0);
    actionTimer = kVanishFrames;
    EspManager::KillByKey(0, this, 0);
    const bool strike = objId == kSecondId;
    EspManager::CallEffectOnObject(kPlayerBank, strike ? 96 : 93, &timeScaleHandle, this, 1, this, 0);
    PlaySe(strike ? 249 : 246, kPlayerSounds, 0, 0);
    vanishing = 1;
}

void et0015::Update()
{
    if (vanishing != 0 && !IsRetired() && RetireAfter::Tick(actionTimer, 1.0f))
        RetireAfter::Finish(*this, {0, 1});
    cGameObj::Update();
}
