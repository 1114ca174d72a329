#include "gimmick/CourseGimmicks.h"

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
    return object != nullptr ? &GimmickWordTable()[object->serial] : nullptr;
}

void Clear()
{
    GimmickWordTable().clear();
}

void BoardPlayer(cGameObj* vehicle)
{
    Note("board", vehicle);
    if (cWords* w = For(vehicle)) {
        ++w->boarded;
        w->parked = 0;
    }
}

void ParkPlayer(cGameObj* vehicle)
{
    Note("park", vehicle);
    if (cWords* w = For(vehicle))
        w->parked = 1;
}

void DeckWallOn(cGameObj* vehicle)
{
    if (cWords* w = For(vehicle))
        w->deckWall = 1;
}

void DeckWallOff(cGameObj* vehicle)
{
    if (cWords* w = For(vehicle))
        w->deckWall = 0;
}

D3DXVECTOR4 BoneOnePoint(cGameObj* vehicle, const D3DXVECTOR4& local)
{
    if (vehicle == nullptr)
        return local;
    const D3DXVECTOR4& p = vehicle->Position();
    return D3DXVECTOR4(p.x + local.x, p.y + local.y, p.z + local.z, 1.0f);
}

D3DXVECTOR4 GetDeckPosition(cGameObj* vehicle)
{
    return BoneOnePoint(vehicle, D3DXVECTOR4(0.0f, 7.5f, 3.0f, 1.0f));
}

D3DXVECTOR4 GetSeatPosition(cGameObj* vehicle)
{
    return BoneOnePoint(vehicle, D3DXVECTOR4(0.0f, 4.5f, -4.5f, 1.0f));
}

void StopSounds(cGameObj* vehicle)
{
    Note("sounds stopped", vehicle);
    if (cWords* w = For(vehicle))
        w->soundsStopped = 1;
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
}

void Gm0509Launch(cGameObj* jet)
{
    Note("gm0509 launch", jet);
    if (cWords* w = For(jet))
        ++w->launches;
}

void Gm0509Land(cGameObj* jet)
{
    Note("gm0509 land", jet);
    if (cWords* w = For(jet))
        ++w->lands;
}

void Gm0509Relaunch(cGameObj* jet)
{
    Note("gm0509 relaunch", jet);
    if (cWords* w = For(jet))
        ++w->relaunches;
}

void Gm0509StartEffect(cGameObj* jet)
{
    if (cWords* w = For(jet))
        ++w->effects;
}

void Gm0517Reset(cGameObj* object)
{
    if (cWords* w = For(object))
        ++w->resets;
}

void Gm0517Start(cGameObj* object)
{
    Note("gm0517 start", object);
    if (cWords* w = For(object))
        ++w->starts;
}

} // namespace CourseGimmicks
