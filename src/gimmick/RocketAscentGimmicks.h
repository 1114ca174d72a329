#pragma once
// Least forms of the gimmicks room 0x5a0 drives: the rockets gm0501-gm0504,
// the floating platforms gm0605 and gm0606, the planets gm0560-gm0569, the
// stage pieces gm0510-gm0513 and gm01d6, the tower gm056b and the meteor
// gm0508. Each keeps the words the room reads and writes in a record of
// its own (made on first use, dropped by Reset); each operation is logged.
// Their own behaviour comes with the gimmicks; tests set the words.

#include <cstdint>

class cObj;

struct cRocketGimmickWords {
    std::int32_t control[2] = {0, 0}; // first and second control words
    std::int32_t run = 0, trigger = 0, start = 0, done = 0;
    float swing = 0.0f;
    float slowFactor = 1.0f;
    std::int32_t lastAction = 0; // the last ActionN called
    std::int32_t finalPose = 0, settled = 0;
    std::int32_t height = 0;
    // The planets.
    std::int32_t lit = 0, glowing = 0, hit = 0, fallen = 0, success = 0, hook = -1;
    // The meteor: its target (x, z).
    std::int32_t launched = 0;
    float targetX = 0.0f, targetZ = 0.0f;
    // The room's mark on what it places (enemies too).
    std::int32_t roomMark = 0;
};

namespace RocketAscentGimmicks {

// The words of the object (null: a scratch record nobody reads).
cRocketGimmickWords& Words(const cObj* object);
void Reset();

// gm0501-gm0504: the stage actions 1, 3 and 5, and the end pose.
void Action(cObj* rocket, int n);
void FinalPose(cObj* rocket);
// gm0605: the settled pose.
void Settle(cObj* floater);
// gm056b: its height words; the overlay fades in over `height` frames (0
// stops it).
void SetHeight(cObj* tower, int height);
// gm056b: its start word; the overlay stands where the player stands.
void FollowPlayer(cObj* tower);
// gm0560-gm0569.
int IsGlowing(const cObj* planet);
int IsLit(const cObj* planet);
// The effect named by its id started; glow and lit words set.
void Light(cObj* planet);
void Fall(cObj* planet);
void ResetPlanet(cObj* planet);
void ScriptHook(cObj* planet, int n);
// gm0508: sent to fall on (x, z).
void Launch(cObj* meteor, float x, float z);

} // namespace RocketAscentGimmicks
