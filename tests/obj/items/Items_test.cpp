// Item objects and their definition rows, and the drops of game objects:
// currency split into pickup sizes, once flags, drop bones, the rooms that
// drop no item, the drop class rolled on the player's health and the
// difficulty, and the consumable drop.

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/DrpWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "file/FileRegistry.h"
#include "file/ObjPackTables.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cItemObj.h"
#include "state/DropTable.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An item that needs no files; every one made is listed.
class cListedItem : public cItemObj {
public:
    // Items join the list in the order they are made, which lets tests match the n-th pickup with
    // its size, delay and bone. Clearing the list forgets the pointers but destroys nothing.
    cListedItem() { made.push_back(this); }
    // Reporting success without loading lets the spawn go through with no model or pack present.
    int Init() override { return 1; }
    static inline std::vector<cListedItem*> made;
};

// The factory rows hold this function, so an item spawned by the code under test comes out as a
// listed one.
cObj* CreateListedItem(cObjHeap& heap)
{
    return ObjNew<cListedItem>(heap.GetHeap());
}

// The areaRoom service reads this at each call, so a test changes the room for later drops just by
// assigning it.
int gRoom = 0x120;

// The ids the tests create need no pack.
const std::vector<int> kNoPackIds = [] {
    std::vector<int> ids;
    for (int id = 0x90000; id <= 0x90400; ++id)
        ids.push_back(id);
    // The table is handed over as a bare pointer with no length, so the list of 0x401 ids ends
    // with -1.
    ids.push_back(-1);
    return ids;
}();

struct ItemsTest : ::testing::Test {
    model_test::cModelEnvironment env;
    // This is a copy of the current tables in which just the no-pack ids are replaced. The copy is
    // installed by address, so it has to live as long as the fixture.
    cObjPackTables packTables = ObjPackTables::Get();
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3)); // bones 0, 1, 2 at x 0, 1, 3
    std::vector<ObjFactoryRow> rows;
    std::vector<fixtures::Bytes> packs;
    // TearDown destroys what is listed here, so tests need not clean up after Loose or Dropper.
    std::vector<cObj*> loose; // objects made outside the manager's lists
    cGameObj* player = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        packTables.noPackIds = kNoPackIds.data();
        ObjPackTables::Set(&packTables);
        cGameProgress::Clear();
        // The difficulty is set after the clear, which would otherwise wipe it.
        gGameProgress.difficulty = 2;
        // The list is static and still holds pointers from the previous test.
        cListedItem::made.clear();
        for (std::uint32_t n = 0; n <= 0x400; ++n)
            rows.push_back({0x90000 + n, CreateListedItem, 9});
        // The rows are handed over by address, so this comes after the last push_back; a vector
        // that grew later could move them.
        ObjFactorySetExtraRows(rows.data(), rows.size());
        gRoom = 0x120;
        cObjSetServices services;
        services.areaRoom = [] { return gRoom; };
        ObjSetSetServices(services);
        gPlayerRecord.Reset();
        player = Loose<cGameObj>(0x10000);
        ASSERT_NE(player, nullptr);
        // Full health puts the player in the first drop class unless a test lowers it.
        player->SetHp(100, 100);
        gPlayer = player;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        for (cObj* o : loose)
            o->Destroy(true);
        // The services, the factory rows and the pack tables are put back because they are global,
        // and the rows and tables point into this fixture, which is about to go.
        ObjSetSetServices({});
        ObjFactorySetExtraRows(nullptr, 0);
        ObjPackTables::Set(nullptr);
        DropTable::Detach();
        cGameProgress::Clear();
    }

    // Makes an object straight on the test heap with its id, variant and build context filled in.
    // It is listed for TearDown before the caller sees it, so an object whose Init fails later is
    // still destroyed. Null means the allocation failed, and nothing is listed then.
    template <typename T>
    T* Loose(std::uint32_t id, std::int32_t variant = 0)
    {
        T* o = ObjNew<T>(&env.heap);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->variant = variant;
        o->buildContext = &ObjManager::BuildContext();
        loose.push_back(o);
        return o;
    }
    // A dropping object with the three-bone model of its own pack.
    cGameObj* Dropper(std::uint32_t id = 0x20001)
    {
        // The pack is stored in the fixture because the object is given the address of its bytes.
        packs.push_back(fixtures::BuildDat({{"em0001", "wmb", wmb.bytes, false}, {"em0001", "wtb", bank.bytes, false}}));
        cGameObj* o = Loose<cGameObj>(id);
        if (o == nullptr)
            return nullptr;
        o->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        if (o->Init() != 1)
            return nullptr;
        // With the dropper at x 10 the three bones stand at x 10, 11 and 13, so a drop shows by
        // its position which bone it came from.
        o->Position() = D3DXVECTOR4(10, 0, 0, 1);
        o->UpdateMatrices();
        return o;
    }
    static std::vector<int> Variants()
    {
        std::vector<int> v;
        for (const cListedItem* i : cListedItem::made)
            v.push_back(i->variant);
        return v;
    }
};

// The expected variants, with large (2) first, then medium (1), then small (0). Comparing whole
// vectors checks the order of the pickups as well as their number.
std::vector<int> Sizes(int large, int medium, int small)
{
    std::vector<int> v(large, 2);
    v.insert(v.end(), medium, 1);
    v.insert(v.end(), small, 0);
    return v;
}

TEST_F(ItemsTest, CurrencySplitsIntoSizesWithGrowingDelays)
{
    // The rows fit one rule: a large pickup (500) is taken while 700 or more is left, a medium one
    // (100) while 120 or more is left, and the rest goes in tens. 1234 gives 734, then 234 after
    // two large ones, then 134 and 34 after two medium ones, and three small ones. 700 leaves 200,
    // which makes one medium and ten small.
    const struct {
        int amount;
        int large, medium, small;
    } cases[] = {{9, 0, 0, 0},   {30, 0, 0, 3},  {119, 0, 0, 11}, {120, 0, 1, 2},
                 {699, 0, 6, 9}, {700, 1, 1, 10}, {1000, 1, 4, 10}, {1234, 2, 2, 3}};
    for (const auto& c : cases) {
        // Each amount needs a new dropper, since the once flag set by the first drop would stop
        // the next.
        cGameObj* o = Dropper();
        ASSERT_NE(o, nullptr);
        cListedItem::made.clear();
        o->DropCurrency(c.amount, 0);
        EXPECT_EQ(Variants(), Sizes(c.large, c.medium, c.small)) << c.amount;
        // The flag is set even for 9, which is too little for a single pickup.
        EXPECT_EQ(o->currencyDropped, 1u) << c.amount;
        int worth = 0;
        for (std::size_t i = 0; i < cListedItem::made.size(); ++i) {
            const cListedItem* p = cListedItem::made[i];
            EXPECT_EQ(p->objId, cItemObj::kCurrencyId);
            // The delays run 0, 4, 8 and so on in the order the pickups are made.
            EXPECT_EQ(p->magnetDelay, 4.0f * static_cast<float>(i)) << c.amount;
            EXPECT_EQ(p->spawnFlags, 1u);
            worth += p->variant == 2 ? 500 : p->variant == 1 ? 100 : 10;
        }
        // The part below ten is lost, so 1234 is worth 1230.
        EXPECT_EQ(worth, c.amount / 10 * 10) << c.amount;
    }
}

TEST_F(ItemsTest, CurrencyDropsOnceUnlessForcedAndNotWhereTheWordsSayNo)
{
    cGameObj* o = Dropper();
    ASSERT_NE(o, nullptr);
    o->DropDefaultCurrency();
    EXPECT_EQ(Variants(), Sizes(0, 0, 3)) << "30 by default";
    o->DropDefaultCurrency();
    EXPECT_EQ(cListedItem::made.size(), 3u) << "once";
    // A second argument of 1 overrides the once flag, and 20 adds two small pickups to the three
    // already there.
    o->DropCurrency(20, 1);
    EXPECT_EQ(cListedItem::made.size(), 5u) << "forced";

    gGameProgress.weaponSets.EquipAccessory(1, 7);
    cGameObj* twice = Dropper();
    cListedItem::made.clear();
    twice->DropDefaultCurrency();
    EXPECT_EQ(Variants(), Sizes(0, 0, 6)) << "accessory 7 doubles the amount";

    // Room 0xb00 drops nothing unless dropEnable is set, while 0x1a0 drops currency as usual.
    // Accessory 7 is still equipped here, yet an amount of 30 gives three pickups, so the doubling
    // belongs to the default amount and not to DropCurrency.
    const struct {
        int noDrop, noCurrency, dropEnable, room;
        bool player;
        std::size_t made;
    } cases[] = {{1, 0, 0, 0x120, true, 0},  {0, 1, 0, 0x120, true, 0}, {0, 0, 0, 0xb00, true, 0},
                 {0, 0, 1, 0xb00, true, 3},  {0, 0, 0, 0x120, false, 0}, {0, 0, 0, 0x1a0, true, 3}};
    for (const auto& c : cases) {
        cGameObj* d = Dropper();
        d->noCurrencyDrop = static_cast<std::uint32_t>(c.noDrop);
        gPlayerRecord.noCurrency = static_cast<std::uint32_t>(c.noCurrency);
        gPlayerRecord.dropEnable = static_cast<std::uint32_t>(c.dropEnable);
        gRoom = c.room;
        gPlayer = c.player ? player : nullptr;
        cListedItem::made.clear();
        d->DropCurrency(30, 0);
        EXPECT_EQ(cListedItem::made.size(), c.made) << &c - cases;
        // A drop refused by the room or by either noCurrency word still uses up the dropper's one
        // chance. Without a player the flag stays clear.
        EXPECT_EQ(d->currencyDropped, c.player ? 1u : 0u) << &c - cases;
    }
}

TEST_F(ItemsTest, DropBonesCycleAndThePointIsRaised)
{
    cGameObj* o = Dropper();
    ASSERT_NE(o, nullptr);
    // The order is neither ascending nor the reverse, so a drop that ignored the table and counted
    // bones from 0 would fail the positions below.
    static const std::int32_t bones[] = {2, 0, 1};
    EXPECT_EQ(o->SetDropBones(bones, 3), 3);
    // The call hands back the count it was given even for a null table, so the return value does
    // not say whether a table was stored.
    EXPECT_EQ(o->SetDropBones(nullptr, 9), 9);
    EXPECT_EQ(o->dropBones, bones) << "a null table is not stored";
    o->DropCurrency(50, 0);
    ASSERT_EQ(cListedItem::made.size(), 5u);
    // Five pickups over three bones use 2, 0, 1, 2, 0. The null call above has therefore not
    // changed the count used for the cycle either.
    for (int i = 0; i < 5; ++i) {
        const cModelNode* bone = o->GetBone(bones[i % 3]);
        ASSERT_NE(bone, nullptr);
        const D3DXVECTOR4& p = cListedItem::made[i]->Position();
        EXPECT_FLOAT_EQ(p.x, bone->world._41) << i;
        EXPECT_FLOAT_EQ(p.y, bone->world._42 + 0.5f) << i;
        EXPECT_FLOAT_EQ(p.z, bone->world._43) << i;
    }
    // If two bones stood at the same x, the loop above could pass with the wrong bone.
    EXPECT_NE(o->GetBone(0)->world._41, o->GetBone(1)->world._41) << "the bones are apart";
    EXPECT_NE(o->GetBone(1)->world._41, o->GetBone(2)->world._41);
}

// A drop made while the player's worker turns the player reads the
// rotation the frame's snapshot took, not the matrix being written.
TEST_F(ItemsTest, ADropTakesThePlayersRotationAsTheFramesSnapshotSawIt)
{
    cGameObj* o = Dropper();
    ASSERT_NE(o, nullptr);
    D3DXMATRIX before, after;
    D3DXMatrixRotationY(&before, 0.5f);
    D3DXMatrixRotationY(&after, 2.0f);
    player->SetRotationMatrix(before);
    // The snapshot is taken between the two rotations, so the live matrix and the stored one
    // differ when the drop is made: _11 is about 0.878 in the first and -0.416 in the second.
    ObjManager::SnapshotTargets();
    player->SetRotationMatrix(after);
    o->DropCurrency(10, 0);
    ASSERT_EQ(cListedItem::made.size(), 1u);
    EXPECT_FLOAT_EQ(cListedItem::made[0]->RotationMatrix()._11, before._11);
    EXPECT_FLOAT_EQ(cListedItem::made[0]->RotationMatrix()._13, before._13);
    ASSERT_NE(ObjManager::SnapshotPlayerRotation(player), nullptr);
    EXPECT_EQ(ObjManager::SnapshotPlayerRotation(o), nullptr) << "another player: the live matrix";

    // Without a snapshot of this player, the drop reads the player as it stands.
    ObjManager::ClearTargetSnapshot();
    // The dropper has used its one drop, so this one has to be forced.
    o->DropCurrency(10, 1);
    ASSERT_EQ(cListedItem::made.size(), 2u);
    EXPECT_FLOAT_EQ(cListedItem::made[1]->RotationMatrix()._11, after._11);
    EXPECT_FLOAT_EQ(cListedItem::made[1]->RotationMatrix()._13, after._13);
}

TEST_F(ItemsTest, TheDroppedItemTakesTheLowByteOfTheDroppersParametersAsItsExtraByte)
{
    // 0x1ff shows the cut to one byte: the item gets 0xff and the ninth bit is lost.
    for (std::uint32_t params : {0x0u, 0x1u, 0x1ffu}) {
        SCOPED_TRACE(params);
        cGameObj* o = Dropper();
        ASSERT_NE(o, nullptr);
        // Naming the item leaves nothing to roll, so no drop table is needed here.
        o->dropItem = 0x90020;
        o->dropItemParams = params;
        cObj* item = o->DropItem(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->itemExtraByte, static_cast<std::uint8_t>(params & 0xffu));
    }
    // The byte also has to survive a copy of the spawn info, and Init must take it back to 0.
    ObjSpawnInfo s;
    s.itemExtraByte = 7;
    ObjSpawnInfo copy;
    EXPECT_EQ(ObjSpawnInfo::CopyFrom(&copy, s)->itemExtraByte, 7);
    s.Init();
    EXPECT_EQ(s.itemExtraByte, 0);
}

TEST_F(ItemsTest, ItemDropsRollTheClassOfHealthAndDifficultyAndKeepTheRooms)
{
    // Key k drops item 0x90100 + k.
    std::vector<fixtures::DrpEntrySpec> entries;
    // Fifteen keys cover five difficulties with three health classes each. One item per key lets
    // the id of the drop tell which key was rolled.
    for (int k = 0; k < 15; ++k)
        entries.push_back({static_cast<std::int16_t>(k), 100, -1, {{0, 0x90100 + k, 1}}});
    const fixtures::Bytes drp = fixtures::BuildDrp(entries);
    ASSERT_EQ(DropTable::AttachMember(drp.data(), static_cast<std::uint32_t>(drp.size())), 1);
    // The key is 3 x difficulty + class, where the class is 0 from half health up, 1 from a
    // quarter and 2 below. 49 of 100 on difficulty 1 gives 3 + 1 = 4, and 24 of 100 on 4 gives 12
    // + 2 = 14. Difficulty 5 counts as 0, so 10 of 100 gives key 2. Without a player the class is
    // 0, so difficulty 3 gives 9.
    const struct {
        int hp, maxHp, difficulty;
        bool player;
        int room;
        std::int32_t dropItem;
        std::uint32_t objId;
        int dropEnable;
        std::int32_t made; // the id created, or 0
    } cases[] = {
        {100, 100, 0, true, 0x120, -1, 0x20001, 0, 0x90100},     {50, 100, 0, true, 0x120, -1, 0x20001, 0, 0x90100},
        {49, 100, 1, true, 0x120, -1, 0x20001, 0, 0x90104},      {25, 100, 2, true, 0x120, -1, 0x20001, 0, 0x90107},
        {24, 100, 4, true, 0x120, -1, 0x20001, 0, 0x9010e},      {10, 100, 5, true, 0x120, -1, 0x20001, 0, 0x90102},
        {10, 100, 3, false, 0x120, -1, 0x20001, 0, 0x90109},     {100, 100, 2, true, 0x1a0, -1, 0x20001, 0, 0},
        {100, 100, 2, true, 0x1d0, -1, 0x20001, 0, 0},           {100, 100, 2, true, 0xb00, -1, 0x20001, 0, 0},
        {100, 100, 2, true, 0x1a0, 0x90020, 0x20001, 0, 0x90020}, {100, 100, 2, true, 0xb00, 0x90000, 0x20001, 0, 0},
        {100, 100, 2, true, 0xb00, 0x90000, 0x21002, 0, 0x90000}, {100, 100, 2, true, 0xb00, 0x90000, 0x20001, 1, 0x90000},
    };
    for (const auto& c : cases) {
        const auto name = &c - cases;
        // Health, difficulty, player, room and dropEnable are all read when the drop is made, so
        // they are set for each row before DropItem.
        player->SetHp(c.hp, c.maxHp);
        gGameProgress.difficulty = c.difficulty;
        gPlayer = c.player ? player : nullptr;
        gRoom = c.room;
        gPlayerRecord.dropEnable = static_cast<std::uint32_t>(c.dropEnable);
        cGameObj* o = Dropper(c.objId);
        ASSERT_NE(o, nullptr);
        // A value of -1 asks for a roll, which rooms 0x1a0, 0x1d0 and 0xb00 refuse. A named item
        // still drops in 0x1a0. In 0xb00 it needs dropEnable or the dropper 0x21002.
        o->dropItem = c.dropItem;
        cListedItem::made.clear();
        cObj* item = o->DropItem(2);
        EXPECT_EQ(item != nullptr ? static_cast<std::int32_t>(item->objId) : 0, c.made) << name;
        // The flag is set even when the room refused the item, so the dropper gets no second try
        // elsewhere.
        EXPECT_EQ(o->itemDropped, 1u) << name;
        if (item != nullptr) {
            EXPECT_FLOAT_EQ(item->Position().x, o->GetBone(2)->world._41) << name;
            EXPECT_FLOAT_EQ(item->Position().y, o->GetBone(2)->world._42 + 0.5f) << name;
            EXPECT_EQ(o->DropItem(2), nullptr) << name << ": once";
        }
    }

    // The loop leaves the room at 0xb00, so an ordinary room is put back to make dropEnable the
    // one thing that differs below.
    gPlayer = player;
    gRoom = 0x120;
    const struct {
        int dropEnable;
        bool made;
    } consumable[] = {{0, false}, {1, true}};
    for (const auto& c : consumable) {
        gPlayerRecord.dropEnable = static_cast<std::uint32_t>(c.dropEnable);
        cObj* o = Dropper()->SpawnDropItem(1);
        EXPECT_EQ(o != nullptr, c.made);
        // When nothing was made, the fallback equals the expected id and this check passes by
        // itself; the line above covers that case.
        EXPECT_EQ(o != nullptr ? o->objId : 0x90010u, 0x90010u);
    }
}

TEST_F(ItemsTest, DefinitionRowsByIdAndVariant)
{
    // One id can have several rows: 0x90201 finds row 19 with variant 255, row 21 with variant 1,
    // and none with 3. The expected mode is 1 for spawn flags 2, 2 for 3, and 0 for 0 and 4. Id
    // 0x90000 has no row but still gets the flag 0x40.
    const struct {
        std::uint32_t id;
        std::int32_t variant;
        int row; // -1: none
        std::uint32_t spawnFlags;
        std::uint32_t mode;
        std::uint32_t flags;
    } cases[] = {{0x90201, 255, 19, 0, 0, 0x30002}, {0x90201, 1, 21, 2, 1, 0x30002}, {0x90201, 3, -1, 3, 2, 0},
                 {0x90000, 0, -1, 4, 0, 0x40},      {0x90005, 0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        cItemObj* item = Loose<cItemObj>(c.id, c.variant);
        ASSERT_NE(item, nullptr);
        // InitDefinition works out the mode, so the spawn flags have to be there first.
        item->spawnFlags = c.spawnFlags;
        item->InitDefinition();
        const auto name = &c - cases;
        // The addresses are compared, so the item must point into the definition table and not at
        // an equal row elsewhere.
        EXPECT_EQ(item->row, c.row < 0 ? nullptr : &ItemDefinitionTable::Row(c.row)) << name;
        EXPECT_EQ(item->itemMode, c.mode) << name;
        EXPECT_EQ(item->itemFlags, c.flags) << name;
    }
    // Rows by what they hold rather than where they are.
    cItemObj* consumable = Loose<cItemObj>(0x90010);
    consumable->InitDefinition();
    ASSERT_NE(consumable->row, nullptr);
    EXPECT_EQ(consumable->row->item, 74);
    cItemObj* last = Loose<cItemObj>(0x90400, 27);
    last->InitDefinition();
    ASSERT_NE(last->row, nullptr);
    EXPECT_EQ(last->row->item, 67);

    cItemObj* coins = Loose<cItemObj>(0x90000);
    coins->InitDefinition();
    // The coins have no row, so registering must leave the bank at 0, and playing an effect must
    // return 0 instead of reading through the null row.
    coins->RegisterItemBank();
    EXPECT_EQ(coins->effectBank, 0u) << "no row, no bank";
    EXPECT_EQ(coins->PlayItemEffect(0), 0);
    cItemObj* orb = Loose<cItemObj>(0x90310);
    orb->InitDefinition();
    ASSERT_NE(orb->row, nullptr);
    EXPECT_EQ(orb->PlayItemEffect(1), 0) << "moment 1 of it0310 is none";
    EXPECT_EQ(orb->PlayItemEffect(4), 0);
}

TEST_F(ItemsTest, ModelsComeFromTheRowsPackOrTheOwnPackAndTakeTheRowsScale)
{
    // The registry has to exist before core.dat can be added, and a row finds its pack there by
    // that file name.
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    fixtures::Bytes core =
        fixtures::BuildDat({{"it0005.wmb", "wmb", wmb.bytes, false}, {"it0005.wtb", "wtb", bank.bytes, false}});
    ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
    fixtures::Bytes own =
        fixtures::BuildDat({{"it0201", "wmb", wmb.bytes, false}, {"it0201", "wtb", bank.bytes, false}});
    // 0x90201 with variant 3 has no row, so its model can come from the own pack alone: it loads
    // with one and fails without. 0x90007 fails because core.dat holds just the it0005 files here.
    const struct {
        std::uint32_t id;
        std::int32_t variant;
        bool ownPack;
        int loaded;
        float scale;
    } cases[] = {{0x90005, 0, false, 1, 0.15f}, {0x90201, 3, true, 1, 1.0f}, {0x90201, 3, false, 0, 1.0f},
                 {0x90007, 0, true, 0, 1.0f}};
    for (const auto& c : cases) {
        cItemObj* item = Loose<cItemObj>(c.id, c.variant);
        ASSERT_NE(item, nullptr);
        if (c.ownPack)
            item->ownPack.Set(own.data(), static_cast<std::uint32_t>(own.size()));
        item->InitDefinition();
        // Starting from 2 shows that the row's scale multiplies the existing one and does not
        // replace it: 2 x 0.15 = 0.3, in w as well. An item without a row keeps its 2.
        item->Scale() = D3DXVECTOR4(2, 2, 2, 2);
        EXPECT_EQ(item->LoadItemModel(), c.loaded) << std::hex << c.id << ": it0007's row names core.dat";
        if (c.loaded == 1) {
            EXPECT_EQ(item->GetBoneCount(), 3);
            EXPECT_FLOAT_EQ(item->Scale().x, 2.0f * c.scale);
            EXPECT_FLOAT_EQ(item->Scale().w, 2.0f * c.scale);
        }
    }
    // The registry was given the address of core's bytes, so it is taken down while that local
    // still exists.
    FileRegistry::Destroy();
}

} // namespace

TEST_F(ItemsTest, RegisteredItemsRideAndTakeThePlayersGroundExceptGm0542s)
{
    // RegisterMove needs the list, so it is set up before the first item and shut down at the end
    // of the test.
    OnMoveObjList::Init();
    cGameObj* lift = Loose<cGameObj>(0x50100);
    cGameObj* refused = Loose<cGameObj>(0x50542);
    // Mode 0 takes no ground at all. Modes 1 and 2 take the player's, unless that object has the
    // id 0x50542.
    const struct {
        std::uint32_t mode;
        cGameObj* playerGround;
        cObj* expected;
    } cases[] = {{0, lift, nullptr}, {1, lift, lift}, {2, lift, lift}, {1, refused, nullptr}};
    for (const auto& c : cases) {
        const auto name = &c - cases;
        cItemObj* item = Loose<cItemObj>(0x90005);
        item->itemMode = c.mode;
        // The ground of the previous row is dropped first, so each row starts with a player who
        // stands on nothing.
        player->ClearGround();
        player->SetGroundMesh(c.playerGround, nullptr);
        item->RegisterMove();
        // The move record is filled in for all the rows, even where the item ends up with no
        // ground object.
        EXPECT_EQ(item->move.owner, item) << name;
        EXPECT_EQ(item->move.carryPosition, 1) << name;
        EXPECT_EQ(item->move.carryRotation, 1) << name;
        EXPECT_EQ(item->groundObject, c.expected) << name;
    }
    // The player's ground as the frame's snapshot took it: the player's
    // worker may be setting another now.
    player->ClearGround();
    player->SetGroundMesh(lift, nullptr);
    ObjManager::SnapshotTargets();
    player->ClearGround();
    // The live ground is now the refused object. Reading it would leave the item with null, so
    // getting the lift proves that the snapshot was used.
    player->SetGroundMesh(refused, nullptr);
    cItemObj* item = Loose<cItemObj>(0x90005);
    item->itemMode = 1;
    item->RegisterMove();
    EXPECT_EQ(item->groundObject, lift);
    // The snapshot is global and names this test's player and lift, so it is cleared before
    // TearDown destroys them.
    ObjManager::ClearTargetSnapshot();
    OnMoveObjList::Shutdown();
}
