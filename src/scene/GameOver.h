#pragma once
// The game-over sequence: the game-over display over the dying player, the
// switch to the game-over room, the orbiting death camera, the continue
// screen (continue, quit, or continue by spending a revival item), then a
// restart from the saved room or the chapter menu room. A state machine
// stepped once a play frame; its record is static, so it crosses the scene
// change into the game-over room. The game-over room's script joins in
// through EnterRoom and Resolve. Game task only.

#include "state/GameProgress.h"

class cHudWork;

namespace GameOver {

constexpr int kGameOverRoom = 0xA40;
constexpr int kRevivalItem = 13;
constexpr int kLastChapter = 19;
constexpr int kLastRoom = 0xB00;
constexpr float kDeathCameraSpeedCap = 0.2f;
constexpr float kDeathCameraSpeedStep = 0.001f;

struct cDeathCamera {
    float speed = 0.0f; // degrees per frame
    float yaw = 0.0f;   // degrees
    float height = 0.0f;
    float distance = 0.0f;
};

} // namespace GameOver

// Outside the special game mode: GameOverBegin. In it, once per mode, the
// section-end task instead.
void StartGameOver(int kind);
void GameOverBegin(int kind);
void GameOverEnterRoom();
// 0 unless the sequence runs; else its state's step, 1.
int GameOverUpdate();
void GameOverResolve();
int GameOverIsIdle();
int GameOverIsDecided();
int GameOverIsQuit();
// Scene entry: everything but the flags.
void GameOverReset();
// Scene leave: the flags, then the reset but the kind.
void GameOverClearFlags();
void GameOverSetState(int state, int step);
int GameOverState();
int GameOverKind();
int GameOverChoice();
// The difficulty the extra-boss room saved (-1: none); a game over puts it
// back.
void GameOverSaveDifficulty(int difficulty);

void DeathCameraStart(int kind);
void DeathCameraUpdate();
// The current camera placed from the record: look-at height, pitch -22
// degrees, the yaw and the distance.
void DeathCameraPlace();
const GameOver::cDeathCamera& DeathCamera();

// The game-over room's names for the sequence's calls.
namespace GameOver {
inline void EnterRoom() { GameOverEnterRoom(); }
inline void StartCamera(int kind) { DeathCameraStart(kind); }
inline void UpdateCamera() { DeathCameraUpdate(); }
inline int IsAnswered() { return GameOverIsDecided(); }
inline int IsQuitChosen() { return GameOverIsQuit(); }
inline void Finish() { GameOverResolve(); }
inline void ResetGauges() { cGameProgress::ResetGaugeState(); }
} // namespace GameOver

// The continue flow over its three screens, the continue screen (HUD id
// 0x50400000, layer 230), the item screen (97, layer 255) and the quit
// screen (9, layer 255), each made once while the sequence needs it.
int ContinueDecided();
// The item screen's choice, else the continue screen's, else 1.
int ContinueChoice();
// The quit screen has run out (or could not be made).
int ContinueFinished();
// The item screen with its argument (nonzero: it owns the pause).
void OpenContinueItemScreen(int argument);
// The open screen (0 continue, 1 item, 2 quit), null when closed.
cHudWork* ContinueScreen(int screen);
