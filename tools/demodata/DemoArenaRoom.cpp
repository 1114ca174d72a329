/*
 * Builds the arena's collision and effect bank, hands them out as extra pack members for that one
 * room, and writes a settings file whose text both picks the room and scripts the pad.
 */
#include "demodata/DemoArenaRoom.h"

#include "fixtures/ColWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/RoomPackWriter.h"
#include "hw/input/HwPad.h"

#include <cstdio>

namespace demodata {

using namespace fixtures;

// The floor quad is 40 by 24, stopping at z 4, while the walls enclose the full 40 by 40 square
// and stand 64 tall from y -60.
Bytes ArenaCollision()
{
    const float h = kArenaHalfSize, s = 2.0f * kArenaHalfSize;
    const float y = kArenaWallBottom, tall = kArenaWallTop - kArenaWallBottom;
    ColBlockSpec spec;
    AddColFloorQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), s, kArenaFloorEnd + h);
    // Each wall faces into the room.
    AddColWallQuad(spec, D3DXVECTOR3(-h, y, -h), D3DXVECTOR3(0.0f, 0.0f, s), tall);
    AddColWallQuad(spec, D3DXVECTOR3(h, y, h), D3DXVECTOR3(0.0f, 0.0f, -s), tall);
    AddColWallQuad(spec, D3DXVECTOR3(h, y, -h), D3DXVECTOR3(-s, 0.0f, 0.0f), tall);
    AddColWallQuad(spec, D3DXVECTOR3(-h, y, h), D3DXVECTOR3(s, 0.0f, 0.0f), tall);
    return BuildColContainer({BuildColBlock(spec)});
}

Bytes ArenaEffectBank()
{
    Ef2Spec spec;
    spec.effects1 = {Ef2Effect{0, {Ef2Entry{}}}};
    return BuildEf2(spec);
}

// An empty list for other rooms lets a caller append the result without testing the room.
std::vector<DatMember> ArenaRoomMembers(int room)
{
    if (room != kArenaRoom)
        return {};
    return {RoomMember(room, "col", ArenaCollision()), RoomMember(room, "eff", ArenaEffectBank())};
}

std::string ArenaSettingsText()
{
    char text[512];
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD] %d %d 0 0 1, %d %d %x 0 0",
                          (kArenaRoom >> 8) & 0xf, kArenaRoom & 0xff, kArenaWalkFrom, kArenaWalkFrames,
                          kArenaChordFrom, kArenaChordFrames, Hw::kPadL3 | Hw::kPadL1);
    // Presses start at 810, 830 and so on to 910, all inside the chord held over 800 to 950; n is
    // the write offset, so the whole script must fit in text.
    for (int i = 0; i < kArenaPresses; ++i)
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ", %d %d %x 0 0",
                           kArenaFirstPress + i * kArenaPressEvery, kArenaPressFrames, Hw::kPadR1);
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\n");
    return text;
}

std::vector<cGameFile> DemoArenaFiles()
{
    const std::string settings = ArenaSettingsText();
    return {{kArenaSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
