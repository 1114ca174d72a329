// em0300's packs: the first byte picks (modulo 7) which of "em0300.dat"
// (the body), "em0301.dat" (a segment), "em0302.dat" (a face),
// "em0303.dat" (a striking part), "em0306.dat" (the seed), "em0307.dat"
// (a sprout) or "em0308.dat" (the crawler) the rest of the input is, the
// demo's packs stand for the others, and (divided by 28) which third of the
// action sweep runs; over the battle room's floor, with a stand-in player,
// one em0300 is made with its segments, faces and striking parts on their
// bones and stepped with its parts, each action of the third (of 0-25)
// started in turn for five frames, a face hit and a core hit taken
// halfway, beside a falling seed, a sprout and a crawler bound to the
// front face; then retired and deleted, and the packs let go as the file
// manager lets them go.

#include "Em0300Input.h"
#include "EnemyPackWorld.h"
#include "demodata/DemoEm0300.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0300.h"
#include "enemy/em0300/em0306.h"
#include "obj/HitInfo.h"
#include "scene/ComboManager.h"

#include <array>
#include <cstdint>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFramesAnAction = 5;
constexpr std::size_t kPacks = 7;
constexpr std::array<const char*, kPacks> kNames = {"em0300.dat", "em0301.dat", "em0302.dat", "em0303.dat",
                                                    "em0306.dat", "em0307.dat", "em0308.dat"};

const std::array<std::vector<std::uint8_t>, kPacks>& DemoPacks()
{
    static const std::array<std::vector<std::uint8_t>, kPacks> packs = {
        demodata::Em0300Pack(), demodata::Em0301Pack(), demodata::Em0302Pack(), demodata::Em0303Pack(),
        demodata::Em0306Pack(), demodata::Em0307Pack(), demodata::Em0308Pack()};
    return packs;
}

void StepSmall(cObj* o)
{
    if (o == nullptr || o->IsRetired())
        return;
    o->PreUpdate();
    o->Update();
    o->PostUpdate();
    o->UpdateFade();
}

template <class Part>
Part* MakePart(enemytest::cSoldierMaker& maker, std::uint32_t id, cGameObj* parent, int bone)
{
    auto* p = dynamic_cast<Part*>(maker.Make(id, ObjSpawnInfo{}, false));
    if (p != nullptr)
        p->link.Attach(parent, bone);
    return p;
}

void StepParts(em0300& e, bool post)
{
    for (int i = 0; i < em0300::kSegments; ++i)
        if (em0301* s = e.Segment(i))
            post ? s->PostUpdate() : s->Update();
    for (int i = 0; i < em0300::kFaces; ++i)
        if (em0302* f = e.Face(i))
            post ? f->PostUpdate() : f->Update();
    for (int i = 0; i < em0300::kSides; ++i)
        if (em0303* s = e.Side(i))
            post ? s->PostUpdate() : s->Update();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    // The spin to the face (action 25) freezes the combo record: the
    // scene's lock made.
    ComboManager::Restore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return enemyfuzz::StepSplitInput<cFuzzEnvironment>(
        data, size, kNames, DemoPacks(), D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f),
        [](enemytest::cSoldierMaker& maker, cGameObj* player, std::uint8_t first) {
            ObjSpawnInfo spawn;
            spawn.variant = first >= 128 ? 1 : 0;
            em0300* e = AsEm0300(maker.Make(em0300::kId, spawn, false));
            if (e != nullptr) {
                constexpr int kSegmentBones[em0300::kSegments] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};
                for (int i = 0; i < em0300::kSegments; ++i)
                    if (auto* s = MakePart<em0301>(maker, em0301::kId, e, kSegmentBones[i]))
                        e->segment[static_cast<std::size_t>(i)].Set(s);
                for (int i = 0; i < em0300::kFaces; ++i)
                    if (auto* f = MakePart<em0302>(maker, em0302::kId, e->Segment(i), 25))
                        e->face[static_cast<std::size_t>(i)].Set(f);
                for (int i = 0; i < em0300::kSides; ++i)
                    if (auto* s = MakePart<em0303>(maker, em0303::kId, e->Segment(3 + i), 25))
                        e->side[static_cast<std::size_t>(i)].Set(s);
                e->ring.Set(player);
                e->startDelay = 0.0f;
            }
            ObjSpawnInfo small;
            small.position = D3DXVECTOR4(0.0f, 10.0f, 20.0f, 1.0f);
            em0306* seed = AsEm0306(maker.Make(em0306::kId, small, false));
            if (seed != nullptr)
                seed->Launch(D3DXVECTOR4(0.0f, -0.3f, 0.0f, 0.0f));
            small.variant = first & 3;
            cObj* sprout = maker.Make(em0307::kId, small, false);
            small.variant = first & 1;
            em0308* crawler = AsEm0308(maker.Make(em0308::kId, small, false));
            if (crawler != nullptr && e != nullptr)
                crawler->Bind(e->FrontFace(), 4, 12, (first & 2) != 0);
            const fuzzruns::cRun run = fuzzruns::RunOf(em0300::kActSpinToFace + 1, kFramesAnAction,
                                                       em0300fuzz::kRuns, em0300fuzz::kFirst.RunOf(first));
            for (int f = 0; f < run.frames; ++f) {
                StepSmall(seed);
                StepSmall(sprout);
                StepSmall(crawler);
                if (e == nullptr || e->IsRetired())
                    continue;
                if (const int action = run.ActionAt(f); action >= 0)
                    e->StartAction(action);
                HitInfo hit;
                hit.type = 11;
                hit.damage = 40000;
                hit.contact = e->Position();
                if (f == run.frames / 2)
                    if (em0302* face = e->FrontFace())
                        e->OnHit(hit, *face, 1);
                if (f == run.frames / 2 + 1)
                    if (em0301* core = e->Segment(e->coreIndex))
                        e->OnHit(hit, *core, 1);
                e->PreUpdate();
                e->Update();
                StepParts(*e, false);
                StepParts(*e, true);
                e->PostUpdate();
                e->UpdateFade();
            }
        });
}
