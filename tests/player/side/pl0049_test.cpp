// The showcase figure on a pack of our writer: the props each figure motion
// shows, the effect of motions 001 and 010 once per entry, the props'
// motions in step with the figure's, the second model's loop 800 and its
// one 801, and the release of the children.

#include "demodata/DemoData.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoWeapons.h"
#include "model/cCloth.h"
#include "model/MotFile.h"
#include "player/side/SidePackFiles.h"
#include "player/side/SummonedBodies.h"
#include "player/side/pl0049/pl0049.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every motion in the pack has this length, so 30 more frames must wrap a looping one, while the
// 12 frames of the prop test stay clear of the end.
constexpr int kShowFrames = 30;

fixtures::Bytes ShowcasePack()
{
    const std::vector<demodata::cWeaponMesh> boxes(5, demodata::cWeaponMesh{});
    std::vector<fixtures::DatMember> members = {
        {"pl0049.wmb", "wmb", demodata::WeaponPiecesModel(40, boxes)},
        {"pl0049.wtb", "wtb", demodata::TextureImage()},
    };
    // The es motions are packed here too, which is why the tests find them under pl0049.dat and
    // not under packs of their own.
    for (const char* n : {"pl0049_001", "pl0049_002", "pl0049_003", "pl0049_010", "pl0049_012", "pl0049_100",
                          "pl0049_800", "pl0049_801", "es0095_000", "es0095_001", "es0081_000", "es0057_000",
                          "es0150_000"})
        members.push_back({std::string(n) + ".mot", "mot", demodata::BareMotion(kShowFrames, false)});
    return fixtures::BuildDat(members);
}

// A main figure with its second model and props fitted by hand in SetUp. Tests start a motion with
// Play, step with Frame, then read what the figure's post step did to those children.
struct ShowcaseTest : ::testing::Test {
    body_test::cBodyWorld w;
    fixtures::Bytes pack = ShowcasePack();
    pl0049* f = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "pl0049.dat"), 1);
        f = Make(pl0049::kId);
        ASSERT_NE(f, nullptr);
        // The children the test world cannot load: the second model and
        // the props on the figure's own pack.
        auto* s = Make(pl0049::kSecondA);
        ASSERT_NE(s, nullptr);
        s->AttachToBone(f, 0);
        f->second.Set(s);
        for (int n = 0; n < pl0049::kProps; ++n) {
            cGameObj* p = Make(pl0049::kId + 0x100 + static_cast<std::uint32_t>(n));
            ASSERT_NE(p, nullptr);
            // Prop D stays unattached, unlike the others, which hang on the figure's prop bone.
            if (n != pl0049::kPropD)
                p->AttachToBone(f, pl0049::kPropBone);
            // Props start inactive, so a bit in Shown() means that the figure's post step turned
            // that prop on.
            p->Deactivate();
            f->props[n].Set(p);
        }
    }
    pl0049* Make(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), pl0049::kId);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        w.made.push_back(o);
        auto* g = dynamic_cast<pl0049*>(o);
        g->timeScale = 1.0f;
        return g;
    }
    // A failed assertion here returns from Play only, and the calling test goes on.
    void Play(const char* name)
    {
        ASSERT_TRUE(SidePackFiles::PlayMotion(f->motion, name, nullptr, 0.0f, 0.0f, 1.0f, 0));
    }
    // The owner's frame: the figure's motion steps, then its post step.
    void Frame()
    {
        // The motion must step first: the post step then sees the figure's new frame, the one the
        // props are compared with.
        f->motion.Update();
        f->PostUpdate();
    }
    // Bit n stands for prop n, so 0xa means props 1 and 3. A missing prop reads as not shown.
    unsigned Shown() const
    {
        unsigned bits = 0;
        for (int n = 0; n < pl0049::kProps; ++n)
            if (f->Prop(n) != nullptr && f->Prop(n)->IsActive() != 0)
                bits |= 1u << n;
        return bits;
    }
    // Compares addresses, not contents. The pack's motions are all built by the same call with the
    // same length, so only their place in the pack tells them apart.
    static bool Plays(const cMotion& m, const char* path)
    {
        return m.GetMotion().Data() == SidePackFiles::Motion(path).Data();
    }
};

TEST_F(ShowcaseTest, EachListedMotionShowsItsPropsAndAnyOtherShowsNoneAndLoopsMotion800)
{
    struct cCase {
        const char* motion;
        unsigned shown;
    };
    // The cases run in order on one figure, so each also checks that the props before it are
    // hidden: going from 0x1 to 0xa, prop 0 must go off as 1 and 3 come on. Motion 100 comes last
    // because the checks below need it still playing.
    for (const cCase& k : {cCase{"pl0049.dat\\pl0049_001.mot", 0x1u}, cCase{"pl0049.dat\\pl0049_002.mot", 0xau},
                           cCase{"pl0049.dat\\pl0049_003.mot", 0x4u}, cCase{"pl0049.dat\\pl0049_010.mot", 0x1u},
                           cCase{"pl0049.dat\\pl0049_012.mot", 0x0u}, cCase{"pl0049.dat\\pl0049_100.mot", 0x0u}}) {
        SCOPED_TRACE(k.motion);
        Play(k.motion);
        Frame();
        EXPECT_EQ(Shown(), k.shown);
    }
    // Motion 100 is in no row: the second model loops 800.
    cGameObj* s = f->Second();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Plays(s->motion, "pl0049.dat\\pl0049_800.mot"));
    float highest = 0.0f;
    bool wrapped = false;
    for (int i = 0; i < kShowFrames; ++i) {
        // The test never updates the second model's motion itself; its frame moves through the
        // figure's Frame(). A frame lower than the one before marks the wrap.
        const float before = s->motion.GetFrame();
        Frame();
        highest = std::max(highest, s->motion.GetFrame());
        wrapped = wrapped || s->motion.GetFrame() < before;
        EXPECT_TRUE(Plays(s->motion, "pl0049.dat\\pl0049_800.mot"));
    }
    EXPECT_TRUE(wrapped) << "800 loops (highest frame " << highest << ")";
    EXPECT_EQ(Shown(), 0u);
}

TEST_F(ShowcaseTest, TheEffectOfMotions001And010StartsOncePerEntry)
{
    // Ten frames in 001 give one start, and moving straight to 010 gives the second although both
    // motions have the effect. Passing through 003 clears propEffectOn without touching the count,
    // so the return to 010 makes three.
    Play("pl0049.dat\\pl0049_001.mot");
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(f->effectStarts, 1);
    EXPECT_EQ(f->propEffectOn, 1);
    Play("pl0049.dat\\pl0049_010.mot");
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(f->effectStarts, 2) << "a new motion is a new entry";
    Play("pl0049.dat\\pl0049_003.mot");
    Frame();
    EXPECT_EQ(f->propEffectOn, 0) << "leaving clears the word";
    Play("pl0049.dat\\pl0049_010.mot");
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(f->effectStarts, 3);
}

TEST_F(ShowcaseTest, ThePropMotionKeepsTheFiguresFrame)
{
    Play("pl0049.dat\\pl0049_002.mot");
    for (int i = 0; i < 12; ++i) {
        Frame();
        SCOPED_TRACE(i);
        cGameObj* b = f->Prop(pl0049::kPropB);
        // Prop D hangs on no bone, yet its motion has to follow the figure's frame just as B's
        // does.
        cGameObj* d = f->Prop(pl0049::kPropD);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(Plays(b->motion, "pl0049.dat\\es0081_000.mot"));
        EXPECT_TRUE(Plays(d->motion, "pl0049.dat\\es0150_000.mot"));
        EXPECT_FLOAT_EQ(b->motion.GetFrame(), f->motion.GetFrame());
        EXPECT_FLOAT_EQ(d->motion.GetFrame(), f->motion.GetFrame());
    }
    // Without this, the comparisons above would also hold if no motion ever advanced.
    EXPECT_GT(f->motion.GetFrame(), 10.0f);
}

TEST_F(ShowcaseTest, Motion012PlaysThe801OfTheSecondModelOnce)
{
    Play("pl0049.dat\\pl0049_012.mot");
    Frame();
    cGameObj* s = f->Second();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Plays(s->motion, "pl0049.dat\\pl0049_801.mot"));
    // The second model is moved on by hand, so a restart of 801 in the next post step would show
    // as a changed frame.
    s->motion.Update();
    s->motion.Update();
    const float at = s->motion.GetFrame();
    Frame();
    EXPECT_FLOAT_EQ(s->motion.GetFrame(), at) << "not started again";
    EXPECT_EQ(f->second801Played, 1);
}

TEST_F(ShowcaseTest, HidingAsksTheClothsToStartFromTheirBonesAtTheirNextStep)
{
    f->EventHide();
    for (int k = 0; k < pl0049::kCloths; ++k)
        EXPECT_EQ(f->Cloth(k)->resetRequest, 1u) << k;
}

TEST_F(ShowcaseTest, ReleaseRetiresTheSecondModelAndTheProps)
{
    // Both pointers are taken before Release, since Second() and Prop() return null afterwards.
    // The children are retired but not yet destroyed, so they can still be asked.
    cGameObj* s = f->Second();
    cGameObj* a = f->Prop(pl0049::kPropA);
    f->Release();
    // The test destroys the figure itself below, so it leaves the world's list first and is not
    // left there as a dangling pointer. The children stay listed.
    std::erase(w.made, static_cast<cObj*>(f));
    EXPECT_TRUE(s->IsRetired());
    EXPECT_TRUE(a->IsRetired());
    EXPECT_EQ(f->Second(), nullptr);
    EXPECT_EQ(f->Prop(pl0049::kPropA), nullptr);
    f->Retire();
    f->Destroy(true);
}

TEST(ShowcaseRules, MainAndSecondIds)
{
    EXPECT_TRUE(pl0049::IsMain(0x10049));
    EXPECT_TRUE(pl0049::IsMain(0x10050));
    EXPECT_TRUE(pl0049::IsMain(0xa0203));
    EXPECT_FALSE(pl0049::IsMain(0x1004a));
    EXPECT_FALSE(pl0049::IsMain(0x10051));
    // 0x10050 and 0x10049 each give the next id up, but 0xa0203 shares 0x1004a with 0x10049, so
    // the second id is not simply the main id plus one.
    EXPECT_EQ(pl0049::SecondIdOf(0x10050), 0x10051u);
    EXPECT_EQ(pl0049::SecondIdOf(0x10049), 0x1004au);
    EXPECT_EQ(pl0049::SecondIdOf(0xa0203), 0x1004au);
}

} // namespace
