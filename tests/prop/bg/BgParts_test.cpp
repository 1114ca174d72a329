// The background parts: bg1000's variant looks and collision group, the
// effect number by id and variant, 0x40002 shown only in the room intro,
// bg2000's phased start, and the fixed per-id settings.

#include "obj/catalogue/ObjClassFixture.h"

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/memory/HwHeapOs.h"
#include "model/cModelMesh.h"
#include "prop/bg/BgParts.h"
#include "scene/RoomIntro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared setup for the parts: a collision manager on its own heap, the class makes installed, and
// MakePart to build a part round a small pack made in memory.
struct BgParts : ObjClassFixture {
    void SetUp() override
    {
        ObjClassFixture::SetUp();
        ASSERT_EQ(colHeap.Create(4u << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
        InstallBgMakes();
    }
    // The intro flag is global and must not reach the next test. The base is torn down before the
    // collision manager, so the manager is still there while the parts and their hit meshes go.
    void TearDown() override
    {
        RoomIntro::ClearActiveFlag();
        ObjClassFixture::TearDown();
        ColMeshManager::Shutdown();
    }
    // A part of the id with the named meshes, a collision file and, with
    // frames > 0, one motion of that length.
    template <class T = bg0000>
    T* MakePart(std::uint32_t id, int variant, const std::vector<std::string>& names = {"body"}, int frames = 0,
                std::uint32_t serial = 0)
    {
        T* b = Make<T>(id);
        if (b == nullptr)
            return nullptr;
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        // One test mesh is copied under each name. Only the name and the order differ, so what a
        // test sees shown can depend on nothing else.
        const fixtures::WmbMesh mesh = m.meshes[0];
        m.meshes.clear();
        for (const std::string& n : names) {
            m.meshes.push_back(mesh);
            m.meshes.back().name = n;
        }
        models.push_back(fixtures::WriteWmb(m));
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-1.0f, 0.0f, -1.0f), 2.0f, 2.0f);
        std::vector<fixtures::DatMember> files = {
            {"m", "wmb", models.back().bytes, false},
            {"m", "wtb", bank.bytes, false},
            {"m", "col", fixtures::BuildColContainer({fixtures::BuildColBlock(spec)}), false}};
        if (frames > 0) {
            fixtures::MotSpec mot;
            mot.frameCount = static_cast<std::uint16_t>(frames);
            // One curve holding 1.0 on every frame: the tests read only the frame number, so its
            // length is what matters.
            mot.curves.push_back(fixtures::MotFloatCurve(0, 0, std::vector<float>(frames, 1.0f)));
            files.push_back({"m", "mot", fixtures::WriteMot(mot), false});
        }
        packs.push_back(fixtures::BuildDat(files));
        b->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        // Set before Init, which already uses them: the look, the collision group and the starting
        // frame are checked straight after MakePart.
        b->variant = variant;
        b->serial = serial;
        if (b->Init() != 1)
            return nullptr;
        return b;
    }
    // Names of the meshes with flag bit 0 set, in model order; expected lists have to keep that
    // order.
    static std::vector<std::string> Shown(const cModel& m)
    {
        std::vector<std::string> out;
        for (int i = 0; i < m.GetMeshCount(); ++i)
            if ((m.GetMesh(i)->GetFlags() & 0x1) != 0)
                out.push_back(m.GetMesh(i)->GetNameText());
        return out;
    }
    // The collision groups from 0 to 7 that the part's own hit mesh has switched on; the part must
    // have a hit mesh.
    static std::vector<int> Groups(const cRoomObj& o)
    {
        std::vector<int> on;
        for (int g = 0; g < 8; ++g)
            if (o.GetHitMesh()->GroupSet().OwnEnabled(g))
                on.push_back(g);
        return on;
    }
    std::vector<fixtures::WmbImage> models;
    Hw::cHeapSystem colHeap;
};

const std::vector<std::string> kLooks = {"plain", "a_TFF_", "a_T99_", "a_T03_", "a_T01_"};

// Besides the plain mesh, the FF and 99 looks show for each variant here, and a two-digit look
// joins them when it matches the variant. The group is the variant itself if it lies in range: 0
// switches on group 0 although no look matches, while 99, 300 and -1 switch on none instead of
// wrapping round.
TEST_F(BgParts, Bg1000ShowsTheVariantsLookAndCollidesWithItsGroupOnly)
{
    const struct {
        int variant;
        std::vector<std::string> shown;
        std::vector<int> groups;
    } cases[] = {
        {99, {"plain", "a_TFF_", "a_T99_"}, {}},
        {3, {"plain", "a_TFF_", "a_T99_", "a_T03_"}, {3}},
        {1, {"plain", "a_TFF_", "a_T99_", "a_T01_"}, {1}},
        {0, {"plain", "a_TFF_", "a_T99_"}, {0}},
        {300, {"plain", "a_TFF_", "a_T99_"}, {}},
        {-1, {"plain", "a_TFF_", "a_T99_"}, {}},
    };
    for (const auto& c : cases) {
        auto* b = MakePart<bg1000>(0x41001, c.variant, kLooks);
        ASSERT_NE(b, nullptr) << c.variant;
        EXPECT_EQ(Shown(*b), c.shown) << c.variant;
        ASSERT_NE(b->GetHitMesh(), nullptr);
        EXPECT_EQ(Groups(*b), c.groups) << c.variant;
    }
}

TEST_F(BgParts, TheEffectNumberGoesByIdAndVariant)
{
    // For some ids the effect number is the variant (0x41140 with 5 gives 5), while the ids
    // 0x41130, 0x41135 and 0x41139 give 0 whatever is set. 0x40500 takes only variant 1; 2 falls
    // back to 0.
    const struct {
        std::uint32_t id;
        int variant;
        int effect;
    } cases[] = {{0x41135, 5, 0}, {0x41130, 7, 0}, {0x41139, 7, 0}, {0x41140, 5, 5}, {0x4113a, 2, 2},
                 {0x40500, 1, 1}, {0x40500, 0, 0}, {0x40500, 2, 0}, {0x40001, 4, 0}};
    for (const auto& c : cases) {
        // The cases mix two classes: ids from 0x41000 up are built as bg1000, with looks for it to
        // choose from.
        bg0000* b = c.id >= 0x41000 ? MakePart<bg1000>(c.id, c.variant, kLooks) : MakePart(c.id, c.variant);
        ASSERT_NE(b, nullptr) << std::hex << c.id;
        b->StartEffect();
        EXPECT_EQ(b->effectNumber, c.effect) << std::hex << c.id << " variant " << c.variant;
        // The number is worked out even where nothing can be played; only the running bit depends
        // on a bank.
        EXPECT_EQ(b->bgFlags & bg0000::kEffectRunning, 0u) << "no bank, no effect";
    }
    // The text is "bg" and the low 16 bits as four lower-case hex digits, 0x42abc giving 2abc.
    // With the closing zero that takes 7 of the 8 bytes.
    char text[8];
    bg0000::IdText(text, sizeof text, 0x40002);
    EXPECT_STREQ(text, "bg0002");
    bg0000::IdText(text, sizeof text, 0x42abc);
    EXPECT_STREQ(text, "bg2abc");
}

TEST_F(BgParts, PartFortyThousandTwoIsActiveOnlyDuringTheRoomIntro)
{
    RoomIntro::ClearActiveFlag();
    auto* b = MakePart(bg0000::kIntroPart, 0);
    auto* other = MakePart(0x40003, 0);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(other, nullptr);
    // Already inactive when made, before any update, so the part cannot flash up for a frame
    // outside the intro.
    EXPECT_EQ(b->IsActive(), 0);
    ASSERT_NE(b->GetHitMesh(), nullptr);
    EXPECT_TRUE(b->GetHitMesh()->TestFlags(bg0000::kMeshOff));
    RoomIntro::SetActiveFlag();
    // The flag alone changes nothing: PreUpdate carries it over to the active state and to the hit
    // mesh, which must switch together.
    b->PreUpdate();
    other->PreUpdate();
    EXPECT_EQ(b->IsActive(), 1);
    EXPECT_FALSE(b->GetHitMesh()->TestFlags(bg0000::kMeshOff));
    RoomIntro::ClearActiveFlag();
    b->PreUpdate();
    other->PreUpdate();
    EXPECT_EQ(b->IsActive(), 0);
    EXPECT_EQ(other->IsActive(), 1) << "other parts ignore the intro";
}

TEST_F(BgParts, Bg2000CopiesStartOutOfStepCappedAtTheMotionsLength)
{
    // The start is 30 frames times the serial modulo 4, capped at the length. Serial 11 gives 3 *
    // 30 = 90, or 50 in a motion of 50; serial 6 gives 2 * 30 = 60, cut to 20.
    const struct {
        std::uint32_t serial;
        int frames;
        float start;
    } cases[] = {{8, 120, 0.0f}, {9, 120, 30.0f}, {10, 120, 60.0f}, {11, 120, 90.0f}, {11, 50, 50.0f}, {6, 20, 20.0f}};
    for (const auto& c : cases) {
        auto* b = MakePart<bg2000>(0x42001, 0, {"body"}, c.frames, c.serial);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->motion.GetFrame(), c.start) << c.serial << " of " << c.frames;
    }
    // Variant 1 names a second motion the pack lacks: no motion.
    auto* none = MakePart<bg2000>(0x42001, 1, {"body"}, 120, 9);
    ASSERT_NE(none, nullptr);
    EXPECT_FLOAT_EQ(none->motion.GetFrame(), 0.0f);
    // Step 0 becomes 1 on the first update, then the motion runs.
    auto* run = MakePart<bg2000>(0x42001, 0, {"body"}, 120, 9);
    ASSERT_NE(run, nullptr);
    run->Update();
    EXPECT_EQ(run->step, 1);
    EXPECT_GT(run->motion.GetFrame(), 30.0f);
    // It loops.
    for (int i = 0; i < 100; ++i)
        run->Update();
    EXPECT_LT(run->motion.GetFrame(), 30.0f);
}

TEST_F(BgParts, FixedSettingsAndFailures)
{
    auto* solid = MakePart(0x40005, 0);
    auto* plain = MakePart(0x40003, 0);
    auto* fading = MakePart(0x40322, 0);
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(fading, nullptr);
    EXPECT_NE(solid->flags.load() & cObj::kFlagCollision, 0u);
    EXPECT_NE(fading->flags.load() & cObj::kFlagCollision, 0u);
    EXPECT_EQ(fading->fadeMode, cRoomObj::kFadePerMesh);
    EXPECT_EQ(plain->fadeMode, cRoomObj::kFadeWhole);
    // Spawn flag bit 0: no collision mesh.
    auto* b = Make<bg0000>(0x40003);
    ASSERT_NE(b, nullptr);
    GiveModel(*b);
    b->spawnFlags = 1;
    ASSERT_EQ(b->Init(), 1);
    EXPECT_EQ(b->GetHitMesh(), nullptr);
    // No model: the creation is undone.
    auto* empty = Make<bg0000>(0x40004);
    ASSERT_NE(empty, nullptr);
    // Init reports 0 to the caller when there is no model to build from.
    EXPECT_EQ(empty->Init(), 0);
}

} // namespace
