#include "app/DevTour.h"

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/cGameObj.h"
#include "room/Gallery.h"
#include "scene/RoomTables.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "scene/StageRoomState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace DevTour {
namespace {

constexpr int kDefaultTourFrames = 240;
// GameFlags word 2: a numbered or a soft event holds the game.
constexpr std::uint32_t kEventHoldsGame = 0x40000000u | 0x400000u;

struct cTour {
    float walk[3] = {0, 0, 0};
    int walking = 0;
    int room = -1;
    int frames = kDefaultTourFrames;
    int played = 0;
    int asked = 0;
    int told = 0;
    int playing = 0;
    int cameraMode = -1;
    int cameraModeStart = 0;
    int cameraModeFrames = -1; // -1: no end
    int cameraModePlayed = 0;
    D3DXVECTOR3 point{0, 0, 0};
    // The exit: from area `exitFrom` to area `exitTo` once the player is
    // within `exitRadius` of (exitX, exitZ); asked for once each play.
    int exitFrom = -1, exitTo = -1;
    float exitX = 0, exitZ = 0, exitRadius = 0;
    int exitAsked = 0;
    // The door: from area `doorFrom` to area `doorTo` once the player is in
    // the trigger area of scene flag `doorFlag` of the area's room pack.
    int doorFrom = -1, doorFlag = -1, doorTo = -1;
};

cTour gTour;

// The built-in link rows and the developer area's, with the built-in
// remap and start tables.
std::vector<cRoomLinkRow> gLinks;
cRoomTables gTables{};

void LinkArea(const char* value)
{
    unsigned area = 0, first = 0, second = 0;
    if (value == nullptr || std::sscanf(value, "%x %x %x", &area, &first, &second) != 3 || area > 0xfff ||
        first > 0xfff || second > 0xfff) {
        HwDebugNotice("[DevTour] DEV_AREA wants an area and two rooms (hex): ignored");
        return;
    }
    const cRoomTables& builtin = RoomTables::Builtin();
    gLinks.clear();
    for (const cRoomLinkRow* r = builtin.links; r->room != -1; ++r)
        gLinks.push_back(*r);
    const int a = static_cast<int>(area), f = static_cast<int>(first), s = static_cast<int>(second);
    gLinks.push_back({-1, a, a, f, -1});
    gLinks.push_back({-1, f, a, s, kDummyRoom1});
    gLinks.push_back({-1, -1, -1, -1, -1});
    gTables = cRoomTables{gLinks.data(), builtin.remaps, builtin.starts};
    RoomTables::Set(&gTables);
    char line[96];
    std::snprintf(line, sizeof line, "[DevTour] area R%03x: R%03x keeps R%03x and DMY1 loaded", area, first, second);
    HwDebugNotice(line);
}

void ReadExit(const char* value)
{
    unsigned from = 0, to = 0;
    float x = 0, z = 0, radius = 0;
    if (value == nullptr || std::sscanf(value, "%x %x %f %f %f", &from, &to, &x, &z, &radius) != 5 || from > 0xfff ||
        to > 0xfff || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(radius) || radius <= 0) {
        HwDebugNotice("[DevTour] DEV_EXIT wants two areas (hex), a point (x z) and a radius: ignored");
        return;
    }
    gTour.exitFrom = static_cast<int>(from);
    gTour.exitTo = static_cast<int>(to);
    gTour.exitX = x;
    gTour.exitZ = z;
    gTour.exitRadius = radius;
}

void ReadDoor(const char* value)
{
    unsigned from = 0, to = 0;
    int flag = -1;
    char tail = 0;
    if (value == nullptr || std::sscanf(value, "%x %d %x %c", &from, &flag, &to, &tail) != 3 || from > 0xfff ||
        to > 0xfff || flag < 0 || flag > 0xffff) {
        HwDebugNotice("[DevTour] DEV_DOOR wants an area (hex), a scene flag (0-65535) and an area (hex): ignored");
        return;
    }
    gTour.doorFrom = static_cast<int>(from);
    gTour.doorFlag = flag;
    gTour.doorTo = static_cast<int>(to);
}

void AskExit(int to, const char* how)
{
    cGameObj* player = SceneManager::GetPlayerObject();
    const D3DXVECTOR4 p = player != nullptr ? player->Position() : D3DXVECTOR4{};
    gTour.exitAsked = 1;
    char line[160];
    std::snprintf(line, sizeof line, "[DevTour] exit to area R%03x: player at %.3f %.3f %.3f%s", to, p.x, p.y, p.z,
                  how);
    HwDebugNotice(line);
    SceneManager::RequestRoom(to, 0, -1);
}

// The player in the door's trigger area (the room pack's scene flag area,
// its inside state) asks for the door's area once a play.
bool CheckDoor()
{
    if (gTour.doorTo < 0 || gTour.exitAsked != 0 || SceneManager::GetPlayerObject() == nullptr ||
        SceneManager::GetRoomId() != gTour.doorFrom ||
        SceneFlagStore::Test(gTour.doorFlag, SceneFlagStore::kInside, -1) == 0)
        return false;
    char how[64];
    std::snprintf(how, sizeof how, " (the door, scene flag %d)", gTour.doorFlag);
    AskExit(gTour.doorTo, how);
    return true;
}

// The player at the exit of its area asks for the exit's area once.
void CheckExit()
{
    cGameObj* player = SceneManager::GetPlayerObject();
    if (gTour.exitTo < 0 || gTour.exitAsked != 0 || player == nullptr || SceneManager::GetRoomId() != gTour.exitFrom)
        return;
    const D3DXVECTOR4& p = player->Position();
    const float dx = p.x - gTour.exitX, dz = p.z - gTour.exitZ;
    if (dx * dx + dz * dz > gTour.exitRadius * gTour.exitRadius)
        return;
    AskExit(gTour.exitTo, "");
}

bool Finite(const DevSettings::cVector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The player moves by the walk vector; without one, the point the rooms
// follow does, from the origin at the scene's start.
void Walk()
{
    cGameObj* player = SceneManager::GetPlayerObject();
    if (gTour.told == 0) {
        gTour.told = 1;
        HwDebugNotice(player != nullptr ? "[DevTour] walking the player"
                                        : "[DevTour] no player: walking the point the rooms follow");
    }
    const D3DXVECTOR3 step(gTour.walk[0], gTour.walk[1], gTour.walk[2]);
    if (player != nullptr) {
        D3DXVECTOR4& p = player->Position();
        p.x += step.x;
        p.y += step.y;
        p.z += step.z;
        player->UpdateCenter();
        return;
    }
    gTour.point += step;
    StageRoomState::SetFollowPoint(gTour.point);
}

// The requested sub-mode while its window lasts; its start and end logged.
void RequestCameraMode()
{
    const int frame = gTour.cameraModePlayed++;
    const int end = gTour.cameraModeFrames < 0 ? -1 : gTour.cameraModeStart + gTour.cameraModeFrames;
    char line[128];
    if (frame == end) {
        // The eye the last requested frame gave.
        const D3DXVECTOR4& eye = CameraManager::GetEye(0);
        std::snprintf(line, sizeof line,
                      "[DevTour] camera sub-mode %d no longer requested after %d frames: eye %.3f %.3f %.3f",
                      gTour.cameraMode, gTour.cameraModeFrames, eye.x, eye.y, eye.z);
        HwDebugNotice(line);
    }
    if (frame < gTour.cameraModeStart || (end >= 0 && frame >= end))
        return;
    if (frame == gTour.cameraModeStart) {
        std::snprintf(line, sizeof line, "[DevTour] camera sub-mode %d requested at frame %d", gTour.cameraMode,
                      frame);
        HwDebugNotice(line);
    }
    CameraManager::MainCamera().RequestMode(gTour.cameraMode);
}

} // namespace

void Configure()
{
    gTour = cTour{};
    const DevSettings::cVector none{0, 0, 0, 0};
    const DevSettings::cVector walk = DevSettings::GetVector("DEV_WALK", none);
    if (Finite(walk) && (walk.x != 0 || walk.y != 0 || walk.z != 0)) {
        gTour.walk[0] = walk.x;
        gTour.walk[1] = walk.y;
        gTour.walk[2] = walk.z;
        gTour.walking = 1;
    }
    if (DevSettings::Find("DEV_TOUR") != nullptr)
        gTour.room = static_cast<int>(DevSettings::GetHex("DEV_TOUR", 0) & 0xfff);
    const int frames = DevSettings::GetInt("DEV_TOUR_FRAMES", kDefaultTourFrames);
    gTour.frames = frames > 0 ? frames : kDefaultTourFrames;
    const int mode = DevSettings::GetInt("DEV_CAM_MODE", -1);
    gTour.cameraMode = mode >= 1 && mode < cCamera::kSubModes ? mode : -1;
    gTour.cameraModeStart = std::max(DevSettings::GetInt("DEV_CAM_MODE_START", 0), 0);
    const int modeFrames = DevSettings::GetInt("DEV_CAM_MODE_FRAMES", -1);
    gTour.cameraModeFrames = modeFrames >= 0 ? modeFrames : -1;
    if (DevSettings::Find("DEV_AREA") != nullptr)
        LinkArea(DevSettings::GetString("DEV_AREA"));
    if (DevSettings::Find("DEV_EXIT") != nullptr)
        ReadExit(DevSettings::GetString("DEV_EXIT"));
    if (DevSettings::Find("DEV_DOOR") != nullptr)
        ReadDoor(DevSettings::GetString("DEV_DOOR"));
    // A new game goes to this area in place of chapter 0's first room.
    if (DevSettings::Find("DEV_NEW_GAME_ROOM") != nullptr)
        SceneManager::SetNewGameRoom(static_cast<int>(DevSettings::GetHex("DEV_NEW_GAME_ROOM", 0) & 0xfff));
    // The gallery's model set, for a start in the model viewer.
    if (DevSettings::Find("DEV_MODEL_SET") != nullptr)
        Gallery::State().modelSet = DevSettings::GetInt("DEV_MODEL_SET", 0);
    // The view it stands first.
    if (DevSettings::Find("DEV_VIEW") != nullptr)
        Gallery::State().firstView = static_cast<std::int32_t>(DevSettings::GetHex("DEV_VIEW", 0));
}

// DevTour::Step. In: the scene manager's state, the player. State: frames
// played, whether the tour was asked for. Out: the player moved; the tour's
// room requested once.
void Step()
{
    if (SceneManager::GetState() != SceneManager::kStatePlay) {
        gTour.playing = 0;
        return;
    }
    if (gTour.playing == 0) {
        gTour.playing = 1;
        gTour.point = D3DXVECTOR3(0, 0, 0);
        gTour.told = 0;
        gTour.exitAsked = 0;
    }
    // While an event holds the game the walk and the tour's frames wait.
    const bool event = GameFlags::Test(2, kEventHoldsGame);
    if (gTour.walking != 0 && !event)
        Walk();
    if (gTour.cameraMode > 0)
        RequestCameraMode();
    if (!event && !CheckDoor())
        CheckExit();
    if (gTour.room < 0 || gTour.asked != 0 || event || ++gTour.played < gTour.frames)
        return;
    gTour.asked = 1;
    char line[64];
    std::snprintf(line, sizeof line, "[DevTour] to area R%03x after %d frames", gTour.room, gTour.played);
    HwDebugNotice(line);
    SceneManager::RequestRoom(gTour.room, 0, -1);
}

int IsWalking()
{
    return gTour.walking;
}

} // namespace DevTour
