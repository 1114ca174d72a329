#pragma once
// The action dispatcher of the objects that run one action a frame through
// constinit tables of member pointers: a check entry, then (with two tables)
// the body of the action the check left, then the frame events of the
// object's motion sequence and the pad rumble its sequence flags ask for.
//
// Actions are compared unsigned, so negative numbers are outside too. The
// reset form sends an action outside 0..N-1 to action 0; the no-guard form
// runs nothing for it and says so once per class.

#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/cObjMot.h"
#include "obj/cObjSeqEvents.h"
#include "obj/SlowMotionManager.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

enum class eActionGuard { kReset, kNoGuard };

// The dispatches of every table on every thread so far (tests count a
// frame's with it), each thread slot's on a line of its own: one count for
// all travelled between the workers' caches at every dispatch.
struct alignas(64) cObjDispatchCount {
    std::atomic<std::uint64_t> n{0};
};
inline cObjDispatchCount gObjActionDispatches[Hw::kThreadSlotCount];
inline void CountObjActionDispatch()
{
    gObjActionDispatches[Hw::GetThreadSlot()].n.fetch_add(1, std::memory_order_relaxed);
}
inline std::uint64_t ObjActionDispatchCount()
{
    std::uint64_t n = 0;
    for (const cObjDispatchCount& slot : gObjActionDispatches)
        n += slot.n.load(std::memory_order_relaxed);
    return n;
}

// The first entry of each action, one bit an action; the words are the
// object's own (tests read them).
template <std::size_t W>
inline bool ObjMarkFirstEntry(std::uint32_t (&words)[W], std::int32_t action)
{
    const auto n = static_cast<std::uint32_t>(action);
    if (n / 32 >= W)
        return false;
    std::uint32_t& word = words[n / 32];
    const std::uint32_t bit = 1u << (n % 32);
    if ((word & bit) != 0)
        return false;
    word |= bit;
    return true;
}

// "[tag] #ordinal action n" the first time the object enters action n.
template <std::size_t W>
inline void ObjLogFirstEntry(const char* tag, std::uint32_t (&words)[W], int ordinal, std::int32_t action)
{
    if (ObjMarkFirstEntry(words, action))
        HwDebugPrint("[%s] #%d action %d\n", tag, ordinal, static_cast<int>(action));
}

// The frame events of the object's motion sequence, at the motion's speed;
// none while it stands still.
inline void ObjFireSeqEvents(cObjMot& object)
{
    const float speed = object.motion.GetSpeed();
    if (speed > 0.0f) {
        cObjSeqEvents events(object);
        object.motion.seq.FireEvents(&events, speed);
    }
}

// A rumble of pad 0 while a flag of the object's motion sequence is set:
// both motors at `strength` for `frames`.
struct ObjSeqRumble {
    int flag;
    float strength;
    int frames = 2;
};

// The rumble most classes ask for: flag 25 at 0.6, flag 26 at 0.2. A class
// names its own as `static constexpr ObjSeqRumble kSeqRumble[]` (this one or
// another); a class without kSeqRumble never rumbles.
inline constexpr ObjSeqRumble kObjSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};

// The rumbles whose flags are set this frame; none while slow motion runs
// unless `inSlowMotion`.
inline void ObjRumbleOnSeqFlags(const cObjMot& object, std::span<const ObjSeqRumble> rumbles,
                                bool inSlowMotion = false)
{
    if (!inSlowMotion && SlowMotionManager::IsRunning() != 0)
        return;
    for (const ObjSeqRumble& r : rumbles)
        if (object.motion.seq.TestFlagA(r.flag) != 0)
            SetPadVibration(0, r.strength, r.strength, r.frames, 0);
}

template <class T, int N, eActionGuard G = eActionGuard::kReset>
class ObjActionTable {
public:
    static_assert(N > 0);
    using Handler = void (T::*)();
    static constexpr int kCount = N;

    static bool InRange(std::int32_t action)
    {
        return static_cast<std::uint32_t>(action) < static_cast<std::uint32_t>(N);
    }

    // The check of the object's action, then the body of the action it left
    // (exec may be null: one table). entered(object) runs between them, with
    // the action the body will run. Then the sequence's frame events and the
    // class's rumble (T::kSeqRumble). 0 when the no-guard form met an action
    // outside and ran nothing.
    template <class Entered>
    static int Run(T& object, const Handler* check, const Handler* exec, Entered&& entered)
    {
        if (!Guard(object))
            return 0;
        CountObjActionDispatch();
        (object.*check[static_cast<std::size_t>(object.action)])();
        if (exec != nullptr) {
            if (!Guard(object))
                return 0;
            entered(object);
            (object.*exec[static_cast<std::size_t>(object.action)])();
        }
        ObjFireSeqEvents(object);
        if constexpr (requires { std::span<const ObjSeqRumble>(T::kSeqRumble); })
            ObjRumbleOnSeqFlags(object, T::kSeqRumble);
        return 1;
    }

    static int Run(T& object, const Handler* check, const Handler* exec = nullptr)
    {
        return Run(object, check, exec, [](T&) {});
    }

    // The table entry of the object's action alone, for bodies that fire
    // their sequence's events themselves; 0 as Run.
    static int RunEntry(T& object, const Handler* table)
    {
        if (!Guard(object))
            return 0;
        CountObjActionDispatch();
        (object.*table[static_cast<std::size_t>(object.action)])();
        return 1;
    }

    // Lets the no-guard form's once-only line show again (tests).
    static void ResetReports() { reported.store(false, std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> reported{false};

    static bool Guard(T& object)
    {
        if (InRange(object.action))
            return true;
        if constexpr (G == eActionGuard::kReset) {
            object.action = 0;
            return true;
        } else {
            if (!reported.exchange(true, std::memory_order_relaxed))
                HwDebugPrint("[obj] action %d outside the %d actions of its table: nothing runs\n",
                             static_cast<int>(object.action), N);
            return false;
        }
    }
};
