/*
 * Keeps one record of enemy words per object in a static table keyed by the object's serial. For
 * adds a missing record, Escaped only looks one up, and Clear drops them all.
 */
#include "enemy/CourseEnemyWords.h"

#include "enemy/em0078.h"

#include "obj/cObj.h"

#include <unordered_map>

namespace {

std::unordered_map<std::uint32_t, cCourseEnemyWords>& CourseWordTable()
{
    static std::unordered_map<std::uint32_t, cCourseEnemyWords> table;
    return table;
}

} // namespace

namespace CourseEnemyWords {

cCourseEnemyWords* For(const cObj* object)
{
    if (object == nullptr)
        return nullptr;
    // A new serial gets a default record here; the pointer outlasts later insertions but not
    // Clear.
    return &CourseWordTable()[object->serial];
}

std::int32_t Escaped(const cObj* object)
{
    if (object == nullptr)
        return 0;
    // The giant's escaped word is its own: its carrier's run is over.
    if (const em0078* giant = AsEm0078(const_cast<cObj*>(object)))
        if (giant->carrierDone != 0)
            return 1;
    // Uses find, so asking never adds a record.
    auto it = CourseWordTable().find(object->serial);
    return it != CourseWordTable().end() ? it->second.escaped : 0;
}

void SetGaugeValue(const cObj* object, std::int32_t value)
{
    if (cCourseEnemyWords* w = For(object))
        w->gauge = value;
}

void Clear()
{
    CourseWordTable().clear();
}

} // namespace CourseEnemyWords
