#include "obj/RoomScriptFlags.h"

#include <atomic>

namespace {

std::atomic<bool> gRoom400Flag{false};
std::atomic<Room520LevelOfPlayer> gPlayerLevel{nullptr};
std::atomic<Room520LevelOfPoint> gPointLevel{nullptr};
std::atomic<ArenaDefeatReport> gArenaDefeat{nullptr};

} // namespace

bool Room400ScriptFlag()
{
    return gRoom400Flag.load(std::memory_order_relaxed);
}

void SetRoom400ScriptFlag(bool on)
{
    gRoom400Flag.store(on, std::memory_order_relaxed);
}

int Room520PlayerFloorLevel()
{
    const Room520LevelOfPlayer f = gPlayerLevel.load(std::memory_order_acquire);
    return f != nullptr ? f() : -1;
}

int Room520FloorLevelOf(const D3DXVECTOR4& centre)
{
    const Room520LevelOfPoint f = gPointLevel.load(std::memory_order_acquire);
    return f != nullptr ? f(centre) : -1;
}

void SetRoom520FloorLevels(Room520LevelOfPlayer player, Room520LevelOfPoint point)
{
    gPlayerLevel.store(player, std::memory_order_release);
    gPointLevel.store(point, std::memory_order_release);
}

void ArenaReportDefeat(const D3DXMATRIX& root)
{
    if (const ArenaDefeatReport f = gArenaDefeat.load(std::memory_order_acquire))
        f(root);
}

void SetArenaDefeatReport(ArenaDefeatReport report)
{
    gArenaDefeat.store(report, std::memory_order_release);
}
