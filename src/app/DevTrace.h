#pragma once
// The play trace (a key of the developer settings file that this project
// adds): "[DEV_TRACE] frames" (decimal, 1-1000000) folds, every frame of
// play, the room and every live object's id, action and place (to a
// hundredth) into one hash; after that many frames it logs
// "[DevTrace] N frames: hash H" and ends the run as the quit request does.
// Two runs of one scripted session give the same line when the game plays
// the same frames: while tracing, file reads run in lockstep with the file
// system's steps and movies follow the frame clock (a frame of play moves a
// movie on by one frame's time, and waits for its decoder). Without the key
// nothing changes. Game task.

#include <cstdint>

namespace DevTrace {

void Configure();
// Once a game frame, after the scene's task ran.
void Step();
void End();

// The fold of one frame, so tests reach it: the hash before and the frame's
// entries (id, action, x, y, z in hundredths), in any order.
struct cEntry {
    std::int64_t id, action, x, y, z;
};
std::uint64_t FoldFrame(std::uint64_t hash, int room, cEntry* entries, int count);

} // namespace DevTrace
