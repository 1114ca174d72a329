// Room 0x500's start event, the ride's set-up, the deck battle, the waits
// and the spawn operations of the stages.

#include "room/cR500.h"

#include "enemy/CourseEnemyWords.h"
#include "enemy/em0000.h"
#include "enemy/em0010.h"
#include "enemy/em0060.h"
#include "event/EventPlayer.h"
#include "file/ObjFileManager.h"
#include "gimmick/gm0033.h"
#include "gimmick/gm00/gm003e.h"
#include "gimmick/gm00/gm003f.h"
#include "gimmick/gm00/gm004f.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/PlayerCourseRide.h"
#include "render/FadeManager.h"
#include "room/CourseServices.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"
#include "sound/bgm/BgmSelect.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr std::uint32_t kDeckControl = 0xc0800000u, kDeckControlForm = 0x40800000u;
// DeckBattle compares this with CountActiveEnemies before a spawn and makes at most one enemy per
// pass, so an emptied deck fills up over three frames or more, not at once.
constexpr int kMaxDeckEnemies = 3;
// Measured from the vehicle's own position, not from the deck surface. With the vehicle at y 200
// an object at 189.9 has fallen and one at exactly 190 has not. The player's test and the enemies'
// test share it.
constexpr float kFallDepth = 10.0f;
constexpr int kGroundWaitFrames = 300;

// Looked up again at each call instead of being kept, and null when no such object is found, so
// callers test the result before they touch it.
cGameObj* CourseVehicle()
{
    return OpeningRooms::FindPlaced(cR500::kGm0033, 0, -1);
}

gm0033* CourseShip()
{
    return gm0033::Of(CourseVehicle());
}

// Bone 1 of the ship applied to the local point; a vehicle that is not a
// ship, or has no bone 1, moves its own position by the point.
D3DXVECTOR4 OnVehicle(cGameObj* vehicle, const D3DXVECTOR3& local)
{
    // With no vehicle the local point is taken as a world point, so callers still get a usable
    // position near the origin.
    if (vehicle == nullptr)
        return D3DXVECTOR4(local.x, local.y, local.z, 1.0f);
    D3DXVECTOR4 at;
    if (gm0033* ship = gm0033::Of(vehicle); ship != nullptr && ship->BoneOnePoint(local, &at))
        return at;
    // This fallback adds the offset along the world axes. The vehicle's rotation does not enter
    // into it, unlike the bone path above.
    const D3DXVECTOR4& p = vehicle->Position();
    return D3DXVECTOR4(p.x + local.x, p.y + local.y, p.z + local.z, 1.0f);
}

// A point of the ship: its ride point (the seat) or its bow point (the
// deck); without bone 1, or on a vehicle that is not a ship, the vehicle's
// position.
D3DXVECTOR4 ShipPoint(void (gm0033::*point)(D3DXVECTOR4*) const)
{
    cGameObj* vehicle = CourseVehicle();
    // The fallback goes in first because the result of the member call is not looked at: if it
    // writes nothing, the vehicle's position stands, or the origin when there is no vehicle.
    D3DXVECTOR4 at = vehicle != nullptr ? vehicle->Position() : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (gm0033* ship = CourseShip())
        (ship->*point)(&at);
    return at;
}

// The deck's wall: the ship's collision attribute bit 0.
void DeckWall(int on)
{
    gm0033* ship = CourseShip();
    if (ship == nullptr)
        return;
    if (on != 0)
        ship->DeckWallOn();
    else
        ship->DeckWallOff();
}

int CourseDifficulty()
{
    return gGameProgress.difficulty;
}

// The stage packs of the part of the course the flags name.
struct cPackRow {
    std::uint32_t id;
    int variant;
};

// Fills out from the front and returns how many rows are valid, at most three of the four.
// RequestStagePacks and AreStagePacksReady both go through here, so what is requested and what is
// waited for cannot drift apart.
int StagePacks(cPackRow out[4])
{
    int n = 0;
    const bool a = IsProgressFlagSet(cR500::SCE_FLAG_SHOOTING_A_START) != 0, b = IsProgressFlagSet(cR500::SCE_FLAG_SHOOTING_B_START) != 0;
    const bool c = IsProgressFlagSet(cR500::SCE_FLAG_SHOOTING_C_START) != 0, d = IsProgressFlagSet(cR500::SCE_FLAG_SHOOTING_D_START) != 0;
    // Once stage D has begun the list is empty: nothing is requested and AreStagePacksReady
    // answers 1 at once.
    if (d)
        return 0;
    out[n++] = {cR500::kEm0010, 1};
    out[n++] = {cR500::kEm0011, 1};
    if (!a)
        return n;
    // The third pack belongs to the stage after the last one started. With only A started it is
    // em0060, which kStageB spawns after its em0010 waves; with B started it is em0078 for
    // kStageC; with C started it is em0000 for the rows of kStageD.
    if (!b)
        out[n++] = {cR500::kEm0060, 1};
    else if (!c)
        out[n++] = {cR500::kEm0078, 0};
    else
        out[n++] = {cR500::kEm0000, 0};
    return n;
}

// The end of the walk is read from gPlayerCourseRide.arrival. DeckBattle polls that field and
// clears it by hand after each walk, as a value left set would end the next walk's wait at once.
void PlayerWalkTo(const D3DXVECTOR4& where, int frames)
{
    HwDebugPrint("[cR500] player walks to (%.2f, %.2f, %.2f) in %d frames", where.x, where.y, where.z, frames);
    gPlayerCourseRide.WalkTo(where, frames);
}

// Below the vehicle, or on anything but it.
bool OffVehicle(cGameObj* object, cGameObj* vehicle, const cObj* ground)
{
    if (object->Position().y < vehicle->Position().y - kFallDepth)
        return true;
    // A null ground does not count as off, so a player in the air over the deck is left alone
    // until the height test catches a real fall.
    return ground != nullptr && ground != vehicle;
}

// An enemy off the deck: below it, or standing on anything but the vehicle
// (the background or another object); one in the air above it stays.
bool EnemyOffDeck(cGameObj* enemy, cGameObj* vehicle)
{
    if (enemy->Position().y < vehicle->Position().y - kFallDepth)
        return true;
    // The flag decides here, not the pointer: with groundFlag set and groundObject null the enemy
    // counts as off, while OffVehicle lets a null ground pass.
    return enemy->groundFlag != 0 && enemy->groundObject != vehicle;
}

} // namespace

// ---- tasks

void cR500::StartEventTask(int)
{
    // The start flag goes up before the first event and the end flag after both have played and
    // control is back, so the pair tells a running start event from a finished one.
    SetProgressFlag(SCE_FLAG_START_EVENT_START);
    StartEventPlayerCounter();
    ScenarioManager::PlayEventAndWait(0, 0x3f);
    ScenarioManager::PlayEventAndWait(0, 0x75);
    StopEventPlayerCounter();
    ScriptEndControl(0);
    SetProgressFlag(SCE_FLAG_START_EVENT_END);
    ChainScript(&cR500::SetupTask, 0);
}

void cR500::SetupTask(int)
{
    // Raised before the first Wait, so code that runs while this task is suspended already sees
    // the set-up as begun.
    setupStarted = 1;
    if (courseMusicStarted == 0) {
        // The pad is sampled once, here, and the choice is kept for the whole ride: it picks track
        // 86 or 133 now, and StageD reads it again to pick 104 or 134 for the boss.
        musicChoice = (gPadState[0].down & 0x800) != 0 ? 1 : 0;
        SoundBgmFade(BgmSelect::kAll, 1.0f, 120.0f, -655350.0f, 0.0f);
        CourseServices::SoundBgmSelect(0, musicChoice != 0 ? 86 : 133);
        CourseServices::SoundBgmPlaySelected(0);
    }
    // The hold is written and a frame passes before the vehicle is looked up below. It may still
    // be missing then, hence the null tests here and the wait loop at the head of StageA.
    SetPlacementHold(kGm0033, 0, 0);
    ScenarioManager::Wait(1);
    CreateCourseObjects();
    SetRoomEffectParam(1, 2, -1);
    cGameObj* vehicle = CourseVehicle();
    if (vehicle != nullptr)
        vehicle->Position() = D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f);
    // The player is warped to the same point as the vehicle, turned by half a circle, before
    // boarding.
    if (cPlayerView* view = MainPlayerView())
        view->WarpToIdle(D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, kPi, 0.0f, 1.0f), 1, 1, 1, 0, 1);
    BoardVehicle(vehicle);
    gPlayerCourseRide.ridden.Set(vehicle);
    gPlayerCourseRide.riding = vehicle != nullptr ? 1 : 0;
    cameraState = 1;
    // When the ride starts from the beginning, the first step of kStageA sets this mode. The
    // tables of the later stages have no such step, so a set-up done after stage A has started
    // must set it here.
    if (IsProgressFlagSet(SCE_FLAG_SHOOTING_A_START) != 0)
        CourseServices::HudSetSpecialMode(2);
    // Raised last, when the vehicle, the player and the camera state are in place.
    rideActive = 1;
}

// Slots that still hold an object are skipped, so a repeated call makes just the missing ones. The
// two start 10000 apart along z and move at the same speed value.
void cR500::CreateCourseObjects()
{
    static constexpr float kSlotZ[2] = {0.0f, -10000.0f};
    for (int i = 0; i < 2; ++i) {
        if (courseObjects[i].Get() != nullptr)
            continue;
        ObjSpawnInfo spawn;
        spawn.variant = 1;
        spawn.position = D3DXVECTOR4(0.0f, 0.0f, kSlotZ[i], 1.0f);
        cGameObj* o = static_cast<cGameObj*>(OpeningRooms::Create(kGm003f, &spawn));
        courseObjects[i].Set(o);
        if (auto* f = dynamic_cast<gm003f*>(o))
            f->speed = 48.0f;
    }
}

// Counts in scaled time, unlike ScenarioManager::Wait. At a channel scale of 1 a wait of 20 takes
// 20 frames, at 0.5 it takes 40, and at 0 it stays here until the scale rises. Zero or a negative
// count returns without giving up a frame.
void cR500::StageWait(float frames)
{
    float left = frames;
    while (left > 0.0f) {
        left -= TimeScaleManager::GetChannelScale(2);
        ScenarioManager::Wait(1);
    }
}

void cR500::WaitWaveClear(int allDefeated)
{
    for (;;) {
        // The tests come before the Wait, so a wave that is already over costs no frame. An
        // escaped last enemy does not end the wave while script control is held.
        if (ScenarioManager::IsScriptControlHeld() == 0 && LastEnemyEscaped() != 0)
            return;
        if (allDefeated != 0 && AllEnemiesDefeated() != 0)
            return;
        // An empty queue ends the wait for either argument, but not while the player is down.
        if (PlayerAlive() != 0 && GetQueuedEnemy(0) == nullptr)
            return;
        ScenarioManager::Wait(1);
    }
}

// ---- placing on the vehicle

void cR500::BoardVehicle(cGameObj* vehicle)
{
    if (gm0033* ship = gm0033::Of(vehicle))
        ship->BoardPlayer(gPlayer);
}

// Puts the object at one of seven random spots along the deck and makes the vehicle's mesh its
// ground. Without a vehicle the ground is left as it was and the spot is read as world
// coordinates.
void cR500::PlaceBesideVehicle(cGameObj* object, int reset)
{
    if (object == nullptr)
        return;
    // The objId test is what makes the cast valid; for other kinds the reset argument has no
    // effect.
    if (reset != 0 && object->objId == kEm0000)
        static_cast<em0000*>(object)->ResetForCourse();
    static constexpr float kOffsets[7] = {-1.5f, 0.0f, 1.5f, 3.0f, 4.5f, 6.0f, 7.5f};
    // The bounds must match the seven offsets. A pick of 3, for example, gives the local point (0,
    // 7.5, 3).
    const std::uint32_t pick = gRandom.RangeUInt(0, 6);
    cGameObj* vehicle = CourseVehicle();
    const D3DXVECTOR4 at = OnVehicle(vehicle, D3DXVECTOR3(0.0f, 7.5f, kOffsets[pick]));
    if (vehicle != nullptr)
        object->SetGroundOnMesh(vehicle, vehicle->colOwner.GetBoneMatrix(1));
    object->SetPosRot(at, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1);
}

void cR500::ReturnPlayerToVehicle()
{
    if (gPlayer == nullptr)
        return;
    gPlayerCourseRide.DropIntoFall();
    const D3DXVECTOR4 at = OnVehicle(CourseVehicle(), D3DXVECTOR3(0.0f, 4.5f, -4.5f));
    // The ground is set by hand because OffVehicle reads it. If it still named the object the
    // player had landed on, the next pass of DeckBattle would fade out and put the player back
    // again.
    gPlayerCourseRide.groundObject.Set(CourseVehicle());
    gPlayer->SetPosRot(at, gPlayer->Angles(), 1);
}

// DeckBattle: the vehicle stops and the player fights on its deck with the
// enemy set of key deckBattleCount, up to three queued at a time, until the
// set has nothing more to send; enemies that fall off die, a player who
// falls off is put back, and the item carrier takes the it0302 entry of
// the key with it until it lets the item go.
void cR500::DeckBattle()
{
    // Copied because deckBattleCount goes up before this function returns, while the enemy set and
    // the it0302 entry must keep the same key throughout.
    const int key = deckBattleCount;
    EnemySetSetDisabled(key, 1);
    // The room spawns the set's enemies itself.
    EnemySetSetScripted(key, 0);
    ScriptBeginControl(kDeckControl);
    // Leaves the ride: the player is parked, riding is cleared and the camera changes state. The
    // end of the battle undoes all of this.
    if (PlayerAlive() != 0) {
        if (gm0033* ship = CourseShip())
            ship->ParkPlayer(gPlayer);
        gPlayerCourseRide.riding = 0;
        cameraState = 3;
    }
    ScenarioManager::Wait(40);
    // The ride's pickup values, 22 and 44, are put back when the battle ends. An exit added to
    // this function has to restore them too, along with the HUD mode.
    CourseServices::ItemSetPickupScale(1.0f, -1.0f);
    CourseServices::HudClearSpecialMode();
    // The wall is off during the walk to the deck and goes back on when the loop below sees the
    // arrival; the walk back to the seat does the same.
    DeckWall(0);
    PlayerWalkTo(ShipPoint(&gm0033::GetDeckPosition), 60);
    for (;;) {
        cGameObj* vehicle = CourseVehicle();
        // The walk to the deck ends inside the battle loop, not before it, so enemies can already
        // be spawned while the player is still walking and has no control.
        if (gPlayerCourseRide.arrival != 0) {
            DeckWall(1);
            ScriptEndControl(0);
            gPlayerCourseRide.arrival = 0;
        }
        cGameObj* spawned = nullptr;
        if (CountActiveEnemies() < kMaxDeckEnemies && gPlayer != nullptr) {
            // The spawn uses the player's position and angles, hence the null test above, but
            // PrepareDeckEnemy then moves the enemy to a spot on the vehicle.
            spawned = OpeningRooms::SpawnFromSet(key, gPlayer->Position(), gPlayer->Angles(), nullptr, 0);
            if (spawned != nullptr) {
                PrepareDeckEnemy(spawned);
                // An em0000 whose word B is 4 to 7 becomes the carrier. A later one that matches
                // takes the place of the earlier.
                if (spawned->objId == kEm0000 && spawned->spawnWordB >= 4 && spawned->spawnWordB <= 7)
                    itemCarrier.Set(spawned);
            }
        }
        // The battle can end only in a pass that spawned nothing. Without that condition an enemy
        // made in this very pass could be overlooked if it does not show in the queue yet.
        if (spawned == nullptr && (IsBattleIdle() != 0 || (PlayerAlive() != 0 && GetQueuedEnemy(0) == nullptr))) {
            ++deckBattleCount;
            const bool formless = gPlayer == nullptr || gPlayerCourseRide.HasNoForm() != 0;
            ScriptBeginControl(formless ? kDeckControl : kDeckControlForm);
            // Gives the player up to 300 frames to land before being stopped and walked to the
            // seat. When they run out the sequence goes on regardless.
            for (int i = 0; i < kGroundWaitFrames && gPlayerCourseRide.grounded == 0; ++i)
                ScenarioManager::Wait(1);
            ScenarioManager::StopPlayer();
            DeckWall(0);
            PlayerWalkTo(ShipPoint(&gm0033::GetSeatPosition), 180);
            ScenarioManager::Wait(40);
            // This wait has no limit. The arrival field was cleared after the first walk, so what
            // ends it is the walk to the seat.
            while (gPlayerCourseRide.arrival == 0)
                ScenarioManager::Wait(1);
            gPlayerCourseRide.arrival = 0;
            DeckWall(1);
            ScriptEndControl(0);
            BoardVehicle(CourseVehicle());
            gPlayerCourseRide.riding = 1;
            cameraState = 1;
            CourseServices::ItemSetPickupScale(22.0f, 44.0f);
            CourseServices::HudSetSpecialMode(2);
            ScenarioManager::Wait(60);
            return;
        }
        if (vehicle != nullptr) {
            // The scan ends at the first empty place, so it relies on the queue having no gaps,
            // and kQueueScan bounds it.
            for (int i = 0; i < kQueueScan; ++i) {
                cGameObj* e = GetQueuedEnemy(i);
                if (e == nullptr)
                    break;
                if (EnemyOffDeck(e, vehicle))
                    e->ForceDeath(1);
            }
            if (gPlayer != nullptr && OffVehicle(gPlayer, vehicle, gPlayerCourseRide.groundObject.Get())) {
                // Held black while the player is put back.
                FadeAndWait(0, 0xff000000u, 20, cFadeManager::kHold);
                // Taken once the screen is black and given back after the fade in, with ten frames
                // on either side of the move, so neither the jump nor its settling is seen.
                ScriptBeginControl(kDeckControlForm);
                ScenarioManager::Wait(10);
                ReturnPlayerToVehicle();
                ScenarioManager::Wait(10);
                FadeAndWait(0xff000000u, 0, 20, cFadeManager::kHold);
                ScriptEndControl(0);
            }
        }
        if (cObj* carrier = itemCarrier.Get()) {
            // Tested before the carrier's words are read, so the item entry is no longer moved
            // after an object that has retired.
            if (carrier->IsRetired()) {
                itemCarrier.Set(nullptr);
            } else if (CourseEnemyWords::For(carrier)->itemRelease != 0) {
                // The hold let go where the carrier dropped it; the item tagged.
                ObjSetReleaseEntry(kIt0302, key, ResolveRoom(-1));
                itemCarrier.Set(nullptr);
            } else {
                // The item travels with the carrier.
                ObjSetMoveEntry(kIt0302, key, carrier->Position(), ResolveRoom(-1));
            }
        }
        ScenarioManager::Wait(1);
    }
}

// The deck battle's reduced set-up: no hit counter, no fire flag, its item
// drop kept.
void cR500::PrepareDeckEnemy(cGameObj* enemy)
{
    enemy->currencyDropped = 1;
    enemy->noCurrencyDrop = 1;
    cCourseEnemyWords* w = CourseEnemyWords::For(enemy);
    w->dropsDone = 1;
    w->eligibility = 0;
    EnemySetRegisterObject(enemy, nullptr);
    PlaceBesideVehicle(enemy, 0);
}

// ---- spawn operations

int cR500::FireFlag(eFireRule rule, int argument)
{
    const int d = CourseDifficulty();
    switch (rule) {
    case kFireCarrier:
        return d <= 1 ? 0 : d >= 3 ? 1 : argument;
    case kFireEm0000:
        return d == 0 ? 0 : d >= 3 ? 1 : argument;
    case kFireRule34:
        return d >= 3 ? 1 : 0;
    case kFireRule24:
        return d >= 2 ? 1 : 0;
    case kFireArgument:
    default:
        return argument;
    }
}

// Paths 1 to 7 become words 8 to 14 and anything else becomes 7: path 2 gives 9, path 0 gives 7.
// SpawnEscort picks its offset by the resulting word, so a change here must be carried over there.
int cR500::CarrierPathWord(int path)
{
    return path >= 1 && path <= 7 ? path + 7 : 7;
}

// The common way in for the stages' enemies: it spawns, marks the drops, fills the enemy's words,
// passes the fire flag to its carrier, registers it and adds a marker that tracks it. Returns null
// when the object could not be made.
cGameObj* cR500::SpawnCourseEnemy(std::uint32_t id, const D3DXVECTOR4& position, int word0, int word2, int fire,
                                  int withSetUp, int dropItem)
{
    ObjSpawnInfo spawn;
    spawn.position = position;
    spawn.spawnWordA = static_cast<std::uint32_t>(word0);
    spawn.spawnWordC = static_cast<std::uint32_t>(word2);
    spawn.dropItem = dropItem;
    if (withSetUp != 0)
        spawn.spawnByte = 1;
    cGameObj* enemy = static_cast<cGameObj*>(OpeningRooms::Create(id, &spawn));
    if (enemy == nullptr) {
        HwDebugPrint("[cR500] enemy %x not made", id);
        return nullptr;
    }
    // Course enemies drop nothing; the bosses keep their item.
    enemy->currencyDropped = 1;
    enemy->noCurrencyDrop = 1;
    if (dropItem < 0)
        enemy->itemDropped = 1;
    cCourseEnemyWords* w = CourseEnemyWords::For(enemy);
    w->spawnWords[0] = word0;
    w->spawnWords[2] = word2;
    w->eligibility = 0;
    // The fire flag lives on the carrier, not on the enemy. If the enemy has no gm004f carrier by
    // now, the flag goes nowhere.
    if (gm004f* carrier = CourseCarrier(enemy))
        carrier->fireEnable = fire;
    if (withSetUp != 0) {
        // Enemies made with the set-up point at the room's one counter, so their hits add up
        // across waves. The room must outlive them.
        w->hitCounter = &hitCounter;
        w->dropsDone = 1;
    } else {
        w->afterEscaped = 0;
    }
    EnemySetRegisterObject(enemy, nullptr);
    ObjSpawnInfo marker;
    marker.variant = 2;
    marker.position = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (auto* m = dynamic_cast<gm003e*>(OpeningRooms::Create(kGm003e, &marker)))
        m->tracked.Set(enemy);
    return enemy;
}

cGameObj* cR500::SpawnCarrierEnemy(const D3DXVECTOR4& position, int path, int em0011, int fire, float height)
{
    // The addition also raises w, so a w of 1 arrives as 2, the same as in kHigh and kLow, which
    // go to SpawnCourseEnemy directly.
    const D3DXVECTOR4 at(position.x, position.y + height, position.z, position.w + 1.0f);
    return SpawnCourseEnemy(em0011 == 1 ? kEm0011 : kEm0010, at, 1, CarrierPathWord(path), FireFlag(kFireCarrier, fire));
}

cGameObj* cR500::SpawnEm0000(const D3DXVECTOR4& position, int path, int word0, int fire, float follow)
{
    // Paths 1 to 7 give words 35 to 41 and anything else gives 34. The rows of the stages use path
    // 1, hence 35.
    const int word2 = path >= 1 && path <= 7 ? 34 + path : 34;
    cGameObj* e = SpawnCourseEnemy(kEm0000, position, word0, word2, FireFlag(kFireEm0000, fire));
    if (gm004f* carrier = CourseCarrier(e)) {
        carrier->horizontalFactor = follow;
        carrier->verticalFactor = 1.0f;
    }
    return e;
}

cGameObj* cR500::SpawnEm0060(int mirrored, float follow, const D3DXVECTOR4* position)
{
    const D3DXVECTOR4 at = position != nullptr ? *position : D3DXVECTOR4(0.0f, 0.0f, -400.0f, 1.0f);
    cGameObj* e = SpawnCourseEnemy(kEm0060, at, 1, 2, 1);
    // SpawnCourseEnemy fills words 0 and 2 only, so word 1 has to be written afterwards, once the
    // enemy is known to exist.
    if (e != nullptr)
        CourseEnemyWords::For(e)->spawnWords[1] = 1;
    SetCarrierMirror(e, mirrored);
    if (gm004f* carrier = CourseCarrier(e)) {
        carrier->horizontalFactor = follow;
        carrier->verticalFactor = 1.0f;
    }
    return e;
}

cGameObj* cR500::SpawnEm0078(int fire)
{
    return SpawnCourseEnemy(kEm0078, D3DXVECTOR4(0.0f, 0.0f, -450.0f, 1.0f), 0, 0, FireFlag(kFireArgument, fire));
}

cGameObj* cR500::SpawnEm00a0(const D3DXVECTOR4& position)
{
    return SpawnCourseEnemy(kEm00a0, position, 1, 2, 1);
}

// The last argument names an item. As it is not negative, SpawnCourseEnemy leaves itemDropped
// alone and the boss can still give it; the same holds for em00b0 and em00c0.
cGameObj* cR500::SpawnEm0022()
{
    return SpawnCourseEnemy(kEm0022, D3DXVECTOR4(0.0f, 150.0f, -400.0f, 1.0f), 0, 0, 1, 1, 0x90012);
}

cGameObj* cR500::SpawnEm00b0()
{
    return SpawnCourseEnemy(kEm00b0, D3DXVECTOR4(0.0f, 150.0f, -400.0f, 1.0f), 0, 1, 1, 1, 0x90013);
}

cGameObj* cR500::SpawnEm00c0()
{
    return SpawnCourseEnemy(kEm00c0, D3DXVECTOR4(0.0f, 0.0f, -400.0f, 1.0f), 0, 2, 1, 1, 0x90013);
}

cGameObj* cR500::SpawnEscort(cGameObj* boss, int path, int fire, int mirrored)
{
    if (boss == nullptr)
        return nullptr;
    const int word2 = CarrierPathWord(path);
    // Spawned without the set-up, so an escort gets no hit counter and its afterEscaped word is
    // cleared.
    cGameObj* e = SpawnCourseEnemy(kEm0010, boss->Position(), 1, word2, FireFlag(kFireCarrier, fire), 0);
    if (e == nullptr)
        return nullptr;
    SetCarrierMirror(e, mirrored);
    const float offsets[3][3] = {{0.0f, 0.0f, -230.0f}, {400.0f, 50.0f, -100.0f}, {0.0f, 60.0f, -250.0f}};
    // Path 0 gives word 7 and the offset (0, 0, -230); path 2 gives word 9 and (400, 50, -100).
    // Words outside the three rows leave row at -1 and the offset at zero, which attaches the
    // carrier at the boss itself.
    const int row = word2 == 7 ? 0 : word2 == 9 ? 1 : word2 == 14 ? 2 : -1;
    D3DXVECTOR4 offset(0.0f, 0.0f, 0.0f, 1.0f);
    if (row >= 0)
        offset = D3DXVECTOR4(offsets[row][0], offsets[row][1], offsets[row][2], 1.0f);
    if (gm004f* carrier = CourseCarrier(e))
        carrier->AttachTo(boss, -1, offset);
    return e;
}

// Each of the three enemy kinds keeps its carrier in a different field. The result is null for
// other kinds and for a carrier that is not a gm004f, so callers test it.
gm004f* cR500::CourseCarrier(cGameObj* enemy)
{
    cObj* carrier = nullptr;
    if (em0000* a = AsEm0000(enemy))
        carrier = a->carrierGimmick.Get();
    else if (em0010* b = AsEm0010(enemy))
        carrier = b->carrierObj.Get();
    else if (em0060* c = AsEm0060(enemy))
        carrier = c->carrier.Get();
    return AsGm004f(carrier);
}

void cR500::SetCarrierMirror(cGameObj* enemy, int mirrored)
{
    if (gm004f* carrier = CourseCarrier(enemy))
        carrier->mirror = mirrored != 0 ? 1 : 0;
}

void cR500::RequestStagePacks() const
{
    cPackRow packs[4];
    const int n = StagePacks(packs);
    for (int i = 0; i < n; ++i) {
        ObjFileManager::Request(static_cast<int>(packs[i].id), packs[i].variant, 0);
        // Before stage A the first two packs are requested twice. Up to and including its third
        // swap kStageA releases them three times but requests them again only once before that, so
        // the extra request keeps the numbers even.
        if (i < 2 && !IsProgressFlagSet(SCE_FLAG_SHOOTING_A_START))
            ObjFileManager::Request(static_cast<int>(packs[i].id), packs[i].variant, 0);
    }
}

int cR500::AreStagePacksReady() const
{
    cPackRow packs[4];
    const int n = StagePacks(packs);
    for (int i = 0; i < n; ++i)
        if (ObjFileManager::IsReady(static_cast<int>(packs[i].id), packs[i].variant) == 0)
            return 0;
    return 1;
}
