#include "obj/RoomScriptFlags.h"

#include <atomic>

namespace {

std::atomic<bool> gRoom400Flag{false};

} // namespace

bool Room400ScriptFlag()
{
    return gRoom400Flag.load(std::memory_order_relaxed);
}

void SetRoom400ScriptFlag(bool on)
{
    gRoom400Flag.store(on, std::memory_order_relaxed);
}
