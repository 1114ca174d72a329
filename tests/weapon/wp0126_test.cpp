// The linked throwing pieces wp0126 / wp0127: throws only from a game
// object's bone, the pin of a caught player and the early return, program
// B's single bounce, the hold program ignoring the holder's motions, the
// motion table of each piece, and a thrower that retired.

#include "EnemyWeaponWorld.h"

#include "hit/cAtHit.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/wp0126.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// Every name gets the same generated motion, so tests tell motions apart by type and number, not
// by content. An empty bank name leaves the effect member out of the pack.
fixtures::Bytes LinkedMotionPack(const std::vector<std::string>& names, const std::string& bank)
{
    std::vector<fixtures::DatMember> members;
    for (const std::string& n : names)
        members.push_back({n + ".mot", "mot", fullbody_world::Motion(8, false)});
    if (!bank.empty())
        members.push_back({bank, "eff", weapon_world::TestBank()});
    return fixtures::BuildDat(members);
}

struct Wp0126Test : ::testing::Test {
    cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;
    cGameObj* figure = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        for (const char* id : {"wp0126", "wp0127", "wp0163", "wp0164"})
            ASSERT_TRUE(w.AddPack(enemy_weapon_world::OwnPack(id, {}), std::string(id) + ".dat"));
        // The numbered motions of both pieces sit together in one pack, while motion 000 of each
        // comes from a second pack along with the effect bank.
        ASSERT_TRUE(w.AddPack(LinkedMotionPack({"wp0126_400", "wp0126_401", "wp0126_402", "wp0126_601", "wp0126_602",
                                                "wp0126_604", "wp0126_605",
                                                "wp0126_311", "wp0126_426", "wp0126_001", "wp0127_316", "wp0127_318",
                                                "wp0127_001"},
                                               ""),
                              "em004f.dat"));
        ASSERT_TRUE(w.AddPack(LinkedMotionPack({"wp0126_000", "wp0127_000"}, "wp0126.eff"), "wp0162.dat"));
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        // The global is cleared before the figure is destroyed, so that nothing run during the
        // teardown can reach a dead player through it.
        gPlayer = nullptr;
        tables.reset();
        w.DestroyMade();
        // The figure was made directly with ObjNew instead of through the world's Make, so the
        // fixture retires and destroys it itself. A test that has already done so leaves the
        // pointer null.
        if (figure != nullptr) {
            figure->Retire();
            figure->Destroy(true);
        }
    }
    // The player: a figure with bones of its own at `at`.
    cGameObj* Figure(const D3DXVECTOR4& at)
    {
        figure = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        // Keep returns a reference to bytes the world stores, so the raw pointers passed to
        // LoadModel do not refer to a temporary.
        fixtures::Bytes& model = w.Keep(demodata::WeaponPiecesModel(4, {{0}}));
        fixtures::Bytes& tex = w.Keep(demodata::TextureImage());
        figure->buildContext = &ObjManager::BuildContext();
        EXPECT_EQ(figure->cObjMot::LoadModel(model.data(), model.size(), tex.data(), tex.size()), 1);
        figure->Activate();
        figure->Position() = at;
        // The position was just written, so the matrices are rebuilt here to have the bones' world
        // positions agree with it before any step reads them.
        figure->UpdateMatrices();
        gPlayer = figure;
        return figure;
    }
    wp0126* Piece(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = 0x40000000;
        auto* p = AsWp0126(w.Make(id, spawn));
        if (p != nullptr)
            p->Activate();
        return p;
    }
    // Tests write a victim into this attack's firstVictim to stage a hit, which spares them from
    // arranging a real collision.
    static cAtHit* Attack(wp0126& p) { return static_cast<cAtHit*>(ObjClassMember(p, ObjMem::AtHit, 0)); }
    // The translation is read from the fourth matrix row, as D3DX matrices work on row vectors. A
    // missing bone falls back to the holder's own position.
    D3DXVECTOR4 HolderBone(int bone)
    {
        const cModelNode* n = w.holder->GetBone(bone);
        return n != nullptr ? D3DXVECTOR4(n->world._41, n->world._42, n->world._43, 1.0f) : w.holder->Position();
    }
};

TEST_F(Wp0126Test, TheFirstPieceShowsItsHudIconAndTheSecondNone)
{
    for (auto [id, icon] : {std::pair{Wp(0x126), 5}, {Wp(0x127), -1}}) {
        wp0126* p = Piece(id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->hudIcon, icon) << std::hex << id;
    }
}

TEST_F(Wp0126Test, APieceThrownOffAGameObjectsBoneOnlyFlies)
{
    wp0126* p = Piece(Wp(0x126));
    ASSERT_NE(p, nullptr);
    // The first throw comes before any attachment and must change nothing. The identical call
    // after attaching succeeds, so the attachment is what decides.
    p->Throw(D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f));
    EXPECT_EQ(p->throwA, 0) << "not attached";
    ASSERT_EQ(p->AttachToBone(w.holder, 12), 1);
    p->Throw(D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f));
    EXPECT_EQ(p->throwA, 1);
    // The throw releases the piece but stores the thrower and the bone number, which is what the
    // way back needs to attach it again.
    EXPECT_EQ(p->IsAttached(), 0);
    EXPECT_EQ(p->Thrower(), w.holder);
    EXPECT_EQ(p->throwerBone, 12);
}

TEST_F(Wp0126Test, ACaughtPlayerIsPinnedThenThePieceReturnsEarlyWhenTheThrowerComesNear)
{
    struct Case {
        bool programB;
        float offset; // of the figure from the thrower's bone
        // At 30 units the pin runs its full length, 60 frames for the first piece and 45 for
        // program B. Close to the thrower's bone it ends sooner: 35 frames for the first piece at
        // 1.5, and 30 for program B at both 2.2 and 1.5.
        int frames;   // from the catch to the return
    } cases[] = {{false, 30.0f, 60}, {false, 1.5f, 35}, {true, 30.0f, 45}, {true, 2.2f, 30}, {true, 1.5f, 30}};
    for (const Case& c : cases) {
        const D3DXVECTOR4 bone = HolderBone(12);
        Figure(D3DXVECTOR4(bone.x + c.offset, bone.y, bone.z, 1.0f));
        wp0126* p = Piece(Wp(c.programB ? 0x127 : 0x126));
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->AttachToBone(w.holder, 12), 1);
        if (c.programB)
            p->ThrowB(D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f));
        else
            p->Throw(D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f));
        // Set ahead of the flight so that program B's single bounce counts as used and cannot turn
        // the piece before the staged catch.
        p->bounced = 1;
        for (int f = 0; f < 3; ++f) {
            // Written inside the loop and not once before it, so every step starts with flight
            // allowed whatever the step before did to the word.
            p->flightAllowed = 1;
            cWeaponWorld::Step(*p);
        }
        ASSERT_EQ(p->step, 1);
        // The stored victim is the hit owner of the figure that gPlayer points to, which makes
        // this hit a caught player. The next step must turn it into an attachment to the figure.
        Attack(*p)->firstVictim.store(&figure->hitOwner);
        p->flightAllowed = 1;
        cWeaponWorld::Step(*p);
        ASSERT_EQ(p->caughtPlayer, 1);
        EXPECT_EQ(p->GetAttachParent(), figure);
        // Counting starts after the step that made the catch, so that step is not part of the
        // expected number. The limit of 100 turns a piece that stays pinned into a failed
        // comparison instead of an endless loop.
        int frames = 0;
        while (p->returning == 0 && frames < 100) {
            cWeaponWorld::Step(*p);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.programB << " " << c.offset;
        // Back home: attached to the thrower's bone again.
        for (int f = 0; f < 200 && (p->throwA != 0 || p->throwB != 0); ++f)
            cWeaponWorld::Step(*p);
        EXPECT_EQ(p->GetAttachParent(), w.holder) << c.programB << " " << c.offset;
        // The bone number must be the one the piece was thrown from, not merely some bone of the
        // right parent.
        EXPECT_EQ(p->attachBone, 12);
        p->Retire();
        figure->Retire();
        figure->Destroy(true);
        // The next case makes a figure of its own, and TearDown destroys whatever this pointer
        // holds, so it is cleared to prevent a second destruction.
        figure = nullptr;
        gPlayer = nullptr;
    }
}

TEST_F(Wp0126Test, ProgramBBouncesOncePerFlight)
{
    const D3DXVECTOR4 bone = HolderBone(12);
    // The figure stands one unit ahead along +z, in the path of a throw that moves 0.2 along the
    // same axis.
    Figure(D3DXVECTOR4(bone.x, bone.y, bone.z + 1.0f, 1.0f));
    wp0126* p = Piece(Wp(0x127));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->AttachToBone(w.holder, 12), 1);
    p->ThrowB(D3DXVECTOR4(0.0f, 0.0f, 0.2f, 0.0f));
    int bounces = 0;
    D3DXVECTOR4 before = p->flightVelocity;
    for (int f = 0; f < 12 && p->returning == 0; ++f) {
        p->flightAllowed = 1;
        cWeaponWorld::Step(*p);
        // A bounce is recognised as a change of the z velocity between two frames. The count
        // therefore also relies on flight leaving z alone otherwise: a gradual slowdown would be
        // counted frame by frame.
        if (p->flightVelocity.z != before.z)
            ++bounces;
        before = p->flightVelocity;
        // The figure keeps beside the piece.
        figure->Position() = p->Position();
    }
    EXPECT_EQ(bounces, 1);
    // The range runs from -0.21 to 0.41, so it accepts the throw's speed of 0.2 in either
    // direction. It bounds the speed after the bounce and does not check which way the piece
    // flies.
    EXPECT_NEAR(p->flightVelocity.z, 0.1f, 0.31f);
}

TEST_F(Wp0126Test, ThePlayersThrowFlies24FramesOrComesBackOnAHit)
{
    for (bool hit : {false, true}) {
        wp0126* p = Piece(Wp(0x126));
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->AttachToBone(w.holder, 12), 1);
        p->StartPlayerThrow(D3DXVECTOR4(0.0f, 0.0f, 0.1f, 0.0f));
        ASSERT_EQ(p->playerThrow, 1);
        int frames = 0;
        while (p->returning == 0 && frames < 60) {
            p->flightAllowed = 1;
            // The victim is stored before the fourth step, when three frames have been counted.
            // The return shows after the fifth step, hence the expected 5.
            if (hit && frames == 3)
                Attack(*p)->firstVictim.store(&w.holder->hitOwner);
            cWeaponWorld::Step(*p);
            ++frames;
        }
        // Without a hit the 24 frames of flight pass first and the return shows in the step after
        // them, giving 25.
        EXPECT_EQ(frames, hit ? 5 : 25) << hit << " (no catchable target)";
        EXPECT_EQ(p->returnRequested, hit ? 1 : 0);
        // Returning is a phase of its own: playerThrow stays set until the piece has arrived, so
        // the test steps on before it checks the parent.
        for (int f = 0; f < 100 && p->playerThrow != 0; ++f)
            cWeaponWorld::Step(*p);
        EXPECT_EQ(p->playerThrow, 0);
        EXPECT_EQ(p->GetAttachParent(), w.holder) << "home again";
        p->Retire();
    }
}

TEST_F(Wp0126Test, TheHoldProgramIgnoresTheHoldersMotions)
{
    wp0126* p = Piece(Wp(0x126));
    ASSERT_NE(p, nullptr);
    p->PlayMotion(1);
    EXPECT_EQ(p->motionType, 1);
    p->StartHold(2);
    // Starting with 2 enters the program directly at step 4, whereas the test that starts with 0
    // has to pass through step 3 first.
    EXPECT_EQ(p->step, 4);
    EXPECT_EQ(p->parameter, 1);
    p->PlayMotion(5);
    // Type 1 was set before the hold, so an unchanged value shows that the request for 5 was
    // dropped and not merely delayed to a default.
    EXPECT_EQ(p->motionType, 1) << "ignored";
    p->ReturnToHolder();
    // Returning to the holder clears the word that blocked the motions, which is why the same
    // request for type 5 is accepted on the next line.
    EXPECT_EQ(p->noHolderMotions, 0);
    p->PlayMotion(5);
    EXPECT_EQ(p->motionType, 5);
}

TEST_F(Wp0126Test, EachPieceHasItsOwnRowsOfTheMotionTable)
{
    wp0126* first = Piece(Wp(0x126));
    wp0126* second = Piece(Wp(0x127));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A null number means that the piece has no motion for that type. Type 14 exists for the
    // second piece only, 26 for the first only, and 25 for neither; 0 and 55 lie just outside the
    // range from 1 to 54 and give nothing.
    struct Case {
        int type;
        const char* firstNumber;
        const char* secondNumber;
        const char* seq;
    } cases[] = {{1, "001", "001", nullptr},  {12, "300", "300", "300_1"}, {14, nullptr, "301", nullptr},
                 {22, "304", "304", "304_2"}, {25, nullptr, nullptr, nullptr}, {26, "311", nullptr, nullptr},
                 {28, nullptr, "316", nullptr}, {41, "533", "533", nullptr},   {54, "257", "257", nullptr},
                 {0, nullptr, nullptr, nullptr}, {55, nullptr, nullptr, nullptr}};
    // strcmp must not be given null, so the null cases are settled first. Texts are compared,
    // since equal literals need not share an address.
    const auto same = [](const char* a, const char* b) {
        return (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && std::strcmp(a, b) == 0);
    };
    for (const Case& c : cases) {
        const char* seq = nullptr;
        EXPECT_TRUE(same(first->MotionByType(c.type, &seq), c.firstNumber)) << c.type;
        // The sequence name is compared only where the first piece has a motion. For type 14, for
        // example, it has none, and the content of seq is left unchecked.
        if (c.firstNumber != nullptr) {
            EXPECT_TRUE(same(seq, c.seq)) << c.type;
        }
        EXPECT_TRUE(same(second->MotionByType(c.type, &seq), c.secondNumber)) << c.type;
    }
}

TEST_F(Wp0126Test, APieceWhoseThrowerRetiredDropsWhereItIs)
{
    // Remembered so the end of the test can show that the world's own holder was not replaced
    // while another thrower came and went.
    cGameObj* holder = w.holder;
    wp0126* p = Piece(Wp(0x126));
    ASSERT_NE(p, nullptr);
    // A thrower of its own that retires mid-flight.
    cGameObj* thrower = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    // Thirteen bones are numbered 0 to 12, so the attachment to bone 12 below has a bone to use.
    fixtures::Bytes& model = w.Keep(demodata::WeaponPiecesModel(13, {{0}}));
    fixtures::Bytes& tex = w.Keep(demodata::TextureImage());
    thrower->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(thrower->cObjMot::LoadModel(model.data(), model.size(), tex.data(), tex.size()), 1);
    thrower->UpdateMatrices();
    ASSERT_EQ(p->AttachToBone(thrower, 12), 1);
    p->Throw(D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f));
    p->flightAllowed = 1;
    cWeaponWorld::Step(*p);
    // Retiring comes while the piece is in flight, and the object itself is destroyed only after
    // the checks. The piece must lose its thrower from the retirement alone.
    thrower->Retire();
    for (int f = 0; f < 5; ++f)
        cWeaponWorld::Step(*p);
    EXPECT_EQ(p->Thrower(), nullptr);
    EXPECT_EQ(p->throwA, 0);
    // With nobody to return to, the throw ends and the piece becomes an ordinary dropped weapon.
    EXPECT_EQ(p->action, cEnemyWeapon::kDropped);
    thrower->Destroy(true);
    EXPECT_EQ(w.holder, holder);
}

// Kept at namespace level because the hook that reads it is a lambda without captures; the test
// changes it to play the player's part.
int gHoldState = 0;

TEST_F(Wp0126Test, TheHoldProgramHidesThePieceTillThePlayerLetsGoThenReadiesItOnTheThrowersBone2)
{
    wp0126* p = Piece(Wp(0x126));
    ASSERT_NE(p, nullptr);
    const cEnemyWeaponHooks before = EnemyWeaponHooks();
    // A copy of the current hooks is changed in one entry, so the others keep working and the
    // saved set can be put back at the end.
    cEnemyWeaponHooks hooks = before;
    hooks.weaponHold = [](cGameObj*) { return gHoldState; };
    SetEnemyWeaponHooks(hooks);
    gHoldState = 0;
    gPlayer = w.holder;
    // No throw happens in this test, so the thrower is set by hand. The holder plays both the
    // thrower and the player.
    p->thrower.Set(w.holder);
    p->StartHold(0);
    int f = 0;
    for (; f < 30 && p->step < 3; ++f)
        cWeaponWorld::Step(*p);
    ASSERT_EQ(p->step, 3) << "the pull-in ends with its blend";
    // Twenty steps with the hold state at 0 must leave the program waiting at step 3: it moves on
    // by the player's release and not by time.
    for (int k = 0; k < 20; ++k) {
        cWeaponWorld::Step(*p);
        ASSERT_EQ(p->step, 3);
        EXPECT_EQ(p->IsActive(), 0) << "hidden while the player holds it";
    }
    // The release takes effect one step at a time: the first update goes from 3 to 4, the second
    // from 4 to 5, where the piece must be visible again.
    gHoldState = wp0126::kHoldReleased;
    cWeaponWorld::Step(*p);
    EXPECT_EQ(p->step, 4);
    cWeaponWorld::Step(*p);
    EXPECT_EQ(p->step, 5);
    EXPECT_EQ(p->IsActive(), 1);
    for (f = 0; f < 30 && p->step < 7; ++f)
        cWeaponWorld::Step(*p);
    ASSERT_EQ(p->step, 7);
    EXPECT_EQ(p->GetAttachParent(), w.holder);
    EXPECT_EQ(p->attachBone, 2);
    // The comparison is exact, so the final place on bone 2 has to be assigned as such; a blend
    // that stops close to it would fail.
    EXPECT_EQ(p->Position(), D3DXVECTOR4(-0.163f, 0.343f, 0.836f, 1.0f));
    // The holder's motions stay ignored the whole time.
    p->PlayMotion(1);
    EXPECT_NE(p->motionType, 1);
    SetEnemyWeaponHooks(before);
    gPlayer = nullptr;
}

TEST_F(Wp0126Test, Types47And50AddALayerWhoseWeightTheHolderSets)
{
    wp0126* p = Piece(Wp(0x126));
    ASSERT_NE(p, nullptr);
    for (int type : {wp0126::kLayerTypeA, wp0126::kLayerTypeB}) {
        p->PlayMotion(type);
        ASSERT_NE(p->layerMotion, nullptr) << type;
        EXPECT_EQ(p->layerType, type);
        // A new layer starts without weight, also in the second pass, where layerWeight was set to
        // 0.7 earlier. The weight reaches the layer in the step.
        EXPECT_EQ(p->layerMotion->weight, 0.0f);
        p->layerWeight = 0.7f;
        cWeaponWorld::Step(*p);
        EXPECT_FLOAT_EQ(p->layerMotion->weight, 0.7f) << type;
    }
    p->PlayMotion(1);
    // A type that needs no layer has to remove the one left by the type before it.
    EXPECT_EQ(p->layerMotion, nullptr);
}

TEST_F(Wp0126Test, ThePlayersThrowTurnsThePiecesMinusXAlongTheThrow)
{
    wp0126* p = Piece(Wp(0x126));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->AttachToBone(w.holder, 12), 1);
    const D3DXVECTOR4 direction(0.0f, 0.0f, 1.0f, 0.0f);
    p->StartPlayerThrow(direction);
    ASSERT_EQ(p->playerThrow, 1);
    // The first matrix row is where the piece's X axis points. For a throw along (0, 0, 1) it has
    // to be (0, 0, -1), so its negative gives the direction back.
    const D3DXMATRIX& r = p->RotationMatrix();
    EXPECT_NEAR(-r._11, direction.x, 1e-3f);
    EXPECT_NEAR(-r._12, direction.y, 1e-3f);
    EXPECT_NEAR(-r._13, direction.z, 1e-3f);
}

TEST_F(Wp0126Test, Wp0164HangsAheadOfItsFirstPieceTurnedRoundWhereverThatStands)
{
    // The second spawn point is away from the origin. At the origin alone, a partner placed in
    // world coordinates would look the same as one placed relative to the first piece.
    for (const D3DXVECTOR4& at : {D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), D3DXVECTOR4(10.0f, 2.0f, -4.0f, 1.0f)}) {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.position = at;
        auto* first = AsWp0126(w.Make(Wp(0x163), spawn));
        ASSERT_NE(first, nullptr);
        // Only the first piece is spawned by the test; the second is made along with it and
        // reached through Partner.
        wp0126* second = AsWp0126(first->Partner());
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->objId, Wp(0x164));
        EXPECT_EQ(second->GetAttachParent(), first);
        EXPECT_EQ(second->Position(), D3DXVECTOR4(0.0f, 0.0f, wp0126::kPartnerAhead, 1.0f)) << at.x;
        EXPECT_NEAR(second->Angles().y, 3.14159265f, 1e-5f);
    }
}

} // namespace
