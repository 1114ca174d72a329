// Room placements: the input is the "obi" member of a synthetic room pack,
// added as the placements of two rooms; the entry sequence and a few frames run with
// the player and a request point at points taken from the input, the live
// objects drop and are marked collected, and the rooms are removed again.
// Record ids the registry treats specially are kept; every other id becomes
// an id of a plain test object, so no class of the game runs here.

#include "InputPoint.h"
#include "file/ObjPackTables.h"
#include "file/cDatPack.h"
#include "fixtures/RoomPackWriter.h"
#include "obj/ObiFile.h"
#include "obj/ObjSetManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjTestSupport.h"
#include "obj/Player.h"
#include "obj/cItemObj.h"
#include "obj/objset/ObjSetStage.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kPlainIds = 63;
constexpr std::uint32_t kPlayerId = objtest::kProbeBase + kPlainIds;
constexpr std::uint32_t kItemFirst = 0x90000;
constexpr std::uint32_t kItemLast = 0x90400;
constexpr std::uint32_t kKept[] = {0x50090, 0x50091, 0x50095, 0x50228, 0x50229, 0x60106, 0x50140,
                                   0x20012, 0x20200, 0x501b9, 0xC0040, 0x100001, 0x40001};
constexpr int kSecondRoom = 0x130;

class cPlainItem : public cItemObj {
public:
    int Init() override { return 1; }
};
cObj* CreatePlainItem(cObjHeap& heap) { return ObjNew<cPlainItem>(heap.GetHeap()); }

bool Kept(std::uint32_t id)
{
    if (id >= kItemFirst && id <= kItemLast)
        return true;
    for (std::uint32_t k : kKept)
        if (k == id)
            return true;
    return false;
}

// The object manager with the test objects, the kept ids as test objects
// without packs, and the load areas.
struct cWorld {
    objtest::cManagerEnv manager;
    objsetstage::cLoadAreas stage;
    std::vector<ObjFactoryRow> rows;
    std::vector<int> noPack;
    cObjPackTables tables = ObjPackTables::Get();
    bool ready = false;

    cWorld()
    {
        if (!manager.ready || !stage.Create(64u << 10, &manager.heap))
            return;
        rows.assign(objtest::gProbeRows, objtest::gProbeRows + objtest::kProbeRows);
        for (std::uint32_t id = kItemFirst; id <= kItemLast; ++id) {
            rows.push_back({id, CreatePlainItem, 9});
            noPack.push_back(static_cast<int>(id));
        }
        for (std::uint32_t id : kKept) {
            rows.push_back({id, objtest::CreateProbe, 5});
            noPack.push_back(static_cast<int>(id));
        }
        // A thousand ids, asked for at every object made: bisected.
        std::sort(noPack.begin(), noPack.end());
        tables.sortedNoPackCount = noPack.size();
        noPack.push_back(-1);
        ObjFactorySetExtraRows(rows.data(), rows.size());
        tables.noPackIds = noPack.data();
        ObjPackTables::Set(&tables);
        ready = true;
    }
};

// Keeps the ids the rules name and maps the rest to plain objects (only
// in a file the reader accepts, whose records lie inside it).
void MapIds(std::vector<std::uint8_t>& obi)
{
    ObiFile::cObiFile file;
    if (obi.empty() || !file.Open(obi.data(), obi.size()))
        return;
    for (int i = 0; i < file.RecordCount(); ++i) {
        auto* record = const_cast<std::uint8_t*>(file.RecordData(i));
        std::uint32_t id;
        std::memcpy(&id, record, sizeof id);
        if (!Kept(id))
            id = objtest::kProbeBase + id % kPlainIds;
        std::memcpy(record, &id, sizeof id);
    }
}

void Frame()
{
    ObjSetUpdate();
    ObjSetUpdateLoads();
    ObjManager::UpdateFrame();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once and kept to the end: static objects of the hit and object
    // systems still use its heap while the program exits.
    static cWorld& world = *new cWorld;
    if (!world.ready || size > (1u << 20))
        return 0;
    std::vector<std::uint8_t> obi(data, data + size);
    MapIds(obi);
    const int room = objsetstage::gAreaRoom;
    const std::vector<std::uint8_t> pack = fixtures::BuildRoomPack({room, obi, {}});
    const std::uint8_t last = size > 0 ? data[size - 1] : 0;
    cGameProgress::Clear();
    gGameProgress.difficulty = last % 5;
    gGameProgress.chapter = last % 19;
    gGameProgress.checkpoint.stageAreaIndex = (last >> 4) % 3 - 1;
    if (ObjSetStart(&world.manager.heap) != 1)
        return 0;
    const auto at = [&](std::size_t offset) {
        const D3DXVECTOR3 p = fuzzinput::PointAt(data, size, offset);
        return D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
    };
    ObjSpawnInfo s;
    s.Init();
    s.position = at(size >= 12 ? size - 12 : 0);
    gPlayer = static_cast<cGameObj*>(ObjManager::Create(kPlayerId, &s, -1));

    const cDatPack view(pack.data(), static_cast<std::uint32_t>(pack.size()));
    ObjSetLoadRoom(room, &world.stage.areas[kAreaCommonRoom0], view);
    ObjSetLoadRoom(kSecondRoom, &world.stage.areas[kAreaCommonRoom1], view);
    ObjSetAddRequest(at(0x40), 1, 0);
    ObjSetBeginEntry();
    for (int i = 0; i < 3 && ObjSetIsEntryDone() == 0; ++i)
        Frame();
    ObjSetEndEntry();
    // The positions of records 0, 1 and 2, and a point of record 0: a frame
    // at each, the drops and retirements after the second, the requests
    // cancelled after the third.
    const D3DXVECTOR4 points[] = {at(0x30), at(0xB0), at(0x130), at(0x50)};
    for (int frame = 0; frame < 4; ++frame) {
        if (gPlayer != nullptr)
            gPlayer->centre = points[frame];
        Frame();
        if (frame == 1)
            ObjSetManager::ForEachEntry([&](ObjSetEntry& e) {
                if (e.object == nullptr)
                    return;
                cObjSetLink& link = e.object->placementLink;
                link.SpawnDrop(e.position, D3DXVECTOR4(0, 0, 0, 0), e.object->RotationMatrix());
                link.SetStateByte(link.GetStateByte() + 1);
                if ((e.serial & 1) != 0)
                    link.MarkCollectedWithChapter();
                else
                    e.object->Retire();
            });
        if (frame == 2)
            ObjSetCancelRequests(1, -1);
    }
    TreasurePercent();
    ObjSetUnloadRoom(kSecondRoom);
    Frame();
    ObjSetUnloadRoom(room);
    ObjSetShutdown();
    gPlayer = nullptr;
    ObjManager::RetireAll();
    ObjManager::UpdateFrame();
    ObjManager::UpdateFrame();
    return 0;
}
