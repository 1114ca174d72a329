// The stops of the effect calls: kills, ends and overrides of the listed
// instances, selected by key, effect, flag or bank. Each walks the list in
// update order and then the calls that wait for the splice, under the
// manager lock (and the pool lock, so that instances created meanwhile on
// workers wait), and acts on alive instances only, testing the selector
// and then, unless all are asked for, the persistence. A stop by a key and
// owner no instance has returns at once
// (EspInstance::KeyGroupCount): the objects' frames ask for their
// keys' stops every frame, on the workers too, and would queue on the
// locks for nothing.

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspInstance.h"
#include "esp/EspManager.h"
#include "obj/EspLocks.h"
#include "esp/EspRuntime.h"

namespace EspManager {

namespace {

template <typename Select, typename Act>
void ForEachAlive(Select&& select, Act&& act)
{
    EspLockGuard manager(EspLocks::Manager());
    EspLockGuard pool(EspLocks::Pool());
    EspInstanceList& list = Instances();
    auto one = [&select, &act](EspInstance& i) {
        if (i.IsAlive() && select(i))
            act(i);
    };
    for (const EspInstanceList::Node* n = list.First(); n != nullptr && n != list.End(); n = n->next)
        one(*n->instance);
    // The calls of this frame's object phases not listed yet.
    ForEachWaiting([](EspInstance& i, void* context) { (*static_cast<decltype(one)*>(context))(i); }, &one);
}

bool Spared(const EspInstance& i, int all)
{
    return all == 0 && i.IsPersistent() != 0;
}

auto ByKey(int key, const void* keyOwner, int all)
{
    const auto owner = reinterpret_cast<std::uintptr_t>(keyOwner);
    return [key, owner, all](const EspInstance& i) { return i.key == key && i.keyOwner == owner && !Spared(i, all); };
}

auto ByFlag(std::uint32_t bit)
{
    return [bit](const EspInstance& i) { return (i.CallFlags() & bit) != 0; };
}

void Kill(EspInstance& i)
{
    i.Kill();
}

// Whether no instance can have this key and owner (owner 0 is every
// unowned instance's, never counted).
bool NoneKeyed(int key, const void* keyOwner)
{
    const auto owner = reinterpret_cast<std::uintptr_t>(keyOwner);
    return owner != 0 && EspInstance::KeyGroupCount(key, owner) == 0;
}

} // namespace

int KillByKey(int key, const void* keyOwner, int all)
{
    if (NoneKeyed(key, keyOwner))
        return 1;
    ForEachAlive(ByKey(key, keyOwner, all), Kill);
    return 1;
}

int EndByKeyWith(float delay, float frames, int key, const void* keyOwner, int all)
{
    if (NoneKeyed(key, keyOwner))
        return 1;
    ForEachAlive(ByKey(key, keyOwner, all), [delay, frames](EspInstance& i) { i.BeginEnd(delay, frames); });
    return 1;
}

int EndByKey(float frames, int key, const void* keyOwner, int all)
{
    return EndByKeyWith(0.0f, frames, key, keyOwner, all);
}

int EndByEffectWith(float delay, float frames, std::uint32_t owner, int effect, int all)
{
    ForEachAlive(
        [owner, effect, all](const EspInstance& i) {
            return i.ownerId == owner && i.effectNumber == effect && !Spared(i, all);
        },
        [delay, frames](EspInstance& i) { i.BeginEnd(delay, frames); });
    return 1;
}

int EndByEffect(float frames, std::uint32_t owner, int effect, int all)
{
    return EndByEffectWith(0.0f, frames, owner, effect, all);
}

int EndAll(float delay, float frames)
{
    ForEachAlive([](const EspInstance&) { return true; }, [delay, frames](EspInstance& i) { i.BeginEnd(delay, frames); });
    return 1;
}

int KillFlagged(std::uint32_t bit)
{
    ForEachAlive(ByFlag(bit), Kill);
    return 1;
}
int KillFlagged02()
{
    return KillFlagged(EspCall::kEventUpdate);
}
int KillFlagged04()
{
    return KillFlagged(EspCall::kSelect04);
}
int KillFlagged80()
{
    return KillFlagged(EspCall::kDebugB);
}
int KillFlagged100()
{
    return KillFlagged(EspCall::kForObject);
}

int SetOverrideByKey(int key, const void* keyOwner, int mode, float a, float b, float c, float d)
{
    if (NoneKeyed(key, keyOwner))
        return 1;
    ForEachAlive(ByKey(key, keyOwner, 1), [=](EspInstance& i) { i.SetOverride(mode, a, b, c, d); });
    return 1;
}

// Kills every listed instance; the fields their force fields published go too.
void KillAll()
{
    ForEachAlive([](const EspInstance&) { return true; }, Kill);
    EspLockGuard manager(EspLocks::Manager());
    ClearForceFields();
}

void KillByBank(std::uint32_t owner)
{
    ForEachAlive([owner](const EspInstance& i) { return i.UsesBank(owner) != 0; }, Kill);
}

} // namespace EspManager
