// The player-side figures of the viewer: a row for every figure id of the
// dressed player, the rows' differences the viewer relies on, the dressed
// figure on the demo's player pack (its pose and overlay, the shown-weapons
// bit, a costume that does not load), and the player's two effect
// banks given back in any order of figures made and released; the other
// player-side figures on their sources' packs (partner, stall props,
// cut-scene models, summoned bodies, bare models, townspeople, companion,
// gunner, showcase figure).

#include "demodata/DemoData.h"
#include "demodata/DemoEscort.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoPlayer.h"
#include "demodata/DemoWeapons.h"
#include "esp/EspBank.h"
#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/PlayerSideCharacters.h"
#include "hw/debug/HwDebug.h"
#include "enemy/PlainObjects.h"
#include "player/PlayerFixture.h"
#include "player/side/GunnerPack.h"
#include "player/side/SummonedBodies.h"
#include "player/side/figures/PlayerFigures.h"
#include "model/node/cModelNode.h"
#include "render/shader/ModelShaderInUse.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"
#include "weapon/cPlayerWeapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PlayerFigures::kFigureKind;

// Makes the viewer's figures from packs built in memory and compares their poses, shown meshes,
// flags, weapons and effect bank uses with what each figure id calls for. Dressed figures run in
// PlayerFigureTest, which adds the two effect banks to a player world; the others run in
// SourceFigureTest, where a test adds the packs its figure needs. Both fixtures register this pose
// pack as ra80.dat. A figure gets its objId and build context before Init; a result of 0 means it
// is only destroyed, while a made one is released first. Banks, game flags and the file registry
// are shared state.
fixtures::Bytes ViewerPosePack()
{
    std::vector<fixtures::DatMember> members;
    for (const char* n : {"pl0010_000", "pl0010_080", "pl0010_910"})
        members.push_back({std::string(n) + ".mot", "mot", demodata::BareMotion(20, true)});
    return fixtures::BuildDat(members);
}

// Gives 0 both for a bank that is not registered and for one without uses. Tests that compare
// counts therefore first assert a count above 0, or two missing banks would compare as equal.
int Uses(std::uint32_t owner)
{
    const EspBank* b = EspManager::FindBank(owner);
    return b != nullptr ? b->useCount : 0;
}

// The world is the first member, so it is built before the others and destroyed after them. The
// bank manager works on the world's heap, which is why TearDown gives back figures and banks while
// the world still stands.
struct PlayerFigureTest : ::testing::Test {
    player_test::cPlayerWorld world{demodata::PlayerCostumePack(), fixtures::BuildDat({})};
    // The weapons of code 0 (wp0000) as plain objects without their pack.
    enemytest::cPlainObjects plain{0x30000u};
    fixtures::Bytes poses = ViewerPosePack();
    std::vector<cObj*> made;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        EspManager::Init(&world.env.heap);
        ASSERT_EQ(FileRegistry::Add(poses.data(), static_cast<std::uint32_t>(poses.size()), "ra80.dat"), 1);
        // Both effect files are looked up before either bank is registered, so a pack without one
        // of them stops the set-up with the missing path in the message.
        for (const char* f : {"pl0000.dat\\pl0000.eff", "pl0000.dat\\wp0080.eff"}) {
            std::uint32_t size = 0;
            void* eff = FindFile(f, &size);
            ASSERT_NE(eff, nullptr) << f;
        }
        std::uint32_t size = 0;
        void* eff = FindFile("pl0000.dat\\pl0000.eff", &size);
        // These two registrations stand for the player's own use of the banks. They give the
        // counts that the figures have to leave as they found them.
        EspManager::RegisterBank(PlayerFigures::kPlayerBank, "pl0000", eff, size);
        eff = FindFile("pl0000.dat\\wp0080.eff", &size);
        EspManager::RegisterBank(PlayerFigures::kWeaponBank, "wp0080", eff, size);
    }
    void TearDown() override
    {
        // Figures are destroyed first, then the banks are given back, then the manager that holds
        // them shuts down. TearDown does not call Release on a figure, so a test that makes one
        // releases it itself.
        for (cObj* o : made)
            o->Destroy(true);
        EspManager::ReleaseBank(PlayerFigures::kPlayerBank, 1);
        EspManager::ReleaseBank(PlayerFigures::kWeaponBank, 1);
        EspManager::Shutdown();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    // Takes the low part of a figure id and adds the kind to it. Returns null when the factory has
    // no such object, when Init fails or when the object is not an id0000.
    id0000* Make(std::uint32_t low)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | low);
        if (o == nullptr)
            return nullptr;
        o->objId = kFigureKind | low;
        o->buildContext = &ObjManager::BuildContext();
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        // Children are made only after Init has succeeded. A test that wants to see a figure
        // without them has to call Init by hand.
        o->CreateChildren();
        // Entered before the cast, so an object of another type is still destroyed in TearDown.
        made.push_back(o);
        return dynamic_cast<id0000*>(o);
    }
    // Ends the figure's use but leaves the object in the list, so a test can still read it, and
    // the pieces it had, until TearDown destroys it.
    void Release(id0000* f)
    {
        f->Release();
        f->Retire();
    }
};

TEST(PlayerFigureRows, EveryDressedFigureIdHasARowAndNoOtherIdHasOne)
{
    // The ids are 0 and 1 and four closed ranges: 0x0005 to 0x0017 gives 19, 0x0100 to 0x0102
    // gives 3, 0x0106 to 0x0114 gives 15 and 0x0f00 to 0x0f0f gives 16. With the first two that
    // makes 55, which RowCount has to match.
    std::vector<std::uint32_t> ids = {0x0000, 0x0001};
    for (std::uint32_t lo : {0x0005u, 0x0100u, 0x0106u, 0x0f00u}) {
        const std::uint32_t hi = lo == 0x0005u ? 0x0017u : lo == 0x0100u ? 0x0102u : lo == 0x0106u ? 0x0114u : 0x0f0fu;
        for (std::uint32_t n = lo; n <= hi; ++n)
            ids.push_back(n);
    }
    for (std::uint32_t n : ids)
        EXPECT_NE(PlayerFigures::Find(kFigureKind | n), nullptr) << std::hex << n;
    // Every listed id was found above, so an equal count leaves no place for an extra row or a
    // second row of the same id. A new figure row needs its id in the ranges above.
    EXPECT_EQ(static_cast<int>(ids.size()), PlayerFigures::RowCount()) << "one row each, no other";
    // These ids lie in the gaps and just past the ends of the ranges, where a wrong bound would
    // show first.
    for (std::uint32_t n : {0x0002u, 0x0003u, 0x0004u, 0x0018u, 0x0103u, 0x0105u, 0x0115u, 0x0f10u})
        EXPECT_EQ(PlayerFigures::Find(kFigureKind | n), nullptr) << std::hex << n;
}

TEST(PlayerFigureRows, TheRowsDifferWhereTheViewerSaysTheyDo)
{
    const PlayerFigures::cRow* a = PlayerFigures::Find(kFigureKind | 0x0008);
    const PlayerFigures::cRow* b = PlayerFigures::Find(kFigureKind | 0x0009);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->costume, b->costume);
    EXPECT_EQ(a->hand, 6);
    EXPECT_EQ(a->foot, 6);
    EXPECT_EQ(b->hand, 6);
    EXPECT_EQ(b->foot, 6);
    EXPECT_STREQ(a->pose, "ra80.dat\\pl0010_080.mot");
    EXPECT_STREQ(b->pose, a->pose);
    EXPECT_EQ(a->variant, 0);
    EXPECT_EQ(b->variant, 1) << "only the variant words differ";
    struct cPair {
        std::uint32_t figure, like;
    };
    // Each pair shares a costume and differs in its pose: the later figure stands in motion 000,
    // the earlier one in 054.
    for (const cPair& p : {cPair{0x0113, 0x0106}, cPair{0x0114, 0x0107}}) {
        const PlayerFigures::cRow* r = PlayerFigures::Find(kFigureKind | p.figure);
        const PlayerFigures::cRow* l = PlayerFigures::Find(kFigureKind | p.like);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(r->costume, l->costume);
        EXPECT_STREQ(r->pose, "ra80.dat\\pl0010_000.mot");
        EXPECT_STREQ(l->pose, "ra80.dat\\pl0010_054.mot");
    }
    // All rows are walked instead of asking for one id, so a second settling row would be caught
    // by its id and by the count. Figures outside this table, such as 0x0200 and 0x0203, keep a
    // settling count of their own.
    int settling = 0;
    for (int i = 0; i < PlayerFigures::RowCount(); ++i)
        if (PlayerFigures::SettlesCloth(PlayerFigures::Row(i).figure)) {
            ++settling;
            EXPECT_EQ(PlayerFigures::Row(i).figure, kFigureKind | 0x0102);
        }
    EXPECT_EQ(settling, 1) << "only id0102 settles its cloth";
}

TEST(PlayerFigureRows, SixFiguresKeepTheirWeaponsInactiveAndFourOfThemCarryPieces)
{
    struct cCase {
        std::uint32_t figure;
        bool hides, pieces;
    };
    // Hiding the weapons and carrying pieces are separate answers: 0x0016 and 0x0111 hide without
    // pieces, four figures do both and the last three do neither.
    const cCase cases[] = {{0x0001, true, true},   {0x0013, true, true},   {0x0016, true, false},
                           {0x0102, true, true},   {0x010e, true, true},   {0x0111, true, false},
                           {0x0000, false, false}, {0x0012, false, false}, {0x0008, false, false}};
    for (const cCase& c : cases) {
        EXPECT_EQ(PlayerFigures::HidesWeapons(kFigureKind | c.figure), c.hides) << std::hex << c.figure;
        EXPECT_EQ(PlayerFigures::CarriesPieces(kFigureKind | c.figure), c.pieces) << std::hex << c.figure;
    }
}

TEST_F(PlayerFigureTest, TheDressedFigureStandsInItsPoseWithItsOverlayAndShowsItsWeaponsWhileItExists)
{
    ModelShaderMarkUsed();
    id0000* f = Make(0x0008);
    ASSERT_NE(f, nullptr);
    // Data() is compared as a pointer, so the figure has to play the very motion in the registered
    // pack; a copy with equal contents would not do. The overlay holds a second motion, 910,
    // beside the pose 080.
    EXPECT_EQ(f->motion.GetMotion().Data(), FigureMotion("ra80.dat\\pl0010_080.mot").Data());
    EXPECT_EQ(f->Overlay().GetMotion().Data(), FigureMotion("ra80.dat\\pl0010_910.mot").Data());
    EXPECT_TRUE(GameFlags::Test(ObjFlags::kAppWord, 0x80u)) << "its weapons are shown";
    f->Update();
    f->PostUpdate();
    ModelShaderMarkUsed();
    Release(f);
    // The bit is in the global game flags, and the figure object still exists at this point. It is
    // therefore the release that has to lower the bit, not the destruction in TearDown.
    EXPECT_FALSE(GameFlags::Test(ObjFlags::kAppWord, 0x80u));
    EXPECT_EQ(ModelShaderState::IsActive(), 0) << "no mesh swaps its shader after the figure";
}

// id0008 and id0009 set both variant words of the active set (0, then 1),
// other figures leave them; every figure's overlay poses over the bones.
TEST_F(PlayerFigureTest, TheVariantFiguresSetBothVariantWordsAndTheOverlayStartsOverThePose)
{
    struct cCase {
        std::uint32_t figure;
        std::int32_t variant;
    };
    WeaponSetState& sets = gGameProgress.weaponSets;
    // Both words are set to 5 before each figure, a value that neither variant figure writes.
    // Figure 0x0008 turns them to 0 and 0x0009 to 1, while 0x0000 has to leave the 5.
    for (const cCase& c : {cCase{0x0008, 0}, cCase{0x0009, 1}, cCase{0x0000, 5}}) {
        sets.SetActiveVariant(0, 5);
        sets.SetActiveVariant(1, 5);
        id0000* f = Make(c.figure);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(sets.GetActiveVariant(0), c.variant) << std::hex << c.figure;
        EXPECT_EQ(sets.GetActiveVariant(1), c.variant) << std::hex << c.figure;
        EXPECT_NE(f->Overlay().GetHoldFlags() & 1, 0) << "the overlay's option bit";
        Release(f);
    }
}

TEST_F(PlayerFigureTest, ItsFourWeaponPiecesSitOnBones12_18_21And25AndGoWithIt)
{
    // The capture starts before the figure is made, because the line it looks for is written while
    // Make runs.
    Hw::cDebugCapture log;
    id0000* f = Make(0x0000);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(log.Text().find("[id0000] costume 0x10000 weapons 4"), std::string::npos) << log.Text();
    ASSERT_EQ(f->WeaponCount(), 4);
    // The pieces are remembered here because the figure's weapon count is 0 after its release, and
    // the test still has to see that each of them was retired.
    std::vector<cObj*> pieces;
    for (int i = 0; i < 4; ++i) {
        auto* w = dynamic_cast<cGameObj*>(f->weapons[0][i]);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetAttachParent(), f);
        EXPECT_EQ(w->attachBone, id0000::kPieceBones[i]) << i;
        pieces.push_back(w);
    }
    EXPECT_FALSE(GameFlags::Test(ObjFlags::kAppWord, 0x80u)) << "id0000's weapons are not shown";
    Release(f);
    for (cObj* w : pieces)
        EXPECT_TRUE(w->IsRetired());
    EXPECT_EQ(f->WeaponCount(), 0);
}

TEST_F(PlayerFigureTest, ACostumeThatDoesNotLoadReturnsZeroAndLeavesThePlayersBanks)
{
    // Taken before the failing figure exists. A failed Init followed by Destroy must neither add a
    // use nor give back one that belongs to the player.
    const int before[2] = {Uses(PlayerFigures::kPlayerBank), Uses(PlayerFigures::kWeaponBank)};
    ASSERT_GT(before[0], 0);
    // Made by hand and not through Make, which destroys a figure whose Init fails; this test needs
    // to look at the failed object first.
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x000c);
    ASSERT_NE(o, nullptr);
    o->objId = kFigureKind | 0x000c;
    o->buildContext = &ObjManager::BuildContext();
    EXPECT_EQ(o->Init(), 0) << "costume 0x10083 has no model in the demo pack";
    auto* f = dynamic_cast<id0000*>(o);
    ASSERT_NE(f, nullptr);
    // Init returned 0 and CreateChildren was never called, so each child slot has to be null
    // still.
    for (cObj* c : f->children)
        EXPECT_EQ(c, nullptr);
    EXPECT_EQ(f->Overlay().GetMotion().Data(), nullptr) << "no motion touched";
    o->Destroy(true);
    EXPECT_EQ(Uses(PlayerFigures::kPlayerBank), before[0]);
    EXPECT_EQ(Uses(PlayerFigures::kWeaponBank), before[1]);
}

TEST_F(PlayerFigureTest, SwitchingFiguresInAnyOrderGivesThePlayersBanksBack)
{
    const int before[2] = {Uses(PlayerFigures::kPlayerBank), Uses(PlayerFigures::kWeaponBank)};
    ASSERT_GT(before[0], 0);
    ASSERT_GT(before[1], 0);
    // The viewer makes the next figure before it lets the last one go.
    id0000* a = Make(0x0008);
    ASSERT_NE(a, nullptr);
    id0000* b = Make(0x0000);
    ASSERT_NE(b, nullptr);
    Release(a);
    EXPECT_GT(Uses(PlayerFigures::kPlayerBank), 0) << "the player's bank stays while a figure is shown";
    id0000* c = Make(0x0005);
    ASSERT_NE(c, nullptr);
    Release(b);
    Release(c);
    // The counts have to be back at exactly the starting values: a higher one means a use was
    // kept, a lower one that the player's own use was given away.
    EXPECT_EQ(Uses(PlayerFigures::kPlayerBank), before[0]);
    EXPECT_EQ(Uses(PlayerFigures::kWeaponBank), before[1]);
    const EspBank* bank = EspManager::FindBank(PlayerFigures::kPlayerBank);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->Name(), "pl0000");
}

// A weapon that records the motion codes it is given. The override does not call the base, so no
// motion data is needed and the list shows just which calls arrived.
class cHeldWeapon : public cPlayerWeapon {
public:
    void SetMotion(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// id000b's weapons: the first of each set that has one holds motion 1, no
// other weapon is told.
TEST_F(PlayerFigureTest, Id000bsFirstWeaponOfEachSetHoldsMotionOne)
{
    cHeldWeapon* w[3];
    for (cHeldWeapon*& o : w) {
        o = ObjNew<cHeldWeapon>(ObjManager::Heap().GetHeap());
        ASSERT_NE(o, nullptr);
        // Starts at 1 so that the change to 0 can be seen on the weapons that are told, and its
        // absence on the one that is not.
        o->autoReturn = 1;
    }
    // Set 0 holds two weapons, set 1 is empty and set 2 holds one. So w[0] and w[1] are the first
    // of their sets, w[2] is a second, and the empty set must be passed over.
    cObj* weapons[3][4] = {{w[0], w[2], nullptr, nullptr}, {}, {w[1], nullptr, nullptr, nullptr}};
    PlayerFigures::HoldFirstWeapons(weapons);
    EXPECT_EQ(w[0]->codes, std::vector<int>{1});
    EXPECT_EQ(w[1]->codes, std::vector<int>{1});
    EXPECT_TRUE(w[2]->codes.empty()) << "not a set's first";
    EXPECT_EQ(w[0]->autoReturn, 0u);
    EXPECT_EQ(w[1]->autoReturn, 0u);
    EXPECT_EQ(w[2]->autoReturn, 1u);
    // These weapons are not in the fixture's list, so the test destroys them itself.
    for (cHeldWeapon* o : w)
        o->Destroy(true);
}

// The hat's root: its own scale, then its turn, on bone 6's frame; its own
// translation is not used, and the model's update keeps the result.
TEST(PlayerFigureParts, TheHatsRootIsItsScaleAndTurnOnBoneSix)
{
    cModelNode root;
    root.scale = D3DXVECTOR4(2.0f, 1.0f, 1.0f, 0.0f);
    root.rotation = D3DXVECTOR4(0.0f, 1.5707964f, 0.0f, 1.0f);
    // A translation that must not show up in the result: if it were used, each point would land 5
    // further along its axes.
    root.translation = D3DXVECTOR4(5.0f, 5.0f, 5.0f, 1.0f);
    D3DXMATRIX bone;
    D3DXMatrixTranslation(&bone, 1.0f, 2.0f, 3.0f);
    PlayerFigures::PlaceHat(root, bone);
    EXPECT_NE(root.flags & cModelNode::kWorldFixed, 0u);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, 1.5707964f);
    // Point 1, 0, 0 is scaled to 2, 0, 0, turned to 0, 0, -2 and moved to 1, 2, 1. Point 0, 0, 1
    // keeps its length, turns to 1, 0, 0 and lands on 2, 2, 3. Turning before scaling would give
    // 1, 2, 2 and 3, 2, 3 instead, so the two points tell the orders apart.
    for (const D3DXVECTOR3& p : {D3DXVECTOR3(1.0f, 0.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, 1.0f)}) {
        // Scaled on the hat's own x before the turn.
        const D3DXVECTOR3 scaled(p.x * 2.0f, p.y, p.z);
        D3DXVECTOR3 want, got;
        D3DXVec3TransformCoord(&want, &scaled, &turn);
        want += D3DXVECTOR3(1.0f, 2.0f, 3.0f);
        D3DXVec3TransformCoord(&got, &p, &root.world);
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        EXPECT_NEAR(got.z, want.z, 1e-5f);
    }
}

} // namespace

namespace {

// The figures on their sources' packs (the demo's partner pack and our writers').
struct SourceFigureTest : ::testing::Test {
    body_test::cBodyWorld w;
    fixtures::Bytes poses = ViewerPosePack();

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_EQ(FileRegistry::Add(poses.data(), static_cast<std::uint32_t>(poses.size()), "ra80.dat"), 1);
    }
    // Makes one partner figure, checks it and destroys it again. Returns what Init returned, or -1
    // when the factory made nothing, so that a missing factory entry is not taken for a refused
    // id.
    int Init(std::uint32_t figure)
    {
        // The object is created under 0x0003 whatever figure is asked for, and gets the wanted id
        // afterwards. In this way an id that is no partner's still reaches the partner figure's
        // Init.
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x0003);
        if (o == nullptr)
            return -1;
        o->objId = figure;
        o->buildContext = &ObjManager::BuildContext();
        const int r = o->Init();
        // Only a figure that was made is checked and released; after a failed Init the object is
        // just destroyed.
        if (r != 0) {
            EXPECT_EQ(o->objId, figure) << "the figure keeps its own id";
            EXPECT_EQ(o->action, 5);
            o->Release();
        }
        o->Destroy(true);
        return r;
    }
};

TEST_F(SourceFigureTest, OnlyTheTwoPartnerFiguresAreMadeAndAnyOtherIdIsToldOnce)
{
    EXPECT_EQ(id0003::SourceOf(kFigureKind | 0x0003), pl0035::kPl0035);
    EXPECT_EQ(id0003::SourceOf(kFigureKind | 0x0104), pl0035::kPl0036);
    EXPECT_EQ(Init(kFigureKind | 0x0003), 1);
    // The told state outlasts a single figure, so it is cleared here; a report made earlier would
    // otherwise leave nothing for the capture to find.
    id0003::ForgetTold();
    Hw::cDebugCapture log;
    // Two different wrong ids give one line between them, so the report is made once for all ids
    // and not once for each.
    EXPECT_EQ(Init(kFigureKind | 0x0105), 0);
    EXPECT_EQ(Init(kFigureKind | 0x0002), 0);
    const std::string text = log.Text();
    const std::size_t first = text.find("[id0003]");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("[id0003]", first + 1), std::string::npos) << "told once";
}

} // namespace

namespace {

// The stall props' figures on one three-mesh model: each shows its meshes.
TEST_F(SourceFigureTest, TheStallFiguresShowTheirOwnMeshesOfOneModel)
{
    const std::vector<demodata::cWeaponMesh> boxes(3, demodata::cWeaponMesh{});
    fixtures::Bytes prop = fixtures::BuildDat({{"es0143.wmb", "wmb", demodata::WeaponPiecesModel(2, boxes)},
                                               {"es0143.wtb", "wtb", demodata::TextureImage()}});
    fixtures::Bytes stallPoses = fixtures::BuildDat({{"pl0101_000.mot", "mot", demodata::BareMotion(10, true)},
                                                     {"pl0102_000.mot", "mot", demodata::BareMotion(10, true)},
                                                     {"pl0102_020.mot", "mot", demodata::BareMotion(10, true)}});
    ASSERT_EQ(FileRegistry::Add(stallPoses.data(), static_cast<std::uint32_t>(stallPoses.size()), "ra80.dat"), 1);
    struct cCase {
        std::uint32_t figure;
        bool shown[3];
        const char* pose;
    };
    // All five figures use the same three boxes. 0x0303 and 0x0304 show one box each, 1 and 2,
    // 0x0301 shows both of these, 0x0307 shows 0 and 1, and 0x0302 shows all three.
    for (const cCase& k : {cCase{0x0301, {false, true, true}, "ra80.dat\\pl0101_000.mot"},
                           cCase{0x0303, {false, true, false}, "ra80.dat\\pl0102_000.mot"},
                           cCase{0x0304, {false, false, true}, "ra80.dat\\pl0102_000.mot"},
                           cCase{0x0307, {true, true, false}, "ra80.dat\\pl0101_000.mot"},
                           cCase{0x0302, {true, true, true}, "ra80.dat\\pl0102_020.mot"}}) {
        SCOPED_TRACE(std::hex);
        SCOPED_TRACE(k.figure);
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | k.figure);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(dynamic_cast<id0301*>(o), nullptr);
        o->objId = kFigureKind | k.figure;
        o->buildContext = &ObjManager::BuildContext();
        // The model is given as the object's own pack and is not put in the file registry, so this
        // has to come before Init, which loads it.
        o->ownPack.Set(prop.data(), static_cast<std::uint32_t>(prop.size()));
        ASSERT_EQ(o->Init(), 1);
        auto* f = dynamic_cast<id0301*>(o);
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ((f->GetMesh(m)->GetFlags() & cModelMesh::kShown) != 0, k.shown[m]) << "mesh " << m;
        EXPECT_EQ(f->motion.GetMotion().Data(), FigureMotion(k.pose).Data());
        o->Release();
        o->Destroy(true);
    }
    cObj* other = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x0301);
    ASSERT_NE(other, nullptr);
    // 0x0305 belongs to the townspeople's figure, so here a stall object is asked to stand for an
    // id of another class.
    other->objId = kFigureKind | 0x0305;
    EXPECT_EQ(other->Init(), 0) << "an id of no stall row";
    other->Destroy(true);
}

} // namespace

namespace {

TEST_F(SourceFigureTest, TheCutsceneModelFiguresStandInTheirPosesWithTheirMeshesHidden)
{
    const std::vector<demodata::cWeaponMesh> boxes(17, demodata::cWeaponMesh{});
    fixtures::Bytes model = fixtures::BuildDat({{"pl0034.wmb", "wmb", demodata::WeaponPiecesModel(4, boxes)},
                                                {"pl0034.wtb", "wtb", demodata::TextureImage()}});
    fixtures::Bytes townsman = fixtures::BuildDat({{"pl010f.wmb", "wmb", demodata::WeaponPiecesModel(4, boxes)},
                                                   {"pl010f.wtb", "wtb", demodata::TextureImage()}});
    fixtures::Bytes figurePoses = fixtures::BuildDat({{"pl0010_000.mot", "mot", demodata::BareMotion(10, true)},
                                                      {"pl010f_000.mot", "mot", demodata::BareMotion(10, true)}});
    ASSERT_EQ(FileRegistry::Add(model.data(), static_cast<std::uint32_t>(model.size()), "pl0034.dat"), 1);
    ASSERT_EQ(FileRegistry::Add(townsman.data(), static_cast<std::uint32_t>(townsman.size()), "pl010f.dat"), 1);
    ASSERT_EQ(FileRegistry::Add(figurePoses.data(), static_cast<std::uint32_t>(figurePoses.size()), "ra80.dat"), 1);

    cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x0002);
    ASSERT_NE(o, nullptr);
    o->objId = kFigureKind | 0x0002;
    o->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(o->Init(), 1);
    auto* f = dynamic_cast<id0002*>(o);
    ASSERT_NE(f, nullptr);
    for (int m = 0; m < 17; ++m) {
        // Each of the 17 meshes is compared with the hidden list in both directions: a listed mesh
        // must not be shown, and an unlisted one must be.
        const bool hidden = std::find(std::begin(id0002::kHidden), std::end(id0002::kHidden), m) != std::end(id0002::kHidden);
        EXPECT_EQ((f->GetMesh(m)->GetFlags() & cModelMesh::kShown) == 0, hidden) << "mesh " << m;
    }
    EXPECT_EQ(f->motion.GetMotion().Data(), FigureMotion("ra80.dat\\pl0010_000.mot").Data());
    o->Release();
    o->Destroy(true);

    // The second figure stands on pl010f's pack and takes a pose of its own, pl010f_000, where the
    // first one took the player's standing motion.
    cObj* t = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x030a);
    ASSERT_NE(t, nullptr);
    t->objId = kFigureKind | 0x030a;
    t->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(t->Init(), 1);
    ASSERT_NE(dynamic_cast<id030a*>(t), nullptr);
    EXPECT_EQ(dynamic_cast<id030a*>(t)->motion.GetMotion().Data(), FigureMotion("ra80.dat\\pl010f_000.mot").Data());
    t->Release();
    t->Destroy(true);
}

// id0200 and id0202 stand the scene props es0003 and es0001 from their own
// packs in their poses; id0200 hides mesh 5 and settles its cloths.
TEST_F(SourceFigureTest, TheScenePropFiguresStandInTheirPosesFromTheirSourcesPacks)
{
    const std::vector<demodata::cWeaponMesh> boxes(6, demodata::cWeaponMesh{});
    fixtures::Bytes prop = fixtures::BuildDat({{"es0003.wmb", "wmb", demodata::WeaponPiecesModel(4, boxes)},
                                               {"es0003.wtb", "wtb", demodata::TextureImage()}});
    // This local pack hides the fixture's member of the same name inside the test, and it is
    // registered as ra80.dat too.
    fixtures::Bytes poses = fixtures::BuildDat({{"es0003_001.mot", "mot", demodata::BareMotion(10, true)},
                                                {"es0001_000.mot", "mot", demodata::BareMotion(10, true)}});
    ASSERT_EQ(FileRegistry::Add(poses.data(), static_cast<std::uint32_t>(poses.size()), "ra80.dat"), 1);
    struct cCase {
        std::uint32_t figure;
        const char* pose;
        int hidden;
    };
    // The -1 of the second figure matches no mesh index, so for 0x0202 all six meshes have to be
    // shown. Both figures are given the same pack of es0003 members as their own.
    for (const cCase& k : {cCase{0x0200, "ra80.dat\\es0003_001.mot", 5}, cCase{0x0202, "ra80.dat\\es0001_000.mot", -1}}) {
        SCOPED_TRACE(k.pose);
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | k.figure);
        ASSERT_NE(o, nullptr);
        o->objId = kFigureKind | k.figure;
        o->buildContext = &ObjManager::BuildContext();
        o->ownPack.Set(prop.data(), static_cast<std::uint32_t>(prop.size()));
        ASSERT_EQ(o->Init(), 1);
        auto* f = dynamic_cast<cGameObj*>(o);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(k.figure == 0x0200 ? dynamic_cast<id0200*>(o) != nullptr : dynamic_cast<id0202*>(o) != nullptr);
        ASSERT_EQ(f->GetMeshCount(), 6);
        for (int m = 0; m < 6; ++m)
            EXPECT_EQ((f->GetMesh(m)->GetFlags() & cModelMesh::kShown) == 0, m == k.hidden) << "mesh " << m;
        EXPECT_EQ(f->motion.GetMotion().Data(), FigureMotion(k.pose).Data());
        for (int i = 0; i < 6; ++i)
            o->Update();
        // The cast is null for 0x0202, so the count is checked for 0x0200 alone: six updates, six
        // settling frames, with none counted by Init.
        if (auto* settled = dynamic_cast<id0200*>(o)) {
            EXPECT_EQ(settled->settleFrames, 6u) << "one settling frame per update";
        }
        o->Release();
        o->Destroy(true);
    }
    // The same id that was made above, this time with no own pack set, so that the missing model
    // is what makes Init return 0.
    cObj* bare = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x0202);
    ASSERT_NE(bare, nullptr);
    bare->objId = kFigureKind | 0x0202;
    bare->buildContext = &ObjManager::BuildContext();
    EXPECT_EQ(bare->Init(), 0) << "no model in its pack";
    bare->Destroy(true);
}

// id0103 stands es1002 (pl0034's looks from es1002.dat) in the player's
// standing pose with its six meshes hidden.
TEST_F(SourceFigureTest, TheTownswomansFigureStandsEs1002WithSixMeshesHidden)
{
    const std::vector<demodata::cWeaponMesh> boxes(12, demodata::cWeaponMesh{});
    fixtures::Bytes prop = fixtures::BuildDat({{"pl0034.wmb", "wmb", demodata::WeaponPiecesModel(4, boxes)},
                                               {"pl0034.wtb", "wtb", demodata::TextureImage()}});
    fixtures::Bytes figurePoses = fixtures::BuildDat({{"pl0010_000.mot", "mot", demodata::BareMotion(10, true)}});
    ASSERT_EQ(FileRegistry::Add(prop.data(), static_cast<std::uint32_t>(prop.size()), "es1002.dat"), 1);
    ASSERT_EQ(FileRegistry::Add(figurePoses.data(), static_cast<std::uint32_t>(figurePoses.size()), "ra80.dat"), 1);
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x0103);
    ASSERT_NE(o, nullptr);
    o->objId = kFigureKind | 0x0103;
    o->buildContext = &ObjManager::BuildContext();
    // The pack is both registered as es1002.dat and set as the figure's own. Its members carry
    // pl0034's name, not es1002's.
    o->ownPack.Set(prop.data(), static_cast<std::uint32_t>(prop.size()));
    ASSERT_EQ(o->Init(), 1);
    auto* f = dynamic_cast<id0103*>(o);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->GetMeshCount(), 12);
    for (int m = 0; m < 12; ++m) {
        // The hidden list is read from the class, so the check follows a change of the list; the
        // model needs enough boxes to cover its highest index.
        const bool hidden = std::find(std::begin(id0103::kHidden), std::end(id0103::kHidden), m) != std::end(id0103::kHidden);
        EXPECT_EQ((f->GetMesh(m)->GetFlags() & cModelMesh::kShown) == 0, hidden) << "mesh " << m;
    }
    EXPECT_EQ(f->motion.GetMotion().Data(), FigureMotion("ra80.dat\\pl0010_000.mot").Data());
    o->Update();
    o->Release();
    o->Destroy(true);
}

} // namespace

namespace {

TEST_F(SourceFigureTest, TheSummonedBodyFiguresStandShownAtTheirScalesInTheirPoses)
{
    fixtures::Bytes bodyPoses = fixtures::BuildDat({{"pl0001_000.mot", "mot", demodata::BareMotion(10, true)},
                                                    {"pl0002_010.mot", "mot", demodata::BareMotion(10, true)},
                                                    {"pl0003_010.mot", "mot", demodata::BareMotion(10, true)}});
    ASSERT_EQ(FileRegistry::Add(bodyPoses.data(), static_cast<std::uint32_t>(bodyPoses.size()), "ra80.dat"), 1);
    struct cCase {
        std::uint32_t figure;
        float scale;
        const char* pose;
    };
    // Each body has its own scale and motion: 1.6 with pl0001_000, 1.2 with pl0002_010 and 2.0
    // with pl0003_010. The models come from the packs of the body world; only the poses are added
    // here.
    for (const cCase& k : {cCase{0x0400, 1.6f, "ra80.dat\\pl0001_000.mot"}, cCase{0x0401, 1.2f, "ra80.dat\\pl0002_010.mot"},
                           cCase{0x0402, 2.0f, "ra80.dat\\pl0003_010.mot"}}) {
        SCOPED_TRACE(k.figure);
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | k.figure);
        ASSERT_NE(o, nullptr);
        o->objId = kFigureKind | k.figure;
        o->buildContext = &ObjManager::BuildContext();
        ASSERT_EQ(o->Init(), 1);
        auto* g = dynamic_cast<cGameObj*>(o);
        EXPECT_EQ(o->objId, kFigureKind | k.figure);
        EXPECT_EQ(o->IsActive(), 1) << "a figure is shown";
        EXPECT_FLOAT_EQ(g->Scale().x, k.scale);
        EXPECT_EQ(g->motion.GetMotion().Data(), FigureMotion(k.pose).Data());
        // One frame is run with nobody having summoned the body, so both updates have to work for
        // a figure that stands alone.
        o->Update();
        o->PostUpdate();
        o->Release();
        o->Destroy(true);
    }
    // An id outside the body figures gets null and not a default row, so callers have to check the
    // result.
    EXPECT_EQ(PlayerFigures::BodyOf(kFigureKind | 0x0406), nullptr);
}

} // namespace

namespace {

TEST_F(SourceFigureTest, TheBareModelFiguresMarkTheirMeshesAndTagTheirEventMeshes)
{
    const std::vector<demodata::cWeaponMesh> boxes(14, demodata::cWeaponMesh{});
    // Both packs are put in the world's list before either is registered, so the list does not
    // grow between the two registrations. Fourteen boxes keep the highest mesh used below, 11, in
    // range.
    for (const char* name : {"id0004", "id0105"})
        w.packs.emplace_back(std::string(name) + ".dat",
                             fixtures::BuildDat({{std::string(name) + ".wmb", "wmb", demodata::WeaponPiecesModel(4, boxes)},
                                                 {std::string(name) + ".wtb", "wtb", demodata::TextureImage()}}));
    // Starts at the two packs just appended; those before them belong to the world and are left
    // alone.
    for (std::size_t i = w.packs.size() - 2; i < w.packs.size(); ++i)
        ASSERT_EQ(FileRegistry::Add(w.packs[i].second.data(), static_cast<std::uint32_t>(w.packs[i].second.size()),
                                    w.packs[i].first.c_str()),
                  1);
    struct cCase {
        std::uint32_t figure;
        int drawMesh;
    };
    for (const cCase& k : {cCase{0x0004, 1}, cCase{0x0105, 5}}) {
        SCOPED_TRACE(k.figure);
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | k.figure);
        ASSERT_NE(o, nullptr);
        o->objId = kFigureKind | k.figure;
        o->buildContext = &ObjManager::BuildContext();
        ASSERT_EQ(o->Init(), 1);
        // Both ids are read through id0004, so the figure of 0x0105 has to be that type or one
        // derived from it.
        auto* f = dynamic_cast<id0004*>(o);
        ASSERT_NE(f, nullptr);
        // The mesh with flag 0x2000 depends on the figure, 1 or 5, while flag 0x2000000 is
        // expected on mesh 1 of both.
        EXPECT_NE(f->GetMesh(k.drawMesh)->GetFlags() & 0x2000u, 0u);
        EXPECT_NE(f->GetMesh(1)->GetFlags() & 0x2000000u, 0u);
        f->OnEventBegin(1);
        EXPECT_EQ(f->GetMesh(9)->GetFlags() & 0x800000u, 0u) << "mode 1 does nothing";
        // Mode 0 marks mesh 11 of both figures with 0x800000 and takes its 0x40 away. Mesh 3 gets
        // the mark on 0x0105 only.
        f->OnEventBegin(0);
        EXPECT_NE(f->GetMesh(11)->GetFlags() & 0x800000u, 0u);
        EXPECT_EQ(f->GetMesh(11)->GetFlags() & 0x40u, 0u);
        EXPECT_EQ((f->GetMesh(3)->GetFlags() & 0x800000u) != 0, k.figure == 0x0105);
        // The end has to clear the mark on both meshes. For 0x0004, mesh 3 never had it, so there
        // the end must simply not add it.
        f->OnEventEnd(0);
        EXPECT_EQ(f->GetMesh(11)->GetFlags() & 0x800000u, 0u);
        EXPECT_EQ(f->GetMesh(3)->GetFlags() & 0x800000u, 0u);
        o->Release();
        o->Destroy(true);
    }
}

} // namespace

namespace {

TEST_F(SourceFigureTest, TheTownspeopleFiguresTakeTheCreaturesMeshSetAndKeepTheirOwnId)
{
    const std::vector<demodata::cWeaponMesh> boxes(26, demodata::cWeaponMesh{});
    fixtures::Bytes townsfolk = fixtures::BuildDat({{"pl0107.wmb", "wmb", demodata::WeaponPiecesModel(4, boxes)},
                                                    {"pl0107.wtb", "wtb", demodata::TextureImage()}});
    fixtures::Bytes townPoses = fixtures::BuildDat({{"pl0101_000.mot", "mot", demodata::BareMotion(10, true)}});
    ASSERT_EQ(FileRegistry::Add(townsfolk.data(), static_cast<std::uint32_t>(townsfolk.size()), "pl0107.dat"), 1);
    ASSERT_EQ(FileRegistry::Add(townPoses.data(), static_cast<std::uint32_t>(townPoses.size()), "ra80.dat"), 1);
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x0305);
    ASSERT_NE(o, nullptr);
    o->objId = kFigureKind | 0x0305;
    o->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(o->Init(), 1);
    auto* f = dynamic_cast<id0305*>(o);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(o->objId, kFigureKind | 0x0305);
    for (int m = 0; m < 26; ++m) {
        // Five of the 26 meshes are shown and the other 21 must be hidden, so a mesh added to the
        // set by mistake fails as well as one left out.
        const bool shown = m == 0 || m == 2 || m == 10 || m == 13 || m == 17;
        EXPECT_EQ((f->GetMesh(m)->GetFlags() & cModelMesh::kShown) != 0, shown) << "mesh " << m;
    }
    EXPECT_EQ(f->motion.GetMotion().Data(), FigureMotion("ra80.dat\\pl0101_000.mot").Data());
    o->Release();
    o->Destroy(true);
    // 0x0307 lies near this figure's id but is one of the stall figures, so it has no look here.
    EXPECT_EQ(id0305::LookOf(kFigureKind | 0x0307), nullptr);
}

} // namespace

namespace {

TEST_F(SourceFigureTest, TheCompanionsFigureStandsInItsPoseAndIsNeverTheCompanion)
{
    fixtures::Bytes escort = demodata::EscortPack();
    fixtures::Bytes escortPoses = fixtures::BuildDat({{"pl0045_014.mot", "mot", demodata::BareMotion(10, true)}});
    ASSERT_EQ(FileRegistry::Add(escort.data(), static_cast<std::uint32_t>(escort.size()), "pl0045.dat"), 1);
    ASSERT_EQ(FileRegistry::Add(escortPoses.data(), static_cast<std::uint32_t>(escortPoses.size()), "ra80.dat"), 1);
    // Cleared before Init, so the null found afterwards shows that making the figure did not enter
    // it as the companion.
    gCompanion.Set(nullptr);
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x0201);
    ASSERT_NE(o, nullptr);
    o->objId = kFigureKind | 0x0201;
    o->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(o->Init(), 1);
    auto* f = dynamic_cast<id0201*>(o);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gCompanion.Get(), nullptr);
    EXPECT_EQ(f->motion.GetMotion().Data(), FigureMotion("ra80.dat\\pl0045_014.mot").Data());
    o->Release();
    o->Destroy(true);
}

} // namespace

namespace {

TEST_F(SourceFigureTest, TheGunnerAndShowcaseFiguresStandInTheirPoses)
{
    fixtures::Bytes gunner = gunner_test::GunnerPack();
    const std::vector<demodata::cWeaponMesh> boxes(5, demodata::cWeaponMesh{});
    fixtures::Bytes showcase = fixtures::BuildDat({{"pl0049.wmb", "wmb", demodata::WeaponPiecesModel(40, boxes)},
                                                   {"pl0049.wtb", "wtb", demodata::TextureImage()}});
    fixtures::Bytes figurePoses = fixtures::BuildDat({{"pl0010_000.mot", "mot", demodata::BareMotion(10, true)},
                                                      {"pl0049_100.mot", "mot", demodata::BareMotion(10, true)}});
    ASSERT_EQ(FileRegistry::Add(gunner.data(), static_cast<std::uint32_t>(gunner.size()), "pl0044.dat"), 1);
    ASSERT_EQ(FileRegistry::Add(showcase.data(), static_cast<std::uint32_t>(showcase.size()), "pl0049.dat"), 1);
    ASSERT_EQ(FileRegistry::Add(figurePoses.data(), static_cast<std::uint32_t>(figurePoses.size()), "ra80.dat"), 1);

    cObj* o = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x0300);
    ASSERT_NE(o, nullptr);
    o->objId = kFigureKind | 0x0300;
    o->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(o->Init(), 1);
    auto* g = dynamic_cast<id0300*>(o);
    ASSERT_NE(g, nullptr);
    for (int m = 0; m < 13; ++m) {
        // Meshes 0, 1, 6 and 7 stay shown, and so do 10 to 12, the ones on the guns' bones. The
        // gunner's pack has 13 boxes, which is the bound of this loop.
        const bool hidden = m == 2 || m == 3 || m == 4 || m == 5 || m == 8 || m == 9;
        EXPECT_EQ((g->GetMesh(m)->GetFlags() & cModelMesh::kShown) == 0, hidden) << "mesh " << m;
    }
    EXPECT_EQ(g->motion.GetMotion().Data(), FigureMotion("ra80.dat\\pl0010_000.mot").Data());
    // Run after the pose check, since the check is about the motion that Init started, not one a
    // later frame might choose.
    g->Update();
    g->PostUpdate();
    o->Release();
    o->Destroy(true);

    cObj* s = ObjFactoryCreate(ObjManager::Heap(), kFigureKind | 0x0203);
    ASSERT_NE(s, nullptr);
    s->objId = kFigureKind | 0x0203;
    s->buildContext = &ObjManager::BuildContext();
    // Set before Init like the other figures' own packs; the same bytes are also registered as
    // pl0049.dat.
    s->ownPack.Set(showcase.data(), static_cast<std::uint32_t>(showcase.size()));
    ASSERT_EQ(s->Init(), 1);
    auto* f = dynamic_cast<id0203*>(s);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->motion.GetMotion().Data(), FigureMotion("ra80.dat\\pl0049_100.mot").Data());
    // Six updates have to give a count of exactly 6: the first update already counts, and Init
    // adds nothing.
    for (int i = 0; i < 6; ++i)
        f->Update();
    EXPECT_EQ(f->settleFrames, 6u) << "its cloths settle from its first frame";
    s->Release();
    s->Destroy(true);
}

} // namespace
