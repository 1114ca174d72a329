// Rooms started and released through the room hooks: their background
// pieces, collision, lights and room-data files; the pieces' entry options,
// refused files, group operations, visibility, anchors and updates.

#include "obj/room/RoomFixture.h"

#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cScrollLinkObj.h"
#include "model/node/cModelNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using fixtures::Bytes;
using fixtures::DatMember;
using fixtures::ScrPieceSpec;
using fixtures::ScrSpec;
using roomtest::cTestRoom;
using roomtest::LightsKeyed;
using roomtest::LivePieces;
using roomtest::Piece;
using roomtest::Pieces;
using roomtest::Scr;

// The two ids are neighbours, so one test can have two rooms of one area loaded at once: 0x120 and
// 0x121 both count under area 0x120 in LightList::AreaCount.
constexpr int kRoomA = 0x120;
constexpr int kRoomB = 0x121;

// The key is the room's id, which is what LightsKeyed counts by. Passing 0x2 in flags gives a
// definition that room start is expected to leave out.
fixtures::LightDefSpec RoomLight(int key, std::uint32_t flags = 0)
{
    fixtures::LightDefSpec d;
    d.key = key;
    d.flags = flags;
    d.groupBits = 1;
    return d;
}

// Builds a full pack for one room. The name member takes the id in decimal, so room 0x120 yields
// "name288". The data files are plain filler bytes, since the tests compare their addresses and
// not their contents.
std::vector<DatMember> RoomMembers(int room, const ScrSpec& scr, const std::vector<fixtures::LightDefSpec>& lights)
{
    return {{"room", "scr", fixtures::BuildScr(scr)},
            {"room", "col", roomtest::RoomCol()},
            {"room", "lit", fixtures::BuildLit(lights)},
            {"room", "dea", Bytes(32, 1)},
            {"room", "eva", Bytes(32, 2)},
            {"room", "msa", Bytes(32, 3)},
            {"name" + std::to_string(room), "txt", Bytes(4, 0)}};
}

// The environment is a fixture member, so it outlives the local variables of a test body. A
// cTestRoom declared in a test is therefore released while the object, mesh and light managers are
// still running.
struct RoomHooksTest : ::testing::Test {
    roomtest::cRoomEnv env;
    void SetUp() override { ASSERT_TRUE(env.ready); }
};

TEST_F(RoomHooksTest, TwoRoomsOfOneAreaStartAndTheReleasedOneLeavesNothingBehind)
{
    ScrPieceSpec turning = Piece("turner");
    turning.flags = 0x80000000u;
    cTestRoom a(kRoomA, RoomMembers(kRoomA, Scr({Piece("wall_a"), Piece("wall_b"), turning}),
                                    {RoomLight(kRoomA), RoomLight(kRoomA, 0x2)}));
    // Room b sits on the heap so that the test can destroy it halfway through, while room a stays
    // loaded and its tables, lights and pieces can be checked again.
    auto b = std::make_unique<cTestRoom>(kRoomB, RoomMembers(kRoomB, Scr({Piece("floor")}), {RoomLight(kRoomB)}));
    // Counts are compared with this baseline, so the checks hold whatever number of meshes the
    // environment itself has registered. Each room adds one.
    const int meshesBefore = ColMeshManager::GetCount();
    a.Start();
    b->Start();
    EXPECT_EQ(LivePieces(kRoomA), 3);
    EXPECT_EQ(LivePieces(kRoomB), 1);
    int turners = 0;
    for (ScrollPiece* p : Pieces())
        turners += p->objId == ScrollPiece::kTurningId ? 1 : 0;
    EXPECT_EQ(turners, 1) << "flag bit 31 makes the turning piece";
    EXPECT_EQ(ColMeshManager::GetCount(), meshesBefore + 2);
    EXPECT_EQ(LightsKeyed(kRoomA), 1) << "a definition with bit 1 is skipped";
    EXPECT_EQ(LightsKeyed(kRoomB), 1);
    EXPECT_EQ(LightList::AreaCount(kRoomA), 2) << "both rooms count on area 0x120";
    // The tables are expected to hold pointers straight into the room's pack. An entry must
    // therefore be gone before the pack's bytes are freed, which is why the lookups for room b
    // below have to come back as kNone.
    EXPECT_EQ(DeaTable().FindRoom(kRoomA).file, a.Member("dea"));
    EXPECT_EQ(EvaTable().FindRoom(kRoomA).file, a.Member("eva"));
    EXPECT_EQ(RoomMsaTable().Find(kRoomA).data, a.Member("msa"));

    // Release runs the hook, purges twice and then frees the pack. Anything still pointing into
    // b's bytes after this line is dangling, and Member must not be called on b any more.
    b->Release();
    b.reset();
    EXPECT_EQ(LivePieces(kRoomA), 3);
    for (ScrollPiece* p : Pieces())
        EXPECT_EQ(p->GetRoom(), kRoomA) << "the released room's pieces are deleted two purges later";
    EXPECT_EQ(ColMeshManager::GetCount(), meshesBefore + 1);
    EXPECT_EQ(LightsKeyed(kRoomB), 0);
    EXPECT_EQ(LightsKeyed(kRoomA), 1);
    EXPECT_EQ(LightList::HasRoom(kRoomB), 0);
    EXPECT_EQ(LightList::AreaCount(kRoomA), 1);
    EXPECT_EQ(DeaTable().FindRoom(kRoomB).room, RoomDataTable::kNone);
    EXPECT_EQ(EvaTable().FindRoom(kRoomB).room, RoomDataTable::kNone);
    EXPECT_EQ(RoomMsaTable().Find(kRoomB).room, MsaTable::kNone);
    EXPECT_EQ(DeaTable().FindRoom(kRoomA).file, a.Member("dea"));
    // The remaining pieces still draw from their own pack.
    ObjManager::RunScrollPieces();
    ObjManager::RefreshScrollPieceVisibility();
}

TEST_F(RoomHooksTest, EntryOptionsReachThePiece)
{
    // Each row pairs the values written to a file entry with the state expected on the piece. Fade
    // is a percentage, so 50 gives 0.5 and 100 gives 1.0, while 0xFF means unset and gives 0.3. A
    // visibility or mesh group of 0xFFFF means none: the first is stored as 0, the second leaves
    // the mesh flag clear. Mesh group 40 still sets the flag, but its sort bias stays 0.
    struct Case {
        std::uint32_t flags;
        std::uint16_t visibility, meshGroup;
        std::uint8_t fade;
        std::uint32_t id;
        std::uint16_t storedVisibility;
        bool meshGroupFlag;
        int sortBias;
        float fadeAlpha;
        bool collision, meshFlag2;
    } cases[] = {
        {0, 0, 0xFFFF, 0xFF, ScrollPiece::kStillId, 0, false, 0, 0.3f, false, false},
        {0x80000000u, 0xFFFF, 40, 50, ScrollPiece::kTurningId, 0, true, 0, 0.5f, false, false},
        {0x20000000u, 7, 5, 100, ScrollPiece::kStillId, 7, true, 5, 1.0f, true, false},
        {0x40000000u, 0, 31, 0, ScrollPiece::kStillId, 0, true, 31, 0.0f, false, true},
    };
    std::vector<ScrPieceSpec> specs;
    for (const Case& c : cases) {
        // The name carries the row index and is the only link back from a piece to its row. Lookup
        // matches parts of names, newest piece first, so with more than ten rows "piece1" would
        // also match "piece10".
        ScrPieceSpec p = Piece("piece" + std::to_string(specs.size()));
        p.flags = c.flags;
        p.visibilityGroup = c.visibility;
        p.meshGroup = c.meshGroup;
        p.fade = c.fade;
        // The x position repeats the row index, so a piece built from the wrong entry shows up in
        // the position check.
        p.position[0] = static_cast<float>(specs.size());
        p.scale[1] = 2.0f;
        p.drawLayer = 3;
        specs.push_back(p);
    }
    cTestRoom room(kRoomA, RoomMembers(kRoomA, Scr(specs), {}));
    room.Start();
    // This count is written out by hand and has to grow with the table above.
    ASSERT_EQ(LivePieces(kRoomA), 4);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ScrollPiece* p = ObjManager::FindScrollPieceByName(("piece" + std::to_string(i)).c_str());
        ASSERT_NE(p, nullptr) << i;
        const cModelMesh* mesh = p->GetMesh(0);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(p->objId, c.id) << i;
        EXPECT_EQ(p->GetVisibilityGroup(), c.storedVisibility) << i;
        EXPECT_EQ((mesh->GetFlags() & ScrollPiece::kMeshGroupFlag) != 0, c.meshGroupFlag) << i;
        EXPECT_EQ(mesh->GetSortBias(), c.sortBias) << i << ": only groups below 32 are stored";
        EXPECT_FLOAT_EQ(p->GetFadeAlpha(), c.fadeAlpha) << i;
        EXPECT_EQ((p->flags.load() & cObj::kFlagCollision) != 0, c.collision) << i;
        EXPECT_EQ(p->GetFlag2Switch() != 0, c.meshFlag2) << i;
        EXPECT_FLOAT_EQ(p->Position().x, static_cast<float>(i));
        EXPECT_FLOAT_EQ(p->Scale().y, 2.0f);
        EXPECT_EQ(p->GetDrawLayer(), 3);
        EXPECT_EQ(p->GetLightMask(), ScrollPiece::kPieceLightMask);
        EXPECT_NE(p->GetModelFlags() & ScrollPiece::kModelNoEnvironment, 0u);
        EXPECT_EQ(p->GetSavedMeshWord(), ScrollPiece::kNoMeshWord);
    }
}

// Files that do not hold together make no pieces (or lose only the piece
// they name badly); the room's collision is registered all the same.
TEST_F(RoomHooksTest, RefusedFilesMakeNoPiecesButRegisterTheCollision)
{
    // Builds a fresh valid file of two pieces on each call, so every case damages its own copy in
    // one place.
    const auto good = [] { return fixtures::BuildScr(Scr({Piece("one"), Piece("two")})); };
    // The expected count is 0 where the damage is to the header or to something both pieces share,
    // and 1 where it is confined to a single piece.
    struct Case {
        const char* what;
        Bytes scr;
        int pieces;
    } cases[] = {
        {"kind 2", [&] {
             Bytes b = good();
             b[fixtures::kScrKindField] = 2;
             return b;
         }(), 0},
        {"header cut short", Bytes(10, 0), 0},
        {"count past the end", [&] {
             Bytes b = good();
             fixtures::SetLE32(b, fixtures::kScrCountField, 0x01000000);
             return b;
         }(), 0},
        {"count one too many", [&] {
             Bytes b = good();
             // Finds the smallest count whose entries cannot fit, taking 16 bytes of header and
             // 140 per entry. For a file of 1000 bytes, 984 / 140 is 7, so the count becomes 8,
             // and 16 + 8 * 140 = 1136 runs past the end.
             fixtures::SetLE32(b, fixtures::kScrCountField, static_cast<std::uint32_t>((b.size() - 16) / 140 + 1));
             return b;
         }(), 0},
        {"texture bank past the end", [&] {
             Bytes b = good();
             fixtures::SetLE32(b, fixtures::kScrTextureField, static_cast<std::uint32_t>(b.size() + 4));
             return b;
         }(), 0},
        {"one model past the end", [&] {
             Bytes b = good();
             // Header size plus field offset addresses the first entry, so "one" is lost and "two"
             // remains. The offset lies so near the top of 32 bits that adding 0x100 to it wraps
             // to 0, so a bounds check done by 32-bit addition could be fooled.
             fixtures::SetLE32(b, fixtures::kScrHeaderSize + fixtures::kScrModelField, 0xFFFFFF00u);
             return b;
         }(), 1},
        {"one model cut short", [&] {
             ScrSpec s = Scr({Piece("one"), Piece("two")});
             // Here the file itself is well formed and the second model's offset is valid. Only
             // the model data is too short, so the refusal has to come from looking at the model.
             s.pieces[1].model.resize(24);
             return fixtures::BuildScr(s);
         }(), 1},
    };
    for (Case& c : cases) {
        const int meshes = ColMeshManager::GetCount();
        {
            // This pack has no light or room-data members, so each case also starts and releases a
            // room without them. The inner block matters: the room's destructor releases it at the
            // closing brace, before the counts are checked again.
            cTestRoom room(kRoomA, {{"room", "scr", c.scr}, {"room", "col", roomtest::RoomCol()}});
            room.Start();
            EXPECT_EQ(LivePieces(kRoomA), c.pieces) << c.what;
            EXPECT_EQ(ColMeshManager::GetCount(), meshes + 1) << c.what;
        }
        EXPECT_EQ(ColMeshManager::GetCount(), meshes) << c.what;
        EXPECT_TRUE(Pieces().empty()) << c.what;
    }
}

TEST_F(RoomHooksTest, GroupOperationsFindPiecesByRoomGroupAndName)
{
    // The two rooms share group -2 on purpose, so that operations on one room can be told from
    // those on any room. The wall has its own group and serves as the piece that must stay
    // untouched.
    cTestRoom a(kRoomA, RoomMembers(kRoomA, Scr({Piece("door_01", -2), Piece("door_02", -2), Piece("wall", 3)}), {}));
    cTestRoom b(kRoomB, RoomMembers(kRoomB, Scr({Piece("door_03", -2)}), {}));
    a.Start();
    b.Start();
    // Newest first within the list: b's piece, then a's in reverse file order.
    EXPECT_STREQ(ObjManager::FindScrollPiece(kRoomA, -2, 0)->GetName(), "door_02");
    // 0xFFFE is 65534 as an int and -2 once cut to 16 bits, so it names the same group as the line
    // above. The last argument picks the nth match, counted from 0.
    EXPECT_STREQ(ObjManager::FindScrollPiece(kRoomA, 0xFFFE, 1)->GetName(), "door_01")
        << "groups compare as signed 16-bit values";
    EXPECT_EQ(ObjManager::FindScrollPiece(kRoomA, -2, 2), nullptr);
    // The search text may sit anywhere in the name. All three doors contain "oor_0", and the
    // newest one is returned.
    EXPECT_STREQ(ObjManager::FindScrollPieceByName("oor_0")->GetName(), "door_03");
    EXPECT_EQ(ObjManager::FindScrollPieceByName("window"), nullptr);

    ObjManager::DeactivateScrollGroupAnyRoom(-2);
    int active = 0;
    for (ScrollPiece* p : Pieces())
        active += p->IsActive();
    // Four pieces exist and the three doors were switched off, which leaves the wall as the only
    // active one.
    EXPECT_EQ(active, 1);
    ObjManager::ActivateScrollGroup(kRoomB, -2);
    EXPECT_EQ(ObjManager::FindScrollPiece(kRoomB, -2, 0)->IsActive(), 1);
    EXPECT_EQ(ObjManager::FindScrollPiece(kRoomA, -2, 0)->IsActive(), 0);
    // The notification is expected to leave the wall inactive. It stays so for the rest of the
    // test, so the collision calls further down also show that group operations reach inactive
    // pieces.
    ObjManager::NotifyByName("wall");
    EXPECT_EQ(ObjManager::FindScrollPieceByName("wall")->IsActive(), 0);
    ObjManager::ActivateScrollPiecesByName("door");
    EXPECT_EQ(ObjManager::FindScrollPiece(kRoomA, -2, 1)->IsActive(), 1);

    // 0.25 * 255 is 63.75, which eight bits can only hold as 63 or 64, hence the tolerance of one
    // step. Full opacity is exactly 255 / 255, so room b's untouched door can be compared without
    // one.
    ObjManager::SetScrollGroupAlpha(0.25f, kRoomA, -2);
    // The alpha is kept in eight bits.
    EXPECT_NEAR(ObjManager::GetScrollGroupAlpha(kRoomA, -2), 0.25f, 1.0f / 255);
    EXPECT_FLOAT_EQ(ObjManager::GetScrollGroupAlpha(kRoomB, -2), 1.0f);
    ObjManager::SetScrollGroupAlphaAnyRoom(0.5f, -2);
    EXPECT_NEAR(ObjManager::GetScrollGroupAlphaAnyRoom(-2), 0.5f, 1.0f / 255);
    // -1 lies outside the range of an alpha, so callers can tell a missing group from a fully
    // transparent one.
    EXPECT_FLOAT_EQ(ObjManager::GetScrollGroupAlpha(kRoomA, 9), -1.0f) << "a group with no piece";
    EXPECT_FLOAT_EQ(ObjManager::GetScrollGroupAlphaAnyRoom(9), -1.0f);

    ObjManager::EnableScrollGroupCollision(kRoomA, 3, 0.75f);
    ScrollPiece* wall = ObjManager::FindScrollPieceByName("wall");
    EXPECT_NE(wall->flags.load() & cObj::kFlagCollision, 0u);
    ObjManager::DisableScrollGroupCollision(kRoomA, 3);
    EXPECT_EQ(wall->flags.load() & cObj::kFlagCollision, 0u);
}

TEST_F(RoomHooksTest, VisibilityFollowsTheRoomsLayerSets)
{
    ScrPieceSpec on = Piece("group3");
    on.visibilityGroup = 3;
    ScrPieceSpec off = Piece("group4");
    off.visibilityGroup = 4;
    ScrPieceSpec none = Piece("nogroup");
    none.visibilityGroup = 0xFFFF;
    // Three rooms, of which only 0x121 gets a layer entry later on. The other two have none, yet
    // the expected results differ: 0x130 stays shown and 0x125 is hidden.
    cTestRoom a(kRoomB, RoomMembers(kRoomB, Scr({on, off, none}), {}));
    cTestRoom area(0x130, RoomMembers(0x130, Scr({Piece("area")}), {}));
    cTestRoom bare(0x125, RoomMembers(0x125, Scr({Piece("bare")}), {}));
    a.Start();
    area.Start();
    bare.Start();
    ObjManager::RefreshScrollPieceVisibility();
    for (ScrollPiece* p : Pieces())
        EXPECT_EQ(p->IsShown(), 1) << p->GetName() << ": a table without data shows everything";
    // Adding the first id changes the rule for all rooms. Until then an empty table hides nothing;
    // from here on a piece needs its group among its room's layers, and a group of 0xFFFF, stored
    // as 0, no longer passes.
    ASSERT_GE(RoomLayerTable::AddId(kRoomB), 0);
    RoomLayerTable::SetLayer(kRoomB, 3);
    ObjManager::RefreshScrollPieceVisibility();
    const struct {
        const char* name;
        int shown;
    } expect[] = {{"group3", 1}, {"group4", 0}, {"nogroup", 0}, {"area", 1}, {"bare", 0}};
    for (const auto& e : expect)
        EXPECT_EQ(ObjManager::FindScrollPieceByName(e.name)->IsShown(), e.shown) << e.name;
    // Game flags are static state, so the bit is cleared by hand at the end. The checks in between
    // use EXPECT, because a failing ASSERT would return early and leave the bit set for later
    // tests.
    GameFlags::SetBits(RoomLayerTable::kAllLayersWord, RoomLayerTable::kAllLayersBit);
    ObjManager::RefreshScrollPieceVisibility();
    EXPECT_EQ(ObjManager::FindScrollPieceByName("bare")->IsShown(), 1);
    GameFlags::ClearBits(RoomLayerTable::kAllLayersWord, RoomLayerTable::kAllLayersBit);
}

// The key travels in the spawn's entry word. The cast is unchecked, so only ids whose objects
// derive from cScrollLinkObj may be passed, and a null from Create comes back as null.
cScrollLinkObj* MakeAnchor(std::uint32_t id, int key, float y = 0.0f)
{
    ObjSpawnInfo spawn;
    spawn.entryWord = key;
    spawn.position = D3DXVECTOR4(0.0f, y, 0.0f, 1.0f);
    return static_cast<cScrollLinkObj*>(ObjManager::Create(id, &spawn, -1));
}

TEST_F(RoomHooksTest, AnchorsBindPiecesOfTheirKeyBeforeAndAfterTheRoomLoads)
{
    ScrPieceSpec early = Piece("early");
    early.linkKey = 5;
    ScrPieceSpec late = Piece("late");
    late.linkKey = 6;
    cTestRoom room(kRoomA, RoomMembers(kRoomA, Scr({early, late, Piece("free")}), {}));
    // Created before the room starts, so the piece with key 5 finds its anchor already registered.
    // The anchor for key 6 comes after the start and has to find its piece instead.
    cScrollLinkObj* first = MakeAnchor(cScrollLinkObj::kAnchorId, 5, 2.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->IsActive(), 0) << "anchors deactivate themselves";
    room.Start();
    ScrollPiece* e = ObjManager::FindScrollPieceByName("early");
    ScrollPiece* l = ObjManager::FindScrollPieceByName("late");
    EXPECT_EQ(e->GetLinkedObject(), first) << "bound at creation";
    EXPECT_EQ(l->GetLinkedObject(), nullptr);
    cScrollLinkObj* second = MakeAnchor(cScrollLinkObj::kScriptAnchorId, 6);
    EXPECT_EQ(l->GetLinkedObject(), second) << "bound at registration";
    cScrollLinkObj* twin = MakeAnchor(cScrollLinkObj::kAnchorId, 5);
    EXPECT_EQ(ScrollLinkTable::Find(5), first) << "a second object of a key is not registered";
    // The twin is retired before its release, while the other two anchors below are released
    // first, so both orders are covered.
    twin->Retire();
    twin->Release();
    EXPECT_EQ(ScrollLinkTable::Find(5), first) << "and its release leaves the first in place";
    EXPECT_EQ(e->GetLinkedObject(), first);

    // The anchor's relative matrix is zero until its first PreUpdate, then
    // carries the piece as the anchor moves.
    EXPECT_EQ(first->GetRelativeMatrix()._44, 0.0f);
    // The anchor was spawned at y 2 and moves to 5, so the piece is carried by the difference, 3,
    // and not to 5. PreUpdate must run before the piece's Update, since it computes the matrix
    // that the piece then uses.
    first->Position().y = 5.0f;
    first->PreUpdate();
    e->Update();
    EXPECT_FLOAT_EQ(e->Root().world._42, 3.0f);
    // Both bits are set by hand so that the check after the release can show that unbinding clears
    // them.
    e->Root().flags |= cModelNode::kLocalLocked | cModelNode::kWorldFixed;
    first->Release();
    EXPECT_EQ(e->GetLinkedObject(), nullptr);
    EXPECT_EQ(e->Root().flags & (cModelNode::kLocalLocked | cModelNode::kWorldFixed), 0u)
        << "unbinding hands the piece back to its own transform";
    EXPECT_EQ(ScrollLinkTable::Find(5), nullptr);
    first->Retire();
    second->Release();
    second->Retire();
}

TEST_F(RoomHooksTest, TurnersAndTurningPiecesMoveByTheFrame)
{
    cScrollLinkObj* turner = MakeAnchor(cScrollLinkObj::kTurnerId, 9, 1.0f);
    ASSERT_NE(turner, nullptr);
    turner->Update();
    EXPECT_FLOAT_EQ(turner->Position().y, 1.0f) << "the first bob is sin 0";
    EXPECT_FLOAT_EQ(turner->Angles().y, ct0000::kTurnPerUpdate);
    // Starts at 1 because one update has already run, making 600 in all. That is one full period
    // of the bob, so the sine steps cancel out and the counter is back at 0, while the turn keeps
    // adding up.
    for (int i = 1; i < 600; ++i)
        turner->Update();
    EXPECT_NEAR(turner->Position().y, 1.0f, 1e-4f) << "600 bobs sum to nothing";
    EXPECT_EQ(turner->GetCounter(), 0);
    EXPECT_NEAR(turner->Angles().y, 600 * ct0000::kTurnPerUpdate, 1e-3f);
    turner->Release();
    turner->Retire();

    ScrPieceSpec spin = Piece("spin");
    spin.flags = 0x80000000u;
    spin.turnPerFrame[1] = 0.01f;
    cTestRoom room(kRoomA, RoomMembers(kRoomA, Scr({spin}), {}));
    room.Start();
    ScrollPiece* p = ObjManager::FindScrollPieceByName("spin");
    for (int i = 0; i < 60; ++i)
        p->Update();
    EXPECT_NEAR(p->Angles().y, 0.6f, 1e-5f);
    // The hold does not freeze the piece at 0.6. One update with the bit set puts it back to the
    // angles it started with, here 0.
    GameFlags::SetBits(sc0001::kHoldWord, sc0001::kHoldTurning);
    p->Update();
    EXPECT_EQ(p->Angles().y, 0.0f) << "held at the start angles";
    GameFlags::ClearBits(sc0001::kHoldWord, sc0001::kHoldTurning);
}

// The fade parks the first mesh's draw word only for a mesh whose word is 0
// or was saved before; without collision nothing changes.
TEST_F(RoomHooksTest, FadeTouchesTheDrawWordOnlyOfMeshesThatTakePart)
{
    ScrPieceSpec solid = Piece("solid");
    // This flag gives "solid" collision. "ghost" is built without it, so its alpha must stay where
    // the test puts it.
    solid.flags = 0x20000000u;
    cTestRoom room(kRoomA, RoomMembers(kRoomA, Scr({solid, Piece("ghost")}), {}));
    room.Start();
    ScrollPiece* p = ObjManager::FindScrollPieceByName("solid");
    cModelMesh* mesh = p->GetMesh(0);
    GameFlags::SetBits(2, 0x40000000);
    // Any value other than 0 marks the mesh as one whose draw word is left alone. The alpha still
    // goes from 0.5 to 1.0, so only the word is exempt.
    mesh->DrawState()->word70 = 7;
    mesh->SetFadeAlpha(0.5f);
    p->UpdateFade();
    EXPECT_EQ(mesh->GetFadeAlpha(), 1.0f) << "full opacity";
    EXPECT_EQ(mesh->DrawState()->word70, 7);
    EXPECT_EQ(p->GetSavedMeshWord(), ScrollPiece::kNoMeshWord) << "a word other than 0 is never saved";
    mesh->DrawState()->word70 = 0;
    // The first call left the alpha at 1.0, so it has to be lowered again. Without a change of
    // alpha UpdateFade does nothing and the word would not be saved.
    mesh->SetFadeAlpha(0.5f);
    p->UpdateFade();
    EXPECT_EQ(p->GetSavedMeshWord(), 0);
    EXPECT_EQ(mesh->DrawState()->word70, 0) << "opaque again: the saved word";
    p->UpdateFade();
    EXPECT_EQ(p->GetSavedMeshWord(), 0) << "no change of alpha, nothing done";

    ScrollPiece* ghost = ObjManager::FindScrollPieceByName("ghost");
    ghost->GetMesh(0)->SetFadeAlpha(0.5f);
    ghost->UpdateFade();
    EXPECT_EQ(ghost->GetMesh(0)->GetFadeAlpha(), 0.5f) << "without collision the alpha stays";
    GameFlags::ClearBits(2, 0x40000000);
}

// The cut-scene's piece operations: alpha by object id and key, a room's
// pieces hidden whatever their layers, and the visibility mask the scene
// passes (room, piece number, visible).
TEST_F(RoomHooksTest, PieceAlphaByIdRoomHidingAndTheVisibilityMask)
{
    // Both pieces of room a have key 4 and differ in object id, so the alpha call must match on
    // both values to change only the turner.
    ScrPieceSpec turning = Piece("turner", 4);
    turning.flags = 0x80000000u;
    ScrPieceSpec second = Piece("still", 4);
    second.visibilityGroup = 7;
    cTestRoom a(kRoomA, RoomMembers(kRoomA, Scr({second, turning}), {}));
    cTestRoom b(kRoomB, RoomMembers(kRoomB, Scr({Piece("floor", 4)}), {}));
    a.Start();
    b.Start();
    ObjManager::SetPieceAlpha(0.5f, ScrollPiece::kTurningId, 4);
    EXPECT_NEAR(ObjManager::GetPieceAlpha(ScrollPiece::kTurningId, 4), 0.5f, 1.0f / 255);
    EXPECT_NEAR(ObjManager::FindScrollPieceByName("still")->GetMesh(0)->GetAlpha(), 1.0f, 1.0f / 255)
        << "only the object id's pieces";
    EXPECT_FLOAT_EQ(ObjManager::GetPieceAlpha(ScrollPiece::kTurningId, 5), -1.0f) << "no piece of that key";

    // Hiding only takes effect at the next refresh and lasts until ShowRoom, so the room is shown
    // again before the mask is tested.
    ScrollPieces::HideRoom(kRoomA);
    ObjManager::RefreshScrollPieceVisibility();
    EXPECT_EQ(ObjManager::FindScrollPieceByName("still")->IsShown(), 0);
    EXPECT_EQ(ObjManager::FindScrollPieceByName("turner")->IsShown(), 0);
    EXPECT_EQ(ObjManager::FindScrollPieceByName("floor")->IsShown(), 1);
    ScrollPieces::ShowRoom(kRoomA);
    // Static so that the lambda can write to it without a capture, which keeps the lambda
    // convertible to a plain function pointer.
    static int seenRoom = 0;
    ObjManager::RefreshScrollPieceVisibility([](int room, int piece, int visible) {
        // The piece number handed to the mask is the visibility group, which is 7 for "still".
        if (piece == 7)
            seenRoom = room;
        // Returning 0 hides the piece. For the others the value passed in is returned, so the mask
        // leaves the layer result as it was.
        return piece == 7 ? 0 : visible;
    });
    EXPECT_EQ(seenRoom, kRoomA);
    EXPECT_EQ(ObjManager::FindScrollPieceByName("still")->IsShown(), 0) << "piece number 7 masked";
    EXPECT_EQ(ObjManager::FindScrollPieceByName("turner")->IsShown(), 1);
}

} // namespace
