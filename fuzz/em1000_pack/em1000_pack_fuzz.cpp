// em1000's packs: the first byte picks whether the rest of the input is the
// body "em1000.dat" or the motions "em100f.dat" (the demo's pack stands for
// the other; bit 7 makes the body an em1003 of "em1003.dat"); over the
// battle room's floor, with a stand-in player, one double is made at level
// data[0] % 7 and stepped, each action of the run of the sweep the byte
// picks (of 0-65, 65 as 66) started in turn for two frames, hits on its
// hurt volumes taken on the way; then retired and deleted, and the packs
// let go as the file manager lets them go.

#include "Em1000Input.h"
#include "EnemyPackWorld.h"
#include "demodata/DemoEm1000.h"
#include "enemy/SoldierWorld.h"
#include "effectobj/et0004.h"
#include "enemy/em1000.h"
#include "hit/cDmgWk.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "scene/ComboManager.h"

#include <array>
#include <cstdint>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFramesAnAction = 2;

// The demo's packs, built once: em1000's body, em1003's, the motions.
const std::array<std::vector<std::uint8_t>, 3>& DemoPacks()
{
    static const std::array<std::vector<std::uint8_t>, 3> packs = {
        demodata::Em1000BodyPack("em1000"), demodata::Em1000BodyPack("pl0010"), demodata::Em100fPack()};
    return packs;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    // The player's hits on it count toward the combo.
    ComboManager::Restore();
    DemoPacks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || !enemyfuzz::Takes<cFuzzEnvironment>(size))
        return 0;
    const bool motions = (data[0] & 1) != 0;
    const bool em1003 = (data[0] & 0x80) != 0;
    const char* bodyName = em1003 ? "em1003.dat" : "em1000.dat";
    const auto& demo = DemoPacks();
    std::array<std::vector<std::uint8_t>, 2> packs = {demo[em1003 ? 1 : 0], demo[2]};
    packs[motions ? 1 : 0].assign(data + 1, data + size);
    const bool added = enemytest::cSoldierServices::Add(packs[0], bodyName) &&
                       enemytest::cSoldierServices::Add(packs[1], "em100f.dat");
    if (added) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f);
        spawn.variant = 1;
        spawn.spawnWordA = static_cast<std::uint32_t>(data[0] % 7);
        em1000* e = AsEm1000(maker.Make(em1003 ? em1000::kId1003 : em1000::kId, spawn));
        // Every action but the fight's end (65), whose currency drop
        // outlives the input; the forced death (66) stands for it.
        const fuzzruns::cRun run = fuzzruns::RunOf(em1000::kActionCount - 1, kFramesAnAction, em1000fuzz::kRuns,
                                                   em1000fuzz::kFirst.RunOf(data[0]));
        for (int f = 0; e != nullptr && f < run.frames && !e->IsRetired(); ++f) {
            // The frame of the whole sweep.
            const int sweep = run.first * kFramesAnAction + f;
            if (const int n = run.ActionAt(f); n >= 0)
                e->SetAction(cObj::kModeNormal, n == em1000::kActDeath ? em1000::kActForcedDeath : n, 0, sweep % 5);
            if (sweep % 7 == 3) {
                HitInfo hit;
                hit.type = (sweep * 37 + data[0]) % 330;
                hit.damage = 800;
                hit.contact = e->Position();
                hit.direction = D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f);
                hit.attacker = player;
                if (e->TryCounter(hit) == 0 && e->TryDeflect(hit) == 0 && e->TryEscape(hit) == 0)
                    e->TakeHit(hit);
            }
            enemytest::cSoldierMaker::Step(*e);
        }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
        // The shots its deflections sent back (never stepped here) go with
        // the input too.
        for (int n = 0; cObj* shot = ObjManager::FindByIdIndex(et0004::kId, n); ++n)
            if (!shot->IsRetired()) {
                shot->Retire();
                n = -1;
            }
    }
    // The recoil requests queued for the stand-in player, and the combo's
    // record of the player's hits, go with the input.
    ObjCommandQueue::Clear();
    ComboManager::Shutdown();
    ComboManager::Restore();
    enemyfuzz::ReleaseInput({&packs[0], &packs[1]});
    return 0;
}
