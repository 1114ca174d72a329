#pragma once
// The chapter map's marker gm1000: its two map words, which the map room
// writes when a map event starts, and its command 100, which cuts the map
// short through the hook the room installs. Least form until the gimmick
// exists: one record for the room's one marker; the command only calls the
// hook. Game task only.

#include <cstdint>

namespace gm1000 {

constexpr std::uint32_t kId = 0x51000;
constexpr int kSkipCommand = 100;

struct cMapWords {
    std::int32_t first = 0;
    std::int32_t second = 0;
};
cMapWords& MapWords();

using CommandHook = void (*)();
// Null: command 100 does nothing.
void SetSkipHook(CommandHook hook);
void Command(int command);

} // namespace gm1000
