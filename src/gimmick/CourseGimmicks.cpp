/*
 * Keeps a record of words per object, keyed by the object's serial, in one table shared by the
 * whole program. Each operation writes its word or counter through For and then, where AsGm0590 or
 * AsGm0509 yields the class, passes the call on to it.
 */
#include "gimmick/CourseGimmicks.h"

#include "gimmick/gm05/gm0509.h"
#include "gimmick/gm05/gm0590.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

#include <unordered_map>

namespace {

std::unordered_map<std::uint32_t, CourseGimmicks::cWords>& GimmickWordTable()
{
    static std::unordered_map<std::uint32_t, CourseGimmicks::cWords> table;
    return table;
}

void Note(const char* what, const cGameObj* object)
{
    HwDebugPrint("[CourseGimmicks] %s: object %x", what, object != nullptr ? object->objId : 0u);
}

} // namespace

namespace CourseGimmicks {

cWords* For(const cObj* object)
{
    // References into an unordered_map survive later insertions, so a returned pointer holds until
    // Clear empties the table. Even a plain read adds a default entry.
    return object != nullptr ? &GimmickWordTable()[object->serial] : nullptr;
}

void Clear()
{
    GimmickWordTable().clear();
}

void SetProgress(cGameObj* object, float value)
{
    if (cWords* w = For(object))
        w->progress = value;
}

void SetProgressSource(cGameObj* object, const cObj* source)
{
    if (cWords* w = For(object))
        w->progressSource = source;
    // The words keep the source even when the object is no gm0590.
    if (gm0590* piece = AsGm0590(object))
        piece->SetScaleSource(source);
}

void Gm0509Launch(cGameObj* jet)
{
    Note("gm0509 launch", jet);
    if (cWords* w = For(jet))
        ++w->launches;
    if (gm0509* body = AsGm0509(jet))
        body->Fly();
}

void Gm0509Land(cGameObj* jet)
{
    Note("gm0509 land", jet);
    if (cWords* w = For(jet))
        ++w->lands;
    if (gm0509* body = AsGm0509(jet))
        body->Stop();
}

void Gm0509Relaunch(cGameObj* jet)
{
    Note("gm0509 relaunch", jet);
    if (cWords* w = For(jet))
        ++w->relaunches;
    if (gm0509* body = AsGm0509(jet))
        body->ForceFly();
}

void Gm0509StartEffect(cGameObj* jet)
{
    if (cWords* w = For(jet))
        ++w->effects;
    if (gm0509* body = AsGm0509(jet))
        body->StartLoopEffect();
}

} // namespace CourseGimmicks
