// The small effect types: the effect caller's checks and distance scale,
// the camera volume's wrap and fade, the effect light's priorities, the
// sound cue's single play, the camera shake's reach and the screen filter
// tint and preset.

#include "EspTestSupport.h"
#include "camera/CameraManager.h"
#include "esp/EspManager.h"
#include "camera/CameraShakeManager.h"
#include "camera/cCameraBase.h"
#include "esp/type/EspCameraShake.h"
#include "esp/type/EspCameraVolume.h"
#include "esp/type/EspEffectCaller.h"
#include "esp/type/EspFilterPreset.h"
#include "esp/type/EspFilterTint.h"
#include "esp/type/EspPointLight.h"
#include "esp/type/EspSoundCue.h"
#include "hw/debug/HwDebug.h"
#include "model/light/LightList.h"
#include "render/filter/cFilterManager.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

using namespace esp_test;

// Bank registers its effects under this owner and Call asks for them by the same number, so the
// two must agree.
constexpr std::uint32_t kOwner = 0x20000;

// An entry of the type with a word block and, when given, a vector block.
Ef2Entry Typed(std::uint16_t type, const std::vector<std::int16_t>& words, std::vector<float> vectors = {})
{
    Ef2Entry e = Emitting(0, 1, 1, 10);
    Put16(e, Ef2::kEntryType, type);
    // The block starts zeroed, so words a test leaves out read as 0: {3} gives word 0 = 3 and
    // zeros after it. A list may hold at most kWordsSize / 2 words. Negative words keep their bit
    // pattern through the unsigned cast, so -1 is stored as FF FF.
    Bytes w(Ef2::kWordsSize, 0);
    std::size_t i = 0;
    for (std::int16_t v : words)
        fixtures::SetLE(w, 2 * i++, static_cast<std::uint16_t>(v), 2);
    e.particle.words = w;
    if (!vectors.empty())
        SetParticleVectors(e, vectors);
    return e;
}

// Each test builds a bank with Bank, starts effect 0 with Call, steps the effects and then looks
// at Alive, the debug log or the recorded sound calls. Effects, camera and sound observer are
// static state outside the fixture, so SetUp and TearDown must stay paired.
class EspSmallTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.Ready());
        CameraManager::Init();
        CameraManager::SetCurrent(0);
        // The eye sits at the origin and looks along +z with y up; the camera volume test counts
        // on this when it expects its box around z = 50. The view is set and updated before the
        // draw camera is captured.
        CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 1),
                                                D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
        EspManager::CaptureDrawCamera();
        // The lambda holds this fixture's address, so it must not stay installed after the test;
        // TearDown puts the former observer back.
        previous = SoundSetSeObserver([this](const SoundSeCall& c) { calls.push_back(c); });
    }
    void TearDown() override
    {
        // Put back before KillAll, so sounds stopped by the cleanup no longer reach calls.
        SoundSetSeObserver(previous);
        EspManager::KillAll();
        EspManager::Reclaim();
        CameraManager::Release();
    }
    // Registers one effect of the entries (effect 0) and more under 1, 2...
    void Bank(std::vector<std::vector<Ef2Entry>> effects)
    {
        Ef2Spec spec;
        spec.textures = {{0, fixtures::PlaceholderWtb()}};
        for (std::size_t i = 0; i < effects.size(); ++i)
            spec.effects1.push_back(Effect(static_cast<std::uint32_t>(i), effects[i]));
        // Releasing the owner's former bank first lets a test call Bank once for each case and
        // still find its new entries as effect 0.
        EspManager::ReleaseBank(kOwner, 1);
        fx.Register(kOwner, "em0000", spec);
    }
    void Call(int effect = 0, D3DXVECTOR3 at = D3DXVECTOR3(0, 0, 0))
    {
        // The result is 1 even for entries whose words are refused, so tests look for a refusal
        // afterwards, in the log or by the missing instance. A failed ASSERT here leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(EspManager::CallEffectAt(kOwner, effect, nullptr, &at, nullptr, 0, nullptr, 0), 1);
    }
    std::vector<EspInstance*> Alive(std::uint16_t type)
    {
        return cEffectSystem::Listed([type](const EspInstance& i) { return i.typeId == type && i.IsAlive(); });
    }

    cEffectSystem fx;
    std::vector<SoundSeCall> calls;
    SoundSeObserver previous;
};

} // namespace

TEST_F(EspSmallTypesTest, TheCallerRefusesBadWordsAndScalesByDistance)
{
    // The bracketed number in each message shows which word is tested: word 0 the category, word 2
    // the part, word 3 the ground type, word 4 the passable type. {2, 1, 0, -1} is thus refused
    // for its -1 alone.
    const struct {
        const char* what;
        std::vector<std::int16_t> words;
        const char* refusal; // null: it starts
    } cases[] = {
        {"a part of itself", {0, 0, 3}, nullptr},
        {"itself", {0, 0, 255}, "callId[255]"},
        {"category 3", {3}, "効果カテゴリ[3]"},
        {"ground type -1", {2, 1, 0, -1}, "跳ね返りタイプ[-1]"},
        {"ground type 4", {2, 1, 0, 4}, "跳ね返りタイプ[4]"},
        {"passable type 3", {2, 1, 0, 0, 3}, "タイプ[3](WK4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bank({{Typed(1, c.words)}});
        // Made after Bank and before Call, so it is already listening when the entry is checked.
        Hw::cDebugCapture log;
        Call();
        EspManager::Update();
        if (c.refusal != nullptr)
            EXPECT_TRUE(log.Contains(c.refusal)) << log.Text();
        else
            EXPECT_FALSE(log.Contains("type 1:")) << log.Text();
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    EspEffectCaller caller;
    caller.farScale = 0.5f;
    caller.nearDistance = 100.0f;
    caller.farDistance = 200.0f;
    // Between the two distances the factor runs linearly from 1 to farScale: 150 is halfway from
    // 100 to 200, so 1 - 0.5 * 0.5 = 0.75. It is held at 1 below the near distance and at 0.5
    // beyond the far one.
    const struct {
        float r, k;
    } scales[] = {{50, 1.0f}, {100, 1.0f}, {150, 0.75f}, {200, 0.5f}, {400, 0.5f}};
    for (const auto& s : scales)
        EXPECT_FLOAT_EQ(caller.DistanceFactor(s.r), s.k) << s.r;
}

TEST_F(EspSmallTypesTest, ACallerStartsTheEffectOfItsOwnBankAndDies)
{
    Ef2Entry light = Typed(8, {4});
    // Effect 0 holds only the caller, whose word 1 names effect 1, where the light is. A live
    // light can therefore only come from the caller's work.
    Bank({{Typed(1, {2, 1})}, {light}});
    Call();
    cEffectSystem::Frame();
    cEffectSystem::Frame();
    EXPECT_TRUE(Alive(1).empty());
    EXPECT_EQ(Alive(8).size(), 1u);
}

TEST_F(EspSmallTypesTest, TheCameraVolumeWrapsAndFades)
{
    // Out of the box on +x comes back in on -x; the period is
    // 65,536 / 32,767 half extents.
    const float h = 10.0f;
    // About 20.0006 here, so 10.5 wraps to about -9.5006. The same offset around a centre of 100
    // takes 110.5 to about 90.4994.
    const float period = 65536.0f / 32767.0f * h;
    EXPECT_NEAR(EspCameraVolume::Wrap(3.0f, 0.0f, h), 3.0f, 1e-3f);
    EXPECT_NEAR(EspCameraVolume::Wrap(10.5f, 0.0f, h), 10.5f - period, 1e-3f);
    EXPECT_NEAR(EspCameraVolume::Wrap(10.5f + 100.0f, 100.0f, h), 10.5f - period + 100.0f, 1e-3f);
    EXPECT_EQ(EspCameraVolume::Wrap(7.0f, 0.0f, 0.0f), 7.0f); // no box, no wrap
    // Steps past any integer (an effect file's far position): whole
    // periods, so the point lands on the centre.
    for (const float far : {1e30f, -1e30f, 3e18f, -3e18f})
        EXPECT_EQ(EspCameraVolume::Wrap(far + 5.0f, 5.0f, h), 5.0f) << far;
    // Alpha falls linearly from fadeStart * 10 to the edge at 10: with a start of 0, a distance of
    // 5 gives 0.5 and 11 gives 0. A start of 1 leaves no fading band, so 9.9 still has full alpha.
    const struct {
        float n, fadeStart, alpha;
    } fades[] = {{5, 1.0f, 1.0f}, {9.9f, 1.0f, 1.0f}, {0, 0.0f, 1.0f}, {5, 0.0f, 0.5f}, {11, 0.0f, 0.0f}};
    for (const auto& f : fades)
        EXPECT_NEAR(EspCameraVolume::Fade(1.0f, f.n, 10.0f, f.fadeStart), f.alpha, 1e-5f) << f.n;

    // WK4 is reported and the particle starts; it is spread over the box
    // without writing the effect data.
    const Ef2Entry e = Typed(7, {50, 10, 0, 0, 5});
    Bank({{e}});
    // A copy of the registered block, taken before the start, so the comparison below finds a
    // change to any byte.
    const Bytes before = *fx.Blocks().back();
    Call();
    cEffectSystem::Frame();
    ASSERT_EQ(Alive(7).size(), 1u);
    EXPECT_EQ(*fx.Blocks().back(), before);
    const auto* v = static_cast<const EspCameraVolume*>(Alive(7)[0]);
    EXPECT_LE(std::fabs(v->position.x), 10.001f);
    EXPECT_NEAR(v->position.z, 50.0f, 10.001f); // the box is 50 in front of the eye
}

TEST_F(EspSmallTypesTest, TheHighestLightPriorityWins)
{
    for (const auto& order : {std::vector<int>{3, 5}, std::vector<int>{5, 3}}) {
        // Empties the slot for each order; otherwise the second run would begin with the priority
        // 5 left by the first.
        LightList::Init();
        for (int priority : order) {
            EspPointLight light;
            light.lightPriority = priority;
            light.colour = D3DXVECTOR4(1, 0.5f, 0.25f, 0.5f);
            // The range tells the two lights apart, as their colours are equal: 50 can only come
            // from priority 5. The stored red is colour times alpha, 1 * 0.5.
            light.scaleX = static_cast<float>(priority) * 10.0f;
            light.DrawPost();
        }
        const LightRecord& slot = LightList::SlotA(LightList::kEventSlot);
        EXPECT_EQ(slot.priority, 5u);
        EXPECT_FLOAT_EQ(slot.range, 50.0f);
        EXPECT_FLOAT_EQ(slot.colour.x, 0.5f);
    }
    // A type word past 1 is refused.
    Bank({{Typed(8, {0, 2})}});
    Call();
    cEffectSystem::Frame();
    EXPECT_TRUE(Alive(8).empty());
}

TEST_F(EspSmallTypesTest, ASoundCuePlaysOnceOrLoopsUntilReleased)
{
    // The words are cue, bank kind and loop type. Kind 2 resolves to em0000, the name Bank
    // registers the owner under; kind 3 plays nothing, yet its loop stays alive.
    const struct {
        const char* what;
        std::vector<std::int16_t> words;
        std::size_t plays;
        bool alive;
        const char* bank;
    } cases[] = {
        {"one-shot in the room bank", {7, 0, 0}, 1, false, "room"},
        {"one-shot of the owner", {7, 2, 0}, 1, false, "em0000"},
        {"loop with no sound", {7, 3, 1}, 0, true, ""},
        {"bank kind 4", {7, 4, 0}, 0, false, ""},
        {"loop type 2", {7, 0, 2}, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        Bank({{Typed(25, c.words)}});
        Call();
        // Three frames, so a one-shot that played again on each frame would be counted as three
        // calls.
        for (int f = 0; f < 3; ++f)
            cEffectSystem::Frame();
        ASSERT_EQ(calls.size(), c.plays);
        if (c.plays == 1) {
            EXPECT_EQ(calls[0].bank, c.bank);
            EXPECT_EQ(calls[0].cue, 7);
        }
        EXPECT_EQ(Alive(25).size(), c.alive ? 1u : 0u);
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    // A loop is stopped with its release.
    calls.clear();
    Bank({{Typed(25, {3, 1, 1})}});
    Call();
    cEffectSystem::Frame();
    ASSERT_EQ(calls.size(), 1u);
    // The observer is still installed here, so the stop is recorded as a second call. It must
    // carry the id of the play it ends.
    EspManager::KillAll();
    EspManager::Reclaim();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, SoundSeCall::kStop);
    EXPECT_EQ(calls[1].id, calls[0].id);
    EXPECT_EQ(calls[1].frames, 3.0f);
}

TEST_F(EspSmallTypesTest, TheShakeFallsOffWithItsReach)
{
    // The factor is 1 - d / reach, held at 0 beyond the reach: 50 of 100 gives 0.5, and 150 gives
    // 0 instead of -0.5. A reach of 0 means no falloff at all, hence the full 1 at a distance of
    // 1e6 below.
    const struct {
        float d, f;
    } cases[] = {{0, 1.0f}, {50, 0.5f}, {100, 0.0f}, {150, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(EspCameraShake::ReachFactor(c.d, 100.0f), c.f) << c.d;
    EXPECT_EQ(EspCameraShake::ReachFactor(1e6f, 0.0f), 1.0f);

    CameraShakeManager::Startup();
    for (int kind : {0, 2}) {
        // Kind 2 is expected to start no shake, so one left over from the kind 0 round must not be
        // counted.
        CameraShakeManager::StopAll();
        Bank({{Typed(20, {1, 1, static_cast<std::int16_t>(kind)})}});
        Call();
        cEffectSystem::Frame();
        cEffectSystem::Frame();
        EXPECT_EQ(CameraShakeManager::CountActive() > 0, kind == 0) << kind;
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    CameraShakeManager::Shutdown();
}

TEST_F(EspSmallTypesTest, TintsMultiplyTheirRangeAndPresetsWeighTheirAlpha)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    cFilterManager& filters = FilterManager();
    filters.Startup(&heap, nullptr, nullptr);
    // Green goes from 1 towards the colour's 0 by the alpha, so alpha 1 leaves 0 and alpha 0
    // leaves 1. The range includes both ends: 2 to 3 tints two slots, and 14 to 30000 tints only
    // 14 and 15.
    const struct {
        const char* what;
        int first, last;
        D3DXVECTOR4 colour;
        float expectG;
        int slotsTinted;
    } cases[] = {
        {"alpha 0 changes nothing", 0, 15, {1, 0, 0, 0}, 1.0f, 0},
        {"alpha 1 removes green", 2, 3, {1, 0, 0, 1}, 0.0f, 2},
        {"one filter", 5, 5, {1, 0, 0, 1}, 0.0f, 1},
        {"a range past the slots stops at the last", 14, 30000, {1, 0, 0, 1}, 0.0f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the tints of the case before: "one filter" expects a single tinted slot although
        // slots 2 and 3 were tinted just earlier.
        filters.Transfer();
        EspFilterTint tint;
        tint.firstFilter = c.first;
        tint.lastFilter = c.last;
        tint.colour = c.colour;
        tint.Draw();
        int tinted = 0;
        for (int i = 0; i < cFilterParam::kFogSlots; ++i)
            if (filters.FogTint(i).g != 1.0f) {
                ++tinted;
                EXPECT_FLOAT_EQ(filters.FogTint(i).g, c.expectG);
                EXPECT_FLOAT_EQ(filters.FogTint(i).r, 1.0f);
            }
        EXPECT_EQ(tinted, c.slotsTinted);
    }
    filters.Reset();
    const struct {
        std::vector<std::int16_t> words;
        int starts;
    } starts[] = {{{0, 3}, 1}, {{-1, 3}, 0}, {{4, 3}, 0}, {{1, 1, 7}, 1}};
    for (const auto& s : starts) {
        Bank({{Typed(17, s.words)}});
        Call();
        cEffectSystem::Frame();
        EXPECT_EQ(static_cast<int>(Alive(17).size()), s.starts);
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    // The weight is (alpha * gain - 0.025) / 0.975, not less than 0: 1 * 0.5 gives 0.475 / 0.975 =
    // 0.4871795, and 0.01 gives 0.
    const struct {
        float alpha, gain, w;
    } weights[] = {{0.025f, 1, 0}, {0.01f, 1, 0}, {1, 1, 1}, {1, 0.5f, 0.4871795f}};
    for (const auto& w : weights)
        EXPECT_NEAR(EspFilterPreset::WeightOf(w.alpha, w.gain), w.w, 1e-5f) << w.alpha;
    // The filters were started on this heap, so they shut down before it is destroyed.
    filters.Shutdown();
    heap.Destroy();
}
