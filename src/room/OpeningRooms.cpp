/*
 * Gives the opening's rooms one way to find, make and set up their objects, and to hand camera and
 * player back afterwards. The functions that find or make objects, and the cue query, each look at
 * their own entry of the installed hook table and turn to the game's service when the table or
 * that entry is null, so a table may fill in just some entries.
 */
#include "room/OpeningRooms.h"

#include "camera/CameraManager.h"
#include "enemy/em0000.h"
#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "scene/BattleServices.h"
#include "sound/SoundApi.h"

namespace OpeningRooms {

std::int32_t gSpawnState = 0;

namespace {
const cHooks* gHooks = nullptr;
}

// Keeps the pointer and copies nothing: the table must stay alive until another one, or null, is
// set.
void SetHooks(const cHooks* hooks)
{
    gHooks = hooks;
}

cGameObj* FindPlaced(std::uint32_t id, int entry, int room)
{
    cObj* o = gHooks != nullptr && gHooks->find != nullptr ? gHooks->find(id, entry, room) : ObjSetFindObj(id, entry, room);
    // The flag has to be tested before the static_cast, which checks nothing at run time. A
    // retired object counts as not found.
    return o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0 && !o->IsRetired() ? static_cast<cGameObj*>(o)
                                                                                          : nullptr;
}

cObj* Create(std::uint32_t id, const ObjSpawnInfo* spawn)
{
    return gHooks != nullptr && gHooks->create != nullptr ? gHooks->create(id, spawn) : ObjManager::Create(id, spawn, -1);
}

cGameObj* SpawnFromSet(int set, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, const D3DXMATRIX* matrix,
                       int limited)
{
    return gHooks != nullptr && gHooks->spawn != nullptr ? gHooks->spawn(set, position, rotation, matrix, limited)
                             : SpawnFromEnemySet(set, position, rotation, matrix, limited);
}

cGameObj* SpawnEnemyAt(std::uint32_t id, const ObjSpawnInfo& spawn, float homeRange)
{
    if (gHooks == nullptr || gHooks->create == nullptr)
        return SpawnEnemy(id, spawn, homeRange);
    cObj* o = gHooks->create(id, &spawn);
    return o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(o) : nullptr;
}

cGameObj* FindActor(int kind, int number, int id, int index)
{
    return gHooks != nullptr && gHooks->actor != nullptr ? gHooks->actor(kind, number, id, index) : FindEventActor(kind, number, id, index);
}

// The drop words and the hit points are set on whatever kind of object comes in; the inner four
// words belong to em0000, hence the id test and the cast.
void MarkOpeningEnemy(cGameObj* object)
{
    if (object == nullptr)
        return;
    object->currencyDropped = 1;
    object->noCurrencyDrop = 1;
    object->itemDropped = 1;
    if (object->objId == kEm0000)
        if (auto* e = dynamic_cast<em0000*>(object)) {
            e->noWeaponDrop = 1;
            e->scriptNoGuard = 1;
            e->holdAttacks = 1;
            e->noPowerUpScript = 1;
        }
    // Integer division: a maxHp of 1000 gives 333, passed for both arguments.
    const int third = object->maxHp / 3;
    object->SetHp(third, third);
}

void SetCameraRange(float nearClip)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(nearClip);
    camera.SetFar(kFar);
    camera.cCameraFrustum::SetFar(kFar);
}

// Follow mode is switched on last, after the offsets are cleared and the camera has taken its
// values from the view.
void CameraBackToFollow(float blend)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.ClearOffsets();
    camera.SetBlendValues(blend);
    camera.SyncFromView();
    camera.SyncAnglesFromView();
    camera.SetControlMode(1);
}

// The inverse is rebuilt after the matrix it derives from, and the snapshot comes last so that it
// copies the new orientation.
void ResetPlayerOrientation()
{
    if (gPlayer == nullptr)
        return;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    gPlayer->SetRotationMatrix(identity);
    gPlayer->RebuildInverseRotation();
    if (cPlayerView* view = MainPlayerView())
        view->SnapshotWorld();
}

int ScriptControlTaken()
{
    return GameFlags::Test(kSceneWord, kScriptControl) ? 1 : 0;
}

void CuePositions(const char* bank, const std::int32_t* cues, int count, std::int32_t* out)
{
    if (gHooks != nullptr && gHooks->cuePositions != nullptr)
        gHooks->cuePositions(bank, cues, count, out);
    else
        SoundGetCuePositions(bank, cues, count, out);
}

} // namespace OpeningRooms
