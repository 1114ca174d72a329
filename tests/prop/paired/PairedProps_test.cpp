// The paired props on packs of our own writer: the two id groups and their
// shared bank and motions, the dispatch, the hold's release and speed, the
// bone-driven fade, the scaled countdown, and the special props et0062,
// et0063 and et0064 with the effects they ask for (recorded by a port of
// the test's own).

#include "model/ModelFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/PairedPropPacks.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjectSoundTable.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "prop/PropClassMakes.h"
#include "prop/paired/FigureProps.h"
#include "prop/paired/et0062.h"
#include "prop/paired/et0063.h"
#include "obj/PropCommands.h"
#include "obj/ObjCommandQueue.h"
#include "prop/paired/et0064.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using fixtures::Bytes;

struct cEffectCall {
    std::uint32_t owner;
    int effect;
    bool spark;
};
std::vector<cEffectCall> gCalls;
std::vector<std::pair<std::uint32_t, std::string>> gBanks;

int RecordEffect(EspHandle*, std::uint32_t owner, int effect, TimeScaleHandle*, cObj*, const D3DXVECTOR3*,
                 const D3DXVECTOR3*, int, const void*, std::uint32_t, int, int, cObj*, int, float)
{
    gCalls.push_back({owner, effect, false});
    return 1;
}
int RecordSpark(EspHandle*, std::uint32_t owner, int effect, TimeScaleHandle*, cObj*, const D3DXMATRIX*,
                const D3DXVECTOR4*, int, const void*, std::uint32_t, int, int, cObj*, int, float)
{
    gCalls.push_back({owner, effect, true});
    return 1;
}
void RecordBank(std::uint32_t owner, const char* name, const void*, std::size_t)
{
    gBanks.emplace_back(owner, name);
}
int HasBank(std::uint32_t owner)
{
    for (const auto& b : gBanks)
        if (b.first == owner)
            return 1;
    return 0;
}

int CountEffect(int effect, bool spark = false)
{
    int n = 0;
    for (const cEffectCall& c : gCalls)
        n += c.effect == effect && c.spark == spark ? 1 : 0;
    return n;
}

constexpr int kFrames = 6;
const std::vector<int> kControls62 = {48, 49, 50, 106, 107, 108};
const std::vector<int> kControls63 = {9, 10, 11};

struct PairedPropTest : ::testing::Test {
    model_test::cModelEnvironment env;
    std::vector<Bytes> packs;
    std::vector<cObj*> objects;
    cPairedPropWords words;
    cGameObj* player = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        auto* scene = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
        ASSERT_EQ(scene->Create(16 << 20, Hw::GetRootHeap()), 1);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        InstallPropClassMakes();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        gCalls.clear();
        gBanks.clear();
        ObjEffectPort port;
        port.callEffect = RecordEffect;
        port.callEffectMatrix = RecordSpark;
        port.registerBank = RecordBank;
        port.hasBank = HasBank;
        SetObjEffectPort(port);
        gPlayer = nullptr;
        SetPairedPropWords(nullptr);

        Add(fixtures::PairedPropPack("et0062", 6), "et0062.dat");
        Add(fixtures::PairedPropPack("et0072", 6, fixtures::kPairedPropBones, true), "et0072.dat");
        Add(fixtures::PairedPropPack("et0063", 3), "et0063.dat");
        Add(fixtures::PairedPropPack("et0064", 1), "et0064.dat");
        Add(PlayerPack(), "pl0010.dat");
    }
    void TearDown() override
    {
        for (cObj* o : objects) {
            o->Release();
            o->Destroy(true);
        }
        if (player != nullptr)
            player->Destroy(true);
        gPlayer = nullptr;
        SetPairedPropWords(nullptr);
        SetObjEffectPort(ObjEffectPort{});
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        FileRegistry::Destroy();
        static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene))->Destroy();
    }
    void Add(Bytes pack, const char* name)
    {
        packs.push_back(std::move(pack));
        ASSERT_EQ(FileRegistry::Add(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()), name), 1);
    }
    static Bytes PlayerPack()
    {
        using fixtures::PairedPropMotion;
        using fixtures::PairedPropSequence;
        const Bytes window = PairedPropSequence({{0.0f, 100.0f, 1, 1}});
        const Bytes strike = PairedPropSequence({{0.0f, 100.0f, 1, 1}, {0.0f, 100.0f, 9, 1}});
        std::vector<fixtures::DatMember> m;
        for (const char* n : {"et0062_007", "et0062_002", "et0062_005", "et0062_020", "et0062_026"})
            m.push_back({std::string(n) + ".mot", "mot", PairedPropMotion(kFrames, kControls62, 1.0f)});
        m.push_back({"et0062_002_0.seq", "seq", window});
        // Bone 4 scaled by 2, its child bone 5 by 1.
        fixtures::MotSpec scaled;
        scaled.frameCount = kFrames;
        for (int bone : {4, 5})
            for (int channel = 7; channel <= 9; ++channel)
                scaled.curves.push_back(fixtures::MotConstCurve(bone, channel, bone == 4 ? 2.0f : 1.0f));
        m.push_back({"et0062_001.mot", "mot", fixtures::WriteMot(scaled)});
        for (const char* n : {"et0063_001", "et0063_002", "et0063_006", "et0063_007", "et0063_004", "et0063_00b",
                              "et0063_00c", "et0063_00d"})
            m.push_back({std::string(n) + ".mot", "mot", PairedPropMotion(2, kControls63, 1.0f)});
        for (const char* n : {"et0064_000", "et0064_001", "et0064_005", "et0064_006"}) {
            m.push_back({std::string(n) + ".mot", "mot", PairedPropMotion(kFrames * 4, {}, 0.0f)});
            m.push_back({std::string(n) + "_0.seq", "seq", strike});
        }
        return fixtures::BuildDat(m);
    }
    template <class T>
    T* Make(std::uint32_t id, int variant = 0, std::uint32_t asId = 0)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = asId != 0 ? asId : id;
        o->variant = variant;
        o->buildContext = &ObjManager::BuildContext();
        T* t = dynamic_cast<T*>(o);
        if (t == nullptr || o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        objects.push_back(o);
        t->timeScale = 1.0f;
        return t;
    }
    void MakePlayer()
    {
        player = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        player->timeScale = 1.0f;
        gPlayer = player;
        words.PairedActionActive = 1;
        SetPairedPropWords(&words);
    }
    static const void* File(const char* path) { return FindFile(path); }
    template <class T>
    static void Frame(T& prop)
    {
        prop.Update();
        prop.PostUpdate();
        prop.UpdateFade();
    }
    static int Alpha(const cModelMesh* mesh) { return static_cast<int>(mesh->GetColorPacked() >> 24); }
    static bool Shown(const cModelMesh* mesh) { return (mesh->GetFlags() & 1u) != 0; }
};

const D3DXVECTOR4 kAt(1.0f, 0.0f, 2.0f, 1.0f);

// ---- the mechanism

TEST(PairedPropNames, MotionNamesAndIdGroups)
{
    char path[48];
    ASSERT_TRUE(PairedProp::MotionPath(path, sizeof path, "em0200", 0x60061, 0x238));
    EXPECT_STREQ(path, "em0200.dat\\et0061_238.mot");
    ASSERT_TRUE(PairedProp::MotionPath(path, sizeof path, "pl0010", 0x60062, 0x22, 1));
    EXPECT_STREQ(path, "pl0010.dat\\et0062_022_1.seq");
    EXPECT_FALSE(PairedProp::MotionPath(path, sizeof path, "pl0010", 0x60062, 0x1000));
    EXPECT_FALSE(PairedProp::MotionPath(path, sizeof path, "pl0010", 0x60062, -1));
    EXPECT_FALSE(PairedProp::MotionPath(path, 8, "pl0010", 0x60062, 1)) << "a name that does not fit";
    EXPECT_EQ(PairedProp::FirstGroupId(0x60072), 0x60062u);
    EXPECT_EQ(PairedProp::FirstGroupId(0x60062), 0x60062u);
    EXPECT_TRUE(PairedProp::IsSecondGroup(0x60074));
    EXPECT_FALSE(PairedProp::IsSecondGroup(0x60080));
}

TEST_F(PairedPropTest, SecondGroupLoadsItsPackButSharesTheFirstGroupsBankAndMotions)
{
    et0062* twin = Make<et0062>(et0062::kTwinId);
    ASSERT_NE(twin, nullptr) << "et0072.dat holds the model";
    ASSERT_EQ(gBanks.size(), 1u);
    EXPECT_EQ(gBanks[0].first, 0x60062u) << "owner of the first group";
    EXPECT_EQ(gBanks[0].second, "et0072") << "named after the pack loaded";
    EXPECT_EQ(twin->EffectOwner(), 0x60062u);

    for (int kind : {37, 0}) {
        SCOPED_TRACE(kind);
        gCalls.clear();
        twin->StartSpecial(nullptr, kind, kAt, 0.5f);
        EXPECT_EQ(twin->motion.GetMotion().Data(), File("pl0010.dat\\et0062_007.mot"));
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].owner, 0x60062u);
        EXPECT_EQ(gCalls[0].effect, 9);
        EXPECT_EQ(twin->tintGroup, 0);
        EXPECT_EQ(twin->Angles().y, 0.5f);
        EXPECT_EQ(twin->Position().z, 2.0f);
    }
    EXPECT_NE(cGameProgress::PropUseBits() & 0x80000000u, 0u) << "a special start sets bit 0";

    EXPECT_EQ(Make<et0062>(et0062::kId, 0, 0x60065), nullptr) << "an id of neither group";
}

struct cTwoActions : cObjMot {
    void A() { ran = 0; }
    void B() { ran = 1; }
    int ran = -1;
};

TEST_F(PairedPropTest, DispatchSendsAnActionOutsideTheTableToActionZero)
{
    using Table = ObjActionTable<cTwoActions, 2>;
    static constexpr Table::Handler kTable[2] = {&cTwoActions::A, &cTwoActions::B};
    auto* o = ObjNew<cTwoActions>(ObjManager::Heap().GetHeap());
    for (int action : {2, 7, -1, 1}) {
        SCOPED_TRACE(action);
        o->action = action;
        RunPairedAction<cTwoActions, 2>(*o, kTable);
        EXPECT_EQ(o->ran, action == 1 ? 1 : 0);
        EXPECT_EQ(o->action, action == 1 ? 1 : 0);
    }
    o->Destroy(true);
}

TEST_F(PairedPropTest, HoldReleaseAndSpeedFollowThePlayersWords)
{
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(cPairedProp::HoldReleased()) << "no player: only the partner ends a hold";
    prop->motion.SetSpeed(0.75f);
    prop->CoupleHoldSpeed();
    EXPECT_EQ(prop->motion.GetSpeed(), 0.75f);

    MakePlayer();
    struct Case {
        int active, end;
        bool released;
    };
    for (const Case c : {Case{1, 0, false}, Case{0, 0, true}, Case{1, 1, true}, Case{1, 2, false}}) {
        words.PairedActionActive = c.active;
        words.PairedActionEnd = c.end;
        EXPECT_EQ(cPairedProp::HoldReleased(), c.released) << c.active << " " << c.end;
    }
    words.MotionSpeedFactor = 0.5f;
    player->timeScale = 0.5f;
    prop->CoupleHoldSpeed();
    EXPECT_EQ(prop->motion.GetSpeed(), 0.25f);
}

TEST_F(PairedPropTest, ControlBonesFadeAndHideTheirMeshes)
{
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    const FigureOps::BoneDrivenMesh table[] = {{0, 48}, {1, 49}, {2, 50}};
    prop->GetBone(48)->translation.z = 0.995f;
    prop->GetBone(49)->translation.z = 0.005f;
    prop->GetBone(50)->translation.z = 0.5f;
    prop->UpdateBoneFade(table, 3);
    EXPECT_EQ(Alpha(prop->GetMesh(0)), 255);
    EXPECT_TRUE(Shown(prop->GetMesh(0)));
    EXPECT_EQ(Alpha(prop->GetMesh(1)), 0);
    EXPECT_FALSE(Shown(prop->GetMesh(1)));
    EXPECT_NEAR(Alpha(prop->GetMesh(2)), 127, 1);
    prop->UpdateBoneFade(table, 3, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_FALSE(Shown(prop->GetMesh(0))) << "fade value 0 hides every mesh";
}

TEST_F(PairedPropTest, TheCountdownRunsInScaledTime)
{
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    prop->timeScale = 0.5f;
    prop->countdown = PairedProp::kFadeFrames;
    int frames = 1;
    while (!prop->RunCountdown() && frames < 1000)
        ++frames;
    EXPECT_EQ(frames, 120);
}

// ---- et0062

TEST_F(PairedPropTest, HalfBKindsHideHalfAAndEndWithTheirTintsEffect)
{
    struct Case {
        int kind, tint, endEffect;
    };
    for (const Case c : {Case{6, 0, 51}, Case{15, 1, 55}, Case{24, 2, 57}, Case{13, 1, 54}}) {
        SCOPED_TRACE(c.kind);
        et0062* prop = Make<et0062>(et0062::kId);
        ASSERT_NE(prop, nullptr);
        prop->StartSpecial(nullptr, c.kind, kAt, 0.0f);
        EXPECT_EQ(prop->tintGroup, c.tint);
        const bool halfB = c.endEffect % 2 == 1;
        for (int i = 0; i < 3; ++i) {
            Frame(*prop);

            for (int m = 0; m < 3; ++m)
                EXPECT_EQ(Shown(prop->GetMesh(m)), !halfB) << "mesh " << m << " frame " << i;
        }
        gCalls.clear();
        prop->InterruptWord = 1;
        prop->Update();
        EXPECT_EQ(prop->step, 3);
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].effect, c.endEffect);
        EXPECT_EQ(prop->IsIdle(), 0) << "held in the forced fade";
    }
}

TEST_F(PairedPropTest, AHitPausesTheVolumeForThreeScaledFrames)
{
    MakePlayer();
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    prop->StartSpecial(player, 1, kAt, 0.0f);
    Frame(*prop);
    ASSERT_NE(prop->Volume().active, 0) << "the window of \"et0062_002_0.seq\" builds the volume";
    prop->Volume().hit = 1;
    gCalls.clear();
    prop->PostUpdate();
    EXPECT_EQ(words.TakeSpecialHit(), 1);
    EXPECT_EQ(CountEffect(242), 1) << "core effect 242 at the prop";
    EXPECT_EQ(prop->hitVibration, 9) << "10, then its first count";
    EXPECT_EQ(prop->Volume().active, 0);
    for (int i = 0; i < 2; ++i) {
        Frame(*prop);
        EXPECT_EQ(prop->Volume().active, 0) << "frame " << i;
    }
    Frame(*prop);
    EXPECT_NE(prop->Volume().active, 0);
}

TEST_F(PairedPropTest, ScaledKindsTakeTheAncestorsScaleOffTheirBones)
{
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    prop->StartSpecialTemp(nullptr, 4, kAt, 0.0f); // "et0062_001.mot", scale-compensated
    ASSERT_NE(prop->scaleMotion, nullptr);
    prop->Update();
    prop->PostUpdate();
    EXPECT_FLOAT_EQ(prop->GetBone(4)->scale.x, 2.0f) << "its ancestors are unscaled";
    EXPECT_FLOAT_EQ(prop->GetBone(5)->scale.x, 0.5f);
    EXPECT_FLOAT_EQ(prop->GetBone(5)->scale.z, 0.5f);

    prop->StartSpecialTemp(nullptr, 3, kAt, 0.0f); // "et0062_003.mot": none
    EXPECT_EQ(prop->scaleMotion, nullptr);
}

TEST_F(PairedPropTest, Et0062SoundPartsOfEm0300sCues)
{
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    const ObjectSoundTable em0300{0x20300, "em0300", nullptr, 0};
    const ObjectSoundTable other{0x20400, "em0400", nullptr, 0};
    prop->oneShotPart = -7;
    EXPECT_EQ(prop->MapSoundIndex(&em0300, 124), 124);
    EXPECT_EQ(prop->oneShotPart, -7) << "index 124 leaves the part";
    EXPECT_EQ(prop->MapSoundIndex(&other, 122), 122);
    EXPECT_EQ(prop->oneShotPart, -7) << "another bank leaves it";
    EXPECT_EQ(prop->MapSoundIndex(&em0300, 122), 122);
    EXPECT_EQ(prop->oneShotPart, 3);
    EXPECT_EQ(prop->MapSoundIndex(&em0300, 120), 120);
    EXPECT_EQ(prop->oneShotPart, 58);
}

// ---- et0063

TEST_F(PairedPropTest, Et0063TemporaryKindsStartTheirEffects)
{
    et0063* prop = Make<et0063>(et0063::kId, 2);
    ASSERT_NE(prop, nullptr);
    struct Case {
        int kind, effect, tint;
    };
    for (const Case c :
         {Case{13, 0, 2}, Case{11, 24, 2}, Case{12, 24, 2}, Case{14, 24, 2}, Case{99, 0, 0}, Case{-3, 0, 0}}) {
        SCOPED_TRACE(c.kind);
        gCalls.clear();
        prop->StartSpecialTemp(nullptr, c.kind, kAt, 0.0f);
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].owner, 0x60063u);
        EXPECT_EQ(gCalls[0].effect, c.effect);
        EXPECT_EQ(prop->tintGroup, c.tint);
        EXPECT_EQ(prop->temporary, 1);
    }
}

// A ride prop takes its creator's queued stage, speed and pose as its
// Update starts; an unknown command changes nothing.
TEST_F(PairedPropTest, Et0063TakesItsCreatorsQueuedStageSpeedAndPose)
{
    et0063* prop = Make<et0063>(et0063::kId, 1);
    ASSERT_NE(prop, nullptr);
    prop->step = 1;
    ObjCommandQueue::Push(prop, PropCommands::kSetStep, 1);
    ObjCommandQueue::Push(prop, PropCommands::kSpeed, PlayerCommandFloat(2.5f));
    ObjCommandQueue::Push(prop, PropCommands::kPlaceX, PlayerCommandFloat(4.0f));
    ObjCommandQueue::Push(prop, 0x7e99, 7);
    EXPECT_EQ(prop->holdSpeedFactor, 1.0f) << "not before its Update";
    prop->Update();
    EXPECT_EQ(prop->holdSpeedFactor, 2.5f);
    EXPECT_EQ(prop->Position().x, 4.0f);
    EXPECT_EQ(prop->step, 3) << "stage 1 plays the struggle (step 2), run this frame";
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
}

TEST_F(PairedPropTest, Et0063SoundIndexOfTintGroupTwo)
{
    et0063* prop = Make<et0063>(et0063::kId);
    ASSERT_NE(prop, nullptr);
    const ObjectSoundTable shared{0x30002, "shared", nullptr, 0};
    const ObjectSoundTable other{0x30003, "other", nullptr, 0};
    for (int tint = 0; tint < 4; ++tint) {
        prop->tintGroup = tint;
        EXPECT_EQ(prop->MapSoundIndex(&shared, 18), tint == 2 ? 19 : 18) << tint;
        EXPECT_EQ(prop->MapSoundIndex(&other, 18), 18);
        EXPECT_EQ(prop->MapSoundIndex(&shared, 17), 17);
    }
}

TEST_F(PairedPropTest, AThrownEt0063AtAWallEndsAtOnceWithoutASpark)
{
    Hw::cHeapSystem colHeap;
    ASSERT_EQ(colHeap.Create(16 << 20), 1);
    ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
    ColckList::Startup();
    ColQueryThread::Startup();
    fixtures::ColBlockSpec spec;
    fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-10, 0, -10), 20, 20);
    const Bytes floor = fixtures::BuildColBlock(spec);
    ASSERT_NE(ColMeshManager::Register(floor.data(), floor.size(), nullptr, 0), nullptr);

    // Type 1 probes along its up axis: turned over above the floor, the
    // probe meets it from above.
    et0063* prop = Make<et0063>(et0063::kId, 4);
    ASSERT_NE(prop, nullptr);
    prop->Position() = D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f);
    prop->Angles() = D3DXVECTOR4(3.14159265f, 0.0f, 0.0f, 0.0f);
    int frames = 0;
    while (prop->step < 3 && frames++ < 20)
        Frame(*prop);
    ASSERT_EQ(prop->step, 3) << "in flight";

    gCalls.clear();
    Frame(*prop);
    EXPECT_GE(prop->step, 5) << "the end motion in the frame of the contact";
    EXPECT_EQ(prop->motion.GetMotion().Data(), File("pl0010.dat\\et0063_00d.mot"));
    EXPECT_EQ(CountEffect(58, true) + CountEffect(219, true), 0) << "no spark";
    EXPECT_EQ(prop->Position().y, 3.0f) << "it did not move on";

    objects.erase(std::find(objects.begin(), objects.end(), prop));
    prop->Release();
    prop->Destroy(true);
    ColckList::Shutdown();
    ColMeshManager::Shutdown();
    colHeap.Destroy();
}

// ---- et0064

TEST(Et0064Types, WindowTypesToAttackTypes)
{
    const int expected[][2] = {{1, 289}, {2, 290}, {3, 291},  {4, 292}, {5, 315},  {6, 316}, {7, 318},
                               {8, 317}, {9, 290}, {10, 292}, {0, 285}, {11, 285}, {-1, 285}};
    for (const auto& e : expected)
        EXPECT_EQ(et0064::AttackTypeOf(e[0]), e[1]) << e[0];
}

TEST_F(PairedPropTest, Et0064HitFeedbackCoolDownAndImpactEffects)
{
    struct Case {
        int variant, effects242;
    };
    for (const Case c : {Case{0, 2}, Case{11, 0}, Case{12, 0}}) {
        SCOPED_TRACE(c.variant);
        MakePlayer();
        et0064* prop = Make<et0064>(et0064::kId);
        ASSERT_NE(prop, nullptr);
        prop->Start(player, c.variant, kAt, 0.0f);
        prop->Update();
        prop->PostUpdate();
        ASSERT_NE(prop->Volume(0).active, 0);
        ASSERT_NE(prop->Volume(1).active, 0) << "two windows, two volumes";
        EXPECT_EQ(prop->Volume(1).attackType, 290) << "window type 9";
        cGameObj* soldier = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        soldier->objId = 0x20000;
        prop->Volume(1).hit = 1;
        prop->Volume(1).firstVictim = &soldier->hitOwner;
        gCalls.clear();
        {
            Hw::cDebugCapture log;
            prop->Update();
            prop->PostUpdate();
            const std::string line = "[et0064] start kind " + std::to_string(c.variant) + " hit em0000";
            EXPECT_TRUE(log.Contains(line)) << log.Text();
        }
        soldier->Destroy(true);
        EXPECT_EQ(CountEffect(242), c.effects242) << "a hit frame starts it before and after the fade";
        EXPECT_EQ(prop->rumble, 9) << "rumbles all the same";
        for (int i = 0; i < 4; ++i) {
            prop->Update();
            prop->PostUpdate();
            EXPECT_EQ(prop->Volume(0).active, 0) << "cool-down frame " << i;
        }
        prop->Update();
        prop->PostUpdate();
        EXPECT_NE(prop->Volume(0).active, 0) << "5 frames after the hit";
        player->Destroy(true);
        player = nullptr;
        gPlayer = nullptr;
    }
}

struct cFreezeProbe : et0064 {
    using et0064::et0064;
    void SetFreeze(float frames) override { frozen = frames; }
    float frozen = 0.0f;
};

TEST_F(PairedPropTest, Et0064ForwardFreezeOnlyForVariantOne)
{
    ObjClassSetMake(ObjClasses::et0064, ObjClassMakeAs<cFreezeProbe>);
    cFreezeProbe* pooled = Make<cFreezeProbe>(et0064::kId, 0);
    cFreezeProbe* one = Make<cFreezeProbe>(et0064::kId, 1);
    InstallPropClassMakes();
    ASSERT_NE(pooled, nullptr);
    ASSERT_NE(one, nullptr);
    pooled->ForwardFreeze(6.0f);
    one->ForwardFreeze(6.0f);
    EXPECT_EQ(pooled->frozen, 0.0f);
    EXPECT_EQ(one->frozen, 6.0f);
}

TEST_F(PairedPropTest, Et0064EventsHideAndInterruptsHoldTheProp)
{
    et0064* prop = Make<et0064>(et0064::kId);
    ASSERT_NE(prop, nullptr);
    prop->Start(nullptr, 3, kAt, 0.0f);
    prop->Update();
    prop->PostUpdate();
    EXPECT_EQ(prop->IsIdle(), 0);
    GameFlags::SetBits(2, 0x40000000u);
    prop->Update();
    GameFlags::ClearBits(2, 0x40000000u);
    EXPECT_EQ(prop->IsActive(), 0);
    EXPECT_EQ(prop->IsIdle(), 1) << "hidden at once and idle";

    prop->Start(nullptr, 3, kAt, 0.0f);
    prop->Update();
    prop->PostUpdate();
    gCalls.clear();
    prop->InterruptWord = 1;
    prop->Update();
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].effect, 20);
    int busy = 0;
    while (prop->IsIdle() == 0 && busy < 500) {
        prop->Update();
        ++busy;
    }
    EXPECT_GE(busy, 120);
    EXPECT_LE(busy, 121);
}

// ---- the creature figures

struct FigureTest : PairedPropTest {
    void SetUp() override
    {
        PairedPropTest::SetUp();
        // Packs told apart by their mesh counts.
        const std::pair<const char*, int> packsOf[] = {{"et0065", 2}, {"et0075", 3}, {"et0061", 4}, {"et0071", 5}};
        for (const auto& [tag, meshes] : packsOf)
            Add(fixtures::PairedPropPack(tag, meshes), (std::string(tag) + ".dat").c_str());
    }
};

TEST_F(FigureTest, FiguresOnThePropsRefuseOtherIds)
{
    EXPECT_NE(Make<id0700>(id0700::kId), nullptr);
    EXPECT_NE(Make<id0701>(id0701::kId), nullptr);
    struct Case {
        std::uint32_t classId, asId;
    };
    for (const Case c : {Case{id0700::kId, id0701::kId}, Case{id0700::kId, 0xa0702}, Case{id0701::kId, id0700::kId},
                         Case{id0701::kId, 0xa0709}})
        EXPECT_EQ(Make<cGameObj>(c.classId, 0, c.asId), nullptr) << std::hex << c.classId << " as " << c.asId;
}

TEST_F(FigureTest, BareFiguresOfOtherIdsLoadNothing)
{
    id070f* other = Make<id070f>(id070f::kId, 0, 0xa07ff);
    ASSERT_NE(other, nullptr) << "made, without a model";
    EXPECT_EQ(other->hasModel, 0);
    EXPECT_EQ(Make<id070f>(id070f::kId), nullptr) << "its own id needs et0042.dat";
    for (int variant : {2, -1, 7}) {
        id0712* part = Make<id0712>(id0712::kId, variant);
        ASSERT_NE(part, nullptr) << variant;
        EXPECT_EQ(part->hasModel, 0);
        EXPECT_EQ(part->GetMeshCount(), 0);
    }
}

TEST_F(FigureTest, SharedTablesWithTheirOwnModels)
{
    const id0702::Row* a = id0702::Find(0xa0704);
    const id0702::Row* b = id0702::Find(0xa070b);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->table, b->table) << "table B";
    EXPECT_STREQ(a->pose, b->pose);
    id0702* first = Make<id0702>(0xa0704);
    id0702* second = Make<id0702>(0xa070b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetMeshCount(), 2) << "et0065's model";
    EXPECT_EQ(second->GetMeshCount(), 3) << "et0075's model";
    EXPECT_EQ(Make<id0702>(0xa0705), nullptr) << "et0066.dat is missing";
    EXPECT_EQ(id0702::Find(0xa0703), nullptr);
}

TEST_F(FigureTest, ContainersMakeThreePartsOfTheirVariant)
{
    struct Case {
        std::uint32_t id;
        int variant, meshes, effect;
    };
    for (const Case c : {Case{id0703::kId, 0, 4, 3}, Case{id0703::kTwinId, 1, 5, 10}}) {
        SCOPED_TRACE(c.id);
        id0703* box = Make<id0703>(c.id);
        ASSERT_NE(box, nullptr);
        gCalls.clear();
        box->CreateChildren();
        for (int i = 0; i < id0703::kParts; ++i) {
            auto* part = dynamic_cast<id0712*>(box->children[i].Get());
            ASSERT_NE(part, nullptr) << i;
            EXPECT_EQ(part->variant, c.variant);
            EXPECT_EQ(part->GetMeshCount(), c.meshes);
            EXPECT_EQ(part->GetAttachParent(), box);
        }
        EXPECT_EQ(CountEffect(c.effect), id0703::kParts);
        EXPECT_EQ(box->children[id0703::kParts], nullptr);
    }
}

} // namespace
