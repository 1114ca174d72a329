#pragma once
// The room intro's state record as the scripts start and stop it. Its frame
// steps (the hold countdown, the filter blend and the object group) are not
// built: the record only changes through these calls. The active flag is
// the application word's room intro bit, which the room objects read.

namespace RoomIntro {

// A script's test that opens or closes the intro (none: null).
using Condition = int (*)();

constexpr float kDefaultHoldTime = 900.0f;
enum eState : int { kIdle = 0, kRunning = 1, kStopping = 2 };

struct cRecord {
    Condition opening = nullptr;
    Condition closing = nullptr;
    int forced = 0;
    int held = 0;
    int state = kIdle;
    int step = 0;
    float holdTime = 0.0f;
};

void Start(Condition opening, Condition closing);
void Stop();
void Hold();
void Release();
// The active flag alone; the state is left as it is.
void SetActiveFlag();
void ClearActiveFlag();
float GetHoldTime();
float GetDefaultHoldTime();
const cRecord& Record();
// Back to idle with nothing held and the active flag clear (scene start).
void Clear();

} // namespace RoomIntro

// The active flag: 0 or 1.
int RoomIntroActive();
