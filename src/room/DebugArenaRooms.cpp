/*
 * Sets up and runs the debug arena rooms. Each Start places its room's objects, effects or sounds
 * and, where the room has an enemy pool, clears it; each Update then drives that pool, the fall
 * rescue or both from the pad words and the room's rescue point. Objects are made through the same
 * replaceable hooks as the pool's enemies, so a test's table sees them too. cR003 serves several
 * rooms and branches on roomId, while cR012 asks for the area room.
 */
#include "room/DebugArenaRooms.h"

#include "effectobj/et0007.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookTables.h"
#include "file/ObjFileManager.h"
#include "gimmick/gm02/gm0228.h"
#include "gimmick/high/gm7f04.h"
#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/ScrollPiece.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "room/ArenaOcclusionFade.h"
#include "room/FallRescue.h"
#include "scene/StageRoomState.h"
#include "sound/SoundApi.h"

#include <iterator>

namespace {

constexpr std::uint32_t kGm0228 = gm0228::kId;
constexpr std::uint32_t kGm0229 = gm0228::kPairId;
constexpr std::uint32_t kGm7f04 = gm7f04::kId;
constexpr std::uint32_t kEm0200 = 0x20200;
constexpr std::uint32_t kEm0500 = 0x20500;
constexpr std::uint32_t kEt0007 = et0007::kId;
constexpr std::uint32_t kEt0002 = 0x60002;
constexpr std::uint32_t kWp0100 = 0x30100;

// Pad 0 holding both starts the em0500 set-up of cR003.
constexpr std::uint32_t kBossChord = 0x800 | 0x4000;
constexpr int kControlWord = 2;
constexpr std::uint32_t kBossBits = 0x180000;
constexpr int kRoom014 = 0x014;
constexpr float kQuarterTurn = 1.5707964f;

// Room 0x003's row of the event hook table: event 30 with a start, a frame
// and an end hook that do nothing.
constexpr int kRoom003 = 0x003;
constexpr int kArenaEvent = 30;
void ArenaEventStart(EventHookContext) {}
void ArenaEventFrame(EventHookContext) {}
void ArenaEventEnd(EventHookContext) {}
// Release passes this same table to undo the registration made in Start.
const EventHooks kArenaEventHooks = {ArenaEventStart, ArenaEventFrame, nullptr, ArenaEventEnd};

const cFallRescuePoint kOrigin = {D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.0f};
const cFallRescuePoint kRoom014Point = {D3DXVECTOR4(68.0f, -1.458f, 8.0f, 1.0f), 0.0f};
const cFallRescuePoint kRoom010Point = {D3DXVECTOR4(-88.5f, 0.0f, -16.0f, 1.0f), 1.7976891f};
const cFallRescuePoint kRoom011Point = {D3DXVECTOR4(0.0f, 11.4f, -70.0f, 1.0f), 0.0f};

// A point's position in this array is its bit number in the 32-bit piecesPending, so the order
// links Start with Update and the array can hold at most 32 points.
const D3DXVECTOR3 kEt0007Points[] = {
    {-6.0f, 5.0f, 9.0f}, {115.0f, 44.0f, 23.0f}, {136.0f, 25.0f, -15.0f}, {143.0f, -6.0f, 8.0f}};

// The scroll pieces of room 0x012 that keep mesh flag 0x20.
const char* const kRoom012Pieces[] = {"ss_street00", "ss_block00", "ss_fountain00", "ss_rock00", "ss_stair00"};

void CreateAndRetireEm0000()
{
    // Retires the enemy in the same call that made it; a refused creation is skipped.
    if (cObj* enemy = DebugArenas::CreateAt(cArenaPool::kEm0000, 0.0f, 0.0f, 0.0f))
        enemy->Retire();
}

} // namespace

std::uint32_t DebugArenas::HeldWord()
{
    return gPadState[0].down;
}

std::uint32_t DebugArenas::PressedWord()
{
    return gPadState[0].pressed;
}

cObj* DebugArenas::CreateAt(std::uint32_t id, float x, float y, float z, std::int32_t variant,
                            const D3DXVECTOR3& angles)
{
    // The turn travels as angles here, whereas the pool's turned placement fills the record's
    // rotation matrix instead.
    ObjSpawnInfo info;
    info.position = D3DXVECTOR4(x, y, z, 1.0f);
    info.angles[0] = angles.x;
    info.angles[1] = angles.y;
    info.angles[2] = angles.z;
    info.variant = variant;
    return ArenaHooks().create(id, &info);
}

void DebugArenas::PlayRoomEffect(int room, int effect)
{
    const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
    // The bank number is built by addition: room 0x012 uses bank 0xF012.
    EspManager::CallEffectAt(0xF000u + static_cast<std::uint32_t>(room), effect, nullptr, &origin, nullptr, -1,
                             nullptr, 0);
}

// ---- the 0x003 class

void cR003::Start()
{
    using namespace DebugArenas;
    // Stays set for the whole visit; Release clears it.
    GameFlags::SetBits(kRoomWord, kArenaBit);
    // Made in this order whatever the compiler's order of arguments.
    cObj* gate = CreateAt(kGm0228, 5.0f, 0.0f, 5.0f);
    cObj* pair = CreateAt(kGm0229, -5.0f, 0.0f, 5.0f);
    LinkGatePair(gate, pair);
    // Compares with the full chord, so both buttons are needed: 0x4800 passes, while 0x800 alone
    // does not.
    if ((HeldWord() & kBossChord) == kBossChord) {
        CreateAt(kEm0500, 0.0f, 50.0f, 10.0f, 1);
        GameFlags::SetBits(kControlWord, kBossBits);
        // The player goes up to the same height as the em0500, 10 units from it along z. Without a
        // player the object and the control bits are still set up.
        if (cPlayerView* player = MainPlayerView())
            player->WarpToIdle(D3DXVECTOR4(0.0f, 50.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 1, 1, 1,
                               0, 1);
    }
    // Frees all slots and zeroes the budget before the first Update.
    pool.Clear();
    piecesPending = 0;
    if (roomId == kRoom014)
        for (std::uint32_t n = 0; n < std::size(kEt0007Points); ++n) {
            const D3DXVECTOR3& p = kEt0007Points[n];
            // A null result marks the point for another try. If points 1 and 3 are refused,
            // piecesPending becomes 0xA.
            if (CreateAt(kEt0007, p.x, p.y, p.z) == nullptr)
                piecesPending |= 1u << n;
        }
    // The member has no initial value in the class, so it has to be set before Update hands it to
    // FallRescue.
    fallFrames = 0.0f;
    if (roomId == kRoom003)
        RegisterEventHooks(1, kRoom003, kArenaEvent, kArenaEventHooks);
}

void cR003::Update()
{
    // Rooms other than 0x014 leave the mask at 0 and pass straight through. The loop also stops as
    // soon as the last bit is cleared.
    for (std::uint32_t n = 0; piecesPending != 0 && n < std::size(kEt0007Points); ++n) {
        const D3DXVECTOR3& p = kEt0007Points[n];
        // The bit is tested before the creation, otherwise pieces that already exist would be made
        // again each frame. A further refusal keeps the bit for the next frame.
        if ((piecesPending & (1u << n)) != 0 && DebugArenas::CreateAt(kEt0007, p.x, p.y, p.z) != nullptr)
            piecesPending &= ~(1u << n);
    }
    pool.Update(eArenaRule::kTurned, DebugArenas::HeldWord(), DebugArenas::PressedWord());
    FallRescue::Update(fallFrames, roomId == kRoom014 ? kRoom014Point : kOrigin);
}

void cR003::Release()
{
    GameFlags::ClearBits(DebugArenas::kRoomWord, DebugArenas::kArenaBit);
    // Runs for every room of this class, although Start registers the hooks in room 0x003 alone.
    UnregisterEventHooks(kArenaEventHooks);
}

// ---- room 0x00a

void cR00a::Start()
{
    pool.Clear();
    GameFlags::SetBits(DebugArenas::kRoomWord, DebugArenas::kRoom00aBit);
}

void cR00a::Update()
{
    // Adds 0x400 to the chord, so 0x1400 must be held for a press to count. The bit does not
    // affect the enemy choice here, because kWorld always takes em0000.
    pool.Update(eArenaRule::kWorld, DebugArenas::HeldWord(), DebugArenas::PressedWord(), cArenaPool::kForceEm0000);
}

// ---- room 0x010

float cR010::fallFrames = 0.0f;

void cR010::Start()
{
    using namespace DebugArenas;
    ObjFileManager::Preload(static_cast<int>(cArenaPool::kEm0000), -1);
    // Covers the four consecutive ids 0x30100 to 0x30103.
    for (std::uint32_t w = 0; w < 4; ++w)
        ObjFileManager::Preload(static_cast<int>(kWp0100 + w), -1);
    ObjFileManager::Preload(static_cast<int>(kEt0002), -1);
    // Comes after the preload of the same id above.
    CreateAndRetireEm0000();
    PlayRoomEffect(roomId, 0);
    const D3DXVECTOR4 cueA(-66.0f, -12.0f, -3.0f, 1.0f);
    const D3DXVECTOR4 cueB(-73.0f, 2.0f, -43.0f, 1.0f);
    SoundPlaySeAt("room", 450, &cueA, -1.0f);
    SoundPlaySeAt("room", 451, &cueB, -1.0f);
    CreateAt(kGm7f04, -68.0f, 4.0f, -14.5f);
    // The second one is turned by -90 degrees about x.
    CreateAt(kGm7f04, -48.0f, 6.5f, -7.67f, 0, D3DXVECTOR3(-kQuarterTurn, 0.0f, 0.0f));
}

void cR010::Update()
{
    // This room has no pool; its frame is the fall rescue followed by the pillar and drum fade.
    FallRescue::Update(fallFrames, kRoom010Point);
    ArenaOcclusionFade::UpdateRoom010();
}

// ---- room 0x011

float cR011::fallFrames = 0.0f;

void cR011::Start()
{
    DebugArenas::CreateAt(kEm0200, 0.0f, 0.0f, 0.0f);
    DebugArenas::PlayRoomEffect(roomId, 0);
}

void cR011::Update()
{
    FallRescue::Update(fallFrames, kRoom011Point);
}

// ---- rooms 0x012 and 0x017

void cR012::Start()
{
    // Room 0x017 shares the class but gets neither these effects nor the sound; the mesh flags and
    // the pool below apply to both.
    if (StageRoomState::GetAreaRoom() == 0x012) {
        DebugArenas::PlayRoomEffect(0x012, 0);
        DebugArenas::PlayRoomEffect(0x012, 1);
        const D3DXVECTOR4 cue(0.0f, 5.0f, 0.0f, 1.0f);
        SoundPlaySeAt("room", 455, &cue, -1.0f);
    }
    // The order matters: the flag is cleared on all scroll pieces first, then set again on the
    // named ones. Reversed, the named pieces would lose it too.
    ObjManager::SetScrollPiecesMeshFlag20(0);
    for (const char* name : kRoom012Pieces)
        if (ScrollPiece* piece = ObjManager::FindScrollPieceByName(name))
            piece->SetMeshFlag20(1);
    pool.Clear();
}

void cR012::Update()
{
    pool.Update(eArenaRule::kWorldPair, DebugArenas::HeldWord(), DebugArenas::PressedWord());
}

// ---- room 0x028

void cR028::Start()
{
    using namespace DebugArenas;
    CreateAndRetireEm0000();
    CreateAt(kGm7f04, 0.0f, 0.0f, 3.0f);
    CreateAt(kGm7f04, -20.0f, 0.0f, 3.0f);
    CreateAt(kGm7f04, -40.0f, 0.0f, -38.5f);
    CreateAt(kGm7f04, 41.0f, 14.0f, -43.0f);
    CreateAt(kGm7f04, 0.0f, 16.0f, -46.0f, 0, D3DXVECTOR3(kQuarterTurn, 0.0f, 0.0f));
    pool.Clear();
}

void cR028::Update()
{
    // Under this rule the loop frees ended slots without refilling them, so each enemy needs its
    // own chord press. Three presses give at most three enemies, while the budget reaches 15
    // unspent.
    pool.Update(eArenaRule::kNoBudget, DebugArenas::HeldWord(), DebugArenas::PressedWord());
}
