#pragma once
// The sound gallery's jukebox gm1101 as the room drives it: its play motion
// started and stopped, and the mesh of the list page shown (meshes 4-11,
// one on, the others off). Least form: the object keeps nothing of its own
// yet, so the calls record what they were asked.

#include <cstdint>

class cObj;

namespace gm1101 {

constexpr std::uint32_t kId = 0x51101;
constexpr char kPlayMotion[] = "gm1101.dat\\gm1101_000.mot";
constexpr int kFirstPageMesh = 4;
constexpr int kPageMeshes = 8;

struct cState {
    int playing = 0;
    int shownMesh = -1;
    int motionStarts = 0;
};

void PlayMotion(cObj* jukebox);
void StopMotion(cObj* jukebox);
void ShowPage(cObj* jukebox, int page);
const cState& State();
void Reset();

} // namespace gm1101
