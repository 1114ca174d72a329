#pragma once
// The battle finish camera: a short scripted sequence of two shots around
// the player that follows a won fight. The battle control and room scripts
// start it; the scene frame steps it, and the scene transform makes its
// camera (camera 2) copy the view while it runs. Game update thread only.

#include <atomic>
#include <cstdint>

struct BattleFinishCameraState {
    static constexpr std::uint32_t kCameraFlag = 0x20000000;
    static constexpr int kMaxMusicStops = 4;
    struct cMusicStop {
        std::int32_t group;
        std::int32_t track;
    };
    std::int32_t state = 0;      // 0 idle, 1 start requested, 2 running
    std::uint32_t cameraFlag = 0;
    float timer = 0.0f;
    std::int32_t shot = 0;
    std::uint32_t options = 0;   // bit 0 section end, bits 1-2 music left alone, bit 2 long shots
    cMusicStop stops[kMaxMusicStops] = {};
    int stopCount = 0;
};

// Frames the player stays calm after the sequence (counted down elsewhere).
extern std::atomic<std::int32_t> gAfterBattleCounter;

// 0 while one is requested or running, without a player or with a dead one.
int StartBattleFinishCamera(int options);
void UpdateBattleFinishCamera();
void SelectBattleFinishCamera();
void ResetBattleFinishCamera();
void EndBattleFinishCamera();
void AddFinishMusicStop(int group, int track);
void ClearFinishMusicStops();
int IsBattleFinishCameraActive();
std::uint32_t GetBattleFinishCameraFlag();
const BattleFinishCameraState& BattleFinishCamera();
