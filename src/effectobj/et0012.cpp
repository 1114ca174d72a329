/*
 * Carries one effect on a hidden object: the first Start after Init kills what is keyed to the
 * object and launches the effect, later calls only refresh the matrices, and Release kills it
 * again before the base teardown.
 */
#include "effectobj/et0012.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "obj/cBankHolderObj.h"

#include <atomic>

namespace {

std::atomic<int> gStarts{0};

constexpr int kHolderFreezeWord = 6;
constexpr std::uint32_t kHolderFreezeBit = 0x10000000u;
constexpr std::uint32_t kCoreBank = 1;

} // namespace

int et0012::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    Deactivate();
    started = spare = 0;
    return 1;
}

void et0012::PostUpdate()
{
    if (GameFlags::Test(kHolderFreezeWord, kHolderFreezeBit))
        return;
    UpdateAttach();
    UpdateMatrices();
}

void et0012::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}

void et0012::Start()
{
    UpdateMatrices();
    if (started != 0)
        return;
    started = 1;
    EspManager::KillByKey(0, this, 0);
    EspManager::CallEffectOnObject(kCoreBank, kEffect, &timeScaleHandle, this, 0, this, 0);
}

void et0012::StartMarker(cObj* marker)
{
    if (marker == nullptr || marker->objId != kId)
        return;
    gStarts.fetch_add(1, std::memory_order_relaxed);
    // The id match alone does not prove the class, so the cast decides whether Start runs; the
    // count has gone up either way.
    if (auto* holder = dynamic_cast<et0012*>(marker))
        holder->Start();
}

int et0012::StartCount()
{
    return gStarts.load(std::memory_order_relaxed);
}
