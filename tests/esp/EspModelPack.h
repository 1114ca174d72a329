#pragma once
// Effect model packs for the model types: a model of some meshes and a
// chain of bones, its texture bank (or a text borrowing another pack's)
// and, when asked, a motion of 30 frames.

#include "EspTestSupport.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "hit/ColMeshManager.h"
#include "fixtures/SampleEf2.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "hw/debug/HwDebug.h"
#include "model/ModelFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace esp_test {

// A model of `meshes` meshes and `bones` bones: bone i hangs on bone
// i - 1, one unit up along y from it.
inline fixtures::Bytes ChainWmb(int meshes, int bones)
{
    fixtures::WmbModel m;
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    fixtures::WmbMesh mesh;
    mesh.boundsKind = 1;
    mesh.radius = 1.0f;
    if (bones > 0) {
        mesh.batches[0].hasBones = true;
        mesh.batches[0].bones = {0};
    }
    m.meshes.assign(static_cast<std::size_t>(meshes), mesh);
    for (int i = 0; i < bones; ++i) {
        fixtures::WmbBone b;
        b.id = i;
        b.parent = i - 1;
        b.relative[1] = i == 0 ? 0.0f : 1.0f;
        b.absolute[1] = static_cast<float>(i);
        m.bones.push_back(b);
    }
    return fixtures::WriteWmb(m).bytes;
}

// That model's pack: its texture bank (or a text borrowing another pack's)
// and, when asked, a motion of 30 frames.
inline fixtures::Bytes ModelPack(int meshes, bool withMotion, const char* borrow = nullptr, int bones = 0)
{
    std::vector<fixtures::DatMember> members = {{"m.wmb", "wmb", ChainWmb(meshes, bones)},
                                                {"m.wtb", "wtb", fixtures::PlaceholderWtb()}};
    if (borrow != nullptr)
        members[1] = {"m.txt", "txt", fixtures::Bytes(borrow, borrow + std::strlen(borrow))};
    if (withMotion) {
        fixtures::MotSpec mot;
        mot.frameCount = 30;
        members.push_back({"m.mot", "mot", fixtures::WriteMot(mot)});
    }
    return fixtures::BuildDat(members);
}

// The effect system over a model environment, with one effect of one
// entry whose model number kModel is a model of `bones` chained bones.
class cModelTypeTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kOwner = 0x20000;
    static constexpr std::uint16_t kModel = 9;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        ASSERT_TRUE(fx.Ready());
    }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    // An entry of the type showing kModel, pivot at the centre, with the
    // words and vectors.
    static Ef2Entry ModelTypeEntry(std::uint16_t type, const std::vector<std::int16_t>& words,
                                   const std::vector<float>& vectors = {})
    {
        Ef2Entry e = Emitting(0, 1, 1, 300);
        Put16(e, Ef2::kEntryType, type);
        Put16(e, Ef2::kEntryTexture, kModel);
        Put8(e, Ef2::kEntryPriority, static_cast<std::uint8_t>(-64));
        PutF(e, Ef2::kEntryPivot, 0.5f);
        PutF(e, Ef2::kEntryPivot + 4, 0.5f);
        SetParticleWords(e, words);
        if (!vectors.empty())
            SetParticleVectors(e, vectors);
        return e;
    }
    // Registers the entry and calls the effect at callAt; the first
    // alive instance of the entry's type (its report in lastLog) after two frames (the first makes the emitter), or null.
    EspInstance* Run(const Ef2Entry& e, int bones, std::vector<Ef2Entry> more = {}, bool expectStart = true)
    {
        Ef2Spec spec;
        spec.textures = {{0, fixtures::PlaceholderWtb()}, {kModel, fixtures::PlaceholderWtb()}};
        spec.models = {{kModel, ModelPack(1, false, nullptr, bones)}};
        more.insert(more.begin(), e);
        spec.effects1 = {Effect(0, more)};
        EspManager::ReleaseBank(kOwner, 1);
        fx.Register(kOwner, "em0000", spec);
        EXPECT_EQ(EspManager::CallEffect(nullptr, kOwner, 0, nullptr, callParent, &callAt, nullptr, 0, nullptr, 0), 1);
        Hw::cDebugCapture log;
        EspManager::Update();
        EspManager::Update();
        const std::uint16_t type = static_cast<std::uint16_t>(e.fields[0] | e.fields[1] << 8);
        const auto alive = cEffectSystem::Listed([=](const EspInstance& i) { return i.typeId == type && i.IsAlive(); });
        std::string seen;
        for (EspInstance* i : cEffectSystem::Listed())
            seen += " " + std::to_string(i->typeId) + (i->IsAlive() ? "+" : "-");
        lastLog = log.Text();
        EXPECT_TRUE(!alive.empty() || !expectStart) << lastLog << seen;
        return alive.empty() ? nullptr : alive.front();
    }

    std::string lastLog; // what the last Run reported
    D3DXVECTOR3 callAt{0, 0, 0}; // where Run calls the effect
    cObj* callParent = nullptr;  // and on what
    model_test::cModelEnvironment env; // before the effects: they keep its texture table
    cEffectSystem fx;
};

// A floor of 4 x 4 unit quads at y = 0 from the origin, registered with
// the collision meshes for one test.
class cFloorRoom {
public:
    cFloorRoom()
    {
        ready = heap_.Create(16 << 20) == 1 && ColMeshManager::Startup(&heap_) == 1;
        block_ = fixtures::BuildColBlock(fixtures::ColFloor(4));
        ready = ready && ColMeshManager::Register(block_.data(), block_.size(), nullptr, 0) != nullptr;
    }
    ~cFloorRoom()
    {
        ColMeshManager::Shutdown();
        heap_.Destroy();
    }
    bool ready = false;

private:
    Hw::cHeapSystem heap_;
    fixtures::Bytes block_;
};

} // namespace esp_test
