#pragma once
// The room intro's state record as the scripts start and stop it. Its frame
// steps (the hold countdown, the filter blend and the object group) are not
// built: the record only changes through these calls.

namespace RoomIntro {

// A script's test that opens or closes the intro (none: null).
using Condition = int (*)();

constexpr float kDefaultHoldTime = 900.0f;
enum eState : int { kIdle = 0, kRunning = 1, kStopping = 2 };

struct cRecord {
    Condition opening = nullptr;
    Condition closing = nullptr;
    int forced = 0;
    int active = 0;
    int held = 0;
    int state = kIdle;
    int step = 0;
    float holdTime = 0.0f;
};

void Start(Condition opening, Condition closing);
void Stop();
void Hold();
void Release();
float GetHoldTime();
float GetDefaultHoldTime();
const cRecord& Record();
// Back to idle with nothing held (scene start).
void Clear();

} // namespace RoomIntro
