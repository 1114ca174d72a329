// The effect model particle: its start checks, the mesh shown, the motion
// words, the texture scroll and the object's activity.

#include "EspModelPack.h"
#include "EspTestSupport.h"
#include "esp/type/EspEffectModel.h"
#include "hw/debug/HwDebug.h"
#include "model/ModelFixture.h"
#include "model/cModelMesh.h"
#include "obj/cObjMot.h"

#include <cstring>

namespace {

using namespace esp_test;

// Bank registers under this owner and Run calls the effect by it, so both have to use the same
// value.
constexpr std::uint32_t kOwner = 0x20000;
constexpr std::uint16_t kModel = 9;

// A type 2 entry of the model number with a word block and, when given,
// a vector block.
Ef2Entry ModelEntry(std::uint16_t model, const std::vector<std::int16_t>& words, std::vector<float> vectors = {})
{
    Ef2Entry e = Emitting(0, 1, 1, 100);
    Put16(e, Ef2::kEntryType, 2);
    // For this type the entry's texture field carries the model number, which is why Bank
    // registers a texture and a model under each number.
    Put16(e, Ef2::kEntryTexture, model);
    // The priority is a signed value stored in one byte: -64 is written as 192.
    Put8(e, Ef2::kEntryPriority, static_cast<std::uint8_t>(-64));
    SetParticleWords(e, words);
    if (!vectors.empty())
        SetParticleVectors(e, vectors);
    return e;
}

class EspEffectModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running on an environment that isn't
        // ready.
        ASSERT_TRUE(env.ready);
        ASSERT_TRUE(fx.Ready());
    }
    void TearDown() override
    {
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    // Registers the entry as effect 0 with models kModel (five meshes and a
    // motion), 4 and 512 (one mesh), 5 and 6 (banks borrowed through a text
    // too short and of a pack not loaded), with textures of those numbers.
    void Bank(const Ef2Entry& e)
    {
        Ef2Spec spec;
        spec.textures = {{kModel, fixtures::PlaceholderWtb()},
                         {4, fixtures::PlaceholderWtb()},
                         {512, fixtures::PlaceholderWtb()},
                         {5, fixtures::PlaceholderWtb()},
                         {6, fixtures::PlaceholderWtb()}};
        spec.models = {{kModel, ModelPack(5, true)}, {4, ModelPack(1, false)}, {512, ModelPack(1, false)},
                       {5, ModelPack(1, false, "em0010")}, {6, ModelPack(1, false, "em0010 0")}};
        spec.effects1 = {Effect(0, {e})};
        // Run comes here once per case, so the owner's previous bank is released before the same
        // owner is registered again.
        EspManager::ReleaseBank(kOwner, 1);
        fx.Register(kOwner, "em0000", spec);
    }
    // Starts the entry as effect 0 and returns the live particle, or null when its start was
    // refused, so callers must test the result before using it.
    EspEffectModel* Run(const Ef2Entry& e)
    {
        Bank(e);
        const D3DXVECTOR3 at(0, 0, 0);
        // The call reports 1 even for entries whose particle is then refused; a refusal shows only
        // in the log and in the missing particle.
        EXPECT_EQ(EspManager::CallEffectAt(kOwner, 0, nullptr, &at, nullptr, 0, nullptr, 0), 1);
        EspManager::Update();
        EspManager::Update();
        // The type filter is what makes the downcast below valid.
        const auto alive = cEffectSystem::Listed([](const EspInstance& i) { return i.typeId == 2 && i.IsAlive(); });
        return alive.empty() ? nullptr : static_cast<EspEffectModel*>(alive.front());
    }

    model_test::cModelEnvironment env; // before the effects: they keep its texture table
    // Members are destroyed in reverse order, so this one goes before env, whose texture table it
    // still needs.
    cEffectSystem fx;
};

} // namespace

TEST_F(EspEffectModelTest, StartChecksRefuseOrReport)
{
    // A message and a refusal are separate results: a bad clipping word is reported but the
    // particle still starts. The model number is printed in hexadecimal, so 512 appears as 200.
    const struct {
        const char* what;
        std::uint16_t model;
        std::vector<std::int16_t> words;
        const char* message; // null: nothing reported
        bool starts;
    } cases[] = {
        {"plain", kModel, {}, nullptr, true},
        {"orientation 5", kModel, {5}, "Wk0[5] 向きタイプが不正です。", false},
        {"orientation -1 acts as 0", kModel, {-1}, nullptr, true},
        {"clipping 2", kModel, {0, 0, 0, 0, 0, 0, 0, 2}, "クリッピング設定[2](wk7)が不正です。", true},
        {"removed word 3", kModel, {0, 0, 0, 7}, "Wk3[7]が不正です。", false},
        {"missing motion", kModel, {0, 0, 0, 0, 0, 0, 0, 0, 1, 3}, "WK9:モーション番号[3]は登録されていません", false},
        {"model 512", 512, {}, "効果モデル[200]のデータが登録されていません", false},
        {"short borrow text", 5, {}, "効果モデル[5]の差し替えテクスチャデータ[em0010]が読み込まれていません。", false},
        {"borrowed pack not loaded", 6, {}, "効果モデル[6]の差し替えテクスチャデータ[em0010]が読み込まれていません。",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture has to exist before Run, because the start checks report while the effect is
        // being updated.
        Hw::cDebugCapture log;
        EspEffectModel* m = Run(ModelEntry(c.model, c.words));
        if (c.message != nullptr)
            EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        else
            EXPECT_FALSE(log.Contains("type 2")) << log.Text();
        ASSERT_EQ(m != nullptr, c.starts);
        if (m != nullptr) {
            ASSERT_NE(m->modelObj, nullptr);
            // The cases that start all use kModel, whose pack has five meshes.
            EXPECT_EQ(m->modelObj->GetMeshCount(), 5);
        }
        EspManager::KillAll();
        EspManager::Reclaim();
    }
}

TEST_F(EspEffectModelTest, MeshWordShowsOneMeshOrAll)
{
    const struct {
        std::int16_t wk15;
        int shown; // 0: all
    } cases[] = {{0, 0}, {3, 3}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wk15);
        EspEffectModel* m = Run(ModelEntry(kModel, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.wk15}));
        ASSERT_NE(m, nullptr);
        // Word 15 counts meshes from 1 and keeps 0 for all of them, so the index starts at 1 as
        // well.
        int i = 1;
        for (cModelMesh* mesh = m->modelObj->GetMesh(0); mesh != nullptr; mesh = mesh->GetNext(), ++i)
            EXPECT_EQ((mesh->GetFlags() & cModelMesh::kShown) != 0, c.shown == 0 || c.shown == i) << i;
        // After five meshes the index stands at 6, which proves that the loop didn't end early on
        // a short list.
        EXPECT_EQ(i, 6);
        EspManager::KillAll();
        EspManager::Reclaim();
    }
}

TEST_F(EspEffectModelTest, MotionWordsGiveModeAndSpeed)
{
    // The sign of word 8 picks the mode and its size the speed, scaled by word 10 as a percentage:
    // -2 with 50 gives mode 2 at 2 * 0.5 = 1. A percentage of 0 counts as 100, so 3 stays 3. A
    // word 8 of 0 means no motion, whatever word 10 says.
    const struct {
        std::int16_t wk8, wk10;
        int mode;
        float speed;
    } cases[] = {{-2, 50, 2, 1.0f}, {3, 0, 1, 3.0f}, {1, 25, 1, 0.25f}, {0, 50, 0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wk8);
        EspEffectModel* m = Run(ModelEntry(kModel, {0, 0, 0, 0, 0, 0, 0, 0, c.wk8, 0, c.wk10}));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->motionMode, c.mode);
        EXPECT_FLOAT_EQ(m->motionSpeed, c.speed);
        // Motion data is held only while a mode is set.
        EXPECT_EQ(static_cast<bool>(m->motionData), c.mode != 0);
        if (c.mode != 0) {
            EXPECT_FLOAT_EQ(m->modelObj->motion.GetSpeed(), c.speed);
        }
        EspManager::KillAll();
        EspManager::Reclaim();
    }
}

TEST_F(EspEffectModelTest, ScrollWrapsAndWaves)
{
    EspEffectModel m;
    m.timeScale = 1.0f;
    m.uvSpeed[0] = 0.3f;
    // The fourth step would reach 1.2 and wraps to 0.2.
    const float want[] = {0.3f, 0.6f, 0.9f, 0.2f};
    for (float w : want)
        EXPECT_NEAR(m.StepScroll().x, w, 1e-5f);
    // Clearing the speed keeps the offset gathered so far, so x stays at 0.2. The wave adds 0.5 *
    // sin(1.5707964 * 1) = 0.5 to y.
    m.uvSpeed[0] = 0.0f;
    m.uvWaveAmp[1] = 0.5f;
    m.uvWaveFreq[1] = 1.5707964f;
    m.frame = 1.0f;
    const D3DXVECTOR2 o = m.StepScroll();
    EXPECT_NEAR(o.x, 0.2f, 1e-5f);
    EXPECT_NEAR(o.y, 0.5f, 1e-5f);
}

TEST_F(EspEffectModelTest, ActivityFollowsModelNumberAndFlags)
{
    // An inactive object isn't a refused start: each row must still yield a particle, and only the
    // object's active flag differs.
    const struct {
        std::uint16_t model;
        std::uint32_t flagsA;
        bool active;
    } cases[] = {{kModel, 0, true}, {kModel, EspEffectModel::kA3Off, false}, {kModel, EspEffectModel::kA2SlowOff, true},
                 {4, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Ef2Entry e = ModelEntry(c.model, {});
        Put32(e, Ef2::kEntryFlagsA, c.flagsA);
        EspEffectModel* m = Run(e);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ((m->modelObj->flags.load() & cObj::kFlagActive) != 0, c.active);
        EspManager::KillAll();
        EspManager::Reclaim();
    }
}

TEST_F(EspEffectModelTest, KillingTheParticleRetiresTheObject)
{
    EspEffectModel* m = Run(ModelEntry(kModel, {}));
    ASSERT_NE(m, nullptr);
    // The object's pointer is taken first, because m must not be touched once Reclaim has run.
    cObj* obj = m->modelObj;
    EspManager::KillAll();
    EspManager::Reclaim();
    EXPECT_TRUE(obj->IsRetired());
}
