// The em0200 holds and release (313-318) on fixture packs against a
// scripted partner: the player on em0200's transform, the motions' flags
// and effects, the held flag A7, the end of the hold once em0200 lets go,
// and partners retired at every step.

#include "PlayerFixture.h"

#include "enemy/cScriptedPartner.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/SeqWriter.h"
#include "file/ObjPackTables.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cObjList.h"
#include "scene/ComboManager.h"
#include "scene/cButtonMash.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace linked_holds_test {

constexpr std::uint32_t kA(int bit) { return 0x80000000u >> bit; }

struct cMember {
    const char* pack;
    int number;
    bool seq;
    fixtures::SeqSpec spec;
};

std::vector<cMember> Members()
{
    std::vector<cMember> m;
    for (int n : {0x62b, 0x641, 0x64b})
        m.push_back({"em0200.dat", n, true, {}});
    for (int n : {0xc04, 0xc05})
        m.push_back({"em0200.dat", n, false, {}});
    m.push_back({"pl0010.dat", 0x000, false, {}});
    return m;
}

std::string MotName(int number)
{
    char name[16];
    std::snprintf(name, sizeof(name), "%03x", static_cast<unsigned>(number));
    return name;
}

fixtures::Bytes Pack(const std::string& pack)
{
    std::vector<fixtures::DatMember> members;
    for (const cMember& m : Members()) {
        if (pack != m.pack)
            continue;
        const std::string base = "pl0010_" + MotName(m.number);
        members.push_back({base + ".mot", "mot", fixtures::WriteMot(player_test::IdleMotion())});
        if (m.seq)
            members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(m.spec)});
    }
    return fixtures::BuildDat(members);
}

// The companions and props as objects without a model (their own classes
// have no rows yet).
struct cModelFree : cScriptedPartner {
    int Init() override { return 1; }
};
cObj* MakeCompanion(cObjHeap& heap)
{
    return ObjNew<cModelFree>(heap.GetHeap());
}
const ObjFactoryRow kCompanionRows[] = {{0x10021, &MakeCompanion, 9}, {0x10022, &MakeCompanion, 9}};

// The pack tables with the objects made without packs added.
struct cNoPackTables {
    cObjPackTables tables = ObjPackTables::Get();
    std::vector<int> ids;
    explicit cNoPackTables(std::initializer_list<int> extra)
    {
        for (const int* id = tables.noPackIds; id != nullptr && *id != -1; ++id)
            ids.push_back(*id);
        ids.insert(ids.end(), extra);
        ids.push_back(-1);
        tables.noPackIds = ids.data();
        ObjPackTables::Set(&tables);
    }
    ~cNoPackTables() { ObjPackTables::Set(nullptr); }
};

struct LinkedHoldsTest : ::testing::Test {
    player_test::cPlayerWorld world{player_test::cPlayerPacks().costume, Pack("pl0010.dat")};
    pl0000* p = nullptr;
    fixtures::Bytes em0200Pack = Pack("em0200.dat");
    std::map<const void*, std::string> names;
    cScriptedPartner* e = nullptr;
    cNoPackTables noPack{0x10021, 0x10022};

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
        ObjFactorySetExtraRows(kCompanionRows, std::size(kCompanionRows));
        for (const cMember& m : Members()) {
            const std::string path = std::string(m.pack) + "\\pl0010_" + MotName(m.number) + ".mot";
            std::uint32_t size = 0;
            if (void* data = FindFile(path.c_str(), &size))
                names[data] = MotName(m.number);
        }
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        e = Place(0x20200, D3DXVECTOR4(1.0f / 3.0f, 0.7f, 2.1f, 1.0f));
    }
    void TearDown() override
    {
        ObjFactorySetExtraRows(nullptr, 0);
        cButtonMash::Reset();
        ComboManager::Shutdown();
    }
    cScriptedPartner* Place(std::uint32_t id, const D3DXVECTOR4& at)
    {
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = at;
        o->Angles().y = 0.3f;
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
    void Frame()
    {
        p->mPadInput.pressed = 0;
        p->DispatchAction();
        e->Step();
    }
    std::string Playing() const
    {
        const auto it = names.find(p->motion.GetMotion().Data());
        return it != names.end() ? it->second : "?";
    }
};

using Enter = void (pl0000::*)(cGameObj*);

TEST_F(LinkedHoldsTest, EachHoldTakesEm0200sTransformAndPlaysItsRow)
{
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
        p->Position() = D3DXVECTOR4(-4.0f, 0.0f, 9.0f, 1.0f);
        p->Angles().y = -1.0f;
        (p->*c.enter)(e);
        ASSERT_TRUE(p->IsAction(0, c.action));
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
        p->SetAction(0, 0, 0, 0);
        p->ReleaseCompanionModels();
    }
}

TEST_F(LinkedHoldsTest, TheHeldPoseRaisesFlagA7EveryFrameAndEndsOnceEm0200LetsGo)
{
    cScriptedPartner::cScript script;
    script.answers = {{0, 1}, {100, 0}};
    e->SetScript(script);
    p->EnterAction317(e);
    int frames = 0;
    for (; frames < 200 && p->step < 3; ++frames)
        Frame();
    ASSERT_EQ(p->step, 3);
    EXPECT_EQ(p->companionModelA.Get(), nullptr) << "released at step 2";
    int held = 0;
    while (p->IsAction(0, 317) && held < 200) {
        EXPECT_NE(p->motion.seq.TestFlagA(7), 0) << held;
        EXPECT_EQ(p->damageImmuneFrames, 60.0f);
        Frame();
        ++held;
    }
    EXPECT_FALSE(p->IsAction(0, 317)) << "em0200 stopped holding at its frame 100";
    EXPECT_LE(e->Frame(), 104);
}

TEST_F(LinkedHoldsTest, TheReleasePlaysItsMotionWithTheGimmicksFlagsAndEnds)
{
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
            p->step = atStep;
            other->Retire();
            PlayerForgetObject(other);
            for (int f = 0; f < 3; ++f)
                p->DispatchAction();
            int left = 0;
            p->VisitObjectRefs([&](cObj*& o) { left += o == other ? 1 : 0; });
            EXPECT_EQ(left, 0);
            if (atStep == 3) {
                EXPECT_FALSE(p->IsAction(0, 313) || p->IsAction(0, 317)) << "the hold ends without em0200";
            }
            p->SetAction(0, 0, 0, 0);
            p->ReleaseCompanionModels();
        }
    }
}

} // namespace linked_holds_test
