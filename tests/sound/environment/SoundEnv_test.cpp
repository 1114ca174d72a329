// The environment: both tables read from the writer's bytes and from every
// shorter cut, the output mode from the developer settings, the listener
// from the camera heard through, directivity, pan angles with front
// compression, the sound ids, and the environment sends with the effect
// requests they leave.

#include "EnvRig.h"
#include "fixtures/RoomSoundWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/DevSettings.h"
#include "sound/area/SoundAreaManager.h"

#include <string>

using namespace envtest;
using namespace fixtures;

namespace {

// Checks SoundEnv and EnvSendState against small tables built in memory, taking the expected
// values from the same sample specs the bytes were written from. The modules keep their state in
// statics, so a test sets mode, faders, camera and flags first and then calls the update that
// reads them. EnvSendState::Update is where these paths meet: it turns faders, water bit and room
// area into a preset, two sends and the effect request that SoundEnvEffect::Get returns. Loops
// over cases set their inputs again for every row, because the rig resets only between tests.
class SoundEnvTest : public cEnvTest {};

// Presets start at byte 48 and lie 96 bytes apart, with 84 bytes of each needed. The class records
// follow the 32 presets, at 48 + 32 * 96 = 3120.
TEST_F(SoundEnvTest, TablesReadWhatTheFileHolds)
{
    const SndEnvSeSpec spec = SndEnvSampleSe();
    ASSERT_EQ(se_.size(), EnvPresetTable::kUsedSize);
    EnvPresetTable t;
    t.Set(se_.data(), static_cast<std::uint32_t>(se_.size()));
    EnvPreset p{};
    ASSERT_TRUE(t.Preset(2, &p));
    EXPECT_FLOAT_EQ(p.sendAPrimary, spec.presets[2].sendAPrimary);
    EXPECT_FLOAT_EQ(p.effectAParams[1], spec.presets[2].effectA[1]);
    EXPECT_FLOAT_EQ(p.effectBParams[4], spec.presets[2].effectB[4]);
    EXPECT_FLOAT_EQ(p.sendBSecondary, spec.presets[2].sendBSecondary);
    // The last slot reads as present although its send is zero: presence depends on the length of
    // the table, not on what the preset holds.
    ASSERT_TRUE(t.Preset(31, &p));
    EXPECT_EQ(p.sendAPrimary, 0.0f);
    EXPECT_FALSE(t.Preset(32, &p));
    EXPECT_FALSE(t.Preset(-1, &p));
    EnvClassRecord r{};
    for (int c = 0; c <= 4; ++c) {
        ASSERT_TRUE(t.ClassRecord(c, &r)) << c;
        // Classes 0 and 1 share the first record, so five classes map onto four records: class 4
        // reads record 3, and class 5 is refused.
        EXPECT_FLOAT_EQ(r.frontCompression, spec.classes[c <= 1 ? 0 : c - 1].frontCompression) << c;
    }
    EXPECT_FALSE(t.ClassRecord(5, &r));

    // Cuts: a preset or record is there only when all of its fields are.
    struct cCut {
        std::uint32_t size;
        int lastPreset;  // -1 none
        bool firstClass, lastClass;
    };
    // With 48 + 83 bytes preset 0 lacks one byte and nothing reads; one byte more makes it whole.
    // At 48 + 96 * 5 + 84 = 612 bytes presets 0 to 5 are complete. The first class record needs 12
    // bytes, so 3131 bytes fail and 3132 pass.
    const cCut cuts[] = {
        {0, -1, false, false},        {48 + 83, -1, false, false}, {48 + 84, 0, false, false},
        {48 + 96 * 5 + 84, 5, false, false}, {3120 + 11, 31, false, false}, {3120 + 12, 31, true, false},
        {3247, 31, true, true},       {3248, 31, true, true},
    };
    for (const cCut& c : cuts) {
        SCOPED_TRACE(c.size);
        // A copy of exactly the cut's length, so that a read past the end leaves the buffer
        // instead of quietly finding the rest of the full table.
        const Bytes cut(se_.begin(), se_.begin() + c.size);
        t.Set(cut.data(), c.size);
        for (int i = 0; i < EnvPresetTable::kPresets; ++i)
            ASSERT_EQ(t.Preset(i, &p), i <= c.lastPreset) << i;
        EXPECT_EQ(t.ClassRecord(1, &r), c.firstClass);
        EXPECT_EQ(t.ClassRecord(4, &r), c.lastClass);
    }

    // The music table: fields by their offsets, neutral values past the end.
    const SndEnvBgmSpec b = SndEnvSampleBgm();
    BgmEnvTable m;
    m.Set(bgm_.data(), static_cast<std::uint32_t>(bgm_.size()));
    EXPECT_FLOAT_EQ(m.Levels().musicLevelSlowMenu, b.musicLevelSlowMenu);
    EXPECT_FLOAT_EQ(m.Levels().filterHighSlowMenu, b.filterHighSlowMenu);
    EnvSpreadRecord s{};
    ASSERT_TRUE(m.SpreadRecord(1, &s));
    EXPECT_FLOAT_EQ(s.lfe, b.spreads[1].lfe);
    EXPECT_FALSE(m.SpreadRecord(3, &s));
    EXPECT_FALSE(m.SpreadRecord(-1, &s));
    // Spread records start at byte 80, 32 bytes apart, and lfe ends 20 bytes into its record.
    // Record 1 therefore needs 80 + 32 + 20 = 132 bytes and gets 131.
    m.Set(bgm_.data(), 80 + 32 + 19);
    EXPECT_FALSE(m.SpreadRecord(1, &s)) << "one byte short of the lfe field";
    // Levels are judged field by field, not as a whole: 14 bytes still hold filterHighSlow, while
    // the fields past the cut fall back to 1 for a level and 48000 for a high filter.
    m.Set(bgm_.data(), 14);
    EXPECT_FLOAT_EQ(m.Levels().filterHighSlow, b.filterHighSlow);
    EXPECT_FLOAT_EQ(m.Levels().musicLevelSlow, 1.0f);
    EXPECT_FLOAT_EQ(m.Levels().filterHighSlowMenu, 48000.0f);
}

// InitOutput works from the parsed settings, so SetText and Parse must come first. Values are
// matched by case: "stereo" in lower case leaves surround in place. Headphones change the class in
// stereo and surround, but mono stays mono.
TEST_F(SoundEnvTest, OutputModeFromTheDeveloperSettings)
{
    struct cCase {
        const char* settings;
        int mode, outputClass;
    };
    const cCase cases[] = {
        {"", 2, kOutputSurround},
        {"[SOUND_MODE] stereo", 2, kOutputSurround},
        {"[SOUND_MODE] STEREO", 1, kOutputStereo},
        {"[SOUND_MODE] STEREO [HEADPHONE] ON", 1, kOutputStereoHeadphones},
        {"[SOUND_MODE] MONAURAL [HEADPHONE] TRUE", 0, kOutputMono},
        {"[SOUND_MODE] SURROUND [HEADPHONE] 1", 2, kOutputSurroundHeadphones},
        {"[HEADPHONE] OFF", 2, kOutputSurround},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.settings);
        SoundOutputModeSet(2);
        SoundEnv::SetHeadphone(0);
        const std::string text = c.settings;
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
        EXPECT_EQ(SoundEnv::InitOutput(), 1);
        EXPECT_EQ(SoundOutputModeGet(), c.mode);
        EXPECT_EQ(SoundEnv::GetOutputClass(), c.outputClass);
        EXPECT_EQ(SoundEnv::IsSurroundMode(), c.mode == 2 ? 1 : 0);
    }
    // The rig calls InitOutput before and after each test, so settings left here would reach the
    // tests that follow.
    DevSettings::Clear();
    SoundOutputModeSet(9);
    EXPECT_EQ(SoundEnv::GetOutputClass(), kOutputStereo) << "an unknown mode is stereo";
}

// The event flag picks between cameras at x = 5 and x = -3, so the x that comes back tells which
// one was used. Both look along -z, and their view matrices are built before UpdateListener so
// that the pan angle has a view to work from.
TEST_F(SoundEnvTest, ListenerFollowsTheCameraHeardThrough)
{
    const D3DXVECTOR4 up(0, 1, 0, 0);
    CameraManager::GetCamera(SoundEnv::kEventCamera)->View().Set({5, 1, 2, 1}, {5, 1, 0, 1}, up);
    CameraManager::GetCamera(SoundEnv::kEventCamera)->View().BuildViewMatrix();
    CameraManager::GetCurrentCamera()->View().Set({-3, 2, 0, 1}, {-3, 2, -1, 1}, up);
    CameraManager::GetCurrentCamera()->View().BuildViewMatrix();
    struct cCase {
        bool event;
        float x;
    };
    for (const cCase c : {cCase{true, 5.0f}, cCase{false, -3.0f}}) {
        if (c.event)
            GameFlags::SetBits(2, SoundEnv::kEventPlayingFlag);
        else
            GameFlags::ClearBits(2, SoundEnv::kEventPlayingFlag);
        SoundEnv::UpdateListener();
        EXPECT_FLOAT_EQ(SoundEnv::GetListenerPos()[0], c.x);
        // A point straight ahead of the camera pans to 0 degrees.
        const float ahead[3] = {c.x, SoundEnv::GetListenerPos()[1], SoundEnv::GetListenerPos()[2] - 4.0f};
        EXPECT_NEAR(SoundEnv::PanAngle(ahead), 0.0f, 1e-3f);
    }
}

TEST_F(SoundEnvTest, DirectivityAndPanAngle)
{
    ListenerAt(1, 0, 1);
    const float here[3] = {1, 5, 1};
    // Surround class record: range 20, max 0.9, front compression 0.5.
    EXPECT_EQ(SoundEnv::Directivity(0.0f), 0.0f);
    // Within the range the result is in proportion to the distance, 10 / 20 * 0.9 = 0.45; past it
    // the maximum holds.
    EXPECT_FLOAT_EQ(SoundEnv::Directivity(10.0f), 0.45f);
    EXPECT_FLOAT_EQ(SoundEnv::Directivity(50.0f), 0.9f);
    // The source is 5 above the listener, but height does not count. With no difference in x or z
    // there is no direction to measure, and the angle is 0.
    EXPECT_EQ(SoundEnv::PanAngle(here), 0.0f) << "a source at the listener's x/z";
    SoundOutputModeSet(0);
    // Mono gives 1 even at distance 0, where surround gives 0.
    EXPECT_EQ(SoundEnv::Directivity(0.0f), 1.0f);
    SoundOutputModeSet(2);

    struct cCase {
        float degrees;
        float compressed;  // front compression 0.5
    };
    // The compressed angle is the angle times 0.5 + 0.5 * |sin|. At 30 degrees that is 30 * 0.75 =
    // 22.5, and at 90 the factor is 1. At 180 it is 0.5, giving 90, which is less than the 99.76
    // of 170 degrees.
    const cCase cases[] = {{170, 99.76f}, {180, 90}, {90, 90}, {30, 22.5f}, {-30, -22.5f}, {-90, -90}, {0, 0}};
    for (const cCase& c : cases) {
        // Exactly behind stays on the +180 side of the seam.
        const float a = c.degrees * 3.14159265f / 180.0f;
        // The sine of a rounded pi can fall just below zero, which would move the point to the
        // left and turn 180 into -180.
        const float x = c.degrees == 180 ? 0.0f : 4 * std::sin(a);
        const float p[3] = {1 + x, 0, 1 - 4 * std::cos(a)};
        SoundOutputModeSet(2);
        EXPECT_NEAR(SoundEnv::PanAngle(p), c.compressed, 0.01f) << c.degrees;
        SoundOutputModeSet(1);
        EXPECT_NEAR(SoundEnv::PanAngle(p), c.degrees, 0.01f) << "no compression in stereo: " << c.degrees;
    }
    SoundOutputModeSet(2);

    // Without the class record: no directivity and no compression.
    SoundEnv::SetTables(se_.data(), 3000, nullptr, 0);
    EXPECT_EQ(SoundEnv::Directivity(50.0f), 0.0f);
    EXPECT_EQ(SoundEnv::GetFrontCompression(), 1.0f);
}

TEST_F(SoundEnvTest, SoundIdsWrapTo256)
{
    EXPECT_EQ(SoundEnv::NextSoundId(), 256);
    EXPECT_EQ(SoundEnv::NextSoundId(), 257);
    std::int32_t id = 0;
    // Runs through the whole range once. An early wrap would return 256 and fail the assertion at
    // once rather than loop on.
    while ((id = SoundEnv::NextSoundId()) != SoundEnv::kLastSoundId)
        ASSERT_GT(id, 257);
    EXPECT_EQ(SoundEnv::NextSoundId(), 256);
    SoundEnv::CountPlaying(3, 4);
    SoundEnv::AddPlaying();
    // 3 + 4 from CountPlaying, and one more from AddPlaying.
    EXPECT_EQ(SoundEnv::GetPlayingCount(), 8);
}

// The sends of one update from the mix faders, the camera's water bit and
// the room areas (no area: preset 0 at weight 1).
TEST_F(SoundEnvTest, EnvironmentSends)
{
    const SndEnvSeSpec spec = SndEnvSampleSe();
    const SndEnvPreset& slow = spec.presets[1];
    const SndEnvPreset& water = spec.presets[3];
    const SndEnvPreset& area = spec.presets[0];
    struct cCase {
        const char* what;
        float a19, a13;
        bool water;
        int mode;
        int preset;
        float sendA, sendB;
        const SndEnvPreset* effects;  // null: both effects cleared
    };
    // Slowed time comes before water, and water before the area. The first row has the water bit
    // and A13 set, yet takes preset 1 with A19 as the weight. A13 only moves an area preset's
    // weight from its primary to its secondary sends. Send B has a field of its own for surround,
    // while stereo takes the plain one.
    const cCase cases[] = {
        {"slowed time at 0.3", 0.3f, 0.5f, true, 2, 1, 0.3f * slow.sendAPrimary, 0.3f * slow.sendBPrimarySurround,
         &slow},
        {"slowed time in stereo", 1.0f, 0.0f, false, 1, 1, slow.sendAPrimary, slow.sendBPrimary, &slow},
        {"water", 0.0f, 0.5f, true, 2, 3, water.sendAPrimary, water.sendBPrimarySurround, &water},
        {"a battle's weight", 0.0f, 0.5f, false, 2, 0, 0.5f * area.sendAPrimary + 0.5f * area.sendASecondary,
         0.5f * area.sendBPrimarySurround + 0.5f * area.sendBSecondarySurround, &area},
        {"no area", 0.0f, 0.0f, false, 2, 0, area.sendAPrimary, area.sendBPrimarySurround, &area},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        SoundOutputModeSet(c.mode);
        SoundMix::Fader(SoundMix::MixFaderA(19)).Set(c.a19);
        SoundMix::Fader(SoundMix::MixFaderA(13)).Set(c.a13);
        CameraManager::MainCamera().areaWords[0] = c.water ? EnvSendState::kCameraWaterBit : 0;
        EnvSendState::Update();
        EXPECT_EQ(EnvSendState::GetPresetIndex(), c.preset);
        EXPECT_FLOAT_EQ(EnvSendState::GetSendA(), c.sendA);
        EXPECT_FLOAT_EQ(EnvSendState::GetSendB(), c.sendB);
        const SoundEnvEffect::State& e = SoundEnvEffect::Get();
        EXPECT_EQ(e.reverbSet, c.effects != nullptr);
        // Effect parameters are passed on unweighted: the first row's sends are scaled by 0.3, but
        // its equalizer still gets the full effectA values.
        EXPECT_FLOAT_EQ(e.equalizer[0], c.effects ? c.effects->effectA[0] : 0.0f);
        EXPECT_FLOAT_EQ(e.equalizer[1], c.effects ? c.effects->effectA[1] : 0.0f);
        EXPECT_FLOAT_EQ(e.reverb[4], c.effects ? c.effects->effectB[4] : 48000.0f);
    }
}

TEST_F(SoundEnvTest, SendsOfMissingOrSilentPresetsClearTheEffects)
{
    SndEnvSeSpec spec = SndEnvSampleSe();
    // Effect A parameters but no effect A send.
    spec.presets[1].sendAPrimary = spec.presets[1].sendASecondary = 0.0f;
    se_ = BuildSndEnvSe(spec);
    Install();
    SoundMix::Fader(SoundMix::MixFaderA(19)).Set(1.0f);
    EnvSendState::Update();
    EXPECT_EQ(EnvSendState::GetSendA(), 0.0f);
    EXPECT_EQ(SoundEnvEffect::Get().equalizer[0], 0.0f);
    // Each effect depends on its own send. Send B of this preset is not zero, so the reverb stays
    // while the equalizer is cleared.
    EXPECT_TRUE(SoundEnvEffect::Get().reverbSet);

    // No presets file, or one that stops before the preset.
    for (std::uint32_t size : {0u, 48u + 96u + 83u}) {
        SCOPED_TRACE(size);
        // Preset 1 starts at 48 + 96 = 144 and needs 84 bytes, so 227 bytes are one short. The
        // index stays 1 because the fader chooses it without looking at the table; only the sends
        // and effects drop out.
        SoundEnv::SetTables(size ? se_.data() : nullptr, size, bgm_.data(), static_cast<std::uint32_t>(bgm_.size()));
        EnvSendState::Update();
        EXPECT_EQ(EnvSendState::GetPresetIndex(), 1);
        EXPECT_EQ(EnvSendState::GetSendA(), 0.0f);
        EXPECT_EQ(EnvSendState::GetSendB(), 0.0f);
        EXPECT_FALSE(SoundEnvEffect::Get().reverbSet);
        EXPECT_EQ(SoundEnvEffect::Get().reverb[4], 48000.0f);
    }
}

// A room's environment area picks the preset and weighs its sends by its
// level at the listener.
TEST_F(SoundEnvTest, EnvironmentAreasChooseThePresetAndItsWeight)
{
    const SndEnvSeSpec spec = SndEnvSampleSe();
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1u << 20), 1);
    SoundAreaManager::StartScene(&heap);
    fixtures::EnvAreaSpec e;
    e.preset = 2;
    e.shape = fixtures::SoundPath({D3DXVECTOR3(0, 0, 0)}, 10, 0);
    const fixtures::Bytes rse = fixtures::BuildRse({}, {}, {e});
    SoundAreaManager::AddRoomEntries(0x120, rse.data(), rse.size(), nullptr, 0);
    // The listener is 5 from the area's point, against the 10 given to its shape, so the weight is
    // 0.5. This must run before EnvSendState::Update, which takes the preset and weight found
    // here.
    SoundAreaManager::UpdateAt(D3DXVECTOR3(5, 0, 0));
    SoundOutputModeSet(1);
    EnvSendState::Update();
    EXPECT_EQ(EnvSendState::GetPresetIndex(), 2);
    EXPECT_FLOAT_EQ(EnvSendState::GetSendA(), 0.5f * spec.presets[2].sendAPrimary);
    EXPECT_FLOAT_EQ(EnvSendState::GetSendB(), 0.5f * spec.presets[2].sendBPrimary);
    SoundAreaManager::EndScene();
    // The scene's areas go with it: no area's preset is left behind.
    EXPECT_EQ(SoundAreaManager::GetEnvPreset(), 0);
    EXPECT_FLOAT_EQ(SoundAreaManager::GetEnvWeight(), 1.0f);
    // Comes after EndScene, since the scene was started on this heap.
    heap.Destroy();
}

} // namespace
