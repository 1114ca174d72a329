// The finishers' props (et0024, et0025, et0027, et0028): made by 295, 296
// and 298 at the second pair pose of the player's motion (bone 1025); from
// there their own motions move them, and they go when their own sequence
// is over or the soldier breaks them, not when the move or its maker ends.
// Their model comes from their own packs: a missing or unreadable one fails
// the make.

#include "FixturePlayerTest.h"

#include "effectobj/PairedSetPieces.h"
#include "effectobj/et0024Family.h"
#include "enemy/cScriptedPartner.h"
#include "file/FileRegistry.h"
#include "file/ObjPackTables.h"
#include "fixtures/DatWriter.h"
#include "fixtures/SampleEf2.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "scene/ComboManager.h"
#include "scene/cButtonMash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The prop's pair pose in the player's motions: at the hands, ahead.
constexpr float kPropUp = 1.1f, kPropAhead = 0.6f, kPropTurn = 0.5f;
// Absolute tolerance for positions and yaw, since the expected place is worked out again with sin
// and cos rather than read back from the prop.
constexpr float kPropAt = 1e-4f;

// Adds six constant curves for bone 1025 to the idle motion. Being constant, they give the same
// pair pose at whatever frame a move samples it. Channels 1 and 2 hold the height and the distance
// ahead, channel 4 the turn about y; the rest stay 0, so the prop has no sideways offset.
fixtures::Bytes PropPoseMotion()
{
    fixtures::MotSpec spec = player_test::IdleMotion();
    for (int ch = 0; ch < 6; ++ch) {
        const float v = ch == 1 ? kPropUp : ch == 2 ? kPropAhead : ch == 4 ? kPropTurn : 0.0f;
        spec.curves.push_back(fixtures::MotConstCurve(1025, ch, v));
    }
    // The new curves were appended behind the idle ones, so they are sorted into bone order. The
    // sort must be stable to keep channels 0 to 5 of a bone in the order they were pushed.
    std::stable_sort(spec.curves.begin(), spec.curves.end(),
                     [](const fixtures::MotCurveSpec& a, const fixtures::MotCurveSpec& b) { return a.bone < b.bone; });
    return fixtures::WriteMot(spec);
}

// A minimal model: one material and one mesh, whose single batch uses the only bone, a root with
// parent -1.
fixtures::Bytes PropModel()
{
    fixtures::WmbModel m;
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    fixtures::WmbMesh mesh;
    mesh.boundsKind = 1;
    mesh.radius = 1.0f;
    mesh.batches[0].hasBones = true;
    mesh.batches[0].bones = {0};
    m.meshes = {mesh};
    fixtures::WmbBone b;
    b.id = 0;
    b.parent = -1;
    m.bones.push_back(b);
    return fixtures::WriteWmb(m).bytes;
}

// Holds what the finishers need around the player: the packs, a partner to grab and a table that
// exempts the props from pack loading. The registry and ObjPackTables are handed pointers into
// this fixture, so its members must stay put while a test runs.
struct FinisherPropsTest : player_test::cFixturePlayerTest {
    std::vector<fixtures::Bytes> packs;
    // The partner placed last; the tests that run several cases put a new one here for each.
    cScriptedPartner* e = nullptr;
    // The props are made without their packs being loaded: their members
    // are found by name.
    cObjPackTables tables = ObjPackTables::Get();
    // Storage behind tables.noPackIds. It must not grow once that pointer is taken.
    std::vector<int> noPack;

    void SetUp() override
    {
        cFixturePlayerTest::SetUp();
        // An ASSERT in the base SetUp leaves only that function, so without this check the set-up
        // would go on with no player.
        if (HasFatalFailure())
            return;
        // Copies the ids already listed without their closing -1, so that more can follow; a null
        // list counts as empty.
        for (const int* id = tables.noPackIds; id != nullptr && *id != -1; ++id)
            noPack.push_back(*id);
        noPack.insert(noPack.end(), {int(et0024::kId), int(et0025::kId), int(et0027::kId), int(et0028::kId),
                                     int(et0026::kId), int(et0029::kId), int(et002c::kId), -1});
        // Taken after the last insert, because an insert may move the vector's storage.
        tables.noPackIds = noPack.data();
        ObjPackTables::Set(&tables);
        cButtonMash::Reset();
        ComboManager::Restore();
        std::vector<fixtures::DatMember> members;
        // Each clip carries the same pair pose, so the expected place does not depend on which of
        // them an action plays.
        for (const char* n : {"610", "611", "612", "613", "614", "616", "618"}) {
            const std::string base = std::string("pl0010_") + n;
            members.push_back({base + ".mot", "mot", PropPoseMotion()});
            members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
        }
        AddPack("em000e.dat", members);
        // Only the four finisher props get packs here. et0026, et0029 and et002c are left without,
        // so that the model test decides for itself what each one finds.
        for (const char* n : {"et0024", "et0025", "et0027", "et0028"})
            AddPack((std::string(n) + ".dat").c_str(),
                        {{std::string(n) + ".wmb", "wmb", PropModel()},
                         {std::string(n) + ".wtb", "wtb", fixtures::PlaceholderWtb()}});
        e = Place();
    }
    void TearDown() override
    {
        // Drops the pointer to this fixture's tables before the fixture is destroyed.
        ObjPackTables::Set(nullptr);
        cButtonMash::Reset();
        ComboManager::Shutdown();
    }
    void AddPack(const char* name, const std::vector<fixtures::DatMember>& members)
    {
        // Stored first, since the registry is given the address of the stored bytes and not of a
        // local. A failed ASSERT leaves only this helper; the caller carries on.
        packs.push_back(fixtures::BuildDat(members));
        ASSERT_EQ(FileRegistry::Add(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()), name), 1);
    }
    // Builds a partner by hand instead of through ObjManager::Create, so its id, build context and
    // hit points are set here. It stands 2 units along z, which is straight ahead of a player at
    // the origin with yaw 0.
    cScriptedPartner* Place()
    {
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = 0x20000;
        o->buildContext = &ObjManager::BuildContext();
        o->hp = 500;
        o->Position() = o->centre = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
        o->UpdateMatrices();
        // The manager's lock is held from the insert into the main list until the return.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
    // Gives null both when the create fails and when the object is no cGameObj; the model test
    // relies on the first.
    cGameObj* MakeProp(std::uint32_t id)
    {
        return dynamic_cast<cGameObj*>(ObjManager::Create(id, nullptr, -1));
    }
    // Where the pose puts the prop in the player's frame now.
    D3DXVECTOR3 PoseNow() const
    {
        // Turns the ahead offset by the player's yaw; the height needs no turning. At the origin
        // with yaw 0 the result is (0, 1.1, 0.6).
        const float yaw = p->Angles().y;
        return D3DXVECTOR3(p->Position().x + kPropAhead * std::sin(yaw), p->Position().y + kPropUp,
                           p->Position().z + kPropAhead * std::cos(yaw));
    }
};

// One finisher and the props it must make. An id of 0 marks an unused second slot, which the test
// skips.
struct cPropCase {
    int action;
    void (pl0000::*enter)(cGameObj*);
    std::uint32_t ids[2];
};
const cPropCase kPropCases[] = {
    {295, &pl0000::EnterAction295, {et0024::kId, 0}},
    {296, &pl0000::EnterAction296, {et0025::kId, 0}},
    {298, &pl0000::EnterAction298, {et0027::kId, et0028::kId}},
};

// (Before the props' own classes the move carried them in its frame and
// they went with it; the props now follow only their own motions.)
TEST_F(FinisherPropsTest, TheMovePlacesItsPropsAtTheSecondPairPoseAndTheyOutliveIt)
{
    for (const cPropCase& c : kPropCases) {
        SCOPED_TRACE(c.action);
        e = Place();
        // Back to the origin for each case, so that nothing the previous move did to the player's
        // place or yaw carries over.
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles().y = 0.0f;
        p->UpdateMatrices();
        (p->*c.enter)(e);
        ASSERT_TRUE(p->IsAction(0, c.action));
        p->DispatchAction();
        std::vector<cGameObj*> props;
        for (std::uint32_t id : c.ids) {
            if (id == 0)
                continue;
            // Index 0 is enough because no id occurs in two cases: the first prop found is the one
            // this move made.
            auto* prop = dynamic_cast<cGameObj*>(ObjManager::FindByIdIndex(id, 0));
            ASSERT_NE(prop, nullptr) << std::hex << id;
            EXPECT_TRUE(AsBreakableProp(prop) != nullptr || AsPairedSetPiece(prop) != nullptr);
            // Read after the dispatch, so the pose is taken from where the player stands now and
            // not from where the move began.
            const D3DXVECTOR3 want = PoseNow();
            EXPECT_NEAR(prop->Position().x, want.x, kPropAt);
            EXPECT_NEAR(prop->Position().y, want.y, kPropAt);
            EXPECT_NEAR(prop->Position().z, want.z, kPropAt);
            // The player's yaw was set to 0 above, so the pose's own turn is all that is expected.
            EXPECT_NEAR(prop->Angles().y, kPropTurn, kPropAt);
            props.push_back(prop);
        }
        // The move over, the props stay on their own steps.
        p->SetAction(0, 1, 0, 0);
        for (cGameObj* prop : props) {
            prop->Update();
            EXPECT_FALSE(prop->IsRetired());
        }
    }
}

TEST_F(FinisherPropsTest, ThePropsTakeThePartnersSizeAndALargePartnerGivesTheLargeMotions)
{
    // Props of an earlier round may still be in the manager under the same id. Those already
    // checked are remembered, and the search below passes over them to the new one.
    std::vector<cObj*> seen;
    for (float size : {1.0f, 1.2f}) {
        SCOPED_TRACE(size);
        e = Place();
        e->Scale() = D3DXVECTOR4(size, size, size, 0.0f);
        e->UpdateMatrices();
        p->EnterAction296(e);
        ASSERT_TRUE(p->IsAction(0, 296));
        p->DispatchAction();
        et0025* prop = nullptr;
        for (int i = 0; i < 4 && prop == nullptr; ++i) {
            cObj* o = ObjManager::FindByIdIndex(et0025::kId, i);
            if (o != nullptr && std::find(seen.begin(), seen.end(), o) == seen.end())
                prop = dynamic_cast<et0025*>(o);
        }
        ASSERT_NE(prop, nullptr);
        seen.push_back(prop);
        EXPECT_FLOAT_EQ(prop->Scale().x, size);
        prop->Update();
        // Size 1.0 is not above 1, so it expects parameter 0; size 1.2 expects 1.
        EXPECT_EQ(prop->parameter, size > 1.0f ? 1 : 0);
    }
}

TEST_F(FinisherPropsTest, APropBreaksWhenTheSoldierBreaksItNotWhenItsMakerGoes)
{
    // What happens to the maker (first argument) or the prop (second), and the action the prop
    // must then be in.
    struct cCase {
        const char* what;
        void (*after)(cGameObj&, cGameObj&);
        int action;
    };
    const cCase cases[] = {
        {"broken by the soldier", [](cGameObj&, cGameObj& o) { et0024::Break(&o); }, cBreakableProp::kBreakAction},
        {"its maker retired", [](cGameObj& m, cGameObj&) { m.Retire(); }, 0},
        {"carried by a room's hold",
         [](cGameObj&, cGameObj& o) {
             et0024::Pickup(&o);
             et0024::CarryLower(&o);
             et0024::Throw(&o);
         },
         et0024::kThrowAction},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cScriptedPartner* maker = Place();
        // The maker is put into the finisher's action, so the second case retires it in the middle
        // of the move.
        maker->SetAction(0, 295, 0, 0);
        cGameObj* prop = MakeProp(et0024::kId);
        ASSERT_NE(prop, nullptr);
        c.after(*maker, *prop);
        // Two updates show that the action holds beyond the first step, and they end well before a
        // broken prop's time is up.
        prop->Update();
        prop->Update();
        EXPECT_EQ(prop->action, c.action);
        EXPECT_FALSE(prop->IsRetired()) << "a broken prop retires 180 world frames on";
    }
}

TEST_F(FinisherPropsTest, ThePropsModelComesFromItsOwnPack)
{
    struct cCase {
        const char* what;
        std::uint32_t id;
        const char* pack;
        bool readable;
        bool made;
    };
    // Each row uses an id of its own, so a pack added for one cannot serve another. In the first
    // row the readable flag is unused, as there is no pack to fill.
    const cCase cases[] = {
        {"no pack", et0026::kId, nullptr, true, false},
        {"a model", et0029::kId, "et0029.dat", true, true},
        {"an unreadable model", et002c::kId, "et002c.dat", false, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.pack != nullptr) {
            // The member names must match the prop's: the first six characters of "et0029.dat"
            // give "et0029".
            const std::string name = std::string(c.pack).substr(0, 6);
            // The unreadable model has the format's tag but ends after six bytes, so the member is
            // found by name and fails only when it is read.
            fixtures::Bytes wmb = c.readable ? PropModel() : fixtures::Bytes{'W', 'M', 'B', '3', 0, 0};
            AddPack(c.pack, {{name + ".wmb", "wmb", wmb}, {name + ".wtb", "wtb", fixtures::PlaceholderWtb()}});
        }
        cGameObj* prop = MakeProp(c.id);
        EXPECT_EQ(prop != nullptr, c.made);
    }
}

} // namespace
