// The per-frame composition of the current layer table from camera
// triggers ("isc" entries of the fixture writer, real trigger volumes), the
// attach tables and the event tables, with a scripted eye.
#include "obj/RoomLayerTable.h"

#include "fixtures/DatWriter.h"
#include "fixtures/IscWriter.h"
#include "hit/TriggerVolume.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "platform/math/D3DXMath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fixtures::Bytes;
using fixtures::IscLayer;
using fixtures::IscTriggerSpec;
namespace R = RoomLayerTable;

D3DXVECTOR3 gScriptedEye;
bool gEyeKnown = true;
// The eye is written even when the result is false, so the return value alone says whether there
// is a camera.
bool ScriptedEye(D3DXVECTOR3* eye)
{
    *eye = gScriptedEye;
    return gEyeKnown;
}
bool RealVolume(const void* volume, std::size_t size, const D3DXVECTOR3& p)
{
    return TriggerVolume::ContainsPoint(volume, size, p) != 0;
}

// A trigger round the origin (the eye's "inside") or far away.
IscTriggerSpec Trigger(std::vector<std::uint32_t> rooms, std::vector<IscLayer> on = {}, std::vector<IscLayer> off = {},
                       bool nearOrigin = true)
{
    IscTriggerSpec t;
    // The radius is 5, so an eye at the origin is inside the near sphere and far outside the one
    // at x = 500. An eye at x = 50 is inside neither.
    t.volumes = {fixtures::TriggerSphere(nearOrigin ? D3DXVECTOR3(0, 0, 0) : D3DXVECTOR3(500, 0, 0), 5.0f)};
    // Rooms named here are listed by Update wherever the eye is; the on- and off-lists apply only
    // while the eye is inside the volume.
    t.roomIds = std::move(rooms);
    t.onList = std::move(on);
    t.offList = std::move(off);
    return t;
}

// A layer (or, for 0xFFFF, every layer) of a room in one of the input
// tables, written directly: the tables may hold both of a pair.
struct cTableBit {
    int table;
    std::uint32_t room;
    std::uint32_t layer;
};

// One expected answer of IsLayerVisible once Update has composed the current table.
struct cQuery {
    std::uint32_t room, layer;
    int visible;
};

// The triggers are loaded as one pack, the bits are then written straight into the input tables,
// and the queries are asked after a single Update.
struct cCase {
    const char* what;
    std::vector<IscTriggerSpec> triggers;
    std::vector<cTableBit> bits;
    std::vector<cQuery> queries;
};

class RoomLayerUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        R::Reset();
        GameFlags::ClearBits(R::kAllLayersWord, R::kAllLayersBit);
        R::SetEyeSource(ScriptedEye);
        R::SetVolumeTest(RealVolume);
        gScriptedEye = D3DXVECTOR3(0, 0, 0);
        gEyeKnown = true;
    }
    void TearDown() override
    {
        R::SetEyeSource(nullptr);
        R::SetVolumeTest(nullptr);
        R::Reset();
        // The debug setting and its pages are kept outside the table, so Reset is not enough to
        // stop a page switched on here from showing up in later tests.
        HwSetDebugTools(nullptr);
        Hw::ForgetDebugPages();
    }

    // The pack is stored in the fixture and not in a local, so the bytes given to Load stay alive
    // for the Update calls that follow.
    void Load(std::uint32_t owner, const std::vector<IscTriggerSpec>& triggers)
    {
        packs_.push_back(fixtures::BuildDat({{"cam", "isc", fixtures::BuildIsc(triggers)}}));
        R::Load({owner, packs_.back().data(), static_cast<std::uint32_t>(packs_.back().size())});
    }

    static void Write(const cTableBit& b)
    {
        // The room needs its slot first: for a room without one FindSet hands out the default set,
        // and the bits would go there.
        R::Register(b.table, b.room);
        std::uint32_t* set = R::FindSet(b.table, b.room);
        // Fills the whole set, including bits 1000 to 1023, which the merge in Update leaves out.
        if (b.layer == R::kWholeRoom) {
            for (int w = 0; w < R::kSetWords; ++w)
                set[w] = ~0u;
        } else {
            // Bits run from the most significant end: layer 40 is word 1 with mask 0x80000000 >> 8
            // = 0x00800000.
            set[b.layer / 32] |= 0x80000000u >> (b.layer % 32);
        }
    }

    std::vector<Bytes> packs_;
};

TEST_F(RoomLayerUpdateTest, TheCurrentTableComesFromTriggersThenAttachThenEventTables)
{
    // The first trigger names nine rooms and the second eight. That makes 0x211 the sixteenth
    // room, which takes the last slot, and 0x212 the seventeenth, although 0x212 is also the room
    // in the on-list.
    std::vector<IscTriggerSpec> seventeen = {
        Trigger({0x201, 0x202, 0x203, 0x204, 0x205, 0x206, 0x207, 0x208, 0x209}, {{0x212, 3}}),
        Trigger({0x20a, 0x20b, 0x20c, 0x20d, 0x20e, 0x20f, 0x211, 0x212})};
    // The rows follow the order of composition: a listed area room (last digit 0) starts full and
    // a listed sub-room empty, then come on-lists, off-lists, attach-on, attach-off, event-on and
    // event-off, a later step overruling an earlier one. In the event-on row room 0x120 starts
    // full, loses layer 2 to the off-list and layer 3 to attach-off, and gets both back from
    // event-on, while layer 4 was never touched.
    const cCase cases[] = {
        {"nothing listed: every layer of every room shows", {}, {}, {{0x121, 5, 1}, {0x300, 1023, 1}, {0x7, 0, 1}}},
        {"an area room listed has every layer, a sub-room none",
         {Trigger({0x120, 0x121}, {}, {}, false)},
         {},
         {{0x120, 7, 1}, {0x120, 1023, 1}, {0x121, 7, 0}, {0x122, 0, 0}, {0x130, 0, 1}, {0x121, 0xFFFF, 0}}},
        {"the eye's triggers: on-lists, then off-lists win",
         {Trigger({0x121}, {{0x121, 4}, {0x121, 5}}), Trigger({0x131}, {}, {{0x121, 4}}),
          Trigger({0x141}, {{0x141, 9}}, {}, false)},
         {},
         {{0x121, 4, 0}, {0x121, 5, 1}, {0x121, 6, 0}, {0x141, 9, 0}}},
        {"a whole room in the lists", {Trigger({0x121, 0x130}, {{0x121, 0xFFFF}}, {{0x130, 0xFFFF}})}, {},
         {{0x121, 0, 1}, {0x121, 1023, 1}, {0x130, 0, 0}, {0x130, 512, 0}}},
        {"attach-off beats attach-on",
         {},
         {{R::kAttachOnTable, 0x121, R::kWholeRoom}, {R::kAttachOffTable, 0x121, 6}},
         {{0x121, 6, 0}, {0x121, 7, 1}}},
        {"event-on turns on what an off-list or attach-off cleared",
         {Trigger({0x120}, {}, {{0x120, 2}})},
         {{R::kAttachOffTable, 0x120, 3}, {R::kEventOnTable, 0x120, 2}, {R::kEventOnTable, 0x120, 3}},
         {{0x120, 2, 1}, {0x120, 3, 1}, {0x120, 4, 1}}},
        {"event-off beats everything",
         {Trigger({0x121}, {{0x121, 9}})},
         {{R::kAttachOnTable, 0x121, 9}, {R::kEventOnTable, 0x121, 9}, {R::kEventOffTable, 0x121, 9}},
         {{0x121, 9, 0}}},
        {"bits 1,000 to 1,023 are never merged",
         {Trigger({0x120}, {}, {}, false)},
         {{R::kAttachOnTable, 0x121, R::kWholeRoom}, {R::kEventOffTable, 0x120, R::kWholeRoom}},
         {{0x121, 999, 1}, {0x121, 1000, 0}, {0x121, 1023, 0}, {0x120, 999, 0}, {0x120, 1000, 1}, {0x120, 1023, 1}}},
        {"a 17th room has no slot: its writes go to the default set, its query to the area rule",
         seventeen,
         {},
         {{0x212, 3, 0}, {0x220, 5, 1}, {0x211, 3, 0}, {0x201, 0, 0}}},
    };
    for (const cCase& c : cases) {
        R::Reset();
        // The packs go only after Reset has emptied the table, so no entry outlives the bytes it
        // was loaded from.
        packs_.clear();
        if (!c.triggers.empty())
            Load(0x100, c.triggers);
        for (const cTableBit& b : c.bits)
            Write(b);
        R::Update();
        for (const cQuery& q : c.queries)
            EXPECT_EQ(R::IsLayerVisible(q.room, q.layer), q.visible)
                << c.what << ": room 0x" << std::hex << q.room << " layer " << std::dec << q.layer;
    }
    // The last case: the 17th room's on-list bit went to the default set.
    EXPECT_EQ(R::GetTable(R::kCurrentTable).defaultSet[0], 0x80000000u >> 3);
    // A slot of -1 means the room is not listed, which is why its query falls back to the
    // last-digit rule and answers 0.
    EXPECT_EQ(R::FindSlot(R::kCurrentTable, 0x212), -1);
    EXPECT_EQ(R::FindSlot(R::kCurrentTable, 0x211), R::kIdSlots - 1);
}

TEST_F(RoomLayerUpdateTest, EachFrameStartsAgainAndTheEyeMovesTheLayers)
{
    Load(0x100, {Trigger({0x121}, {{0x121, 1}})});
    R::Update();
    EXPECT_EQ(R::IsLayerVisible(0x121, 1), 1);
    // 50 units away is outside the sphere of radius 5. The room is still listed, but the layer set
    // by the previous Update must not survive into this one.
    gScriptedEye = D3DXVECTOR3(50, 0, 0);
    R::Update();
    EXPECT_EQ(R::IsLayerVisible(0x121, 1), 0) << "outside: the sub-room starts dark";
    gEyeKnown = false;
    R::Update();
    EXPECT_EQ(R::IsLayerVisible(0x121, 1), 0) << "no camera: no list applies";
    // The room goes with its pack.
    R::RemoveOwner(0x100);
    // With its only pack gone no room is listed any more, and an empty table shows every layer
    // again.
    R::Update();
    EXPECT_EQ(R::IsLayerVisible(0x121, 1), 1);
}

TEST_F(RoomLayerUpdateTest, ASuspendedTriggerIsSkippedButListedOnThePage)
{
    // This trigger keeps one room listed while the other is suspended. With nothing listed at all,
    // 0x121 would show every layer and the check below would not see the suspension.
    Load(0x100, {Trigger({0x131})});
    Load(0x121, {Trigger({0x121}, {{0x121, 1}}, {{0x125, 2}})});
    R::SuspendOwner(0x121);
    R::Update();
    EXPECT_EQ(R::IsLayerVisible(0x121, 1), 0) << "suspended: its room is not listed, its on-list not applied";
    EXPECT_EQ(R::FindSlot(R::kCurrentTable, 0x121), -1);

    Hw::cDebugCapture capture;
    R::DebugDraw();
    EXPECT_EQ(capture.Text(), "") << "nothing without the setting";
    HwSetDebugTools(kDebugToolLayers);
    Write({R::kAttachOnTable, 0x140, 7});
    // Layer 999 is the last one the page prints; 1000 in the same room has to stay off it.
    Write({R::kEventOffTable, 0x141, 999});
    Write({R::kEventOffTable, 0x141, 1000});
    R::DebugDraw();
    const std::string text = capture.Text();
    // The suspended trigger still supplies the ON and OFF lines. A heading is printed even when
    // its table is empty, as AttachOff and EventOn are here, and each line lies 16 below the one
    // before.
    const char* lines[] = {"[Layers] (100, 128) ON\n",          "[Layers] (100, 144) room:121 layer:1\n",
                           "[Layers] (100, 160) OFF\n",         "[Layers] (100, 176) room:125 layer:2\n",
                           "[Layers] (100, 192) AttachOn\n",    "[Layers] (100, 208) room:140 layer:7\n",
                           "[Layers] (100, 224) AttachOff\n",   "[Layers] (100, 240) EventOn\n",
                           "[Layers] (100, 256) EventOff\n",    "[Layers] (100, 272) room:141 layer:999\n"};
    std::size_t at = 0;
    for (const char* line : lines) {
        // Searching from the previous hit checks the order of the lines and not just their
        // presence.
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << text;
        at = found;
    }
    EXPECT_EQ(text.find("layer:1000"), std::string::npos);
    EXPECT_NE(text.find("[Layers] sphere (0, 0, 0) 5 0xff0000ff\n"), std::string::npos) << text;
}

TEST_F(RoomLayerUpdateTest, LayersPastTheSetAreIgnoredAndReportedOncePerPack)
{
    Hw::cDebugCapture capture;
    // Two records are out of range: 1024 is one past the set, and 0xFFFE is an ordinary layer
    // number, since only 0xFFFF stands for the whole room.
    Load(0x100, {Trigger({0x121}, {{0x121, 1024}, {0x121, 2}}), Trigger({0x122}, {}, {{0x122, 0xFFFE}})});
    R::Update();
    // A bad record is passed over without ending its list, so layer 2 behind it is still applied.
    // Layer 0 staying off shows that 1024 did not wrap round.
    EXPECT_EQ(R::IsLayerVisible(0x121, 2), 1);
    EXPECT_EQ(R::IsLayerVisible(0x121, 0), 0);
    std::size_t reports = 0;
    for (std::size_t at = capture.Text().find("ignored"); at != std::string::npos;
         at = capture.Text().find("ignored", at + 1))
        ++reports;
    // Both bad records belong to the same pack, so they share one report, and it names the first
    // of them.
    EXPECT_EQ(reports, 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("pack 0x100: layer 1024")) << capture.Text();
}

TEST_F(RoomLayerUpdateTest, ListsShorterThanTheirCountStopAtTheirEnd)
{
    // The on-list's count says 200 records; the file ends after two.
    IscTriggerSpec t = Trigger({0x121}, {{0x121, 1}, {0x121, 2}});
    Bytes isc = fixtures::BuildIsc({t});
    // The second 32-bit field of the first record holds the offset of its on-list within the file.
    const std::uint32_t on = fixtures::GetLE32(isc, fixtures::kIscHeaderSize + 4);
    fixtures::SetLE(isc, on, 200, 2);
    // A list is a 4-byte head followed by 8-byte records, so the file is cut right behind the
    // second one, at on + 20.
    isc.resize(on + 4 + 2 * 8);
    packs_.push_back(fixtures::BuildDat({{"cam", "isc", isc}}));
    R::Load({0x100, packs_.back().data(), static_cast<std::uint32_t>(packs_.back().size())});
    R::Update();
    EXPECT_EQ(R::IsLayerVisible(0x121, 1), 1);
    EXPECT_EQ(R::IsLayerVisible(0x121, 2), 1);
    EXPECT_EQ(R::IsLayerVisible(0x121, 3), 0);
}

} // namespace
