#include "player/PlayerSpawn.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "player/PosJumpTable.h"
#include "player/pl0000.h"
#include "scene/EquipIds.h"
#include "state/GameProgress.h"
#include "scene/RoomPhases.h"
#include "scene/SceneManager.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kPlaceholderId = 0x10010;
constexpr int kDefaultSpawnVariant = 2;
constexpr std::uint32_t kQuickEntryBit = 0x100;
constexpr std::uint32_t kEntryObjects[] = {0x61000, 0x61001};
constexpr int kNoSpawnRooms[] = {0, 0x93};
// The room whose player starts in weapon set 2 while the switch word is set.
constexpr int kWeaponSet2Room = 0x5a0;

struct cStartPoint {
    std::int32_t room;
    float position[3];
    float angles[3];
};
constexpr cStartPoint kStartPoints[] = {
    {0x3, {0, 0, 0}, {0, 0, 0}},
    {0xa, {0, 10, 0}, {0, 0, 0}},
    {0x10, {-88.5f, 0, -16}, {0, 1.798f, 0}},
    {0x11, {0, 11.4f, -70}, {0, 0, 0}},
    {0x12, {-20, 0, 0}, {0, 1.571f, 0}},
    {0x14, {68, -1.458f, 8}, {0, 0, 0}},
    {0x17, {-110, -13.8f, -1}, {0, 0, 0}},
    {0x28, {68, -1.458f, 8}, {0, 0, 0}},
    {0xff, {68, -1.458f, 8}, {0, 0, 0}},
    {0x101, {36.1f, 0, -1.26f}, {0, -1.134f, 0}},
};

cObj* Create(std::uint32_t id, const ObjSpawnInfo* spawn)
{
    return ObjManager::Create(id, spawn, ObjManager::kCategoryAsTable);
}

} // namespace

std::uint32_t PlayerBodyId(int selection)
{
    const int body = EquipIds::BodyOfVariant(selection);
    return static_cast<std::uint32_t>(body != EquipIds::kNone ? body : EquipIds::BodyOfVariant(0));
}

pl0000* SpawnPlayerObject(const ObjSpawnInfo* spawn)
{
    Create(kPlaceholderId, nullptr);
    auto* player = dynamic_cast<pl0000*>(Create(PlayerBodyId(gGameProgress.variant), spawn));
    if (player == nullptr)
        return nullptr;
    if (player->Angles().x != 0.0f || player->Angles().z != 0.0f)
        player->UpdateRotationMatrix();
    player->WarpToIdle(player->Position(), player->Angles(), 1, 0, 1, 0, 1);
    char line[96];
    std::snprintf(line, sizeof line, "[Player] pl%04x spawned at (%g, %g, %g)",
                  static_cast<unsigned>(player->objId & 0xffffu), static_cast<double>(player->Position().x),
                  static_cast<double>(player->Position().y), static_cast<double>(player->Position().z));
    HwDebugNotice(line);
    return player;
}

namespace {

// A chapter entered at a phase starts at the phase's start point (the scene
// entry's start pose), a resumed game (a continue or a retry: the restored
// checkpoint is valid until play begins) at its saved point: into the
// record, true. Other entries leave it.
bool PhaseStartPose(ObjSpawnInfo* spawn)
{
    D3DXVECTOR4 entry, entryAngles;
    if (cGameProgress::IsCheckpointValid() == 0 && GetRoomEntryPoint(&entry, &entryAngles) == 0)
        return false;
    D3DXVECTOR4 angles;
    GetPlayerStartPoint(&spawn->position, &angles, &spawn->rotation);
    spawn->angles[0] = angles.x;
    spawn->angles[1] = angles.y;
    spawn->angles[2] = angles.z;
    return true;
}

} // namespace

ObjSpawnInfo DefaultSpawnRecord()
{
    ObjSpawnInfo spawn;
    spawn.variant = kDefaultSpawnVariant;
    PhaseStartPose(&spawn);
    return spawn;
}

void SpawnPlayerDefault()
{
    ObjSpawnInfo spawn;
    spawn.variant = kDefaultSpawnVariant;
    const bool atStart = PhaseStartPose(&spawn);
    // A body reload at scene entry may have made the player already: a
    // second one would leave two players in the scene. It is put at the
    // start pose as a new one would be.
    pl0000* player = MainPlayer();
    if (player == nullptr)
        player = SpawnPlayerObject(&spawn);
    else if (atStart)
        player->WarpToIdle(spawn.position, D3DXVECTOR4(spawn.angles[0], spawn.angles[1], spawn.angles[2], 0.0f), 1,
                           0, 1, 0, 1);
    if (player != nullptr) {
        player->spawned = 1;
        if (SceneManager::GetRoomId() == kWeaponSet2Room && cGameProgress::IsWeaponSwitchSet() != 0)
            player->EnterWeaponSet2();
        if (GameFlags::Test(2, kQuickEntryBit))
            player->Deactivate();
        // The game camera follows the new player from behind it.
        cCamera& camera = CameraManager::MainCamera();
        camera.SetControlMode(cCamera::kModeFollow);
        camera.ResetBehindPlayer(1);
    }
    for (std::uint32_t id : kEntryObjects)
        Create(id, nullptr);
}

namespace {

enum class eStartSource { kSaved, kEntry, kTable, kNone };

eStartSource FindPlayerStartPoint(D3DXVECTOR4* position, D3DXVECTOR4* angles, D3DXMATRIX* tilt)
{
    D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 1.0f), a(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    eStartSource source = eStartSource::kNone;
    if (cGameProgress::IsCheckpointValid()) {
        cGameProgress::GetRespawnPoint(&p, &a, &m);
        source = eStartSource::kSaved;
    } else {
        const int room = SceneManager::GetRoomId();
        if (GetRoomEntryPoint(&p, &a) != 0)
            source = eStartSource::kEntry;
        for (const cStartPoint& s : kStartPoints)
            if (source == eStartSource::kNone && s.room == room) {
                p = D3DXVECTOR4(s.position[0], s.position[1], s.position[2], 1.0f);
                a = D3DXVECTOR4(s.angles[0], s.angles[1], s.angles[2], 1.0f);
                source = eStartSource::kTable;
                break;
            }
        if (source == eStartSource::kNone && gPosJumpTable.Count() > 0) {
            gPosJumpTable.GetEntry(0, &p, &a);
            source = eStartSource::kTable;
        }
        MatrixRotationEuler(&m, D3DXVECTOR3(a.x, 0.0f, a.z), EULER_ZYX);
        a.x = a.z = 0.0f;
    }
    if (position != nullptr)
        *position = p;
    if (angles != nullptr)
        *angles = a;
    if (tilt != nullptr)
        *tilt = m;
    return source;
}

} // namespace

void GetPlayerStartPoint(D3DXVECTOR4* position, D3DXVECTOR4* angles, D3DXMATRIX* tilt)
{
    FindPlayerStartPoint(position, angles, tilt);
}

void SpawnPlayerAtRoomStart(const cRoomStartRecord& room)
{
    if ((room.flags & cRoomStartRecord::kSpawnFlag) == 0)
        return;
    for (int r : kNoSpawnRooms)
        if (room.roomId == r)
            return;
    ObjSpawnInfo spawn;
    D3DXVECTOR4 angles;
    const eStartSource source = FindPlayerStartPoint(&spawn.position, &angles, &spawn.rotation);
    spawn.angles[0] = angles.x;
    spawn.angles[1] = angles.y;
    spawn.angles[2] = angles.z;
    // The scene entry's default spawn made the player already, at a saved or
    // an entry point: it is put at the table's row or spot 0 as a new one
    // would stand, never made twice, and left where it stands otherwise.
    if (pl0000* player = MainPlayer()) {
        if (source == eStartSource::kTable) {
            player->SetRotationMatrix(spawn.rotation);
            player->RebuildInverseRotation();
            player->WarpToIdle(spawn.position, D3DXVECTOR4(angles.x, angles.y, angles.z, 0.0f), 1, 0, 1, 0, 1);
        }
    } else {
        SpawnPlayerObject(&spawn);
    }
    if (source == eStartSource::kSaved)
        cGameProgress::RestoreSavedCamera();
}
