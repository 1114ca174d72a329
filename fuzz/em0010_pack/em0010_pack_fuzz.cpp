// The drones' packs: the input split (as the em0000 target's) into the
// drones' pack ("em0013.dat": the models, motions and sequences) and the
// small drone's bank ("em0010.dat"), registered for FindFile; over the
// battle room's floor, with a stand-in player, a leader (its followers are
// refused: no object packs), a small drone and a large one are made and
// stepped 60 frames, hit once on the way; then retired and deleted, and
// the packs let go as the file manager lets them go.

#include "em0000_pack/PackSplit.h"
#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0010.h"
#include "hit/HitVolumeLists.h"
#include "hit/cDmgWk.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/ObjManager.h"
#include "scene/BattleControl.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct cFuzzEnvironment : enemyfuzz::cWorld {
    cFuzzEnvironment() { ready = ready && BattleSceneInit() == 1; }
    ~cFuzzEnvironment() { BattleSceneEnd(); }
};

constexpr int kFrames = 60;
constexpr int kHitFrame = 20;

struct cDroneStart {
    std::uint32_t id;
    std::int32_t variant;
    float x, y, z;
};
constexpr cDroneStart kStarts[] = {
    {0x20012, 0, 0.0f, 3.0f, 8.0f}, {0x20010, 0, 3.0f, 2.0f, 5.0f}, {0x20011, 0, -3.0f, 2.0f, 5.0f}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!enemyfuzz::Takes<cFuzzEnvironment>(size))
        return 0;
    em0000fuzz::cPackSplit packs = em0000fuzz::SplitPacks(data, size);
    if (enemytest::cSoldierServices::Add(packs.model, "em0013.dat") &&
        enemytest::cSoldierServices::Add(packs.motions, "em0010.dat")) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        em0010* drones[3] = {};
        for (int i = 0; i < 3; ++i) {
            const cDroneStart& s = kStarts[i];
            ObjSpawnInfo spawn;
            spawn.position = D3DXVECTOR4(s.x, s.y, s.z, 1.0f);
            spawn.variant = s.variant;
            drones[i] = AsEm0010(maker.Make(s.id, spawn));
        }
        for (int f = 0; f < kFrames; ++f)
            for (em0010* e : drones) {
                if (e == nullptr || e->IsRetired())
                    continue;
                if (f == kHitFrame) {
                    cDmgWk& d = e->bodyVolume(0);
                    d.SetHit(3, 400, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e->Position());
                }
                enemytest::cSoldierMaker::Step(*e);
            }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    enemyfuzz::ReleaseInput({&packs.model, &packs.motions});
    return 0;
}
