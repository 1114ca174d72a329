#pragma once
// What rooms 0x520 and 0x530 ask of the tower's bosses em00c0, em00d0 and
// em00e0 and of the boss em0500: their hold, fight and fight-start words,
// em00c0's gun offer and phases, em00e0's glow and height, em0500's
// mid-battle request, summon state and stage. The tower's bosses' words are
// a least form until their classes exist: kept per object, each call
// logged and counted (tests set them); em0500's battle words are kept once
// (there is one) and its calls are the class's own (enemy/em0500.h).

#include "enemy/em00e0.h"
#include "enemy/em0500.h"

#include <cstdint>

class cObj;
class cGameObj;

struct cLabBossWords {
    std::int32_t hold = 0;
    std::int32_t fight = 0;
    std::int32_t fightStart = 0;
    std::int32_t gunOffer = 0;
    float glow = 0.0f;
    float height = 0.0f;
    // The phase calls taken, in order (1 punch, 2 missiles, 3 missile
    // battle, 4 its end, 5 battle, 6 fight end).
    std::int32_t lastCall = 0;
    std::int32_t calls = 0;
};

namespace LabTowerWords {
cLabBossWords* For(const cObj* object);
// The object's words when the room has written any, else null (never adds
// a record: safe to ask from the object's own phase).
const cLabBossWords* Find(const cObj* object);
void Clear();
// A boss's phase call: logged and counted in its words.
void NoteCall(cGameObj* boss, int call, const char* what);
} // namespace LabTowerWords

// em00e0::EndFight and kObjectId are the class's own (enemy/em00e0.h).

struct cEm0500BattleWords {
    std::int32_t midRequest = 0;
    std::int32_t summonState = 0;
    // The battle state's boss-stage word (0-6).
    std::uint32_t stage = 0;
    std::int32_t disabled = 0;
    std::int32_t resumes = 0;
    std::int32_t rougeScenes = 0;
    cObj* stageObject = nullptr;
    // The arena room's effects switch (room 0x530 installs it; null: none).
    void (*arenaEffects)(int on) = nullptr;
    void R530SetArenaEffects(int on) const
    {
        if (arenaEffects != nullptr)
            arenaEffects(on);
    }
};

// em0500::Battle, SetDisabled, SetStageObject, ResumeStage and
// StartRougeScene are the boss class's own (enemy/em0500.h).
