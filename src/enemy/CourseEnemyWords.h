#pragma once
// The words of the shooting course's enemies (em0000, em0010-em0012,
// em0060, em0078, em00a0, the bosses em0022, em00b0, em00c0, and the duel's
// em1000 and em1002): the escaped word (nonzero once the enemy finished its
// carrier ride and left), the word after it, the boss's escort call, the
// item carrier's release, the hit counter it increments, its spawn words
// and the words of its carrier. Least form until those classes exist: kept
// per object by serial, set by the room and by tests, cleared with Clear.

#include <cstdint>

class cObj;

struct cCourseEnemyWords {
    std::int32_t escaped = 0;
    std::int32_t afterEscaped = 0;
    std::int32_t escortCall = 0;
    std::int32_t itemRelease = 0;
    std::int32_t* hitCounter = nullptr;
    std::int32_t spawnWords[3] = {};
    std::int32_t eligibility = 1;
    std::int32_t dropsDone = 0;
    std::int32_t invulnerable = 0;
    // The value its gauge shows.
    std::int32_t gauge = 0;
    // The rival's state words A-F.
    std::int32_t stateWords[6] = {};
    // (Its carrier's fire enable, mirror flag, factors and attach target are
    // the carrier's own fields: gm004f.)
};

namespace CourseEnemyWords {

// The object's words (made on first use); null for a null object.
cCourseEnemyWords* For(const cObj* object);
// 0 for an object without words.
std::int32_t Escaped(const cObj* object);
void Clear();
// The enemy's gauge display set to the value.
void SetGaugeValue(const cObj* object, std::int32_t value);

} // namespace CourseEnemyWords
