#include "demodata/DemoChapterNine.h"

#include "demodata/DemoData.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/motion/GimmickPackWriter.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <string>

namespace demodata {

using namespace fixtures;

namespace {

constexpr std::uint32_t kChapterNineBallId = 0x50055;
// The great ball gm030b (entry 31, parked until its command) and the
// stairs target gm0354 (entry 36) its intro shoots at.
constexpr std::uint32_t kChapterNineGiantId = 0x5030b, kChapterNineTargetId = 0x50354;
constexpr int kChapterNineGiantEntry = 31, kChapterNineTargetEntry = 36;
constexpr std::uint32_t kChapterNineGiantParked = 10;
// Long enough for the intro's shot at frame 26.
constexpr int kChapterNineGiantFrames = 40;
constexpr std::uint32_t kChapterNineWideRange = 20000;
// Phase 9's start point (sub-room 0x311).
constexpr float kChapterNineStart[3] = {1535.25f, 1462.3f, 2243.46f};

// The room link table does not know area 0x310 yet: the square 0x311
// stands in it with the fall 0x315 beside it.
// Command 6 at frame 120 raises the ball's allowed phase: its intro runs.
constexpr char kChapterNineSettings[] =
    "[INIT_STAGE] 3\n[INIT_ROOM] 10\n[PHASE] 9\n[DEV_AREA] 310 311 315\n[DEV_GIMMICK_COMMAND] 120 6\n";

} // namespace

Bytes ChapterNineRoomPack()
{
    RoomPackSpec spec;
    spec.room = kChapterNineRoom;
    const D3DXVECTOR3 start(kChapterNineStart[0], kChapterNineStart[1], kChapterNineStart[2]);
    std::vector<ScaArea> areas;
    for (std::uint16_t flag : {2, 25})
        areas.push_back({flag, flag, 0, TriggerCylinder(start, 5000.0f, -5000.0f, 5000.0f)});
    std::vector<ObiRecordSpec> balls;
    for (int n : {80, 81}) {
        ObiRecordSpec ball;
        ball.id = kChapterNineBallId;
        ball.number = n;
        // Beside the player, who comes in at the phase's start point.
        ball.position[0] = start.x + (n == 80 ? 20.0f : -20.0f);
        ball.position[1] = start.y;
        ball.position[2] = start.z + 30.0f;
        balls.push_back(ball);
    }
    // Placed at the start with a wide range: the room has no floor, and the
    // player falls far below while the run goes on.
    for (const std::uint32_t id : {kChapterNineGiantId, kChapterNineTargetId}) {
        ObiRecordSpec r;
        r.id = id;
        r.number = id == kChapterNineGiantId ? kChapterNineGiantEntry : kChapterNineTargetEntry;
        r.parameter = id == kChapterNineGiantId ? kChapterNineGiantParked : 0;
        r.range = kChapterNineWideRange;
        r.position[0] = start.x;
        r.position[1] = start.y;
        r.position[2] = start.z + 60.0f;
        balls.push_back(r);
    }
    spec.obi = BuildObi(balls);
    const Bytes rsp = BuildRestartPoints({{11, kChapterNineRoom, {start.x, start.y, start.z}, {0.0f, 0.0f, 0.0f}},
                                          {12, kChapterNineRoom, {start.x, start.y, start.z}, {0.0f, 0.0f, 0.0f}}});
    spec.others = {RoomMember(kChapterNineRoom, "sca", BuildSca(areas)), RoomMember(kChapterNineRoom, "rsp", rsp)};
    return BuildRoomPack(spec);
}

Bytes ChapterNineGiantPack()
{
    cGimmickPackSpec spec("gm030b", 2, 2);
    spec.meshNames = {"sphere01", "polymsh01"};
    spec.motions = {0x000, 0x001, 0x008, 0x020};
    spec.frames = kChapterNineGiantFrames;
    spec.withBank = spec.withCollision = true;
    return GimmickPack(spec);
}

Bytes ChapterNineTargetPack()
{
    cGimmickPackSpec spec("gm0354", 2, 2);
    spec.withBank = spec.withCollision = true;
    return GimmickPack(spec);
}

std::vector<cGameFile> DemoChapterNineFiles()
{
    const std::string settings = kChapterNineSettings;
    return {{kChapterNineRoomPath, ChapterNineRoomPack()},
            {kChapterNineBallPath,
             BuildDat({{"gm0055.wmb", "wmb", ModelImage()}, {"gm0055.wtb", "wtb", TextureImage()}})},
            {kChapterNineGiantPath, ChapterNineGiantPack()},
            {kChapterNineTargetPath, ChapterNineTargetPack()},
            {kChapterNineSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
