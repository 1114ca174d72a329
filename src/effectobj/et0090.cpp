/*
 * Arms a hit volume in Init and polls it in PreUpdate. The hp field doubles as the armed state: 10
 * while the switch can trip, 0 once it is spent or when Init returned early. The object id picks
 * the volume, the guarding flag and the reaction to a hit.
 */
#include "effectobj/et0090.h"

#include "hit/cDmgWk.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "scene/RoomObjectParams.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "state/ProgressFlags.h"

namespace {

constexpr int kDisplayRoom = 0x525, kCollisionRoom = 0x520;
constexpr std::uint32_t kVolumeFlag = 0x2;

} // namespace

cDmgWk* et0090::Volume() const
{
    return static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
}

int et0090::FlagNumber() const
{
    if (objId == kEt0091)
        return SceneManager::GetRoomId() == kRoom ? kRoomFlag : -1;
    return variant > 19 ? 2712 : 2706;
}

int et0090::Init()
{
    timeScale = timeScaleHandle.SetChannel(3);
    Deactivate();
    hp = 0;
    flagNumber = FlagNumber();
    // A negative number means et0091 outside its room. The hp is still 0 on this path and the
    // next, so PreUpdate ignores the object although Init reports success.
    if (flagNumber < 0 || IsProgressFlagSet(flagNumber) != 0)
        return 1;
    cDmgWk* v = Volume();
    if (v == nullptr)
        return 1;
    const bool second = objId == kEt0091;
    v->SetCapsule(second ? 2 : 0, &hitOwner, kNoBone, D3DXVECTOR4(0.0f, second ? -2.0f : -4.0f, 0.0f, 1.0f),
                  second ? 1.0f : 2.5f, second ? 2.0f : 4.5f);
    v->flags |= kVolumeFlag;
    hp = 10;
    return 1;
}

void et0090::PreUpdate()
{
    cDmgWk* v = Volume();
    if (hp <= 0 || v == nullptr || v->IsHit() == 0)
        return;
    if (objId == kEt0091) {
        if (GetPlayerActionGroup(static_cast<std::uint32_t>(v->attackType)) == 1)
            return;
        hp = 0;
        SetProgressFlag(flagNumber);
        return;
    }
    // Zero hp makes later PreUpdate calls return at once, so the params and the cue are issued a
    // single time. This branch sets no progress flag.
    hp = 0;
    SetRoomObjectDisplayParam(0, variant, kDisplayRoom);
    SetRoomCollisionParam(0, variant, kCollisionRoom);
    SoundPlaySeOnObject("room", kStruckCue, this, -1);
}

et0090* AsEt0090(cObj* object)
{
    return object != nullptr && (object->objId == et0090::kId || object->objId == et0090::kEt0091)
               ? static_cast<et0090*>(object)
               : nullptr;
}
