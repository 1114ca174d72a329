#pragma once
// A player from packs our writers make: the costume pack "pl0000.dat" with
// a model whose code-built skeleton has every bone the player reads (ids
// 0-149 chained below the root, one mesh), and the motion pack "pl0010.dat"
// with the idle motion. The packs are registered for FindFile; the player
// is made by the factory from costume 0x10000 and set up.

#include "ContentClassMakes.h"
#include "ModelFixture.h"
#include "camera/CameraModelHooks.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/PairedPropPacks.h"
#include "fixtures/motion/MotionModel.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "player/pl0000.h"
#include "scene/CarriedVitality.h"
#include "state/GameProgress.h"
#include "sound/MotionSoundSink.h"

#include <utility>
#include <vector>

namespace player_test {

constexpr int kFixtureBones = 150;

// The sample motion without curves on the root: an idle that stays in place.
inline fixtures::MotSpec IdleMotion()
{
    fixtures::MotSpec spec = fixtures::SampleMotion(60, 0);
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone == -1; });
    return spec;
}

// The chained model with the costume's carrier bones of meshes 0 and 3
// (145, 147) one unit deep: the body shows at full alpha in its texture.
inline fixtures::WmbModel PlayerModel()
{
    fixtures::WmbModel m = fixtures::MotionTestModel(kFixtureBones);
    for (int bone : {145, 147}) {
        fixtures::WmbBone& b = m.bones[static_cast<std::size_t>(bone)];
        b.relative[2] = b.absolute[2] = 1.0f;
    }
    return m;
}

struct cPlayerPacks {
    fixtures::Bytes costume;
    fixtures::Bytes motions;
    fixtures::Bytes props[3] = {fixtures::PairedPropPack("et0062", 6), fixtures::PairedPropPack("et0063", 3),
                                fixtures::PairedPropPack("et0064", 1)};
    cPlayerPacks(fixtures::Bytes costumePack, fixtures::Bytes motionPack)
        : costume(std::move(costumePack)), motions(std::move(motionPack))
    {
    }
    cPlayerPacks()
    {
        const fixtures::WmbImage wmb = fixtures::WriteWmb(PlayerModel());
        const fixtures::WtbWriter wtb = model_test::TextureBank({0});
        costume = fixtures::BuildDat({{"pl0010.wmb", "wmb", wmb.bytes}, {"pl0010.wtb", "wtb", wtb.bytes}});
        motions = fixtures::BuildDat({{"pl0010_000.mot", "mot", fixtures::WriteMot(IdleMotion())}});
    }
};

struct cPlayerWorld {
    model_test::cModelEnvironment env;
    cPlayerPacks packs;
    pl0000* player = nullptr;
    bool ready = false;

    cPlayerWorld() { Register(); }
    // Other packs of the same names (the demo's).
    cPlayerWorld(fixtures::Bytes costume, fixtures::Bytes motions) : packs(std::move(costume), std::move(motions))
    {
        Register();
    }
    void Register()
    {
        // What the program installs that the player's motions reach.
        InstallContentClassMakes();
        InstallMotionSoundSink();
        InstallCameraModelHooks();
        // The game words as at program start: an action an earlier test
        // ended in the middle of leaves its bits (a hold's word 2 bit
        // refuses every pick-up and every interruption).
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        cGameProgress::Clear();
        ResetCarriedVitality();
        gPlayer = nullptr;
        // The props read the words of the last player that published them:
        // none yet in this world.
        SetPairedPropWords(nullptr);
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        ready = env.ready && FileRegistry::Create(FileRegistry::kStartupEntries) == 1 &&
                FileRegistry::Add(packs.costume.data(), static_cast<std::uint32_t>(packs.costume.size()),
                                  "pl0000.dat") == 1 &&
                FileRegistry::Add(packs.motions.data(), static_cast<std::uint32_t>(packs.motions.size()),
                                  "pl0010.dat") == 1 &&
                AddPropPacks();
    }
    // The special props' own packs (their models).
    bool AddPropPacks()
    {
        const char* names[3] = {"et0062.dat", "et0063.dat", "et0064.dat"};
        for (int i = 0; i < 3; ++i)
            if (FileRegistry::Add(packs.props[i].data(), static_cast<std::uint32_t>(packs.props[i].size()), names[i]) !=
                1)
                return false;
        return true;
    }
    ~cPlayerWorld()
    {
        if (player != nullptr) {
            player->Release();
            player->Destroy(true);
        }
        gPlayer = nullptr;
        SetPairedPropWords(nullptr);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        FileRegistry::Destroy();
        Hw::ClearDefaultHeap();
    }
    // The player of costume 0x10000, set up; null on failure.
    pl0000* MakePlayer()
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), 0x10000);
        player = dynamic_cast<pl0000*>(o);
        if (player == nullptr)
            return nullptr;
        player->objId = 0x10000;
        player->buildContext = &ObjManager::BuildContext();
        return player->Setup() == 1 ? player : nullptr;
    }
    void Frame()
    {
        player->PreUpdate();
        player->Update();
        player->PostUpdate();
    }
};

} // namespace player_test
