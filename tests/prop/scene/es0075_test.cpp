// The cloth accessory es0075 on fixture packs (pl0037, es0075 and the
// game-over room's "ra40.dat"): the motion table by id, type 4 running on
// into 5 and the cloth hold that only Init clears, the kind-0 event rule of
// es0075 alone, the second mesh and the room's close command.

#include "ScenePropFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "prop/scene/SceneEventHooks.h"
#include "prop/scene/es0075.h"

#include <string>
#include <vector>

namespace sceneprop_test {

namespace {

// Drives es0075 objects built from small packs in memory and checks which file each motion type
// plays, how the cloths are pinned, when events hide the object and how a room command ends. SetUp
// registers the packs under the names used in the motion paths, then MakeAccessory runs Make, Init
// and Activate in that order. Motions are told apart by address: a test compares the playing data
// with what FindFile returns for the expected path. The game flags and the es0075 command record
// outlive a single object, so SetUp resets both before each test.
constexpr const char* kOwnMotions[] = {"000", "001", "002", "020", "029", "02a", "011"};

struct ClothAccessoryTest : ScenePropFixture {
    fixtures::Bytes pl0037Pack, es0075Pack, roomPack;

    // Needs a model in models already, since it packs models.back(). The stem names only the model
    // and texture: Pack("pl0037") holds pl0037.wmb but es0075_000.mot, so both packs carry the
    // same motion names and differ by pack path.
    fixtures::Bytes Pack(const char* stem)
    {
        std::vector<fixtures::DatMember> members = {
            {std::string(stem) + ".wmb", "wmb", models.back().bytes, false},
            {std::string(stem) + ".wtb", "wtb", bank.bytes, false}};
        for (const char* n : kOwnMotions)
            members.push_back({std::string("es0075_") + n + ".mot", "mot", Motion(), false});
        return fixtures::BuildDat(members);
    }
    // Every motion file gets the same content, so only its address in a pack shows which one was
    // chosen.
    static fixtures::Bytes Motion() { return fixtures::WriteMot(fixtures::SampleMotion(8, 0)); }

    void SetUp() override
    {
        ScenePropFixture::SetUp();
        GameFlags::ClearBits(SceneEventHooks::kKind0Word, SceneEventHooks::kKind0Bit);
        GameFlags::ClearBits(6, 0x20000000);
        fixtures::WmbModel m = fixtures::MotionTestModel(kBones);
        const fixtures::WmbMesh mesh = m.meshes[0];
        // Four copies of one mesh, m0 to m3, give the mesh switch real meshes at indices 1 and 2.
        m.meshes.clear();
        for (int i = 0; i < 4; ++i) {
            m.meshes.push_back(mesh);
            m.meshes.back().name = "m" + std::to_string(i);
        }
        models.push_back(fixtures::WriteWmb(m));
        pl0037Pack = Pack("pl0037");
        es0075Pack = Pack("es0075");
        // Motions 003 and 004 exist in the room's pack alone, so a type that plays them must have
        // looked in ra40.dat.
        roomPack = fixtures::BuildDat(
            {{"es0075_003.mot", "mot", Motion(), false}, {"es0075_004.mot", "mot", Motion(), false}});
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileRegistry::Add(pl0037Pack.data(), static_cast<std::uint32_t>(pl0037Pack.size()), "pl0037.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(es0075Pack.data(), static_cast<std::uint32_t>(es0075Pack.size()), "es0075.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(roomPack.data(), static_cast<std::uint32_t>(roomPack.size()), "ra40.dat"), 1);
        es0075::Reset();
    }
    void TearDown() override
    {
        GameFlags::ClearBits(SceneEventHooks::kKind0Word, SceneEventHooks::kKind0Bit);
        // The objects go before the registry, because they may still be playing motions found
        // through it.
        DestroyAll();
        FileRegistry::Destroy();
        ScenePropFixture::TearDown();
    }
    // Returns null when Make or Init fails, and a failed Init also reports its debug text. Callers
    // must check the result before using it.
    es0075* MakeAccessory(std::uint32_t id)
    {
        auto* a = Make<es0075>(id);
        if (a == nullptr)
            return nullptr;
        Hw::cDebugCapture log;
        if (a->Init() != 1) {
            ADD_FAILURE() << log.Text();
            return nullptr;
        }
        a->Activate();
        return a;
    }
    static const void* MotionOf(const char* path) { return FindFile(path); }
    static bool Shown(const cGameObj& o, int mesh)
    {
        return (o.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0;
    }
};

} // namespace

TEST_F(ClothAccessoryTest, EachIdPlaysItsColumnAndPl0037TakesTypeZeroForTheRoomMotions)
{
    es0075* pl = MakeAccessory(es0075::kPl0037);
    es0075* es = MakeAccessory(es0075::kId);
    ASSERT_NE(pl, nullptr);
    ASSERT_NE(es, nullptr);
    // Types 7 and 8 split the two ids: es0075 reads the room's 003 and 004 while pl0037 falls back
    // to its own 000. Types 12 and -1 lie outside the table and give 000 for both.
    const struct {
        int type;
        const char* pl0037;
        const char* es0075;
    } cases[] = {
        {0, "pl0037.dat\\es0075_000.mot", "es0075.dat\\es0075_000.mot"},
        {3, "pl0037.dat\\es0075_020.mot", "es0075.dat\\es0075_020.mot"},
        {6, "pl0037.dat\\es0075_011.mot", "es0075.dat\\es0075_011.mot"},
        {7, "pl0037.dat\\es0075_000.mot", "ra40.dat\\es0075_003.mot"},
        {8, "pl0037.dat\\es0075_000.mot", "ra40.dat\\es0075_004.mot"},
        {12, "pl0037.dat\\es0075_000.mot", "es0075.dat\\es0075_000.mot"},
        {-1, "pl0037.dat\\es0075_000.mot", "es0075.dat\\es0075_000.mot"},
    };
    for (const auto& c : cases) {
        pl->PlayMotion(c.type);
        es->PlayMotion(c.type);
        EXPECT_EQ(pl->motion.GetMotion().Data(), MotionOf(c.pl0037)) << c.type;
        EXPECT_EQ(es->motion.GetMotion().Data(), MotionOf(c.es0075)) << c.type;
        // The number asked for is kept even when the file falls back: after type 12 the motion is
        // 000 but motionType is still 12.
        EXPECT_EQ(es->motionType, c.type);
    }
    // Init shows mesh 1 and hides 2; the wearer's call swaps them.
    EXPECT_TRUE(Shown(*pl, 1));
    EXPECT_FALSE(Shown(*pl, 2));
    pl->ShowSecondMesh();
    EXPECT_FALSE(Shown(*pl, 1));
    EXPECT_TRUE(Shown(*pl, 2));
    // Another id does not make one.
    auto* other = Make<es0075>(es0075::kId);
    ASSERT_NE(other, nullptr);
    other->objId = 0xb0111;
    Hw::cDebugCapture log;
    EXPECT_EQ(other->Init(), 0);
    // Puts back the id the object was made with before teardown destroys it.
    other->objId = es0075::kId;
}

TEST_F(ClothAccessoryTest, TypeFourRunsIntoFiveWhoseHoldPinsTheClothsForTheRestOfItsLife)
{
    es0075* a = MakeAccessory(es0075::kId);
    ASSERT_NE(a, nullptr);
    // The loops below use cloths 0 to 2 without a null check, so the last one must exist.
    ASSERT_NE(a->Cloth(2), nullptr) << "three cloths";
    a->PlayMotion(4);
    int frames = 0;
    // The cap of 40 updates ends the loop if type 4 never hands over; the check after it then
    // fails and prints the count.
    while (a->motionType == 4 && frames < 40) {
        a->Update();
        ++frames;
    }
    EXPECT_EQ(a->motionType, es0075::kHoldType) << frames;
    EXPECT_EQ(a->motion.GetMotion().Data(), MotionOf("es0075.dat\\es0075_02a.mot"));
    EXPECT_EQ(a->clothHold, 1);
    // None of these types is the hold type, yet the hold must survive each one. The requests are
    // zeroed first, so a 1 afterwards can only come from this UpdateCloth call.
    for (int type : {1, 0, 6}) {
        a->PlayMotion(type);
        for (int i = 0; i < 3; ++i)
            a->Cloth(i)->resetRequest = 0;
        a->UpdateCloth();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(a->Cloth(i)->resetRequest, 1) << "still pinned after type " << type << ": cloth " << i;
    }
    // A new accessory's Init starts unpinned: its cloths step.
    es0075* b = MakeAccessory(es0075::kId);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->clothHold, 0);
    b->Cloth(0)->resetRequest = 0;
    b->UpdateCloth();
    EXPECT_EQ(b->Cloth(0)->resetRequest, 0) << "stepped, not pinned";
}

// Three cases run side by side: es has the affected id and no parent, pl has the other id, and
// worn has the affected id and an active parent.
TEST_F(ClothAccessoryTest, OnlyEs0075IsPutAwayInKindZeroEventsAndWithoutAParentStaysSo)
{
    es0075* es = MakeAccessory(es0075::kId);
    es0075* pl = MakeAccessory(es0075::kPl0037);
    es0075* worn = MakeAccessory(es0075::kId);
    auto* wearer = MakeReady<cGameObj>(0xb0111, 4);
    ASSERT_TRUE(es != nullptr && pl != nullptr && worn != nullptr && wearer != nullptr);
    wearer->Activate();
    ASSERT_EQ(worn->AttachToBone(wearer, 1), 1);
    GameFlags::SetBits(SceneEventHooks::kKind0Word, SceneEventHooks::kKind0Bit);
    for (int f = 0; f < 3; ++f) {
        // Activating es again each frame shows that the rule is applied in every PostUpdate, not
        // just when the event starts.
        es->Activate();
        for (es0075* a : {es, pl, worn})
            a->PostUpdate();
        EXPECT_EQ(es->IsActive(), 0) << f;
        EXPECT_EQ(worn->IsActive(), 0) << f;
        EXPECT_NE(pl->IsActive(), 0) << f;
    }
    GameFlags::ClearBits(SceneEventHooks::kKind0Word, SceneEventHooks::kKind0Bit);
    for (es0075* a : {es, pl, worn})
        a->PostUpdate();
    EXPECT_EQ(es->IsActive(), 0) << "no parent brings it back";
    EXPECT_NE(worn->IsActive(), 0) << "its active wearer does";
    // With the event over, worn simply copies its parent, so it goes down in the PostUpdate after
    // the wearer does.
    wearer->Deactivate();
    worn->PostUpdate();
    EXPECT_EQ(worn->IsActive(), 0);
}

TEST_F(ClothAccessoryTest, TheRoomsCloseCommandRaisesTheEndWordOnceItsMotionPlayed)
{
    es0075* a = MakeAccessory(es0075::kId);
    ASSERT_NE(a, nullptr);
    es0075::SetCommand(a, es0075::kShow);
    EXPECT_EQ(a->motion.GetMotion().Data(), MotionOf("ra40.dat\\es0075_003.mot"));
    es0075::SetCommand(a, es0075::kClose);
    EXPECT_EQ(a->motion.GetMotion().Data(), MotionOf("ra40.dat\\es0075_004.mot"));
    EXPECT_EQ(es0075::EndWord(a), 0);
    float last = es0075::MotionFrame(a);
    int frames = 0;
    // The end word stays 0 while the closing motion runs. The frame must grow on each update until
    // then; the update that raises the word is left out of that comparison.
    while (es0075::EndWord(a) == 0 && frames < 40) {
        a->Update();
        ++frames;
        if (es0075::EndWord(a) == 0) {
            EXPECT_GT(es0075::MotionFrame(a), last) << frames;
            last = es0075::MotionFrame(a);
        }
    }
    EXPECT_EQ(es0075::EndWord(a), 1);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(es0075::EndWord(nullptr), 0);
    // Commands sent to an object through SetCommand leave the shared record's command at 0.
    EXPECT_EQ(es0075::State().command, 0) << "the record is the other objects'";
}

} // namespace sceneprop_test
