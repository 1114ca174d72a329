// The em0000 family's packs: the input split into the soldier's model pack
// and the family's motion pack, registered for FindFile beside the
// placeholder model of the core pack; one em0000 (of a type and entry kind
// taken from the input's length) is made and stepped 8 frames, with an
// event begun and ended between, then one of its strikes (taken from the
// length too) for 8 frames, its sequence windows building the attack
// volumes; then retired and deleted, and the packs let go as the file
// manager lets them go.

#include "PackSplit.h"
#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "effectobj/et0005.h"
#include "effectobj/et0011.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/ObjManager.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct cFuzzEnvironment {
    enemytest::cSoldierServices services;
    fixtures::Bytes core = fixtures::BuildDat(demodata::CoreEnemyMembers());
    bool ready = false;
    cFuzzEnvironment() { ready = services.ready && enemytest::cSoldierServices::Add(core, "core.dat"); }
};

cFuzzEnvironment* gEnvironment = nullptr;

// Frames of the entry, with an event begun and ended halfway, and of the
// strike: the first frames of each read the motions and sequences an input
// brings; the rest of a motion only repeats them.
constexpr int kFrames = 8;
constexpr std::uint32_t kEntries[] = {6, 1, 7, 9, 3, 32, 41};
constexpr int kStrikeFrames = 8;
constexpr std::int32_t kStrikes[] = {eActStrikeA, eActStrikeB, eActStrikeD, eActWeaponStrikeA, eActStrikeE};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gEnvironment = new cFuzzEnvironment;
    std::atexit([] {
        delete gEnvironment;
        gEnvironment = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (gEnvironment == nullptr || !gEnvironment->ready || size > (1u << 20))
        return 0;
    em0000fuzz::cPackSplit packs = em0000fuzz::SplitPacks(data, size);
    if (enemytest::cSoldierServices::Add(packs.model, "em0000.dat") &&
        enemytest::cSoldierServices::Add(packs.motions, "em000e.dat")) {
        enemytest::cSoldierMaker maker;
        const std::int32_t variant = static_cast<std::int32_t>(size % 14);
        const std::uint32_t entry = kEntries[(size / 14) % (sizeof kEntries / sizeof kEntries[0])];
        if (em0000* e = maker.Soldier(em0000::kId, variant, entry)) {
            for (int f = 0; f < kFrames; ++f) {
                enemytest::cSoldierMaker::Step(*e);
                if (f == kFrames / 2) {
                    e->OnEventBegin(0);
                    e->OnEventEnd(0);
                }
            }
            e->SetAction(cObj::kModeNormal, kStrikes[(size / 98) % (sizeof kStrikes / sizeof kStrikes[0])], 0, 0);
            for (int f = 0; f < kStrikeFrames; ++f)
                enemytest::cSoldierMaker::Step(*e);
        }
        // The children the soldier made (the escort and the marker; the
        // others are refused) go with it, deleted two purges on as the
        // manager deletes them: nothing of an input is left to the next.
        for (const std::uint32_t id : {et0011::kId, et0005::kId})
            for (int n = ObjManager::CountById(id, 0) - 1; n >= 0; --n)
                if (cObj* child = ObjManager::FindByIdIndex(id, n); child != nullptr && !child->IsRetired())
                    child->Retire();
    }
    enemyfuzz::ReleaseInput({&packs.model, &packs.motions});
    return 0;
}
