// A room's battle members: the input is a room pack whose "etb" member
// becomes the room's enemy sets and whose "brt" member its verse limits.
// Every spawn entry's object becomes em0000 or em0050 (the ids the world
// has packs for). The room is created and started, the player walks to the
// origin, to the first sets' anchors and far away with two frames at each,
// the members are killed, a barrier closes and opens, and the room goes
// again. A room without sets is not walked.
//
// The world's file system enters its data folder as it starts (in the first
// input): each input runs there and gives libFuzzer's folder back after it,
// so a corpus named by a relative path is still found (else every seed read
// as empty and libFuzzer said it found no interesting inputs).

#include "scene/battle/BattleWorld.h"

#include "fixtures/ByteWriter.h"
#include "scene/BattleEntries.h"
#include "scene/EnemySetFile.h"

#include "file/FileSystem.h"
#include "obj/ObjManager.h"

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kReadyFrames = 20;
// Frames at each point, after the barrier closes and after it opens: the
// sets arm, spawn and count there; longer stays only step the soldiers.
constexpr int kFramesAt = 2;
// Frames after the rooms go: what they let go of is freed over three.
constexpr int kReleaseFrames = 3;
// The ids WithKnownIds gives the spawns: the entry's low bit picks one.
constexpr std::uint32_t kMemberIds[] = {em0000::kId, em0050::kFirstId};
// The sets' anchors visited, the first of them.
constexpr std::size_t kAnchors = 4;

// The folder libFuzzer runs in while the object lives; the world's data
// folder (once it has one) meanwhile.
class cInDataFolder {
public:
    cInDataFolder() : back_(getcwd(folder_, sizeof folder_) != nullptr) {}
    ~cInDataFolder()
    {
        if (back_ && chdir(folder_) != 0)
            back_ = false;
    }
    cInDataFolder(const cInDataFolder&) = delete;
    cInDataFolder& operator=(const cInDataFolder&) = delete;
    // False when there is no data folder yet or it cannot be entered.
    static bool Enter()
    {
        const char* data = Hw::GetDataPath();
        return data != nullptr && data[0] != '\0' && chdir(data) == 0;
    }

private:
    char folder_[PATH_MAX];
    bool back_;
};

// The demo's soldier in a 4 x 4 texture: every input's spawns bind its
// pack afresh, and the demo texture's mip chain took a tenth of an input;
// the tables read the same either way. The packs' files never change, so
// each is read from the folder once: every input loads them again.
battletest::cBattleWorld& World()
{
    static battletest::cBattleWorld* world = [] {
        auto* w = new battletest::cBattleWorld({{em0000::kId, demodata::SmallTextureSoldierPack()}});
        w->files.rt.keepLooseBytes = true;
        return w;
    }();
    return *world;
}

// The pack with its etb entries' ids replaced (the member checked first).
std::vector<std::uint8_t> WithKnownIds(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> out(data, data + size);
    const cDatPack pack(out.data(), static_cast<std::uint32_t>(out.size()));
    const int m = pack.IndexByExt(EnemySetFile::kExtension, 0);
    if (m < 0)
        return out;
    auto* etb = static_cast<std::uint8_t*>(pack.GetData(m));
    const std::size_t etbSize = pack.GetSize(m);
    if (!EnemySetFile::Check(etb, etbSize))
        return out;
    // Every entry's place first: an entry may overlap the records, so the
    // writes come after the last record has been read.
    std::vector<std::size_t> at;
    const int count = EnemySetFile::ReadHeader(etb).count;
    for (int i = 0; i < count; ++i) {
        const EnemySetFile::EnemySetRecord r = EnemySetFile::ReadRecord(etb, etbSize, i);
        for (int s = 0; s < EnemySetFile::kDifficultySlots; ++s)
            for (int j = 0; j < r.entryCounts[s]; ++j)
                at.push_back(r.entryOffsets[s] + EnemySetFile::kEntrySize * static_cast<std::size_t>(j));
    }
    for (std::size_t a : at) {
        std::uint8_t* e = etb + a;
        const std::uint32_t id = kMemberIds[e[0] & 1];
        for (int b = 0; b < 4; ++b)
            e[b] = static_cast<std::uint8_t>(id >> (8 * b));
    }
    return out;
}

// A member still in a slow death when its room goes (a corpse entry plays
// its fall out) would stand into the next inputs: each input's world is
// to start as the first one did, so the members left are retired and the
// frames run until they and their packs are freed.
void RetireMembersLeft(battletest::cBattleWorld& w)
{
    bool any = false;
    for (std::uint32_t id : kMemberIds)
        for (int i = 0; cObj* o = ObjManager::FindByIdIndex(id, i); ++i) {
            o->Retire();
            any = true;
        }
    if (any)
        w.RunUntil([] {
            for (std::uint32_t id : kMemberIds)
                if (ObjManager::CountById(id, 0) != 0)
                    return false;
            return true;
        });
    w.Frames(any ? kReleaseFrames : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    const cInDataFolder caller;
    cInDataFolder::Enter();
    battletest::cBattleWorld& w = World();
    if (!w.ready)
        return 0;
    w.ResetScene();
    w.LoadRoomPack(WithKnownIds(data, size), battletest::kRoom, kReadyFrames);
    std::vector<D3DXVECTOR4> points = {D3DXVECTOR4(0, 0, 0, 1)};
    EnemySetTable::ForEach([&](EnemySet& s) {
        if (points.size() <= kAnchors)
            points.push_back(
                D3DXVECTOR4(s.record.anchorPosition[0], s.record.anchorPosition[1], s.record.anchorPosition[2], 1));
    });
    // With no sets (the table refused or empty) nothing arms or spawns
    // where the player goes: the walk is not stepped.
    const int walkFrames = points.size() > 1 ? kFramesAt : 0;
    points.push_back(D3DXVECTOR4(5000, 0, 0, 1));
    for (const D3DXVECTOR4& p : points) {
        w.MovePlayer(p.x, p.y, p.z);
        w.Frames(walkFrames);
    }
    BattleBarrierOn(0, 0, 2, 0xFFFF);
    KillAllSetMembers(0, 1);
    w.Frames(kFramesAt);
    BattleBarrierOff(0, 0, 2, 0xFFFF);
    w.Frames(kFramesAt);
    BattleReset();
    w.ReleaseRooms();
    w.Frames(kReleaseFrames);
    RetireMembersLeft(w);
    w.files.rt.Trim();
    return 0;
}
