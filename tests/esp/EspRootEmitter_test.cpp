// The effect root and the emitters: the root's lifetime and the entries it
// starts by frame, variant and kind; the parents of the emitters; the
// emission rhythm and count; the rotating emitter's spread; the linked
// particles an emitter waits for; the end handed on to particles; and the
// data the emitter start refuses.

#include "EspTestSupport.h"
#include "esp/EspEmitter.h"
#include "obj/EspHandle.h"
#include "esp/EspRoot.h"
#include "esp/EspTypeTable.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

using namespace esp_test;

constexpr std::uint32_t kOwner = 0x20030;

// Emitter parameters with a type-word block of the given words.
fixtures::Ef2Params EmitterWords(std::int16_t wk0, std::int16_t wk1, std::int16_t wk2, std::int8_t wk15)
{
    fixtures::Ef2Params p;
    Bytes words(32, 0);
    fixtures::SetLE(words, 0x00, static_cast<std::uint16_t>(wk0), 2);
    fixtures::SetLE(words, 0x02, static_cast<std::uint16_t>(wk1), 2);
    fixtures::SetLE(words, 0x04, static_cast<std::uint16_t>(wk2), 2);
    words[0x17] = static_cast<std::uint8_t>(wk15);
    p.words = words;
    return p;
}

class EspRootEmitterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.Ready()); }
    void TearDown() override
    {
        EspManager::KillAll();
        cEffectSystem::Frame();
    }

    // Registers the effects under a fresh owner each time (a bank keeps its
    // first data) and answers the owner.
    std::uint32_t Use(std::vector<Ef2Effect> effects)
    {
        Ef2Spec spec;
        spec.effects1 = std::move(effects);
        const std::uint32_t owner = kOwner + next++;
        fx.Register(owner, "em0030", spec);
        return owner;
    }
    EspRoot* Start(std::uint32_t owner, int effect, EspHandle& handle, std::uint32_t flags = 0, int variant = 255,
                   int subVariant = 255, cObj* parent = nullptr, TimeScaleHandle* clock = nullptr)
    {
        EXPECT_EQ(EspManager::CallEffect(&handle, owner, effect, clock, parent, nullptr, nullptr, 1, &tag, flags,
                                         variant, 0, nullptr, subVariant),
                  1);
        EspInstance* first = handle.First();
        return first != nullptr && first->typeId == kEspTypeRoot ? static_cast<EspRoot*>(first) : nullptr;
    }
    static std::vector<EspInstance*> Of(std::uint16_t type)
    {
        return cEffectSystem::Listed([type](const EspInstance& i) { return i.IsAlive() && i.typeId == type; });
    }

    cEffectSystem fx;
    int tag = 0;
    std::uint32_t next = 0;
};

TEST_F(EspRootEmitterTest, TheRootLivesTwoFramesPastItsLastStart)
{
    struct cRow {
        std::vector<std::uint16_t> starts;
        std::int32_t lifetime;
    };
    const cRow rows[] = {{{5, 6}, 7}, {{0, 0}, 2}, {{}, 2}, {{3}, 5}, {{6, 5}, 8}};
    for (const cRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.lifetime);
        std::vector<Ef2Entry> entries;
        for (std::uint16_t s : row.starts)
            entries.push_back(Entry(0, s));
        const std::uint32_t owner = Use({Effect(0, entries)});
        EspHandle handle;
        EspRoot* root = Start(owner, 0, handle);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->lifetime, row.lifetime);
        for (int i = 0; i < row.lifetime; ++i)
            EspManager::Update();
        EXPECT_TRUE(root->IsAlive());
        EspManager::Update();
        EXPECT_FALSE(root->IsAlive());
        EXPECT_EQ(static_cast<int>(Of(kEspTypeEmitter).size()), static_cast<int>(row.starts.size()))
            << "every entry started its emitter, which outlives the root";
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
}

TEST_F(EspRootEmitterTest, EntriesStartByVariantSubVariantAndKind)
{
    // Entry i carries start frame i so the emitters tell which they are.
    std::vector<Ef2Entry> entries;
    const struct {
        std::uint8_t variant, subVariant, kind;
        std::uint32_t flagsA;
    } shapes[] = {{255, 0, 0, 0}, {3, 1, 0, 0}, {3, 2, 1, 0}, {255, 1, 2, 0}, {255, 2, 0, 1u << 29}, {255, 2, 1, 0}};
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        Ef2Entry e = Entry(0, static_cast<std::uint16_t>(i));
        Put8(e, 0x010, shapes[i].variant);
        Put8(e, 0x00c, shapes[i].subVariant);
        Put8(e, 0x1be, shapes[i].kind);
        Put32(e, 0x004, shapes[i].flagsA);
        entries.push_back(e);
    }
    const std::uint32_t owner = Use({Effect(0, entries)});
    struct cRow {
        int variant, subVariant;
        std::vector<int> started;       // start frames of the emitters
        std::vector<std::uint16_t> types;
    };
    const cRow rows[] = {
        {255, 255, {0, 5}, {101, 102}},
        {3, 255, {1, 2}, {101, 102}},
        {3, 2, {2}, {102}},
        {255, 2, {5}, {102}},
        {3, 7, {}, {}},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.variant << "/" << row.subVariant);
        EspHandle handle;
        ASSERT_NE(Start(owner, 0, handle, 0, row.variant, row.subVariant), nullptr);
        for (int i = 0; i < 8; ++i)
            cEffectSystem::Frame();
        std::vector<int> started;
        std::vector<std::uint16_t> types;
        for (const EspInstance* e : cEffectSystem::Listed([](const EspInstance& i) {
                 return i.IsAlive() && (i.typeId == kEspTypeEmitter || i.typeId == kEspTypeEmitterRotating);
             })) {
            started.push_back(e->entry.U16(Ef2::kEntryStartFrame));
            types.push_back(e->typeId);
        }
        EXPECT_EQ(started, row.started);
        EXPECT_EQ(types, row.types);
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
}

TEST_F(EspRootEmitterTest, EmittersTakeTheirParentsBySelector)
{
    cGameObj object, player;
    object.GetBone(-1)->world._42 = 3.0f;
    cGameObj* const savedPlayer = gPlayer;
    gPlayer = &player;
    player.timeScaleHandle.SetChannel(TimeScaleNode::kNoChannel);
    struct cRow {
        const char* what;
        std::uint32_t flags;
        std::int32_t selector;
        std::uint8_t part;
        bool rootParent;
        bool started;
        const cObj* parent;
        const char* message;
        bool playerClock;
    };
    const cRow rows[] = {
        {"an event call without its object", EspCall::kEventCall, 5, 255, false, false, nullptr, "親モデルが存在しません",
         false},
        {"the same with a parent that went", EspCall::kEventCall, 5, 255, true, false, nullptr, nullptr, false},
        {"an event call keeping its parent", EspCall::kEventCall | EspCall::kKeepParent, 5, 255, true, true, &object,
         nullptr, false},
        {"an event entry without a selector", EspCall::kEventCall, -1, 255, true, true, &object, nullptr, false},
        {"the call's parent", 0, 0, 255, true, true, &object, nullptr, false},
        {"the player", 0, 1, 255, true, true, &player, nullptr, true},
        {"the camera object (none)", 0, 2, 224, true, true, nullptr, nullptr, false},
        {"a bad selector", 0, 0x20031, 255, true, true, &object, "イベント親モデル指定[em0031]", false},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        Ef2Entry e = Entry(0, 0);
        Put32(e, 0x014, static_cast<std::uint32_t>(row.selector));
        Put8(e, 0x00d, row.part);
        const std::uint32_t owner = Use({Effect(0, {e})});
        EspHandle handle;
        Hw::cDebugCapture capture;
        ASSERT_NE(Start(owner, 0, handle, row.flags, 255, 255, row.rootParent ? &object : nullptr), nullptr);
        EspManager::Update();
        const std::vector<EspInstance*> emitters = Of(kEspTypeEmitter);
        ASSERT_EQ(emitters.size(), row.started ? 1u : 0u);
        if (row.started) {
            EXPECT_EQ(emitters[0]->Parent(), row.parent);
            EXPECT_EQ(emitters[0]->timeScaleRef.GetNode() == player.timeScaleHandle.GetNode(), row.playerClock);
        }
        if (row.message != nullptr) {
            EXPECT_TRUE(capture.Contains(row.message)) << capture.Text();
        } else {
            EXPECT_EQ(capture.Text(), "");
        }
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
    gPlayer = savedPlayer;
}

TEST_F(EspRootEmitterTest, EmissionsFollowTheIntervalAndTheCount)
{
    TimeScaleHandle half;
    BindClock(half, 0.5f);
    struct cRow {
        const char* what;
        std::uint8_t interval, intervalScale, count, countRandom;
        TimeScaleHandle* clock;
        int particlesAfter6;
    };
    const cRow rows[] = {
        {"interval 0", 0, 0, 1, 0, nullptr, 6},
        {"interval 1", 1, 0, 1, 0, nullptr, 3},
        {"interval 2", 2, 0, 1, 0, nullptr, 2},
        {"interval 0 at half speed", 0, 0, 1, 0, &half, 3},
        {"interval 0 scaled by 2", 0, 2, 1, 0, nullptr, 3},
        {"three at a time", 1, 0, 3, 0, nullptr, 9},
        {"count 0", 0, 0, 0, 0, nullptr, 0},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        Ef2Entry e = Emitting(0, row.count, 0, 0);
        Put8(e, 0x1bd, row.interval);
        Put8(e, 0x1bf, row.intervalScale);
        Put8(e, 0x1c5, row.countRandom);
        const std::uint32_t owner = Use({Effect(0, {e})});
        EspHandle handle;
        ASSERT_NE(Start(owner, 0, handle, 0, 255, 255, nullptr, row.clock), nullptr);
        for (int i = 0; i < 6; ++i)
            cEffectSystem::Frame();
        EXPECT_EQ(static_cast<int>(Of(0).size()), row.particlesAfter6);
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
}

// The count change times a frame run far past the life (a huge time scale)
// was converted to an int as it stood: undefined past the int's range. It
// is held to the instance capacity, and a NaN frame grows nothing.
TEST_F(EspRootEmitterTest, AHugeCountGrowthIsHeldToTheInstanceCapacity)
{
    const struct {
        float growth;
        int whole;
    } growths[] = {{2.75f, 2}, {-2.75f, -2}, {4095.5f, 4095}, {7e16f, EspManager::kInstanceCapacity},
                   {-7e16f, -EspManager::kInstanceCapacity}, {INFINITY, EspManager::kInstanceCapacity},
                   {NAN, 0}};
    for (const auto& g : growths)
        EXPECT_EQ(EspEmitter::CountGrowth(g.growth), g.whole) << g.growth;

    const struct {
        const char* what;
        float timeScale;
        std::int8_t change;
        bool full;
    } rows[] = {
        {"far past the life", 1e16f, 127, true}, {"shrinking far", 1e16f, -128, false}, {"NaN", NAN, 127, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Ef2Entry e = Emitting(0, 1, 2, 0);
        PutF(e, Ef2::kEntryTimeScale, r.timeScale);
        Put8(e, Ef2::kEntryCountChange, static_cast<std::uint8_t>(r.change));
        const std::uint32_t owner = Use({Effect(0, {e})});
        EspHandle handle;
        ASSERT_NE(Start(owner, 0, handle), nullptr);
        cEffectSystem::Frame();
        const int particles = static_cast<int>(Of(0).size());
        EXPECT_LE(particles, EspManager::kInstanceCapacity);
        if (r.full) {
            EXPECT_GT(particles, EspManager::kInstanceCapacity / 2);
        } else {
            EXPECT_LE(particles, 1);
        }
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
}

TEST_F(EspRootEmitterTest, ARotatingEmitterSpreadsItsParticlesOverTheArc)
{
    const float deg = std::numbers::pi_v<float> / 180.0f;
    struct cRow {
        const char* what;
        std::int16_t axis, arc, start;
        std::uint8_t count;
        std::vector<float> angles; // degrees
    };
    const cRow rows[] = {
        {"a full turn from 90", 0, 0, 90, 4, {90, 180, 270, 360}},
        {"a half turn about y", 0, 180, 0, 2, {0, 90}},
        {"about z", 1, 0, 0, 3, {0, 120, 240}},
        {"about x", 2, 90, 30, 3, {30, 60, 90}},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        Ef2Entry e = Emitting(0, row.count, 1, 0);
        Put8(e, 0x1be, 1);
        e.emitter = EmitterWords(row.axis, row.arc, row.start, 0);
        ParamF(e, 0x01c, 0.0f); // particle velocity (0, 1, 1): every axis turns it
        ParamF(e, 0x020, 1.0f);
        ParamF(e, 0x024, 1.0f);
        const std::uint32_t owner = Use({Effect(0, {e})});
        EspHandle handle;
        ASSERT_NE(Start(owner, 0, handle), nullptr);
        EspManager::Update();
        const std::vector<EspInstance*> particles = Of(0);
        ASSERT_EQ(particles.size(), row.angles.size());
        for (std::size_t j = 0; j < particles.size(); ++j) {
            D3DXMATRIX r;
            const float a = row.angles[j] * deg;
            if (row.axis == 0)
                D3DXMatrixRotationY(&r, a);
            else if (row.axis == 1)
                D3DXMatrixRotationZ(&r, a);
            else
                D3DXMatrixRotationX(&r, a);
            D3DXVECTOR3 want(0, 1, 1);
            D3DXVec3TransformNormal(&want, &want, &r);
            EXPECT_NEAR(particles[j]->velocity.x, want.x, 1e-4f) << j;
            EXPECT_NEAR(particles[j]->velocity.y, want.y, 1e-4f) << j;
            EXPECT_NEAR(particles[j]->velocity.z, want.z, 1e-4f) << j;
        }
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
}

TEST_F(EspRootEmitterTest, AnEmitterWaitsForItsLinkedParticles)
{
    // Two emissions of linked particles that live 5 frames.
    Ef2Entry e = Emitting(0, 1, 2, 5);
    e.emitter = EmitterWords(0, 0, 0, 1);
    const std::uint32_t owner = Use({Effect(0, {e})});
    EspHandle handle;
    ASSERT_NE(Start(owner, 0, handle), nullptr);
    std::vector<std::pair<int, int>> seen; // emitters, particles after each frame
    for (int i = 0; i < 9; ++i) {
        cEffectSystem::Frame();
        seen.emplace_back(static_cast<int>(Of(kEspTypeEmitter).size()), static_cast<int>(Of(0).size()));
    }
    const std::vector<std::pair<int, int>> want = {{1, 1}, {1, 2}, {1, 2}, {1, 2}, {1, 2},
                                                   {1, 1}, {1, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(seen, want);
}

TEST_F(EspRootEmitterTest, AnEndingEmitterHandsItsEndOnAndAPersistentParticleFinishesIt)
{
    struct cRow {
        const char* what;
        bool persistent;
        int emitterUpdatesAfterEnd;
    };
    const cRow rows[] = {{"plain particles", false, 10}, {"persistent particles", true, 1}};
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        Ef2Entry e = Emitting(0, 1, 0, 0);
        if (row.persistent)
            Param32(e, 0x000, 0x8000);
        const std::uint32_t owner = Use({Effect(0, {e})});
        EspHandle handle;
        ASSERT_NE(Start(owner, 0, handle), nullptr);
        cEffectSystem::Frame();
        cEffectSystem::Frame();
        ASSERT_EQ(Of(kEspTypeEmitter).size(), 1u);
        EspEmitter* emitter = static_cast<EspEmitter*>(Of(kEspTypeEmitter)[0]);
        EXPECT_EQ(EspManager::EndByKey(10, 1, &tag, 1), 1);
        const std::uint32_t nextSerial = EspManager::NextSerial();
        EspManager::Update();
        const std::vector<EspInstance*> spawned =
            cEffectSystem::Listed([=](const EspInstance& i) { return i.typeId == 0 && i.serial == nextSerial; });
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0]->endLength, 10.0f) << "the particle fades with the emitter's end";
        EXPECT_EQ(spawned[0]->endFade, 8.0f) << "one frame of the emitter's fade, one of its own";
        int updates = 1;
        while (emitter->IsAlive() && updates < 30) {
            EspManager::Update();
            ++updates;
        }
        EXPECT_EQ(updates, row.emitterUpdatesAfterEnd + 1) << "the update that kills it counts too";
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
}

TEST_F(EspRootEmitterTest, EmitterStartsRefuseBadWordsAndStopTheRootsWalk)
{
    struct cRow {
        const char* what;
        std::uint16_t type;
        std::uint8_t kind;
        fixtures::Ef2Params words;
        const char* message;
    };
    const cRow rows[] = {
        {"links need type 0", 3, 0, EmitterWords(0, 0, 0, 1), "Wk15[1]のリンク機能"},
        {"no reverse order", 0, 0, EmitterWords(0, 0, 0, 2), "Wk15[2]の逆順表示"},
        {"a bad axis", 0, 1, EmitterWords(4, 0, 0, 0), "回転軸指定[4]が不正"},
        {"a negative axis", 0, 1, EmitterWords(-1, 0, 0, 0), "回転軸指定[-1]が不正"},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        Ef2Entry bad = Emitting(0, 1, 1, 0);
        Put16(bad, 0x000, row.type);
        Put8(bad, 0x1be, row.kind);
        bad.emitter = row.words;
        const std::uint32_t owner = Use({Effect(0, {bad, Emitting(0, 1, 1, 0), Emitting(1, 1, 1, 0)})});
        EspHandle handle;
        Hw::cDebugCapture capture;
        ASSERT_NE(Start(owner, 0, handle), nullptr);
        EspManager::Update();
        EXPECT_TRUE(capture.Contains(row.message)) << capture.Text();
        EXPECT_TRUE(Of(kEspTypeEmitter).empty() && Of(kEspTypeEmitterRotating).empty())
            << "the entry after the failed one waits for no later frame";
        EspManager::Update();
        EXPECT_EQ(static_cast<int>(Of(0).size()), 1) << "the entry of the next frame starts";
        EspManager::KillAll();
        cEffectSystem::Frame();
    }

    Hw::cDebugCapture capture;
    Ef2Entry unknown = Emitting(0, 2, 1, 0);
    Put16(unknown, 0x000, 43);
    const std::uint32_t owner = Use({Effect(0, {unknown})});
    EspHandle handle;
    ASSERT_NE(Start(owner, 0, handle), nullptr);
    EspManager::Update();
    EXPECT_TRUE(capture.Contains("無効な効果ＩＤです[43]")) << capture.Text();
    EXPECT_TRUE(Of(43).empty());
}

TEST_F(EspRootEmitterTest, AnEmitterWhoseParticleTypeIsTheRootMakesNoRoot)
{
    Hw::cDebugCapture capture;
    Ef2Entry rootType = Emitting(0, 2, 3, 0);
    Put16(rootType, 0x000, static_cast<std::uint16_t>(kEspTypeRoot));
    const std::uint32_t owner = Use({Effect(0, {rootType})});
    EspHandle handle;
    ASSERT_NE(Start(owner, 0, handle), nullptr);
    for (int i = 0; i < 3; ++i)
        EspManager::Update();
    EXPECT_TRUE(capture.Contains("a root without an effect definition")) << capture.Text();
    for (const EspInstance* root : Of(static_cast<std::uint16_t>(kEspTypeRoot)))
        EXPECT_TRUE(static_cast<const EspRoot*>(root)->definition) << "every live root walks a definition";
    EspManager::KillAll();
    cEffectSystem::Frame();
}

} // namespace
