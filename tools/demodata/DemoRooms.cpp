#include "demodata/DemoRooms.h"

#include "demodata/DemoSceneProps.h"
#include "demodata/DemoMessages.h"

#include "demodata/DemoArenaBattle.h"
#include "demodata/DemoArenaRoom.h"
#include "demodata/DemoBm0034.h"
#include "demodata/DemoBreakables.h"
#include "demodata/DemoChests.h"
#include "demodata/DemoDoorPot.h"
#include "demodata/DemoCoins.h"
#include "demodata/DemoGm00a0.h"
#include "demodata/DemoRocks.h"
#include "demodata/DemoEt0003.h"
#include "demodata/DemoGm00c0.h"
#include "demodata/DemoCars.h"
#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEm0010.h"
#include "demodata/DemoEm0020.h"
#include "demodata/DemoBattleShots.h"
#include "demodata/DemoSpecials.h"
#include "demodata/DemoEm0030.h"
#include "demodata/DemoEm0040.h"
#include "demodata/DemoEm0050.h"
#include "demodata/DemoEm0060.h"
#include "demodata/DemoEm0070.h"
#include "demodata/DemoEm0080.h"
#include "demodata/DemoEm0090.h"
#include "demodata/DemoEm00a0.h"
#include "demodata/DemoEm0022.h"
#include "demodata/DemoEm00b0.h"
#include "demodata/DemoEm0100.h"
#include "demodata/DemoEm0200.h"
#include "demodata/DemoEm00d0.h"
#include "demodata/DemoEm0300.h"
#include "demodata/DemoEm0400.h"
#include "demodata/DemoEm0600.h"
#include "demodata/DemoEm0500.h"
#include "demodata/DemoEm1000.h"
#include "demodata/DemoEm1010.h"
#include "demodata/DemoEm00c0.h"
#include "demodata/DemoAmbient.h"
#include "demodata/DemoBirds.h"
#include "demodata/DemoEscort.h"
#include "demodata/DemoGate.h"
#include "demodata/DemoGm004f.h"
#include "demodata/DemoFirstGimmicks.h"
#include "demodata/DemoGm012f.h"
#include "demodata/DemoPlatforms.h"
#include "demodata/DemoLayout.h"
#include "demodata/DemoMovies.h"
#include "demodata/DemoSecondEvent.h"
#include "demodata/DemoViewer.h"
#include "demodata/DemoEvents.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoEnemyGauge.h"
#include "demodata/DemoEt0007.h"
#include "demodata/DemoFullBodyWeapons.h"
#include "demodata/DemoPlayer.h"
#include "demodata/DemoScenery.h"
#include "demodata/DemoSummonedBodies.h"
#include "demodata/DemoBlades.h"
#include "demodata/DemoClones.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoTumbleBox.h"
#include "demodata/DemoWeaponCodes.h"
#include "demodata/DemoOptionLayouts.h"
#include "demodata/DemoEpilogue.h"
#include "demodata/DemoScreens.h"
#include "demodata/DemoWindowLayout.h"
// Hand weapon code 18 in the battle room.
#include "demodata/DemoCode18Settings.h"
#include "demodata/DemoCostumeParts.h"
#include "demodata/DemoCode6Settings.h"
#include "demodata/DemoKick8Settings.h"
#include "demodata/DemoFinisherProps.h"
#include "demodata/DemoJukebox.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "demodata/DemoTitleScreens.h"
#include "demodata/DemoHudGauge.h"
#include "demodata/DemoDebugTools.h"
#include "fixtures/BdxWriter.h"
#include "fixtures/BrtWriter.h"
#include "fixtures/CamWriter.h"
#include "fixtures/CutWriter.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/RoomAreaWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/RoomSoundWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "sounddata/SoundData.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace demodata {
namespace {

using namespace fixtures;

constexpr float kDepth = 20.0f;
constexpr float kFloor = -10.0f, kCeiling = 10.0f;
// An exit flag: no cover sound, no fall damage.
constexpr std::uint32_t kExitQuiet = 0x40000000;

TriggerVolumeSpec Span(float x0, float x1) { return DemoSpan(x0, x1); }

struct cSpan {
    int room;
    float x0, x1;
};

constexpr cSpan kSpans[] = {
    {0x103, -60, -20}, {0x101, -20, kBoundary101To102}, {0x102, kBoundary101To102, 60},
    {kTourFirstRoom, -20, kBoundaryTourRooms}, {kTourSecondRoom, kBoundaryTourRooms, 80},
    {kPlayerRoom, -20, 20}, {kViewerRoom, -20, 20},
    {kGameRoom, kGameRoomFrom, kGameRoomTo},
};

const cSpan* SpanOf(int room)
{
    for (const cSpan& s : kSpans)
        if (s.room == room)
            return &s;
    return nullptr;
}

RmaRegion Region(int room)
{
    const cSpan* s = SpanOf(room);
    return RmaRegion{room, 0, Span(s->x0, s->x1)};
}

// The regions a room's map holds: the common rooms hold their area's
// sub-rooms, a sub-room its own (0x102 also the way back).
std::vector<RmaRegion> MapOf(int room)
{
    switch (room) {
    case 0x100:
        return {Region(0x101), Region(0x102), Region(0x103)};
    case 0x102:
        return {Region(0x102), Region(0x101)};
    case kTourArea:
        return {Region(kTourFirstRoom), Region(kTourSecondRoom)};
    default:
        return {Region(room)};
    }
}

// Area 0x100's common room also holds the door to the battle room: a
// trigger area round (0, kGameExitZ) the player walks into.
Bytes SceneFlags(int room)
{
    const cSpan* s = SpanOf(room);
    const float x = s != nullptr ? (s->x0 + s->x1) / 2 : 0.0f;
    std::vector<ScaArea> areas = {
        {static_cast<std::uint16_t>(kSceneFlag), 1, 0, TriggerCylinder(D3DXVECTOR3(x, 0, 0), 4, kFloor, kCeiling)}};
    if (room == kDemoArea)
        areas.push_back({static_cast<std::uint16_t>(kGameDoorFlag), 2, 0,
                         TriggerCylinder(D3DXVECTOR3(0, 0, kGameExitZ), kGameExitRadius, kFloor, kCeiling)});
    return BuildSca(areas);
}

// Room 0x101's sound areas: a music area along the room that plays track 3
// of bank 0 and an ambient cue and environment preset 1 at its middle.
Bytes SoundMusicAreas()
{
    MusicAreaSpec m;
    m.number = 1;
    m.a.action = 1;
    m.a.track = kAreaTrack;
    m.a.leave.kind = 2;
    m.a.leave.frames = 60;
    m.shape = SoundPath({{-20, 0, 0}, {kBoundary101To102, 0, 0}}, 20, 5);
    return BuildRbm({m}, RoomMusicEntry(0, 1, -1, 2));
}

Bytes SoundEffectAreas()
{
    const float middle = (-20 + kBoundary101To102) / 2;
    AmbientAreaSpec a;
    a.number = 1;
    a.cue = 1;
    a.shape = SoundCylinder(D3DXVECTOR3(middle, kFloor, 0), 15, 5, kCeiling - kFloor, 2, 2);
    EnvAreaSpec e;
    e.number = 1;
    e.preset = 1;
    e.shape = SoundPath({{middle, 0, 0}}, 20, 10);
    return BuildRse({a}, {}, {e});
}

Bytes CameraPath()
{
    MotSpec m;
    m.frameCount = 4;
    m.curves = {MotFloatCurve(1, 0, {-20, -10, 0, 10}), MotConstCurve(1, 1, 3), MotConstCurve(1, 2, -8)};
    return WriteMot(m);
}

// A fixed view across the walk: the eye high up and in front of the
// corridor's middle, looking back at it.
Bytes FixedViewTrack()
{
    CutRecordSpec view;
    view.key = 1;
    view.volume = Span(kFixedViewFrom, kFixedViewTo);
    const float x = (kFixedViewFrom + kFixedViewTo) / 2;
    view.target = D3DXVECTOR4(x, 1, 0, 1);
    view.eye = D3DXVECTOR4(x, 12, 16, 1);
    return BuildCut({view});
}

// An exit across the walk that puts the player ahead at marker 1, quietly.
Bytes ExitAhead()
{
    DeaExitSpec exit;
    exit.id = 1;
    exit.flags = kExitQuiet;
    exit.target = 1;
    exit.volume = Span(kExitFrom, kExitTo);
    DeaMarkerSpec marker;
    marker.id = 1;
    marker.position = D3DXVECTOR4(kExitTargetX, 0, 0, 1);
    return BuildDea({exit}, {marker});
}

// The demo room's door: exit 1 round (0, kGameExitZ) that puts the player
// at marker 1 on the door, quietly.
Bytes GameRoomDoor()
{
    DeaExitSpec exit;
    exit.id = static_cast<std::uint16_t>(kGameRoomExit);
    exit.flags = kExitQuiet;
    exit.target = 1;
    exit.volume = TriggerCylinder(D3DXVECTOR3(0, 0, kGameExitZ), kGameExitRadius, kFloor, kCeiling);
    DeaMarkerSpec marker;
    marker.id = 1;
    marker.position = D3DXVECTOR4(0, 0, kGameExitZ, 1);
    return BuildDea({exit}, {marker});
}

// The intro's opening motion: a camera set whose intro table holds a key
// list that swings the eye from one side of the player's start to above it.
Bytes IntroCameraSet()
{
    std::vector<CamKeySpec> keys(kIntroMotionKeys);
    for (int k = 0; k < kIntroMotionKeys; ++k) {
        const float t = float(k) / float(kIntroMotionKeys - 1);
        keys[k] = CamKeySpec{{-20.0f + 20.0f * t, 4.0f + 8.0f * t, -12.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, 0.8f};
    }
    return BuildCms({CmsTable{}, CmsTable{BuildCam(keys)}});
}

} // namespace

TriggerVolumeSpec DemoSpan(float x0, float x1)
{
    const D3DXVECTOR2 c[4] = {{x0, -kDepth}, {x1, -kDepth}, {x1, kDepth}, {x0, kDepth}};
    return TriggerPrism(c, kFloor, kCeiling);
}

std::vector<int> DemoRooms()
{
    return {0x100, 0x101, 0x102, 0x103, kTourArea, kTourFirstRoom, kTourSecondRoom, kGameRoom};
}

Bytes DemoRoomPack(int room)
{
    RoomPackSpec spec;
    spec.room = room;
    spec.others = {RoomMember(room, "rma", BuildRma(MapOf(room))), RoomMember(room, "sca", SceneFlags(room)),
                   RoomMember(room, "ctx", BuildCtx({TextureImage()}))};
    if (room == 0x101) {
        spec.others.push_back(RoomMember(room, "mot", CameraPath()));
        spec.others.push_back(RoomMember(room, "rbm", SoundMusicAreas()));
        spec.others.push_back(RoomMember(room, "rse", SoundEffectAreas()));
    }
    if (room == 0x102) {
        spec.others.push_back(RoomMember(room, "cut", FixedViewTrack()));
        spec.others.push_back(RoomMember(room, "dea", ExitAhead()));
    }
    if (room == kGameRoom) {
        spec.others.push_back(RoomMember(room, "dea", GameRoomDoor()));
        // The Day track 1 of area 0x100, the Battle track 2.
        spec.others.push_back(RoomMember(room, "rbm", BuildRbm({}, RoomMusicEntry(1, 1, 2))));
    }
    if (room == kTourArea) {
        // The first gimmick ids along the walk.
        spec.obi = FirstGimmicksPlacements();
        spec.others.push_back(RoomMember(room, "etb", BuildEtb(SampleEtbSets())));
        spec.others.push_back(RoomMember(room, "brt", BuildBrt(SampleBrtRecords())));
        // The Day track 11 the game's music table gives area 0x120.
        spec.others.push_back(RoomMember(room, "rbm", BuildRbm({}, RoomMusicEntry(11, 14, 2))));
    }
    if (room == kIntroRoom)
        spec.others.push_back(RoomMember(room, "cms", IntroCameraSet()));
    if (Bytes pieces = DemoRoomPieces(room); !pieces.empty())
        spec.others.push_back(RoomMember(room, "scr", pieces));
    if (Bytes lights = DemoRoomLights(room); !lights.empty())
        spec.others.push_back(RoomMember(room, "lit", lights));
    if (Bytes sounds = DemoRoomSoundBank(room); !sounds.empty())
        spec.others.push_back(RoomMember(room, "sdx", sounds));
    for (fixtures::DatMember& m : DemoEventRoomMembers(room))
        spec.others.push_back(std::move(m));
    for (fixtures::DatMember& m : ArenaRoomMembers(room))
        spec.others.push_back(std::move(m));
    for (fixtures::DatMember& m : ViewerRoomMembers(room))
        spec.others.push_back(std::move(m));
    return BuildRoomPack(spec);
}

// The banner as a UI element: category eCore, layout file 0 ("core"),
// scene 201.
constexpr unsigned kBannerElement = 0x201;
// One hit on the player at frame 600 of play: half the demo player's
// vitality of 2000.
constexpr int kHitFrame = 600, kHitAmount = 1000;
// One currency pickup at frame 300 of play, four digits on the counter.
constexpr int kDemoPickupFrame = 300, kDemoPickupAmount = 1234;
// The fixture list's rows ([DEV_LIST]).
constexpr int kListRows = 10;

std::string DemoSettingsText()
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "[INIT_STAGE] 1\n[INIT_ROOM] %x\n[DEV_WALK] %g 0 0\n[DEV_TOUR] %x\n[DEV_TOUR_FRAMES] %d\n"
                  "[DEV_CAM_MODE] %d\n[DEV_CAM_MODE_START] %d\n[DEV_CAM_MODE_FRAMES] %d\n[DEV_INTRO] %x\n"
                  "[DEV_AREA] %x %x %x\n[DEV_HUD] %x\n[DEV_WINDOW] 1\n[DEV_HIT] %d %d\n[DEV_LIST] %d\n",
                  kDemoArea & 0xff, kWalkStep, kTourArea, kTourFrames, kCameraMode, kCameraModeStart,
                  kCameraModeFrames, kIntroRoom, kTourArea, kTourFirstRoom, kTourSecondRoom, kBannerElement,
                  kHitFrame, kHitAmount, kListRows);
    std::string out = text;
    // A core.mes system text typed at the bottom of the screen ([DEV_MESSAGE]).
    out += "[DEV_MESSAGE] 1000000c\n";
    // One currency pickup counted up on the HUD's counter ([DEV_CURRENCY]).
    out += "[DEV_CURRENCY] " + std::to_string(kDemoPickupFrame) + " " + std::to_string(kDemoPickupAmount) + "\n";
    // Magic gauge units for three orbs of 8, 8 and 4 ([DEV_GAUGE_UNITS]).
    out += "[DEV_GAUGE_UNITS] 20\n";
    return out;
}

std::string DemoGameSettingsText()
{
    char text[256];
    // The new game starts in the demo's own room, whose door leads to the
    // battle room; its soldiers are graded as verse 1 once beaten; the save
    // spot lies to the side of the start. The player wears accessory 1.
    // The title's online ranking lists the ranking's test rows.
    std::snprintf(text, sizeof text,
                  "[DEV_NEW_GAME_ROOM] %x\n[DEV_VERSE] %x %d %d 1 %d\n[DEV_SAVE_SPOT] %x %g 0 %g\n"
                  "[DEV_ENEMY_HP] %d\n[DEV_ACCESSORY] 1\n[DEV_RANKING_TEST] 1\n",
                  kGameRoom, kBattleRoom, kBattleVerseGroup, kBattleVerseGroup, kGameVerseBonus, kGameRoom,
                  kGameSaveSpotX, kGameSaveSpotRadius, kGameSoldierHp);
    return text;
}

// The chapter menu room's music track.
constexpr int kChapterMenuTrack = 16;

Bytes DemoMusicTable()
{
    fixtures::BdxSpec spec;
    spec.tableName = "BGM000";
    // The rooms' Day tracks (1 in 0x3 and 0x100, 11 in the tour area), the
    // Battle track 2, room 0x101's area track and the chapter menu room's
    // track 16, each a looping chord.
    spec.tracks = {{1, 0.5f, 0.5f, 0x4000, 120, 0, 0.0f, -1, -1, 0, 0, 0.5f, 0.5f, "demo_day"},
                   {2, 0.5f, 0.5f, 0x8000, 0, 1, 0.0f, -1, -1, 0, 0, 0.5f, 0.5f, "demo_battle"},
                   {kAreaTrack, 0.5f, 0.5f, 0, 120, 3, 0.0f, -1, -1, 0, 0, 0.5f, 0.5f, "demo_area"},
                   {11, 0.5f, 0.5f, 0x4000, 120, 2, 0.0f, -1, -1, 0, 0, 0.5f, 0.5f, "demo_tour"},
                   {kChapterMenuTrack, 0.5f, 0.5f, 0, 120, 4, 0.0f, -1, -1, 0, 0, 0.5f, 0.5f, "demo_menu"}};
    spec.pack = DemoMusicSheetPack(5);
    return fixtures::BuildBdx(spec);
}

std::vector<cGameFile> DemoGameFiles()
{
    std::vector<cGameFile> files;
    for (int room : DemoRooms()) {
        char path[64];
        std::snprintf(path, sizeof path, "data/st%x/r%03x.dat", (room >> 8) & 0xf, room & 0xfff);
        files.push_back({path, DemoRoomPack(room)});
    }
    files.push_back({kPlayerRoomPath, DemoRoomPack(kPlayerRoom)});
    files.push_back({kCostumePackPath, PlayerCostumePack()});
    files.push_back({kMotionPackPath, PlayerMotionPack()});
    files.push_back({kWeaponPackPath, PlayerWeaponPack()});
    files.push_back({kAccessoryPackPath, AccessoryDisplayPack()});
    files.push_back({kMusicTablePath, DemoMusicTable()});
    files.push_back({kCoreLayoutPath, DemoCoreLayout()});
    files.push_back({kDemoEventPath, DemoEvent()});
    if (Bytes voices = DemoPlayerVoiceSheet(); !voices.empty())
        files.push_back({kVoiceSheetPath, std::move(voices)});
    const std::string settings = DemoSettingsText();
    files.push_back({kSettingsName, Bytes(settings.begin(), settings.end())});
    // The walk and the tour with accessory 1 worn.
    const std::string accessory = settings + "[DEV_ACCESSORY] 1\n";
    files.push_back({kAccessorySettingsName, Bytes(accessory.begin(), accessory.end())});
    const std::string game = DemoGameSettingsText();
    files.push_back({kGameSettingsName, Bytes(game.begin(), game.end())});
    // The game's own room at once, event 1 playing two seconds in: the pause
    // key opens the restricted screen over it, whose skip ends it.
    char cutscene[96];
    std::snprintf(cutscene, sizeof cutscene, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_EVENT] 1 %d\n", (kGameRoom >> 8) & 0xf,
                  kGameRoom & 0xff, kCutsceneStartFrame);
    const std::string cutsceneSettings = game + cutscene;
    files.push_back({kCutsceneSettingsName, Bytes(cutsceneSettings.begin(), cutsceneSettings.end())});
    for (std::vector<cGameFile> more : {DemoEnemyFiles(), DemoBattleFiles(), DemoArenaFiles(), DemoMovieFiles(),
                                        DemoFullBodyWeaponFiles(), DemoWeaponCodeFiles(), DemoSecondEventFiles(), DemoViewerFiles(),
                                        DemoScreenFiles(), DemoTumbleBoxFiles(), DemoPieceRoomFiles()})
        for (cGameFile& f : more)
            files.push_back(std::move(f));
    // Hand weapon code 18 in the battle room.
    for (cGameFile& f : DemoCode18Files())
        files.push_back(std::move(f));
    // The summoned bodies and the forms in the battle room.
    for (cGameFile& f : DemoFormsFiles())
        files.push_back(std::move(f));
    // The delayed clones in the battle room.
    for (cGameFile& f : DemoClonesFiles())
        files.push_back(std::move(f));
    // The summoned blades in the battle room.
    for (cGameFile& f : DemoBladesFiles())
        files.push_back(std::move(f));
    // The walk with the ribbon costume part.
    for (cGameFile& f : DemoCostumeFiles())
        files.push_back(std::move(f));
    // The battle arena (room 0xb00) and its position jumps.
    for (cGameFile& f : DemoArenaBattleFiles())
        files.push_back(std::move(f));
    // The battle room with hand and foot code 6.
    for (cGameFile& f : DemoCode6Files())
        files.push_back(std::move(f));
    // The demo room with foot code 8.
    for (cGameFile& f : DemoKick8Files())
        files.push_back(std::move(f));
    // The message files.
    for (cGameFile& f : DemoMessageFiles())
        files.push_back(std::move(f));
    // The option layouts.
    for (cGameFile& f : DemoOptionFiles())
        files.push_back(std::move(f));
    // The epilogue layouts.
    for (cGameFile& f : DemoEpilogueFiles())
        files.push_back(std::move(f));
    // The soldiers' finisher props.
    for (cGameFile& f : DemoFinisherPropFiles())
        files.push_back(std::move(f));
    // The jukebox demo's layout and track names.
    for (cGameFile& f : DemoJukeboxFiles())
        files.push_back(std::move(f));
    // The lying wp0101 in room 0x170 and its packs.
    for (cGameFile& f : DemoPickupWeaponFiles())
        files.push_back(std::move(f));
    // The lying wp0170 in room 0x160 and its pack.
    for (cGameFile& f : DemoPickupWp0170Files())
        files.push_back(std::move(f));
    // The shield, the linked pair and its holder in room 0x191.
    for (cGameFile& f : DemoWeaponFamilyFiles())
        files.push_back(std::move(f));
    // The swing door gm012f and its room.
    for (cGameFile& f : DemoGm012fFiles())
        files.push_back(std::move(f));
    // The carrier gm004f.
    for (cGameFile& f : DemoGm004fFiles())
        files.push_back(std::move(f));
    // The first gimmick ids of the tour area.
    for (cGameFile& f : DemoFirstGimmicksFiles())
        files.push_back(std::move(f));
    // The demo event's scene props es0009 and es0005.
    for (cGameFile& f : DemoScenePropFiles())
        files.push_back(std::move(f));
    // The breakables bm0001 and bm0009 and their room.
    for (cGameFile& f : DemoBreakablesFiles())
        files.push_back(std::move(f));
    // The many-part breakable bm0034 and its room.
    for (cGameFile& f : DemoBm0034Files())
        files.push_back(std::move(f));
    // The chests gm0090 and their room.
    for (cGameFile& f : DemoChestFiles())
        files.push_back(std::move(f));
    // The sliding door gm0582, the pot gm7f02 and their room.
    for (cGameFile& f : DemoDoorPotFiles())
        files.push_back(std::move(f));
    // The throwable breakable gm00c0 and its room.
    for (cGameFile& f : DemoGm00c0Files())
        files.push_back(std::move(f));
    // The car bm0022, its companion gm7000 and their room.
    for (cGameFile& f : DemoCarFiles())
        files.push_back(std::move(f));
    // The fading platforms gm0335, the device gm0303 and their room.
    for (cGameFile& f : DemoPlatformFiles())
        files.push_back(std::move(f));
    // The operated gimmick gm00a0 and its room.
    for (cGameFile& f : DemoGm00a0Files())
        files.push_back(std::move(f));
    // The falling rocks gm000b over the demo area, and the coin they drop.
    for (cGameFile& f : DemoRocksFiles())
        files.push_back(std::move(f));
    // The boss attack object's settings (the battle room's files).
    for (cGameFile& f : DemoEt0003Files())
        files.push_back(std::move(f));
    // The coins a felled soldier drops.
    for (cGameFile& f : DemoCoinsFiles())
        files.push_back(std::move(f));
    // The gunner and its gun wp0103.
    for (cGameFile& f : DemoBattleShotsFiles())
        files.push_back(std::move(f));
    // The player's special props et0062-et0064 and their settings.
    for (cGameFile& f : DemoSpecialsFiles())
        files.push_back(std::move(f));
    // The crawler em0030 and its blade wp0200.
    for (cGameFile& f : DemoEm0030Files())
        files.push_back(std::move(f));
    // The em0040's settings (its packs are the weapon families').
    for (cGameFile& f : DemoEm0040Files())
        files.push_back(std::move(f));
    // The drones em0010-em0012 and their banks.
    for (cGameFile& f : DemoEm0010Files())
        files.push_back(std::move(f));
    // The armoured em0050, its family pack and its pieces.
    for (cGameFile& f : DemoEm0050Files())
        files.push_back(std::move(f));
    // The hovering em0060.
    for (cGameFile& f : DemoEm0060Files())
        files.push_back(std::move(f));
    // The ring em0090 and its five companions.
    for (cGameFile& f : DemoEm0090Files())
        files.push_back(std::move(f));
    // The walker em00a0 and its parts.
    for (cGameFile& f : DemoEm00a0Files())
        files.push_back(std::move(f));
    // The creature em00b0 and its parts.
    for (cGameFile& f : DemoEm00b0Files())
        files.push_back(std::move(f));
    // The great serpent em0022.
    for (cGameFile& f : DemoEm0022Files())
        files.push_back(std::move(f));
    // The colosseum boss em0100 and its heads.
    for (cGameFile& f : DemoEm0100Files())
        files.push_back(std::move(f));
    // The two-armed boss em0200 and its parts.
    for (cGameFile& f : DemoEm0200Files())
        files.push_back(std::move(f));
    // The airport boss em0300 and its parts.
    for (cGameFile& f : DemoEm0300Files())
        files.push_back(std::move(f));
    // The arena boss em0600, its limbs and their faces.
    for (cGameFile& f : DemoEm0600Files())
        files.push_back(std::move(f));
    // The tower boss em00d0 and its parts.
    for (cGameFile& f : DemoEm00d0Files())
        files.push_back(std::move(f));
    // The many-legged boss em0400 and its pods.
    for (cGameFile& f : DemoEm0400Files())
        files.push_back(std::move(f));
    // The hovering boss em0500, its strands.
    for (cGameFile& f : DemoEm0500Files())
        files.push_back(std::move(f));
    // The player's double em1003 and its pack holders.
    for (cGameFile& f : DemoEm1000Files())
        files.push_back(std::move(f));
    // The duel's settings (its set is room 0x191's).
    for (cGameFile& f : DemoDuelFiles())
        files.push_back(std::move(f));
    // The room gates' packs and settings (the shop gate's set is room 0x191's).
    for (cGameFile& f : DemoGateFiles())
        files.push_back(std::move(f));
    // em1010's pack and its duel's settings (its set is room 0x191's).
    for (cGameFile& f : DemoEm1010Files())
        files.push_back(std::move(f));
    // The giant boss em00c0 and its parts.
    for (cGameFile& f : DemoEm00c0Files())
        files.push_back(std::move(f));
    // The armoured em0070 family and its holders' packs.
    for (cGameFile& f : DemoEm0070Files())
        files.push_back(std::move(f));
    // The rival em0080 and its motion pack.
    for (cGameFile& f : DemoEm0080Files())
        files.push_back(std::move(f));
    // The flying serpent em0020 and its family pack.
    for (cGameFile& f : DemoEm0020Files())
        files.push_back(std::move(f));
    // The escort companion's room, her pack and its settings.
    for (cGameFile& f : DemoEscortFiles())
        files.push_back(std::move(f));
    // The ambient creatures' room with its two paths, their packs and settings.
    for (cGameFile& f : DemoAmbientFiles())
        files.push_back(std::move(f));
    // The ambient birds' room, their packs and settings.
    for (cGameFile& f : DemoBirdFiles())
        files.push_back(std::move(f));
    // The resident HUD layouts: the player gauge and the currency counter.
    for (cGameFile& f : DemoHudGaugeFiles())
        files.push_back(std::move(f));
    // The layouts the HUD waits for after the loading screen.
    for (cGameFile& f : DemoEnemyGaugeFiles())
        files.push_back(std::move(f));
    // The title's layouts and its settings file.
    for (cGameFile& f : DemoTitleFiles())
        files.push_back(std::move(f));
    // The debug tools' room, its settings and the room information file.
    for (cGameFile& f : DemoDebugToolFiles())
        files.push_back(std::move(f));
    // The sound data the start-up needs (the core settings, wave bank and
    // pack, which also holds the enemies' placeholder model); the demo's
    // own music table stays; the core cue table is the demo's, with the
    // menus' cues.
    for (sounddata::cSoundFile& f : sounddata::SoundGameFiles(DemoCoreMembers(), DemoCoreSoundTable())) {
        const bool taken =
            std::any_of(files.begin(), files.end(), [&f](const cGameFile& g) { return g.path == f.path; });
        if (!taken)
            files.push_back({f.path, std::move(f.bytes)});
    }
    return files;
}

} // namespace demodata
