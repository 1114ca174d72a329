/*
 * Gives each test a small world of its own: a scene heap, generated packs registered under their
 * file names, and an effect port whose calls end up in two global lists instead of starting
 * anything. Tests create props through Make, which runs Init and keeps them for TearDown, then
 * step them with Frame or with separate Update and PostUpdate calls. What the props asked for is
 * read back from gCalls and gBanks. Those lists outlive a test, so SetUp empties them, and tests
 * clear gCalls again just before the step they measure. Until MakePlayer runs, gPlayer and the
 * words are null.
 */
#pragma once
// The paired props' test fixture: packs of our own writer in the file
// registry, the effects and banks the props ask for recorded by a port of
// the test's own, a stand-in player with the paired-prop words.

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

namespace paired_test {


using fixtures::Bytes;

// One recorded request. The defaults matter for sparks: RecordSpark fills in the first three
// fields, so its entries carry a null handle, sub-variant -1 and flags 0 whatever the caller
// passed.
struct cEffectCall {
    std::uint32_t owner;
    int effect;
    bool spark;
    const EspHandle* handle = nullptr;
    int subVariant = -1;
    std::uint32_t flags = 0;
};
inline std::vector<cEffectCall> gCalls;
inline std::vector<std::pair<std::uint32_t, std::string>> gBanks;

inline int RecordEffect(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle*, cObj*,
                        const D3DXVECTOR3*, const D3DXVECTOR3*, int, const void*, std::uint32_t flags, int, int,
                        cObj*, int subVariant, float)
{
    gCalls.push_back({owner, effect, false, handle, subVariant, flags});
    return 1;
}
inline int RecordSpark(EspHandle*, std::uint32_t owner, int effect, TimeScaleHandle*, cObj*, const D3DXMATRIX*,
                const D3DXVECTOR4*, int, const void*, std::uint32_t, int, int, cObj*, int, float)
{
    gCalls.push_back({owner, effect, true});
    return 1;
}
inline void RecordBank(std::uint32_t owner, const char* name, const void*, std::size_t)
{
    gBanks.emplace_back(owner, name);
}
// Answers from what RecordBank has stored, so an owner counts as having a bank from its first
// registration until SetUp empties the list.
inline int HasBank(std::uint32_t owner)
{
    for (const auto& b : gBanks)
        if (b.first == owner)
            return 1;
    return 0;
}

// Plain effects and sparks are counted apart: with the default argument, a spark of the same
// number is not included.
inline int CountEffect(int effect, bool spark = false)
{
    int n = 0;
    for (const cEffectCall& c : gCalls)
        n += c.effect == effect && c.spark == spark ? 1 : 0;
    return n;
}

constexpr int kFrames = 6;
inline const std::vector<int> kControls62 = {48, 49, 50, 106, 107, 108};
inline const std::vector<int> kControls63 = {9, 10, 11};

struct PairedPropTest : ::testing::Test {
    model_test::cModelEnvironment env;
    std::vector<Bytes> packs;
    // Props that Make accepted, destroyed in TearDown. A test that destroys one itself has to
    // erase it from here first, or it would be destroyed twice.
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
        // Entries not replaced here keep the port's defaults. A test that needs one more hook
        // copies the current port and adds to it, so these recorders stay in place.
        ObjEffectPort port;
        port.callEffect = RecordEffect;
        port.callEffectMatrix = RecordSpark;
        port.registerBank = RecordBank;
        port.hasBank = HasBank;
        SetObjEffectPort(port);
        gPlayer = nullptr;
        SetPairedPropWords(nullptr);

        // The number is the pack's mesh count, which tests use to tell which model was loaded.
        Add(fixtures::PairedPropPack("et0062", 6), "et0062.dat");
        Add(fixtures::PairedPropPack("et0072", 6, fixtures::kPairedPropBones, true), "et0072.dat");
        Add(fixtures::PairedPropPack("et0063", 3), "et0063.dat");
        Add(fixtures::PairedPropPack("et0064", 1), "et0064.dat");
        Add(PlayerPack(), "pl0010.dat");
    }
    void TearDown() override
    {
        // Props go first, while the player, the port and the registered packs are still there for
        // their clean-up; the registry and the scene heap come last.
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
        // The argument has been moved from by now, so address and size are read from the stored
        // element, which lives as long as the fixture.
        ASSERT_EQ(FileRegistry::Add(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()), name), 1);
    }
    static Bytes PlayerPack()
    {
        using fixtures::PairedPropMotion;
        using fixtures::PairedPropSequence;
        const Bytes window = PairedPropSequence({{0.0f, 100.0f, 1, 1}});
        // Two windows over the same span, of types 1 and 9. An et0064 playing this sequence
        // therefore has two volumes active at once, and type 9 becomes attack type 290.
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
            // 24 frames, longer than the seven updates the cool-down test makes, so the motion
            // does not run out before the volumes come back.
            m.push_back({std::string(n) + ".mot", "mot", PairedPropMotion(kFrames * 4, {}, 0.0f)});
            m.push_back({std::string(n) + "_0.seq", "seq", strike});
        }
        return fixtures::BuildDat(m);
    }
    // Returns null when the factory makes nothing, the object is not a T, or Init refuses it; a
    // refused object is destroyed here and never reaches the list. With asId the class made for
    // one id is initialised under another, which is how tests check the ids a class accepts.
    template <class T>
    T* Make(std::uint32_t id, int variant = 0, std::uint32_t asId = 0)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        // Id, variant and build context have to be in place before Init, whose outcome depends on
        // them.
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
    // The player is a bare object without Init and is not in the objects list; TearDown destroys
    // it through its own pointer. The action word starts at 1 because 0 would count as a released
    // hold.
    void MakePlayer()
    {
        player = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        player->timeScale = 1.0f;
        gPlayer = player;
        words.PairedActionActive = 1;
        SetPairedPropWords(&words);
    }
    static const void* File(const char* path) { return FindFile(path); }
    // A full frame in its fixed order. Tests that call Update and PostUpdate alone leave out the
    // UpdateFade step.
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


} // namespace paired_test
