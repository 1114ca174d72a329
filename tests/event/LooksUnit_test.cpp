// The looks and costume units inside a Module on a player with a model of
// three meshes: UV offsets and mesh modes from the latest reached record
// (again after a rewind), bone flags once when due, the costume switch
// words and the companion and mesh rules of the costume selection.

#include "GameRecorder.h"

#include "event/units/ControlUnit.h"
#include "event/units/CostumeUnit.h"
#include "event/units/LooksUnit.h"
#include "model/ModelFixture.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"

using namespace unittest;

namespace {

namespace ll = LooksLayout;
namespace cl = CostumeLayout;
constexpr int kCostumeSlot = 2, kLooksSlot = 19, kControlSlot = 18;
constexpr std::int32_t kPlayerActor = 0x10000;

Body Uv(float u, float v, std::int32_t mesh)
{
    Body b(ll::kRecordBytes);
    b.Put(ll::kCommand, std::int32_t(ll::kUvOffsets));
    // Group A holds two UV pairs, the first twice the second. Uv(0.25, 0.5, 1) stores 0.5, 1.0,
    // 0.25, 0.5; the first pair ends up in uv3 and the second in uv1, so SecondU reads 0.5 and
    // FirstU 0.25.
    b.Put(ll::kUvGroupA, u * 2).Put(ll::kUvGroupA + 4, v * 2).Put(ll::kUvGroupA + 8, u).Put(ll::kUvGroupA + 12, v);
    // Each group can name four meshes, and -1 marks an unused entry. Group B names mesh 99, which
    // the model lacks and the unit has to skip.
    for (int k = 0; k < 4; ++k) {
        b.Put(ll::kUvGroupA + ll::kUvMeshes + 4 * k, std::int32_t(k == 0 ? mesh : -1));
        b.Put(ll::kUvGroupB + ll::kUvMeshes + 4 * k, std::int32_t(k == 0 ? 99 : -1)); // no such mesh
    }
    return b;
}

// Each pair is a mode and then a mesh: mode 1 shows, 2 hides, 0 does nothing, and mesh -1 stands
// for all. The command can be replaced because the control unit's test builds its mesh states with
// this helper too.
Body Meshes(std::vector<std::pair<std::int32_t, std::int32_t>> modes, std::int32_t command = ll::kMeshVisibility)
{
    Body b(ll::kRecordBytes);
    b.Put(ll::kCommand, command);
    for (std::size_t k = 0; k < modes.size(); ++k)
        b.Put(ll::kModes + 4 * k, modes[k].first).Put(ll::kMeshes + 4 * k, modes[k].second);
    return b;
}

// Mode 1 sets the flag and mode 2 clears it; bone -1 means every bone. Bit 0 of the options also
// calls the actor's event hide.
Body Bones(std::int32_t mode, std::int32_t bone, std::int32_t options = 0)
{
    Body b(ll::kRecordBytes);
    b.Put(ll::kCommand, std::int32_t(ll::kBoneFlags)).Put(ll::kBoneOptions, options);
    b.Put(ll::kBonePairs, mode).Put(ll::kBonePairs + 4, bone);
    return b;
}

// In the word fields 2 writes 0, 1 writes 1 and 0 leaves the word as it is.
Body Costume(std::int32_t companionA, std::int32_t mesh30, std::int32_t wordsAB, std::int32_t wordC)
{
    Body b(cl::kRecordBytes);
    b.Put(cl::kCompanionA, companionA).Put(cl::kMesh30, mesh30).Put(cl::kWordsAB, wordsAB).Put(cl::kWordCField, wordC);
    return b;
}

// An actor with a take of that length in each cut (records need one).
fixtures::EventActorSpec TakeActor(std::int32_t id, const std::vector<std::uint16_t>& cuts)
{
    fixtures::EventActorSpec a = actortest::Actor(id);
    for (std::uint16_t length : cuts)
        a.cuts.push_back({actortest::Take(eventtest::Motion(length))});
    return a;
}

class LooksUnitTest : public GameUnitTest {
protected:
    // The texture and model bytes are members, so they last as long as the test that uses the
    // loaded model.
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb;
    actortest::cActorProbe* body = nullptr;

    void SetUp() override
    {
        GameUnitTest::SetUp();
        fixtures::WmbModel m = model_test::BoneChainModel({0, 1, 2}, 1);
        // With the two copies the model has meshes 0 to 2, all from the same source, so any
        // difference between them comes from the unit.
        m.meshes.push_back(m.meshes[0]);
        m.meshes.push_back(m.meshes[0]);
        wmb = fixtures::WriteWmb(m);
        body = Make(actortest::kOther);
        body->buildContext = &ObjManager::BuildContext();
        ASSERT_NE(body->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()), 0);
        // The records name the player's actor id. Making this body the player object lets the
        // tests read the units' effects from it.
        SceneManager::SetPlayerObject(body);
    }
    void PlayOn(int slot, std::vector<fixtures::EventRecordSpec> records, std::vector<std::uint16_t> cuts = {60})
    {
        fixtures::EventSpec spec = eventtest::CutsOfLength(cuts);
        spec.hasActors = true;
        // The actor gets one take for each cut, with the cut's own length, so records may stand in
        // any of the cuts.
        spec.actors = {TakeActor(kPlayerActor, cuts)};
        fixtures::EventTrackSpec track;
        track.slot = slot;
        track.records = std::move(records);
        spec.tracks = {track};
        Play(spec);
    }
    float FirstU(int mesh) const { return body->GetMesh(mesh)->DrawState()->uv1[0]; }
    float SecondU(int mesh) const { return body->GetMesh(mesh)->DrawState()->uv3[0]; }
    // Bit 0 of the mesh flags is the shown bit.
    bool Shown(int mesh) const { return (body->GetMesh(mesh)->GetFlags() & 1u) != 0; }
};

TEST_F(LooksUnitTest, TheLatestReachedUvRecordWinsAgainAfterARewind)
{
    PlayOn(kLooksSlot, {Rec(kPlayerActor, 0, 10, Uv(0.25f, 0.5f, 1)), Rec(kPlayerActor, 0, 20, Uv(0.75f, 0.0f, 1))});
    PlayTo(0, 9);
    EXPECT_FLOAT_EQ(FirstU(1), 0.0f) << "not reached";
    PlayTo(0, 10);
    EXPECT_FLOAT_EQ(FirstU(1), 0.25f);
    EXPECT_FLOAT_EQ(SecondU(1), 0.5f);
    PlayTo(0, 25);
    EXPECT_FLOAT_EQ(FirstU(1), 0.75f);
    // The offsets are wiped by hand. They can only come back if the unit writes them again in the
    // next frame, without a new record being reached.
    body->GetMesh(1)->SetUvScroll(0.0f, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(FirstU(1), 0.75f) << "applied every frame";
    // Frame 15 lies between the records at 10 and 20, so going back makes the first one the latest
    // reached again.
    module.Env().RequestSetPosition(0, 15.0f);
    Frame();
    EXPECT_FLOAT_EQ(FirstU(1), 0.25f) << "the earlier record again";
    EXPECT_FLOAT_EQ(FirstU(0), 0.0f) << "other meshes untouched";
}

TEST_F(LooksUnitTest, MeshModesShowAndHideFromTheLatestRecord)
{
    PlayOn(kLooksSlot, {Rec(kPlayerActor, 0, 5, Meshes({{2, -1}})), Rec(kPlayerActor, 0, 10, Meshes({{1, 2}, {0, 0}}))});
    PlayTo(0, 5);
    // The OR is false only when all three meshes are hidden.
    EXPECT_FALSE(Shown(0) || Shown(1) || Shown(2)) << "mode 2 on mesh -1 hides every mesh";
    PlayTo(0, 10);
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0)) << "mode 0 does nothing";
    // At frame 6 the record at 5 is the latest once more, and it hides mesh 2 again.
    module.Env().RequestSetPosition(0, 6.0f);
    Frame();
    EXPECT_FALSE(Shown(2));
}

TEST_F(LooksUnitTest, BoneFlagsFireOnceWhenDue)
{
    PlayOn(kLooksSlot, {Rec(kPlayerActor, 0, 5, Bones(1, 1, 1)), Rec(kPlayerActor, 0, 8, Bones(2, -1))});
    PlayTo(0, 5);
    EXPECT_NE(body->GetBone(1)->flags & ll::kBoneFlag, 0u);
    EXPECT_EQ(body->GetBone(0)->flags & ll::kBoneFlag, 0u);
    EXPECT_EQ(body->hides, 1) << "option bit 0 calls the event hide";
    // The flag is set by hand on a bone that the first record does not name. It must survive to
    // frame 7, and it gives the record at 8, which clears every bone, something to undo here.
    body->GetBone(0)->flags |= ll::kBoneFlag;
    PlayTo(0, 7);
    EXPECT_NE(body->GetBone(0)->flags & ll::kBoneFlag, 0u) << "not applied again";
    PlayTo(0, 8);
    EXPECT_EQ(body->GetBone(0)->flags & ll::kBoneFlag, 0u);
    EXPECT_EQ(body->GetBone(1)->flags & ll::kBoneFlag, 0u);
}

TEST_F(LooksUnitTest, CostumeRecordsSetTheSwitchWordsWhichAre1AfterTheEvent)
{
    // The first record sends 2 for all the words, which makes them 0. The second sends 1 for A and
    // B but 0 for C, so C stays 0 until the end of the event puts it back to 1.
    PlayOn(kCostumeSlot, {Rec(kPlayerActor, 0, 2, Costume(0, 0, 2, 2)), Rec(kPlayerActor, 0, 6, Costume(0, 0, 1, 0))});
    PlayTo(0, 2);
    EXPECT_EQ(game.words[cl::kWordA], 0);
    EXPECT_EQ(game.words[cl::kWordB], 0);
    EXPECT_EQ(game.words[cl::kWordC], 0);
    PlayTo(0, 6);
    EXPECT_EQ(game.words[cl::kWordA], 1);
    EXPECT_EQ(game.words[cl::kWordC], 0) << "0 leaves it";
    PlayToEnd();
    EXPECT_EQ(game.words[cl::kWordC], 1);
}

// The es002c record holds or lets go of its actor (and sets words A and
// B), except under costume selections 0, 9 and 14.
TEST_F(LooksUnitTest, TheCostumeSelectionGatesTheCompanionRecord)
{
    // The first three selections are the ones that block the record; 3 stands for the others.
    for (const int costume : {0, 9, 14, 3}) {
        SCOPED_TRACE(costume);
        services.costume = costume;
        // A fresh recorder puts the words back to 1 and empties the log. It is assigned into the
        // same object, so the registered address remains valid.
        game = cRecordingGame{};
        fixtures::EventSpec spec = eventtest::CutsOfLength({30});
        spec.hasActors = true;
        // The second actor is the companion that the record holds or lets go of.
        spec.actors = {TakeActor(kPlayerActor, {30}), TakeActor(0xb002c, {30})};
        fixtures::EventTrackSpec track;
        track.slot = kCostumeSlot;
        track.records = {Rec(kPlayerActor, 0, 2, Costume(1, 0, 0, 0))};
        spec.tracks = {track};
        Play(spec);
        PlayTo(0, 3);
        const bool gated = costume == 0 || costume == 9 || costume == 14;
        // A blocked record leaves the word at its starting 1; otherwise it is 0. The words are
        // read before Stop because the end of an event sets them to 1.
        EXPECT_EQ(game.words[cl::kWordA], gated ? 1 : 0);
        module.Stop();
    }
}

// The control unit's mesh states apply every frame once reached; its mesh
// swap changes nothing outside event 0x11; its scale fires when due.
TEST_F(LooksUnitTest, ControlMeshStatesApplyOnceReachedTheSwapOnlyInEvent11)
{
    Body swap(ControlLayout::kRecordBytes);
    swap.Put(ControlLayout::kCommand, std::int32_t(ControlLayout::kMeshSwap));
    Body scale(ControlLayout::kRecordBytes);
    scale.Put(ControlLayout::kCommand, std::int32_t(ControlLayout::kScale)).Put(ControlLayout::kP, 2.0f);
    // The three kinds of record are reached one after the other at 2, 4 and 6, so each check below
    // can be tied to one of them.
    PlayOn(kControlSlot, {Rec(kPlayerActor, 0, 2, swap), Rec(kPlayerActor, 0, 4, scale),
                          Rec(kPlayerActor, 0, 6, Meshes({{2, 1}}, ControlLayout::kMeshVisibility))});
    PlayTo(0, 4);
    EXPECT_TRUE(Shown(0) && Shown(1) && Shown(2)) << "no swap in event 1";
    EXPECT_FLOAT_EQ(body->Scale().x, 2.0f);
    PlayTo(0, 6);
    EXPECT_FALSE(Shown(1));
    // The mesh is shown again by hand. One more frame must hide it, though its record was reached
    // earlier.
    body->GetMesh(1)->SetFlags(1, 1);
    Frame();
    EXPECT_FALSE(Shown(1)) << "applied every frame";
}

// A soldier (id 0x20000) also takes the scale as its own, which its frame
// puts back; other objects take only the scale.
TEST_F(LooksUnitTest, ControlScaleOfASoldierIsAlsoItsOwnScale)
{
    Body scale(ControlLayout::kRecordBytes);
    scale.Put(ControlLayout::kCommand, std::int32_t(ControlLayout::kScale)).Put(ControlLayout::kP, 1.5f);
    const std::uint32_t own = body->objId;
    // The second pass uses the body's own id, as the case that is no soldier.
    for (const std::uint32_t id : {ControlLayout::kScaledEnemy, own}) {
        game.log.Clear();
        PlayOn(kControlSlot, {Rec(kPlayerActor, 0, 4, scale)});
        // The id is changed only while the frames up to the record are played, so the start and
        // the stop of the event see the object's own id.
        body->objId = id;
        PlayTo(0, 4);
        body->objId = own;
        EXPECT_FLOAT_EQ(body->Scale().x, 1.5f) << std::hex << id;
        // The comparison works both ways: the call must be there for the soldier and must be
        // missing for the other object.
        EXPECT_EQ(game.log.Has("base scale 1.5"), id == ControlLayout::kScaledEnemy) << std::hex << id;
        module.Stop();
        // A scale left at 1.5 would let the next pass succeed without the record having done
        // anything.
        body->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

} // namespace
