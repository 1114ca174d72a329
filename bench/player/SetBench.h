#pragma once
// The fixture player of the weapon-set benchmarks: the own hand motions and
// the first string hit of the set of hand codes 2 and 16 in "pl0010.dat",
// the sets' packs under their names, one player per program run, and the
// frames of a hit restarted at a fixed interval.

#include "HandFixture.h"

#include "demodata/DemoGunMotions.h"
#include "file/FileRegistry.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace set_bench {

inline fixtures::Bytes OwnPack()
{
    std::vector<fixtures::DatMember> members{
        {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    for (fixtures::DatMember& m : demodata::HandMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::GunOwnMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

using cPacks = std::vector<std::pair<std::string, fixtures::Bytes>>;

struct cSetBench {
    player_test::cHandWorld w;
    // Registered by address: kept as long as the player.
    cPacks packs;
    pl0000* player = nullptr;
    explicit cSetBench(cPacks sets, const fixtures::Bytes& own = OwnPack()) : packs(std::move(sets))
    {
        if (!w.MakeWith(own))
            return;
        for (auto& [name, bytes] : packs)
            if (FileRegistry::Add(bytes.data(), static_cast<std::uint32_t>(bytes.size()), name.c_str()) != 1)
                return;
        player = w.p;
        player->timeScale = 1.0f;
    }
    void HandCode(int code)
    {
        gGameProgress.weaponSets.SetWeapon(0, 0, code);
        player->CreateWeaponObjects(0, 0, static_cast<unsigned>(code));
    }
};

// The hit at parameter 1 from its start, every `every` frames.
inline void RunHitFrames(benchmark::State& state, cSetBench& b, int code, int action, int every)
{
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(code);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % every == 0)
            b.player->SetAction(pl0000::kModeNormal, action, 0, 1);
        b.player->DispatchAction();
        benchmark::DoNotOptimize(b.player->motion.GetFrame());
    }
}

} // namespace set_bench
