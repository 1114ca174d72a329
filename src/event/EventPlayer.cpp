/*
 * Runs events as Module objects built in a small fixed pool, with at most one of them current.
 * Play and PlaySecond go through Start, which builds a Module and frees it again if it does not
 * start. Update and the two later passes work on a snapshot of the pool and end each Module's turn
 * with ReleaseTest, which frees it once it is no longer alive. The channel and skip records are
 * kept beside the pool, not in the Modules.
 */
#include "event/EventPlayer.h"

#include "event/Module.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/LoadingIndicator.h"

#include <cstring>
#include <new>

static_assert(alignof(Module) <= EventPlayer::kPoolAlign, "a Module fits the pool's alignment");

void EventPlayer::Startup(Hw::cHeap* heap)
{
    Shutdown();
    current_ = nullptr;
    anyWaiting_ = 0;
    ClearChannels();
    if (heap == nullptr)
        heap = Hw::GetGameHeap(Hw::kHeapScene);
    // A failure is only printed: Start then finds no block and the play calls return 0.
    if (pool_.Create(sizeof(Module), kPoolBlocks, kPoolAlign, heap) == 0)
        HwDebugPrint("[EventPlayer] no pool of %d Modules: no event plays", kPoolBlocks);
}

void EventPlayer::Shutdown()
{
    if (pool_.IsCreated() == 0)
        return;
    // Asks for the first used block each time, because Destroy has just freed the one before and
    // the walk cannot go on from it.
    while (void* block = pool_.NextUsedBlock(nullptr))
        Destroy(static_cast<Module*>(block));
    current_ = nullptr;
    pool_.Destroy();
}

void EventPlayer::Destroy(Module* module)
{
    // Cleared before the block goes back, so current_ is not left pointing at a freed Module.
    if (module == current_)
        current_ = nullptr;
    module->~Module();
    pool_.Deallocate(module);
}

// The copy lets a caller free or start Modules while it loops; one started meanwhile is not in the
// array and waits for a later pass.
int EventPlayer::Snapshot(Module* out[kPoolBlocks]) const
{
    int n = 0;
    if (pool_.IsCreated() == 0)
        return 0;
    for (void* b = pool_.NextUsedBlock(nullptr); b != nullptr && n < kPoolBlocks; b = pool_.NextUsedBlock(b))
        out[n++] = static_cast<Module*>(b);
    return n;
}

void EventPlayer::StopAll()
{
    Module* modules[kPoolBlocks];
    const int n = Snapshot(modules);
    for (int i = 0; i < n; ++i) {
        modules[i]->Stop();
        Destroy(modules[i]);
    }
    ClearChannels();
}

Module* EventPlayer::Start(int kind, int number, int noStep, bool background)
{
    void* block = pool_.IsCreated() != 0 ? pool_.AllocBlock() : nullptr;
    if (block == nullptr)
        return nullptr;
    std::memset(block, 0, sizeof(Module));
    auto* module = new (block) Module();
    module->Attach(this);
    const int started = background ? module->PlayBackground(kind, number) : module->PlayForeground(kind, number);
    if (started == 0) {
        Destroy(module);
        return nullptr;
    }
    // Set only after the start succeeded, so a refused event leaves the current one as it was. A
    // yielding Module replaced here stays in the pool and is still stepped while alive.
    if (!background)
        current_ = module;
    if (noStep == 0)
        module->UpdateNow();
    return module;
}

int EventPlayer::Play(int kind, int number, int noStep)
{
    if (current_ != nullptr && current_->IsYielding() == 0)
        return 0;
    return Start(kind, number, noStep, false) != nullptr ? 1 : 0;
}

int EventPlayer::PlaySecond(int kind, int number, int noStep)
{
    return Start(kind, number, noStep, true) != nullptr ? 1 : 0;
}

int EventPlayer::PlayIfIdle(int kind, int number, int noStep)
{
    // Stricter than Play: even a yielding current Module blocks the start.
    return current_ != nullptr ? 0 : Play(kind, number, noStep);
}

// The Module may be gone after this call, so it comes last in each loop body.
void EventPlayer::ReleaseTest(Module* module)
{
    if (module->IsAlive() != 0)
        return;
    module->Stop();
    Destroy(module);
}

// EventPlayer::Update. In: the live Modules. State: the current Module, the
// waiting word. Out: every Module of the pool (as it was when the step
// began: a finishing Module may start its chained event) stepped once, the
// current one chosen again, the finished ones freed, the loading indicator
// asked for while one waits for its data.
void EventPlayer::Update()
{
    anyWaiting_ = 0;
    LoadingIndicator::Release(kLoadingBit);
    Module* modules[kPoolBlocks];
    const int n = Snapshot(modules);
    for (int i = 0; i < n; ++i) {
        Module* m = modules[i];
        m->Update();
        if (m->IsWaitingForData() != 0)
            anyWaiting_ = 1;
        // Decided in pool order. When the current Module yields, a later one that wants the
        // foreground can take it in this pass, while an earlier one waits for the next Update.
        if (m == current_ && m->IsYielding() != 0)
            current_ = nullptr;
        else if (m != current_ && m->WantsForeground() != 0 && current_ == nullptr)
            current_ = m;
        ReleaseTest(m);
    }
}

void EventPlayer::PostObjectsAll()
{
    Module* modules[kPoolBlocks];
    const int n = Snapshot(modules);
    for (int i = 0; i < n; ++i) {
        modules[i]->PostObjectUnits();
        ReleaseTest(modules[i]);
    }
}

void EventPlayer::LateUpdateAll()
{
    Module* modules[kPoolBlocks];
    const int n = Snapshot(modules);
    for (int i = 0; i < n; ++i) {
        modules[i]->LateUpdateUnits();
        ReleaseTest(modules[i]);
    }
}

// Frees nothing itself; a Module that ends by being skipped goes at the next pass that runs
// ReleaseTest.
void EventPlayer::SkipAll()
{
    Module* modules[kPoolBlocks];
    const int n = Snapshot(modules);
    for (int i = 0; i < n; ++i)
        if (modules[i]->CanSkip() != 0)
            modules[i]->Skip();
}

Module* EventPlayer::Find(int kind, int number) const
{
    // A finished Module can stay in the pool until its ReleaseTest, hence the alive test below.
    Module* modules[kPoolBlocks];
    const int n = Snapshot(modules);
    for (int i = 0; i < n; ++i)
        if (modules[i]->IsAlive() != 0 && modules[i]->Is(kind, number) != 0)
            return modules[i];
    return nullptr;
}

// ---- channel record ----

int EventPlayer::TakeChannel()
{
    // The lowest free index wins: with 0 and 2 taken the result is 1.
    for (int i = 0; i < kChannels; ++i) {
        if (channelUsed_[i] == 0) {
            channelUsed_[i] = 1;
            return i;
        }
    }
    return -1;
}

void EventPlayer::FreeChannel(int channel)
{
    if (channel >= 0 && channel < kChannels)
        channelUsed_[channel] = 0;
}

void EventPlayer::ClearChannels()
{
    for (int& used : channelUsed_)
        used = 0;
    // The skip result and the chain go too, so Startup and StopAll also end a running series.
    lastSkipped_ = 0;
    skipChain_ = 0;
}

int EventPlayer::IsChannelUsed(int channel) const
{
    return channel >= 0 && channel < kChannels ? channelUsed_[channel] : 0;
}

void EventPlayer::StartCounter()
{
    if (skipChain_ != 0)
        return;
    lastSkipped_ = 0;
    skipChain_ = 1;
}

EventPlayer& EventPlayer::Instance()
{
    static EventPlayer player;
    return player;
}

void StartEventPlayerCounter() { EventPlayer::Instance().StartCounter(); }
int GetEventPlayerCounter() { return EventPlayer::Instance().GetLastSkipped(); }
void StopEventPlayerCounter() { EventPlayer::Instance().EndSkipChain(); }
