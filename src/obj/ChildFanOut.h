#pragma once
// The children an object holds through cObjRef slots, and what the parent
// passes down to them: freezes, mesh settings, sort keys, disable and
// enable; the parent's release retires them in the order given.
//
// Threads: the parent's own worker (its handlers, Init and Release).

#include "obj/cGameObj.h"
#include "sound/cObjRef.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Retires the slot's object (inactive first) and clears the slot.
inline void RetireChild(cObjRef& slot)
{
    if (cObj* o = slot.Get()) {
        o->Deactivate();
        o->Retire();
    }
    slot.Clear();
}

template <std::size_t N>
class ChildFanOut {
public:
    explicit ChildFanOut(const std::array<cObjRef*, N>& slots) : slots_(slots) {}

    // f(child) for each live child, in slot order.
    template <typename F>
    void Each(F&& f) const
    {
        for (cObjRef* s : slots_)
            if (cObj* o = s->Get())
                f(*o);
    }
    // The parent's flag, then each child's Disable or Enable.
    void SetDisabled(cObj& parent, int disable) const
    {
        if (disable != 0)
            parent.flags.fetch_or(cObj::kFlagDisabled);
        else
            parent.flags.fetch_and(~cObj::kFlagDisabled);
        Each([disable](cObj& o) {
            if (disable != 0)
                o.Disable();
            else
                o.Enable();
        });
    }
    void SetFreeze(float frames) const
    {
        Each([frames](cObj& o) {
            if ((o.flags.load() & cObj::kFlagGameObj) != 0)
                static_cast<cGameObj&>(o).SetFreeze(frames);
        });
    }
    void SetMeshFloatPair(float a, float b) const
    {
        Each([a, b](cObj& o) { o.SetMeshFloatPair(a, b); });
    }
    void SetSortKeyForced(std::uint32_t v) const
    {
        Each([v](cObj& o) { o.SetSortKeyForced(v); });
    }
    // Retires every child, in slot order.
    void Release() const
    {
        for (cObjRef* s : slots_)
            RetireChild(*s);
    }

private:
    std::array<cObjRef*, N> slots_;
};

// The fan-out over the given slots: FanOut(a, b, c).Release().
template <typename... Slots>
ChildFanOut<sizeof...(Slots)> FanOut(Slots&... slots)
{
    return ChildFanOut<sizeof...(Slots)>(std::array<cObjRef*, sizeof...(Slots)>{&slots...});
}
