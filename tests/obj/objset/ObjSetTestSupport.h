#pragma once
// A world for the placement registry's tests: a data folder with the packs
// of the ids the tests place, the file manager and the object file manager
// over their own load areas, the object manager whose factory makes probe
// objects (items are probe items), a player probe, the registry started
// with the test's area room, and the progress record cleared.

#include "obj/ObjTestSupport.h"
#include "obj/objset/ObjSetStage.h"
#include "file/ObjectPackFiles.h"

#include "file/FileManager.h"
#include "file/FileRegistry.h"
#include "file/FileSystem.h"
#include "file/ObjFileManager.h"
#include "file/cDatPack.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "hw/memory/HwHeapVariable.h"
#include "obj/ObjSet.h"
#include "obj/ObjSetManager.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cItemObj.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace objsettest {

// An item that needs no files; every one made is listed until the next
// Clear (tests read the list right after the calls that create them).
class cProbeItem : public cItemObj {
public:
    cProbeItem() { made.push_back(this); }
    int Init() override { return 1; }
    // The last item action the placements asked for (-1 none).
    void ItemAction(int action) override { lastItemAction = action; }
    int Tags() const { return TestFlags(kFlagAutoCollect) ? 1 : 0; }
    std::int32_t lastItemAction = -1;
    static inline std::vector<cProbeItem*> made;
};

inline cObj* CreateProbeItem(cObjHeap& heap)
{
    return ObjNew<cProbeItem>(heap.GetHeap());
}

// Ids with packs in the data folder; every other id of the tests needs none
// (kind 8) or is resident.
constexpr std::uint32_t kPackIds[] = {0x50100, 0x50101, 0x50140, 0x50090, 0x50091, 0x50095, 0x50228, 0x50229, 0x60106,
                                      0x20012, 0x30128, 0x90201, 0x90204, 0x90020, 0x90022, 0x90023, 0x90024,
                                      0x90026, 0x90300, 0x90301, 0x90310, 0x90400};
// Ids created as probes besides the kind-8 ones.
constexpr std::uint32_t kProbeIds[] = {0x50100, 0x50101, 0x50140, 0x50090, 0x50091, 0x50095, 0x50228, 0x50229,
                                       0x60106, 0x20012, 0x100001};

inline constexpr std::uint32_t kProbe(int n) { return objtest::kProbeBase + static_cast<std::uint32_t>(n); }

struct cObjSetWorld {
    static constexpr int kFrameLimit = 200;
    static inline int& gAreaRoom = objsetstage::gAreaRoom;

    fixtures::WorkingDirectoryGuard cwd;
    Hw::cHeapSystem fileHeap;
    objsetstage::cLoadAreas stage;
    test::cObjectPackFiles files;
    std::unique_ptr<objtest::cManagerEnv> manager;
    std::vector<ObjFactoryRow> rows;
    std::vector<std::vector<std::uint8_t>> packs; // room packs handed to the registry
    cGameObj* player = nullptr;
    bool ready = false;

    cObjSetWorld()
    {
        cGameProgress::Clear();
        cProbeItem::made.clear();
        if (!fileHeap.Create(64u << 20))
            return;
        if (!files.Start(kPackIds, &fileHeap))
            return;
        if (!stage.Create(1u << 20, &fileHeap))
            return;
        manager = std::make_unique<objtest::cManagerEnv>();
        if (!manager->ready)
            return;
        for (int i = 0; i < objtest::kProbeRows; ++i)
            rows.push_back(objtest::gProbeRows[i]);
        for (std::uint32_t id : kProbeIds)
            rows.push_back({id, objtest::CreateProbe, 9});
        for (std::uint32_t n = 0; n <= 0x400; ++n)
            rows.push_back({0x90000 + n, CreateProbeItem, 9});
        ObjFactorySetExtraRows(rows.data(), rows.size());
        player = static_cast<cGameObj*>(ObjManager::Create(kProbe(63), nullptr, -1));
        if (player == nullptr)
            return;
        MovePlayer(10000, 0, 0);
        gPlayer = player;
        gPlayerRecord.Reset();
        ready = ObjSetStart() == 1;
    }

    ~cObjSetWorld()
    {
        ObjSetShutdown();
        gPlayer = nullptr;
        manager.reset();
        stage.Remove();
        files.Stop();
        cGameProgress::Clear();
    }

    void MovePlayer(float x, float y, float z)
    {
        player->centre = D3DXVECTOR4(x, y, z, 1.0f);
        player->Position() = player->centre;
    }

    // Adds a room pack with these placements (the pack stays alive).
    void LoadRoom(int room, const std::vector<fixtures::ObiRecordSpec>& records,
                  const std::vector<fixtures::ObiFileRoomRow>& fileRooms = {})
    {
        LoadRoomBytes(room, fixtures::BuildObi(records, fileRooms));
    }
    void LoadRoomBytes(int room, const fixtures::Bytes& obi)
    {
        packs.push_back(fixtures::BuildRoomPack({room, obi, {}}));
        const std::vector<std::uint8_t>& p = packs.back();
        ObjSetLoadRoom(room, &stage.areas[kAreaCommonRoom0], cDatPack(p.data(), static_cast<std::uint32_t>(p.size())));
    }

    // One frame: the file side, the registry's two passes, the objects.
    void Frame()
    {
        Hw::FileSystemServer();
        FileManager::Update();
        ObjSetUpdate();
        ObjSetUpdateLoads();
        ObjManager::UpdateFrame();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    static ObjSetEntry* Entry(std::uint32_t id, int number, int room = kObjSetCurrentRoom)
    {
        return ObjSetManager::Find(id, number, room);
    }
    // Frames until the entry is live (or the limit); the frames taken.
    int RunUntilLive(std::uint32_t id, int number)
    {
        for (int n = 1; n <= kFrameLimit; ++n) {
            Frame();
            const ObjSetEntry* e = Entry(id, number);
            if (e != nullptr && e->state == ObjSetEntry::kLive && e->object != nullptr)
                return n;
        }
        return -1;
    }
};

// A record at a point, numbered, with a range.
inline fixtures::ObiRecordSpec At(std::uint32_t id, int number, float x, float y = 0, float z = 0,
                                  std::uint32_t range = 0)
{
    fixtures::ObiRecordSpec r;
    r.id = id;
    r.number = number;
    r.position[0] = x;
    r.position[1] = y;
    r.position[2] = z;
    r.range = range;
    return r;
}

} // namespace objsettest
