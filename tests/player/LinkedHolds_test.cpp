// The em0200 holds and release (313-318) and the player's own linked
// actions (321-323) on fixture packs against a scripted partner: the
// player on em0200's transform, the motions' flags and effects, the held
// flag A7, the end of the hold once em0200 lets go; the accessories' orbs
// and et0010 objects, the pull's start, catch and line, the leap's
// closing share; the takedowns' (302, 306) damage, props and camera paths;
// the speed mashes' (304, 305) bounds, exits and placements; partners
// retired at every step.

#include "PlayerFixture.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "effectobj/et0001.h"
#include "effectobj/et0010.h"
#include "effectobj/et0015.h"
#include "enemy/cScriptedPartner.h"
#include "enemy/em0070.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/SeqWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"
#include "file/ObjPackTables.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cObjList.h"
#include "scene/ComboManager.h"
#include "scene/cButtonMash.h"
#include "hw/math/cRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace linked_holds_test {

// Counts bits from the top of the word, so kA(0) is 0x80000000, kA(2) is 0x20000000 and kA(6) is
// 0x02000000. The bit must lie in 0 to 31, since a shift by 32 or more is undefined.
constexpr std::uint32_t kA(int bit) { return 0x80000000u >> bit; }

// One motion of a fixture pack. The number is written in hex into the member's file name, and spec
// counts for something only when seq is true, because Pack writes no sequence otherwise.
struct cMember {
    const char* pack;
    int number;
    bool seq;
    fixtures::SeqSpec spec;
};

// Builds a sequence with a single window that carries the given A flags from start to end. The
// tests that wait for a flag such as A6 depend on these windows: a motion listed with an empty
// spec raises no flag of its own.
fixtures::SeqSpec Flags(float start, float end, std::uint32_t a)
{
    fixtures::SeqSpec s;
    s.flagWindows.push_back({start, end, a, 0});
    return s;
}

// The one list behind both the packs' contents and the fixture's name lookup. A motion that a test
// expects by name must be listed here under the right pack, or Playing() answers "?" for it.
std::vector<cMember> Members()
{
    std::vector<cMember> m;
    for (int n : {0x62b, 0x641, 0x64b})
        m.push_back({"em0200.dat", n, true, {}});
    for (int n : {0xc04, 0xc05})
        m.push_back({"em0200.dat", n, false, {}});
    m.push_back({"pl0010.dat", 0x000, false, {}});
    for (int n : {0x740, 0x746})
        m.push_back({"em004f.dat", n, true, {}});
    for (int n : {0x741, 0x742, 0x743, 0x744, 0x745})
        m.push_back({"em004f.dat", n, false, {}});
    for (int n : {0x590, 0x591, 0x592})
        m.push_back({"em005f.dat", n, true, {}});
    for (int n : {0x619, 0x61a, 0x61e})
        m.push_back({"em008f.dat", n, true, {}});
    m.push_back({"em008f.dat", 0x61b, true, Flags(5.0f, 7.0f, kA(6))});
    for (int n : {0x570, 0x572, 0x573})
        m.push_back({"em007e.dat", n, true, {}});
    m.push_back({"em007e.dat", 0x571, true, Flags(5.0f, 50.0f, kA(2))});
    m.push_back({"em007e.dat", 0xb01, false, {}});
    for (int n : {0x61c, 0x61d})
        m.push_back({"em008f.dat", n, false, {}});
    m.push_back({"pl0010.dat", 0x065, true, Flags(10.0f, 14.0f, kA(6))});
    m.push_back({"pl0010.dat", 0x506, true, Flags(20.0f, 22.0f, kA(6))});
    m.push_back({"pl0010.dat", 0x505, true, Flags(10.0f, 12.0f, kA(6))});
    for (int n : {0x503, 0x504, 0x118})
        m.push_back({"pl0010.dat", n, true, {}});
    return m;
}

// Pads to at least three lowercase hex digits, so 0x065 gives "065", 0x000 gives "000" and 0xc04
// gives "c04". The buffer holds the eight digits a 32-bit value can need, with room for the
// terminator.
std::string MotName(int number)
{
    char name[16];
    std::snprintf(name, sizeof(name), "%03x", static_cast<unsigned>(number));
    return name;
}

// Picks the members whose pack name matches and builds the pack in memory. The motions get the
// same idle content, so two of them can be told apart by the address of their data but not by what
// they hold.
fixtures::Bytes Pack(const std::string& pack)
{
    std::vector<fixtures::DatMember> members;
    for (const cMember& m : Members()) {
        if (pack != m.pack)
            continue;
        const std::string base = "pl0010_" + MotName(m.number);
        // The member name carries the pl0010 prefix in enemy packs too: 0x62b in em0200.dat
        // becomes pl0010_62b.mot. SetUp builds the same name again for its lookup, so both places
        // must change together.
        members.push_back({base + ".mot", "mot", fixtures::WriteMot(player_test::IdleMotion())});
        if (m.seq)
            members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(m.spec)});
    }
    return fixtures::BuildDat(members);
}

// The companions and props as objects without a model (their own classes
// have no rows yet).
struct cModelFree : cScriptedPartner {
    // Reports success without calling the base class's Init, so these objects need no model data
    // in the fixtures.
    int Init() override { return 1; }
};
cObj* MakeCompanion(cObjHeap& heap)
{
    return ObjNew<cModelFree>(heap.GetHeap());
}
// Derives from et0015 rather than from the plain partner, so code that treats an orb as an et0015
// still gets the real class; just its Init is replaced.
struct cModelFreeOrb : et0015 {
    int Init() override { return 1; }
};
cObj* MakeOrb(cObjHeap& heap)
{
    return ObjNew<cModelFreeOrb>(heap.GetHeap());
}
// Stays a real et0010, which the accessory test relies on: it casts the created object to et0010
// and asks et0010::IsActive about it.
struct cModelFreeEt0010 : et0010 {
    using et0010::et0010;
    int Init() override { return 1; }
};
cObj* MakeEt0010(cObjHeap& heap)
{
    return ObjClassMakeAs<cModelFreeEt0010>(&heap, ObjClasses::et0010, nullptr);
}
// Maps object ids to the makers above. The table has static storage because SetUp hands its
// address to the factory, where it stays in use until TearDown takes it out. The ids written as
// numbers here are also listed in the fixture's noPack member, so a new one belongs in both.
const ObjFactoryRow kCompanionRows[] = {{0x10021, &MakeCompanion, 9},
                                        {et0010::kId, &MakeEt0010, 9},
                                        {0x60029, &MakeCompanion, 9},
                                        {0x6002a, &MakeCompanion, 9},
                                        {0x6002b, &MakeCompanion, 9},
                                        {0x6002c, &MakeCompanion, 9},
                                        {0x10022, &MakeCompanion, 9},
                                        {et0015::kFirstId, &MakeOrb, 9},
                                        {et0015::kSecondId, &MakeOrb, 9},
                                        {em0070::kPropMashPropId, &MakeCompanion, 9}};

// A partner the pull line may catch; it counts its catches.
struct cPullable : cScriptedPartner {
    // The pull asks this before it starts and again at the catch, so a test can set pullable to 0
    // to have the partner refused at either point.
    int CanBePulled() override { return pullable; }
    void OnPullCaught() override { ++caught; }
    int pullable = 1;
    // A count rather than a flag, so that a second catch in the same cast would show as 2.
    int caught = 0;
};

// The pack tables with the objects made without packs added.
struct cNoPackTables {
    // A copy of the current tables, so that only the noPackIds pointer differs and the original
    // list is left as it was.
    cObjPackTables tables = ObjPackTables::Get();
    // Backs tables.noPackIds and so must live as long as the tables are set. The registered
    // address also points into this object, which therefore must not be copied or moved while in
    // use.
    std::vector<int> ids;
    explicit cNoPackTables(std::initializer_list<int> extra)
    {
        // The source list may be null or ends at -1. Its terminator is not copied here; a -1 in
        // the middle would hide the ids added after it.
        for (const int* id = tables.noPackIds; id != nullptr && *id != -1; ++id)
            ids.push_back(*id);
        ids.insert(ids.end(), extra);
        ids.push_back(-1);
        // The pointer is taken after the last push_back, because a later one could reallocate the
        // vector and leave the tables pointing at freed memory.
        tables.noPackIds = ids.data();
        ObjPackTables::Set(&tables);
    }
    // Withdraws the tables before the members they point to are destroyed.
    ~cNoPackTables() { ObjPackTables::Set(nullptr); }
};

// The world comes first among the members and so is destroyed last, while noPack is destroyed
// first. GoogleTest builds a new fixture object for each test, but globals such as gGameProgress
// and GameFlags outlive it, so tests that change those have to put them back themselves.
struct LinkedHoldsTest : ::testing::Test {
    player_test::cPlayerWorld world{player_test::cPlayerPacks().costume, Pack("pl0010.dat")};
    pl0000* p = nullptr;
    fixtures::Bytes em0200Pack = Pack("em0200.dat");
    fixtures::Bytes em005fPack = Pack("em005f.dat");
    fixtures::Bytes em008fPack = Pack("em008f.dat");
    fixtures::Bytes em007ePack = Pack("em007e.dat");
    fixtures::Bytes em004fPack = Pack("em004f.dat");
    // Maps the address of a motion's data to its three-digit name; Playing() searches it with the
    // address the player is playing from.
    std::map<const void*, std::string> names;
    // The default em0200 partner and the one partner that Frame() steps.
    cScriptedPartner* e = nullptr;
    cNoPackTables noPack{0x10021, 0x10022, 0x60010, 0x60015, 0x60016, 0x60029, 0x6002a, 0x6002b, 0x6002c, 0x60061};

    // A failed ASSERT here leaves SetUp early, and GoogleTest then skips the test body, so the
    // tests may use p and e without checking them for null.
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->hp = p->maxHp = 1000;
        p->timeScale = 1.0f;
        gPlayer = p;
        cButtonMash::Reset();
        ComboManager::Restore();
        ASSERT_EQ(FileRegistry::Add(em0200Pack.data(), static_cast<std::uint32_t>(em0200Pack.size()), "em0200.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(em005fPack.data(), static_cast<std::uint32_t>(em005fPack.size()), "em005f.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(em008fPack.data(), static_cast<std::uint32_t>(em008fPack.size()), "em008f.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(em007ePack.data(), static_cast<std::uint32_t>(em007ePack.size()), "em007e.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(em004fPack.data(), static_cast<std::uint32_t>(em004fPack.size()), "em004f.dat"), 1);
        ObjFactorySetExtraRows(kCompanionRows, std::size(kCompanionRows));
        for (const cMember& m : Members()) {
            // Looks up "em0200.dat\pl0010_62b.mot" and the like, a pack name and a member name
            // joined by a backslash. A member that isn't found is left out without an error here
            // and shows up later as "?" in a motion comparison.
            const std::string path = std::string(m.pack) + "\\pl0010_" + MotName(m.number) + ".mot";
            std::uint32_t size = 0;
            if (void* data = FindFile(path.c_str(), &size))
                names[data] = MotName(m.number);
        }
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        // One third, 0.7 and 2.1 have no exact binary form, so a position that was recomputed on
        // the way to the player could differ in its last bits and fail the bitwise comparison.
        e = Place(0x20200, D3DXVECTOR4(1.0f / 3.0f, 0.7f, 2.1f, 1.0f));
    }
    // Runs before the fixture's members are destroyed. The factory loses its extra rows here, so
    // no object can be made from them after the test.
    void TearDown() override
    {
        ObjFactorySetExtraRows(nullptr, 0);
        cButtonMash::Reset();
        ComboManager::Shutdown();
    }
    cScriptedPartner* Place(std::uint32_t id, const D3DXVECTOR4& at)
    {
        // The object comes from the manager's heap and goes into its main list, so a test ends its
        // use with Retire() and PlayerForgetObject(), not with delete.
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = at;
        // A turn other than zero, so a player that takes only the partner's position and keeps its
        // own angle or rotation matrix fails the comparison.
        o->Angles().y = 0.3f;
        o->UpdateMatrices();
        // The list is changed under the manager's lock. The guard is a local, so the lock is held
        // until the function returns.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
    void Frame(std::uint32_t pressed = 0, std::uint32_t down = 0)
    {
        // Both pad words are written on each call, so a button passed once counts for that frame
        // alone and the next plain Frame() lets it go.
        p->mPadInput.pressed = pressed;
        p->mPadInput.down = down;
        // The player acts first and e steps afterwards, so the player sees e as the previous frame
        // left it. Other partners are not stepped here, and neither the prompts nor the velocity
        // are advanced by this function; tests that need those call them on their own.
        p->DispatchAction();
        e->Step();
    }
    template <class T = cScriptedPartner>
    T* Make(std::uint32_t id, const D3DXVECTOR4& at)
    {
        // Differs from Place() in giving the object health and the active and targetable flags,
        // and in leaving its angle alone. The pull's start needs a partner like this one: with hp
        // 0 it is refused.
        auto* o = ObjNew<T>(ObjManager::Heap().GetHeap());
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = at;
        o->hp = o->maxHp = 100;
        // The flags are atomic, and fetch_or adds these two without disturbing the bits already
        // set.
        o->flags.fetch_or(cObj::kFlagActive | cObj::kFlagTargetable);
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
    // The player on a wall: its up axis lies along x.
    void Tilt()
    {
        D3DXMATRIX m;
        // 1.2 radians is about 69 degrees. The matrix's second row, the up axis, becomes (-sin
        // 1.2, cos 1.2, 0), about (-0.93, 0.36, 0): far from upright, though not fully level.
        D3DXMatrixRotationZ(&m, 1.2f);
        p->SetRotationMatrix(m);
        // The inverse is kept apart from the rotation, so it is rebuilt after the rotation is set
        // and before the matrices are updated.
        p->RebuildInverseRotation();
        p->UpdateMatrices();
    }
    std::string Playing() const
    {
        // Compares addresses, not contents, since the fixture motions are alike inside. A motion
        // from outside the listed members gives "?".
        const auto it = names.find(p->motion.GetMotion().Data());
        return it != names.end() ? it->second : "?";
    }
};

using Enter = void (pl0000::*)(cGameObj*);

TEST_F(LinkedHoldsTest, EachHoldTakesEm0200sTransformAndPlaysItsRow)
{
    // The expected results of one hold. Motion and flags alone don't identify the action: 313 and
    // 315 share "62b" with flags 0, and 314 and 316 share it with flags 2, so the effect number
    // tells them apart.
    struct cCase {
        int action;
        Enter enter;
        const char* motion;
        std::uint32_t flags;
        int effect;
    };
    const cCase cases[] = {
        {313, &pl0000::EnterAction313, "62b", 0, 140}, {314, &pl0000::EnterAction314, "62b", 2, 143},
        {315, &pl0000::EnterAction315, "62b", 0, 144}, {316, &pl0000::EnterAction316, "62b", 2, 145},
        {317, &pl0000::EnterAction317, "641", 0, 141},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.action);
        // Moves and turns the player away before each case; otherwise it would still stand on e's
        // transform from the case before and the comparison would prove nothing.
        p->Position() = D3DXVECTOR4(-4.0f, 0.0f, 9.0f, 1.0f);
        p->Angles().y = -1.0f;
        (p->*c.enter)(e);
        ASSERT_TRUE(p->IsAction(0, c.action));
        // Taken after the entry and before the first frame, so the difference of 2 counts just the
        // effects which that frame starts.
        const int calls = EspManager::EffectCallCount();
        Frame();
        EXPECT_EQ(std::memcmp(&p->Position(), &e->Position(), sizeof(D3DXVECTOR4)), 0) << "bit for bit";
        EXPECT_EQ(p->Angles().y, e->Angles().y);
        EXPECT_EQ(std::memcmp(&p->RotationMatrix(), &e->RotationMatrix(), sizeof(D3DXMATRIX)), 0);
        EXPECT_EQ(Playing(), c.motion);
        EXPECT_EQ(p->motion.GetPlayFlags(), c.flags);
        EXPECT_EQ(p->step, 1);
        ASSERT_NE(p->companionModelA.Get(), nullptr);
        ASSERT_EQ(EspManager::EffectCallCount() - calls, 2) << "on the player and on the companion";
        EXPECT_EQ(EspManager::LastEffectCall().effect, c.effect);
        EXPECT_EQ(EspManager::LastEffectCall().subVariant, 3);
        EXPECT_EQ(p->frame.secondaryPoseSkip, 1);
        // Leaves the action and drops the companion, so that the next case has to make its own
        // rather than pass on this one's.
        p->SetAction(0, 0, 0, 0);
        p->ReleaseCompanionModels();
    }
}

TEST_F(LinkedHoldsTest, TheHeldPoseRaisesFlagA7EveryFrameAndEndsOnceEm0200LetsGo)
{
    cScriptedPartner::cScript script;
    // The partner answers 1 from its frame 0 and 0 from its frame 100. The hold asks it while it
    // lasts, so the second entry is what ends the action.
    script.answers = {{0, 1}, {100, 0}};
    e->SetScript(script);
    p->EnterAction317(e);
    int frames = 0;
    // The limit of 200 frames turns a hold that never reaches step 3 into a failed assertion
    // instead of an endless loop.
    for (; frames < 200 && p->step < 3; ++frames)
        Frame();
    ASSERT_EQ(p->step, 3);
    EXPECT_EQ(p->companionModelA.Get(), nullptr) << "released at step 2";
    int held = 0;
    while (p->IsAction(0, 317) && held < 200) {
        // Checked before the next Frame(), so it reads what the last frame left. The flag and the
        // 60 immune frames must both be renewed by the action each time, since any countdown
        // between frames would otherwise show.
        EXPECT_NE(p->motion.seq.TestFlagA(7), 0) << held;
        EXPECT_EQ(p->damageImmuneFrames, 60.0f);
        Frame();
        ++held;
    }
    EXPECT_FALSE(p->IsAction(0, 317)) << "em0200 stopped holding at its frame 100";
    // Allows a few frames between the changed answer at 100 and the end of the action, because the
    // player acts before the partner steps.
    EXPECT_LE(e->Frame(), 104);
}

// Out of the collision response on em0200's transform, a hold turns the
// velocity step off every frame: a player falling as it was caught stays
// where em0200 put it.
TEST_F(LinkedHoldsTest, TheHoldsKeepThePlayerOnEm0200sTransformWithoutTheVelocityStep)
{
    for (const Enter enter : {&pl0000::EnterAction313, &pl0000::EnterAction317}) {
        // Gives the player a fall that would move it down by half a unit per step at once if the
        // velocity step were still on.
        p->mVelocity = D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f);
        p->mGravity = 0.01f;
        p->timeScale = 1.0f;
        (p->*enter)(e);
        for (int f = 0; f < 20; ++f) {
            // Set to 1 again on each pass, so the 0 expected after Frame() has to come from this
            // frame and cannot be left over from an earlier one. The camera word on the next line
            // is preset to the opposite value for the same reason.
            p->mPhysicsOn = 1;
            CameraManager::MainCamera().adjustOffFrame = 0;
            Frame();
            EXPECT_EQ(p->mPhysicsOn, 0) << f;
            if (p->step == 1) {
                EXPECT_EQ(CameraManager::MainCamera().adjustOffFrame, 1) << "the main motion's camera, frame " << f;
            }
            // Frame() does not integrate the velocity, so the test does it here; the exact
            // equality that follows holds only if the step is truly switched off.
            p->IntegrateVelocity();
            EXPECT_EQ(p->Position(), e->Position()) << f;
        }
        p->SetAction(0, 0, 0, 0);
        p->ReleaseCompanionModels();
    }
}

TEST_F(LinkedHoldsTest, TheReleasePlaysItsMotionWithTheGimmicksFlagsAndEnds)
{
    // Mode 2 must give parameter 1 and play flags 2, and mode 0 must give 0 for both. The player
    // links to the gimmick's partner e, not to the gimmick it was entered with.
    for (int mode : {2, 0}) {
        SCOPED_TRACE(mode);
        cScriptedPartner* gimmick = Place(0x50200, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        gimmick->partner = e;
        gimmick->action = mode;
        p->EnterAction318(gimmick);
        ASSERT_TRUE(p->IsAction(0, 318));
        EXPECT_EQ(p->linkPartner, e);
        EXPECT_EQ(p->parameter, mode == 2 ? 1 : 0);
        Frame();
        EXPECT_EQ(Playing(), "64b");
        EXPECT_EQ(p->motion.GetPlayFlags(), mode == 2 ? 2u : 0u);
        EXPECT_EQ(std::memcmp(&p->Position(), &e->Position(), sizeof(D3DXVECTOR4)), 0);
        int frames = 0;
        while (p->IsAction(0, 318) && frames < 200) {
            Frame();
            ++frames;
        }
        EXPECT_FALSE(p->IsAction(0, 318));
        // The loop above stops at 200 frames, so together the two checks demand an end by itself,
        // but not before 50 frames have been played.
        EXPECT_GE(frames, 50) << "the standard end at the motion's end";
    }
}

TEST_F(LinkedHoldsTest, APartnerRetiredAtAnyStepLeavesNoReference)
{
    const Enter enters[] = {&pl0000::EnterAction313, &pl0000::EnterAction317};
    for (Enter enter : enters) {
        for (int atStep = 0; atStep < 4; ++atStep) {
            SCOPED_TRACE(atStep);
            cScriptedPartner* other = Place(0x20200, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
            (p->*enter)(other);
            // The step is forced rather than reached by playing, so each step has to cope with a
            // missing partner even when the work of the steps before it was not done.
            p->step = atStep;
            // Retire() marks the object as gone, and PlayerForgetObject() then clears the player's
            // references to it. The frames that follow must not bring a reference back.
            other->Retire();
            PlayerForgetObject(other);
            for (int f = 0; f < 3; ++f)
                p->DispatchAction();
            int left = 0;
            // The visitor is handed the player's object references one by one, so a field that
            // holds a partner is covered by this count only if VisitObjectRefs reports it.
            p->VisitObjectRefs([&](cObj*& o) { left += o == other ? 1 : 0; });
            EXPECT_EQ(left, 0);
            // Step 3 is the held pose, which waits for the partner to let go. Without a partner no
            // such answer can come, so the step has to end by itself.
            if (atStep == 3) {
                EXPECT_FALSE(p->IsAction(0, 313) || p->IsAction(0, 317)) << "the hold ends without em0200";
            }
            p->SetAction(0, 0, 0, 0);
            p->ReleaseCompanionModels();
        }
    }
}

// ---- 321

int OrbsOf(const pl0000& p, std::uint32_t id)
{
    int n = 0;
    // Slots may be empty, so null is tested before the id is read.
    for (const cObj* o : p.mOrbList.slots)
        n += o != nullptr && o->objId == id ? 1 : 0;
    return n;
}

TEST_F(LinkedHoldsTest, TheAccessoriesReleaseTheirOrbsAndObjectsOnceByTheirSlots)
{
    struct cCase {
        int slots[3];
        int et0016, et0015;
        bool a, b;
    };
    // The rows show a split between two effects. Accessory 2 alone gives five 0x60016 orbs, while
    // 2 with 3 gives two of each kind; accessory 1 alone wakes both props, but only the first
    // beside accessory 2. The third slot counts here when it holds 2, and adds nothing with 1 or
    // 3.
    const cCase cases[] = {
        {{2, 0, 0}, 5, 0, false, false}, {{2, 3, 0}, 2, 2, false, false}, {{1, 0, 0}, 0, 0, true, true},
        {{1, 2, 0}, 2, 0, true, false},  {{0, 0, 2}, 5, 0, false, false}, {{3, 0, 2}, 2, 2, false, false},
        {{0, 0, 1}, 0, 0, false, false}, {{0, 0, 3}, 0, 0, false, false},
    };
    const std::uint32_t both = cGameProgress::GetActionButtons(0) | cGameProgress::GetActionButtons(1);
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slots[0] << c.slots[1] << c.slots[2]);
        WeaponSetState& sets = gGameProgress.weaponSets;
        for (int s = 0; s < 3; ++s) {
            sets.ClearAccessorySlot(s);
            // 0 in the table stands for an empty slot: it is cleared like the others but nothing
            // is equipped.
            if (c.slots[s] != 0)
                sets.EquipAccessory(s, c.slots[s]);
        }
        p->mOrbList.RetireAll();
        // With room for five orbs, the rows that expect two and two leave one slot free, so a
        // release repeated on a later frame would change their counts.
        p->mOrbList.SetCapacity(5);
        auto* a = dynamic_cast<et0010*>(ObjManager::Create(et0010::kId, nullptr, ObjManager::kCategoryAsTable));
        auto* b = dynamic_cast<et0010*>(ObjManager::Create(et0010::kId, nullptr, ObjManager::kCategoryAsTable));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        p->accessoryPropA = a;
        p->accessoryPropB = b;
        p->SetAction(0, 321, 0, 0);
        // The buttons are passed as held, not as pressed. Thirty frames give the release time to
        // happen and would also expose it happening more than once.
        for (int f = 0; f < 30 && p->IsAction(0, 321); ++f)
            Frame(0, both);
        EXPECT_TRUE(p->IsAction(0, 321)) << "held with both buttons";
        EXPECT_EQ(OrbsOf(*p, 0x60016), c.et0016);
        EXPECT_EQ(OrbsOf(*p, 0x60015), c.et0015);
        EXPECT_EQ(et0010::IsActive(a), c.a ? 1 : 0);
        EXPECT_EQ(et0010::IsActive(b), c.b ? 1 : 0);
        // Only the first of the two buttons is still down, which has to end the action within this
        // one frame.
        Frame(0, cGameProgress::GetActionButtons(0));
        EXPECT_FALSE(p->IsAction(0, 321)) << "one button let go";
        a->Retire();
        b->Retire();
        p->accessoryPropA = p->accessoryPropB = nullptr;
    }
}

// ---- 322

TEST_F(LinkedHoldsTest, ThePullStartsOnlyTiltedWithinReachOfACatchablePartner)
{
    struct cCase {
        const char* what;
        bool tilted;
        float distance;
        int pullable;
        int hp;
        bool starts;
    };
    // The distances 2.9 and 3.1 lie on either side of the reach. The remaining refusals use 2.0,
    // well within it, so that each of them fails for the reason it is named after.
    const cCase cases[] = {
        {"on a wall within reach", true, 2.9f, 1, 100, true}, {"upright", false, 2.0f, 1, 100, false},
        {"beyond reach", true, 3.1f, 1, 100, false},          {"not catchable", true, 2.0f, 0, 100, false},
        {"dead", true, 2.0f, 1, 0, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        p->SetAction(0, 0, 0, 0);
        if (c.tilted) {
            Tilt();
        } else {
            D3DXMATRIX upright;
            D3DXMatrixIdentity(&upright);
            p->SetRotationMatrix(upright);
            p->UpdateMatrices();
        }
        // The player stands at the origin and the target on the z axis, so c.distance is the full
        // distance between them.
        auto* target = Make<cPullable>(0x20000, D3DXVECTOR4(0.0f, 0.0f, c.distance, 1.0f));
        target->pullable = c.pullable;
        target->hp = c.hp;
        EXPECT_EQ(p->TryPullAction(target), c.starts ? 1 : 0);
        EXPECT_EQ(p->IsAction(0, 322), c.starts);
        if (c.starts) {
            EXPECT_EQ(p->linkPartner, target);
            EXPECT_EQ(p->pairedHold.linkDamage, 10);
            EXPECT_EQ(p->pairedHold.linkedFrame, 1);
        }
        target->Retire();
        PlayerForgetObject(target);
    }
}

TEST_F(LinkedHoldsTest, TheCastCatchesAtFlagA6AndStretchesTheLineToThePartner)
{
    auto* target = Make<cPullable>(0x20000, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    auto* line = dynamic_cast<et0001*>(ObjManager::Create(et0001::kId, nullptr, ObjManager::kCategoryAsTable));
    ASSERT_NE(line, nullptr);
    p->linkLine = line;
    // Sets the partner and starts 322 directly instead of going through TryPullAction, so the
    // player needs no tilt here.
    p->linkPartner = target;
    p->SetAction(0, 322, 0, 0);
    for (int f = 0; f < 100 && p->step <= 2; ++f)
        Frame();
    EXPECT_EQ(target->caught, 1) << "once";
    EXPECT_EQ(p->step, 3) << "on to the hold";
    EXPECT_EQ(line->ends[0].Get(), p);
    EXPECT_EQ(line->ends[1].Get(), target);
    EXPECT_EQ(line->endBones[0], 18);
    EXPECT_EQ(line->effectNumber, 70);
    EXPECT_EQ(line->params[0], 2.0f);
    // The stick walks, a press throws: linkState 1, then 2 at flag A6.
    p->stick.mStickMag2 = 100000.0f;
    Frame();
    Frame();
    EXPECT_EQ(p->step, 5);
    Frame(cGameProgress::GetActionButtons(0));
    Frame();
    EXPECT_EQ(p->pairedHold.linkState, 1);
    for (int f = 0; f < 20; ++f)
        Frame();
    EXPECT_EQ(p->pairedHold.linkState, 2);
    for (int f = 0; f < 100 && p->IsAction(0, 322); ++f)
        Frame();
    EXPECT_FALSE(p->IsAction(0, 322));
    line->Retire();
    p->linkLine = nullptr;
}

TEST_F(LinkedHoldsTest, AnUncatchablePartnerIsHeldWithoutALineAndNoPartnerEndsAfterTheCast)
{
    auto* target = Make<cPullable>(0x20000, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    target->pullable = 0;
    p->linkPartner = target;
    p->SetAction(0, 322, 0, 0);
    for (int f = 0; f < 100 && p->step <= 2; ++f)
        Frame();
    EXPECT_EQ(target->caught, 0);
    EXPECT_EQ(p->actionWork.actInt[1], 0);
    EXPECT_EQ(p->step, 3);
    // Second part: with no partner at all the same action must leave by itself, and no earlier
    // than 55 frames, so it plays the cast instead of stopping at once.
    p->linkPartner = nullptr;
    p->SetAction(0, 322, 0, 0);
    int frames = 0;
    for (; frames < 100 && p->IsAction(0, 322); ++frames)
        Frame();
    EXPECT_FALSE(p->IsAction(0, 322));
    EXPECT_GE(frames, 55) << "at the cast's end";
}

// ---- 323

TEST_F(LinkedHoldsTest, TheLeapClosesATenthOfTheDistanceEachFrame)
{
    auto* target = Make<cScriptedPartner>(0x20000, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    // Moves the target after it was made, leaving its centre and matrices at the old place. The
    // goal expected below follows the new Position().
    target->Position() = D3DXVECTOR4(4.0f, 0.5f, 8.0f, 1.0f);
    p->linkPartner = target;
    p->SetAction(0, 323, 0, 0);
    const D3DXVECTOR4 start = p->Position();
    // The goal lies 1.5 above the target's position: 0.5 plus 1.5 gives the 2.0 used here.
    const D3DXVECTOR4 goal(4.0f, 2.0f, 8.0f, 1.0f);
    for (int n = 1; n <= 12; ++n) {
        Frame();
        // A tenth of what remains is covered per frame, so 0.9 to the power n is left. From the
        // origin, x is 0.4 after one frame, 0.76 after two and about 2.87 after twelve. The
        // tolerance covers the rounding that the repeated steps add up and the single power does
        // not.
        const float covered = 1.0f - std::pow(0.9f, static_cast<float>(n));
        EXPECT_NEAR(p->Position().x, start.x + (goal.x - start.x) * covered, 1e-4f) << n;
        EXPECT_NEAR(p->Position().y, start.y + (goal.y - start.y) * covered, 1e-4f) << n;
        EXPECT_NEAR(p->Position().z, start.z + (goal.z - start.z) * covered, 1e-4f) << n;
    }
}

TEST_F(LinkedHoldsTest, APullOrLeapPartnerRetiredAtAnyStepLeavesNoReference)
{
    for (int action : {322, 323}) {
        for (int atStep = 0; atStep < 8; ++atStep) {
            SCOPED_TRACE(testing::Message() << action << " step " << atStep);
            auto* other = Make<cPullable>(0x20000, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
            p->linkPartner = other;
            p->SetAction(0, action, 0, 0);
            // One real frame runs before the step is forced, so the later steps start from values
            // the action has set up and not from those of the case before.
            Frame();
            p->step = atStep;
            other->Retire();
            PlayerForgetObject(other);
            for (int f = 0; f < 3; ++f)
                p->DispatchAction();
            int left = 0;
            p->VisitObjectRefs([&](cObj*& o) { left += o == other ? 1 : 0; });
            EXPECT_EQ(left, 0);
            EXPECT_EQ(p->mAttackTarget == other, false);
            p->SetAction(0, 0, 0, 0);
        }
    }
}

// ---- 302 and 306

// Runs the takedown until the step, the prompt stepped as the frame does
// and its level set from its mash on.
void RunTo(LinkedHoldsTest& t, int action, int stopStep, float level)
{
    // Stops on reaching stopStep, when the action ends or after 2000 frames, whichever comes
    // first. A caller that passes 100 means the action's own end. The callers must check which of
    // these happened.
    for (int f = 0; f < 2000 && t.p->IsAction(0, action) && t.p->step < stopStep; ++f) {
        cButtonMash::Update();
        // actInt[0] is the prompt's slot, negative when there is none, and actInt[3] is nonzero
        // once the mash runs. The level is set after Update() and before Frame(), so the action
        // reads this exact value.
        if (t.p->actionWork.actInt[0] >= 0 && t.p->actionWork.actInt[3] != 0)
            cButtonMash::SetSlotLevel(t.p->actionWork.actInt[0], level);
        t.Frame();
    }
}

TEST_F(LinkedHoldsTest, TheTakedownsDamageFollowsThePromptsLevel)
{
    struct cCase {
        int action;
        Enter enter;
        float level;
        std::int32_t damage;
    };
    // The rows fit a base plus 500 for each level above 1, with the level held to a range. For 302
    // level 4 gives 1500 + 3 * 500 = 3000, and 12 counts as 10; for 306 level 7 gives 1000 + 6 *
    // 500 = 4000, and 9 counts as 7. Level 0 still gives 302 its base.
    const cCase cases[] = {
        {302, &pl0000::EnterAction302, 1.0f, 1500}, {302, &pl0000::EnterAction302, 4.0f, 3000},
        {302, &pl0000::EnterAction302, 10.0f, 6000}, {302, &pl0000::EnterAction302, 12.0f, 6000},
        {302, &pl0000::EnterAction302, 0.0f, 1500}, {306, &pl0000::EnterAction306, 1.0f, 1000},
        {306, &pl0000::EnterAction306, 7.0f, 4000}, {306, &pl0000::EnterAction306, 9.0f, 4000},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " level " << c.level);
        cButtonMash::Reset();
        cScriptedPartner* enemy = Place(c.action == 302 ? 0x20050 : 0x20080, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        (p->*c.enter)(enemy);
        ASSERT_TRUE(p->IsAction(0, c.action));
        RunTo(*this, c.action, c.action == 302 ? 5 : 9, c.level);
        ASSERT_TRUE(p->IsAction(0, c.action));
        // 302 writes its damage while step 5 runs, so it needs one frame more after RunTo stops
        // there. 306 has its values ready on arriving at step 9.
        if (c.action == 302)
            Frame();
        EXPECT_EQ(p->step, c.action == 302 ? 5 : 9);
        EXPECT_EQ(p->pairedHold.linkDamage, c.damage);
        EXPECT_EQ(p->pairedHold.linkState, c.action == 302 ? 2 : 1);
        p->SetAction(0, 0, 0, 0);
        Frame();
        enemy->Retire();
        PlayerForgetObject(enemy);
    }
}

TEST_F(LinkedHoldsTest, TheStickStrugglesDamageTakesTheMeanGaugeStrictlyPastEachBound)
{
    struct cCase {
        float gaugeA;
        std::int32_t damage;
    };
    // The stick never moves: gauge B stays 0 and the mean is half of A.
    const cCase cases[] = {{0.0f, 500}, {0.4f, 500}, {0.42f, 1000}, {1.0f, 1500}, {1.3f, 2000}, {1.7f, 2500}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.gaugeA);
        cButtonMash::Reset();
        cScriptedPartner* enemy = Place(0x20040, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        p->EnterAction301(enemy);
        ASSERT_TRUE(p->IsAction(0, 301));
        Frame();
        ASSERT_NE(p->linkPropC, nullptr);
        int phaseA = 0;
        for (int f = 0; f < 1000 && p->IsAction(0, 301) && p->step < 6; ++f) {
            // Counts the frames that begin in step 3. The phase runs from 270 remaining frames
            // down to 150, which makes 120.
            phaseA += p->step == 3 ? 1 : 0;
            Frame();
        }
        ASSERT_EQ(p->step, 6);
        EXPECT_EQ(phaseA, 120) << "the first phase until 150 of the 270 frames remain";
        EXPECT_EQ(p->actionWork.actFloat[2], 0.0f) << "a still stick";
        // Written at step 6, when the gauge's phase is over and the damage has not been worked out
        // yet. Set earlier, the value could still be changed by the action.
        p->actionWork.actFloat[2] = c.gaugeA;
        for (int f = 0; f < 1000 && p->IsAction(0, 301) && p->step < 8; ++f)
            Frame();
        EXPECT_EQ(p->actionWork.actFloat[3], 0.0f);
        EXPECT_EQ(p->pairedHold.linkDamage, c.damage);
        // Puts the player on the ground on purpose: the action must end in the fall even then.
        p->groundFlag = 1;
        for (int f = 0; f < 200 && p->IsAction(0, 301); ++f)
            Frame();
        EXPECT_TRUE(p->IsActionStepParam(0, 11, 0, 2)) << "always the fall";
        EXPECT_LT(p->mVelocity.y, 0.0f);
        EXPECT_EQ(p->linkPropC, nullptr);
        p->SetAction(0, 0, 0, 0);
        enemy->Retire();
        PlayerForgetObject(enemy);
    }
}

TEST_F(LinkedHoldsTest, TheTakedownsPropsPlayAtTheirBoneAndAreRetiredOnEveryExit)
{
    struct cCase {
        const char* what;
        int action;
        Enter enter;
        int props;
    };
    const cCase cases[] = {
        {"301", 301, &pl0000::EnterAction301, 1},
        {"302", 302, &pl0000::EnterAction302, 1},
        {"306", 306, &pl0000::EnterAction306, 2},
    };
    for (const cCase& c : cases) {
        for (int exit = 0; exit < 4; ++exit) {
            SCOPED_TRACE(testing::Message() << c.what << " exit " << exit);
            const std::uint32_t id = c.action == 301 ? 0x20040 : c.action == 302 ? 0x20050 : 0x20080;
            cScriptedPartner* enemy = Place(id, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
            (p->*c.enter)(enemy);
            Frame();
            // Keeps its own pointers, because the exits clear the player's slots. The objects are
            // read again after they were retired, so retirement must not free their memory at
            // once.
            std::vector<cObj*> made;
            for (cObj* o : p->linkPropSlots)
                if (o != nullptr)
                    made.push_back(o);
            ASSERT_EQ(static_cast<int>(made.size()), c.props);
            if (c.action == 302) {
                EXPECT_EQ(dynamic_cast<cGameObj*>(made[0])->partner, enemy) << "the prop keeps the partner";
            }
            if (exit == 0) {
                // To the standard end.
                RunTo(*this, c.action, 100, 1.0f);
            } else if (exit == 1) {
                // Another action started from outside.
                p->SetAction(0, 0, 0, 0);
                // Leaving by SetAction gets one frame before the checks. The last exit below gets
                // none, so there the entry of 304 itself has to clear the old props.
                Frame();
            } else if (exit == 2) {
                // The partner gone.
                enemy->Retire();
                PlayerForgetObject(enemy);
                Frame();
            } else {
                // Another linked action entered from outside at once.
                p->EnterAction304(Place(0x2007e, D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f)));
                ASSERT_TRUE(p->IsAction(0, 304));
            }
            EXPECT_FALSE(p->IsAction(0, c.action));
            for (cObj* o : made)
                EXPECT_TRUE(o->IsRetired());
            for (cObj* o : p->linkPropSlots)
                EXPECT_EQ(o, nullptr);
            p->SetAction(0, 0, 0, 0);
            Frame();
        }
    }
    // A prop retired in the middle leaves its slot that frame.
    cScriptedPartner* enemy = Place(0x20080, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    p->EnterAction306(enemy);
    Frame();
    ASSERT_NE(p->linkPropA, nullptr);
    // The prop is retired without PlayerForgetObject(), so the action has to notice this in its
    // next frame. Only that slot is emptied; the second prop stays.
    p->linkPropA->Retire();
    Frame();
    EXPECT_EQ(p->linkPropA, nullptr);
    EXPECT_NE(p->linkPropB, nullptr);
}

TEST_F(LinkedHoldsTest, WithBothSightLinesClear306PicksPathZeroOrOneBySeed)
{
    std::vector<int> paths;
    for (std::uint32_t seed : {12345u, 67890u, 424242u, 99999999u, 31337u, 2718281u, 1414213u, 17320508u}) {
        int again = -1;
        for (int run = 0; run < 2; ++run) {
            // Seeded before the entry, so that whatever is drawn between here and the choice is
            // the same in both runs. An extra random draw on that way can change which path a seed
            // gives.
            gRandom.SetSeed(seed);
            cScriptedPartner* enemy = Place(0x20080, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
            p->EnterAction306(enemy);
            RunTo(*this, 306, 3, 1.0f);
            ASSERT_EQ(p->step, 3);
            Frame();
            const int path = p->actionWork.actInt[4];
            EXPECT_TRUE(path == 0 || path == 1) << path;
            // Each path takes two camera tracks, so path 0 starts at track 0 and path 1 at track
            // 2.
            EXPECT_EQ(p->motion.CameraTrackBase(), 2 * path);
            if (run == 1) {
                EXPECT_EQ(path, again) << "the same seed, the same path";
            }
            again = path;
            paths.push_back(path);
            p->SetAction(0, 0, 0, 0);
            Frame();
        }
    }
    // Both paths must turn up among the eight seeds. If the sequence of draws changes, these seeds
    // could all fall on one side and the list would need other values.
    EXPECT_NE(std::count(paths.begin(), paths.end(), 0), 0);
    EXPECT_NE(std::count(paths.begin(), paths.end(), 1), 0);
}

// ---- 304 and 305

TEST_F(LinkedHoldsTest, EveryWayOutOfTheSpeedThrowSwitchesTheEnemiesOnAgain)
{
    enum eExit { kEnd, kStick, kOutside, kPartnerGone };
    for (eExit how : {kEnd, kStick, kOutside, kPartnerGone}) {
        SCOPED_TRACE(static_cast<int>(how));
        cScriptedPartner* thrower = Place(0x2007e, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        cScriptedPartner* other = Place(0x20000, D3DXVECTOR4(5.0f, 0.0f, 5.0f, 1.0f));
        p->EnterAction304(thrower);
        ASSERT_TRUE(p->IsAction(0, 304));
        // Checked before any frame has run, so the entry itself must switch the others off.
        EXPECT_NE(other->flags.load() & cObj::kFlagDisabled, 0u) << "switched off";
        EXPECT_EQ(thrower->flags.load() & cObj::kFlagDisabled, 0u) << "the partner stays on";
        Frame();
        switch (how) {
        case kEnd: RunTo(*this, 304, 100, 1.0f); break;
        case kStick:
            for (int f = 0; f < 200 && p->step < 3; ++f)
                Frame();
            // Ten frames are let pass in step 3 or later before the stick is moved; after that a
            // single frame must be enough to end the action.
            for (int f = 0; f < 10; ++f)
                Frame();
            p->stick.mStickMag2 = 100000.0f;
            Frame();
            break;
        case kOutside: p->SetAction(0, 0, 0, 0); Frame(); break;
        case kPartnerGone:
            thrower->Retire();
            PlayerForgetObject(thrower);
            Frame();
            EXPECT_TRUE(p->IsAction(0, 304)) << "no end of its own on a missing partner";
            // 304 plays on to its end without its partner, so switching the enemies on again must
            // not depend on the partner still being there.
            RunTo(*this, 304, 100, 1.0f);
            break;
        }
        EXPECT_FALSE(p->IsAction(0, 304));
        EXPECT_EQ(other->flags.load() & cObj::kFlagDisabled, 0u) << "switched on again";
        EXPECT_EQ(p->linkMusicOn, 0);
        // The stick keeps its value between frames, and one left deflected would end the next
        // case's throw early.
        p->stick.mStickMag2 = 0.0f;
        p->SetAction(0, 0, 0, 0);
        other->Retire();
        thrower->Retire();
        PlayerForgetObject(other);
        PlayerForgetObject(thrower);
    }
}

TEST_F(LinkedHoldsTest, TheSpeedPhaseRunsOnPressesBetweenItsBounds)
{
    struct cCase {
        const char* what;
        bool press;
        int least, most;
        float settles;
    };
    // The two ranges don't overlap: without presses the phase ends on a motion end before frame
    // 180, while pressing carries it to 180 or beyond. The factor must then have reached its lower
    // bound 0.7 or its upper bound 2.0.
    const cCase cases[] = {
        {"no presses: the first motion end after 60 frames", false, 60, 179, 0.7f},
        {"constant pressing: the 180 frames run out", true, 180, 400, 2.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cScriptedPartner* thrower = Place(0x2007e, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        p->EnterAction304(thrower);
        for (int f = 0; f < 400 && p->IsAction(0, 304) && p->step < 5; ++f)
            Frame();
        ASSERT_EQ(p->step, 5);
        int frames = 0;
        // Both start outside the allowed range of 0.7 to 2.0, so the first frame's speed replaces
        // them.
        float lowest = 10.0f, highest = 0.0f;
        for (; frames < 1000 && p->step == 5; ++frames) {
            Frame(c.press ? cGameProgress::GetActionButtons(4) : 0);
            const float speed = p->pairedHold.motionSpeedFactor;
            lowest = std::min(lowest, speed);
            highest = std::max(highest, speed);
            EXPECT_FLOAT_EQ(p->motion.GetSpeed(), speed * p->timeScale);
            // Must still be 0 on the very frame that leaves step 5. The word is set by the frame
            // after the loop.
            EXPECT_EQ(LinkedPartnerOps(thrower)->linkFinishWord, 0);
        }
        EXPECT_GE(frames, c.least);
        EXPECT_LE(frames, c.most);
        EXPECT_GE(lowest, 0.7f);
        EXPECT_LE(highest, 2.0f);
        EXPECT_FLOAT_EQ(c.press ? highest : lowest, c.settles);
        Frame();
        EXPECT_EQ(LinkedPartnerOps(thrower)->linkFinishWord, 1) << "the throw";
        EXPECT_EQ(p->pairedHold.linkState, 1);
        p->SetAction(0, 0, 0, 0);
        Frame();
        thrower->Retire();
        PlayerForgetObject(thrower);
    }
}

TEST_F(LinkedHoldsTest, InRoom120TheThrowsMotionsTakeCameraPathOne)
{
    // 0x121 is the neighbouring room and serves as the counter-check: path 1 starts at track 2,
    // while any other room tried here stays at track 0.
    for (int room : {0x120, 0x121}) {
        SCOPED_TRACE(room);
        gGameProgress.checkpoint.areaRoom = room;
        cScriptedPartner* thrower = Place(0x2007e, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
        p->EnterAction304(thrower);
        for (int f = 0; f < 400 && p->IsAction(0, 304) && p->step < 3; ++f)
            Frame();
        ASSERT_EQ(p->step, 3);
        EXPECT_EQ(p->motion.CameraTrackBase(), room == 0x120 ? 2 : 0);
        p->SetAction(0, 0, 0, 0);
        Frame();
        thrower->Retire();
        PlayerForgetObject(thrower);
    }
    // The room is global state, and later tests would otherwise start in 0x121.
    gGameProgress.checkpoint.areaRoom = 0;
}

TEST_F(LinkedHoldsTest, InTheArenaThePropMashsFixedPlacementReplacesTheCircles)
{
    cScriptedPartner* mash = Place(0x20070, D3DXVECTOR4(-18.0f, -4.0f, 12.0f, 1.0f));
    p->Position() = D3DXVECTOR4(-25.0f, -4.0f, 9.0f, 1.0f);
    // Outside the arena the circle is not used.
    p->EnterAction305(mash);
    Frame();
    EXPECT_FLOAT_EQ(p->Position().x, -25.0f);
    p->SetAction(0, 0, 0, 0);
    Frame();
    // In the arena the circle's placement is replaced by the fixed one.
    GameFlags::SetBits(18, 0x20000000);
    // Back to the same start as before, so that the arena flag is the one difference between the
    // two runs.
    p->Position() = D3DXVECTOR4(-25.0f, -4.0f, 9.0f, 1.0f);
    p->EnterAction305(mash);
    Frame();
    EXPECT_FLOAT_EQ(p->Position().x, -8.602f);
    EXPECT_FLOAT_EQ(p->Position().y, -3.746f);
    EXPECT_FLOAT_EQ(p->Position().z, 15.607f);
    EXPECT_FLOAT_EQ(p->Angles().y, -1.7907078f);
    GameFlags::ClearBits(18, 0x20000000);
    p->SetAction(0, 0, 0, 0);
    Frame();
}

// Every placement of the speed mashes starts the body sweep afresh at the
// new place; without one the sweep goes on from where it was.
TEST_F(LinkedHoldsTest, TheSpeedMashPlacementsRestartTheBodySweep)
{
    struct cCase {
        const char* what;
        int action;
        int room;
        bool arena;
        bool restarts;
    };
    // 304 is placed both in room 0xb00 and in the arena, 305 in the arena. The last two rows show
    // that neither moves the player or restarts the sweep elsewhere.
    const cCase cases[] = {{"304 in room 0xb00", 304, 0xb00, false, true},
                           {"304 in the arena", 304, 0, true, true},
                           {"305 in the arena", 305, 0, true, true},
                           {"304 elsewhere", 304, 0, false, false},
                           {"305 elsewhere", 305, 0, false, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        gGameProgress.checkpoint.areaRoom = c.room;
        if (c.arena)
            GameFlags::SetBits(18, 0x20000000);
        cScriptedPartner* other = Place(c.action == 304 ? 0x2007e : 0x20070, D3DXVECTOR4(-18.0f, -4.0f, 12.0f, 1.0f));
        p->Position() = D3DXVECTOR4(-25.0f, -4.0f, 9.0f, 1.0f);
        // Uses up a restart still pending from SetUp or the case before. The assertion after it
        // makes sure that a pending restart found later comes from this action.
        p->mBodySweep.SweepStep();
        ASSERT_EQ(p->mBodySweep.IsRestartPending(), 0);
        (p->*(c.action == 304 ? &pl0000::EnterAction304 : &pl0000::EnterAction305))(other);
        ASSERT_TRUE(p->IsAction(0, c.action));
        Frame();
        EXPECT_EQ(p->mBodySweep.IsRestartPending(), c.restarts ? 1 : 0);
        // An exact comparison is enough here, since a player that was not placed keeps the very
        // -25 it was given.
        EXPECT_EQ(p->Position().x != -25.0f, c.restarts) << "placed";
        GameFlags::ClearBits(18, 0x20000000);
        gGameProgress.checkpoint.areaRoom = 0;
        p->SetAction(0, 0, 0, 0);
        Frame();
        p->ReleaseCompanionModels();
        other->Retire();
        PlayerForgetObject(other);
    }
    // The circle alone, as 305 runs it before its fixed placement.
    GameFlags::SetBits(18, 0x20000000);
    // Clears the restart again, so that PlaceOnArenaCircle has to raise it alone. It must also
    // carry savedPosition along, or the player's saved place would differ from where it now
    // stands.
    p->mBodySweep.SweepStep();
    p->PlaceOnArenaCircle(e);
    EXPECT_EQ(p->mBodySweep.IsRestartPending(), 1);
    EXPECT_FLOAT_EQ(p->savedPosition.x, p->Position().x);
    GameFlags::ClearBits(18, 0x20000000);
}

// A real em0070 as 305's partner: its action 35 makes the et0061 prop,
// the mash's phases reach its action parameter, and the prop goes when the
// player's mash ends or the enemy leaves its action.
TEST_F(LinkedHoldsTest, ThePropMashPartnerMakesItsPropAndLetsItGoAtEitherEnd)
{
    for (const bool playerEnds : {true, false}) {
        SCOPED_TRACE(playerEnds ? "the player's mash ends" : "the enemy leaves its action");
        // The capture starts before the enemy is made, so the line logged while the prop is
        // created falls within it.
        Hw::cDebugCapture log;
        auto* mash = dynamic_cast<em0070*>(ObjFactoryCreate(ObjManager::Heap(), em0070::kFirstId));
        ASSERT_NE(mash, nullptr);
        mash->objId = em0070::kFirstId;
        mash->buildContext = &ObjManager::BuildContext();
        mash->hp = mash->maxHp = 100;
        mash->Position() = mash->centre = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
        mash->UpdateMatrices();
        {
            // The braces release the list lock before EnterAction305 runs, which has the enemy
            // create its prop.
            HwLockGuard hold(ObjManager::Lock());
            ObjManager::List(kObjListMain).Insert(mash, false);
        }
        p->EnterAction305(mash);
        ASSERT_TRUE(p->IsAction(0, 305));
        EXPECT_TRUE(mash->IsAction(0, em0070::kPropMashAction));
        cObj* prop = mash->propMashProp.Get();
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->objId, em0070::kPropMashPropId);
        EXPECT_FLOAT_EQ(prop->Position().z, 2.0f) << "made where the enemy stands";
        EXPECT_TRUE(log.Contains("[em0070] prop mash: et0061 made")) << log.Text();
        for (int f = 0; f < 5; ++f) {
            Frame();
            // Frame() steps only e, so this enemy is updated by hand, after the player as in
            // Frame().
            mash->Update();
        }
        EXPECT_EQ(mash->propMashProp.Get(), prop) << "kept while the mash runs";
        // Only the low byte is kept: 0x103 becomes 3.
        em0070::SetActionParam(mash, 0x103);
        EXPECT_EQ(mash->parameter, 3) << "the low byte";
        if (playerEnds) {
            p->SetAction(0, 0, 0, 0);
            Frame();
        } else {
            mash->SetAction(0, 0, 0, 0);
        }
        // The enemy gets one update after either end, and by then the prop must be let go. The
        // saved pointer shows that it was really retired and not just forgotten.
        mash->Update();
        EXPECT_EQ(mash->propMashProp.Get(), nullptr);
        EXPECT_TRUE(prop->IsRetired());
        p->SetAction(0, 0, 0, 0);
        Frame();
        mash->Retire();
        PlayerForgetObject(mash);
    }
}

// The takedown and the speed mash with their partner (and 302's props)
// retired at each step: three frames later nothing refers to them.
TEST_F(LinkedHoldsTest, ATakedownOrSpeedMashPartnerRetiredAtAnyStepLeavesNoReference)
{
    struct cCase {
        int action;
        Enter enter;
        std::uint32_t id;
        int steps;
    };
    const cCase cases[] = {{302, &pl0000::EnterAction302, 0x20050, 6}, {304, &pl0000::EnterAction304, 0x2007e, 8}};
    for (const cCase& c : cases) {
        for (int atStep = 0; atStep < c.steps; ++atStep) {
            SCOPED_TRACE(testing::Message() << c.action << " step " << atStep);
            cScriptedPartner* other = Place(c.id, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
            (p->*c.enter)(other);
            ASSERT_TRUE(p->IsAction(0, c.action));
            // The first frame makes 302's prop, so the list below can hold it beside the partner.
            Frame();
            std::vector<cObj*> gone{other};
            for (cObj* o : p->linkPropSlots)
                if (o != nullptr)
                    gone.push_back(o);
            p->step = atStep;
            for (cObj* o : gone) {
                o->Retire();
                PlayerForgetObject(o);
            }
            for (int f = 0; f < 3; ++f)
                p->DispatchAction();
            int left = 0;
            p->VisitObjectRefs([&](cObj*& o) { left += std::count(gone.begin(), gone.end(), o) != 0 ? 1 : 0; });
            // The slots are also checked for anything at all, so a prop made anew after the old
            // one went would be counted too.
            for (cObj* o : p->linkPropSlots)
                left += o != nullptr ? 1 : 0;
            EXPECT_EQ(left, 0);
            p->SetAction(0, 0, 0, 0);
            p->DispatchAction();
            p->ReleaseCompanionModels();
        }
    }
}

// ---- the traces

// 302 to its blow, the ride on an em0000 to its dismount and 321's release,
// as the log shows them.
TEST_F(LinkedHoldsTest, TheTakedownTheRideAndTheAccessoryReleaseLeaveTheirTraces)
{
    Hw::cDebugCapture log;
    cScriptedPartner* enemy = Place(0x20050, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f));
    p->EnterAction302(enemy);
    // Level 4 gives 1500 + 3 * 500 = 3000, the figure the log line must show. The blow needs the
    // one further frame, as in the damage test.
    RunTo(*this, 302, 5, 4.0f);
    Frame();
    EXPECT_TRUE(log.Contains("[Player] takedown 302: the blow at level 4, damage 3000")) << log.Text();
    p->SetAction(0, 0, 0, 0);
    Frame();

    cScriptedPartner* mount = Place(0x20000, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    p->EnterAction319(mount);
    ASSERT_TRUE(p->IsAction(0, 319));
    for (int f = 0; f < 200 && p->IsAction(0, 319) && p->step < 6; ++f)
        Frame();
    EXPECT_TRUE(log.Contains("[Player] ride 319: dismounts before a drop")) << log.Text();
    p->SetAction(0, 0, 0, 0);

    WeaponSetState& sets = gGameProgress.weaponSets;
    // The expected line names all three slots, so leftovers from other tests have to be cleared
    // before accessory 2 goes into the first.
    for (int s = 0; s < 3; ++s)
        sets.ClearAccessorySlot(s);
    sets.EquipAccessory(0, 2);
    p->SetAction(0, 321, 0, 0);
    const std::uint32_t both = cGameProgress::GetActionButtons(0) | cGameProgress::GetActionButtons(1);
    for (int f = 0; f < 30 && p->IsAction(0, 321); ++f)
        Frame(0, both);
    EXPECT_TRUE(log.Contains("[Player] accessory release: slots 2 0 0, 5 orbs each")) << log.Text();
    sets.ClearAccessorySlot(0);
    p->SetAction(0, 0, 0, 0);
}

} // namespace linked_holds_test
