// em0500's machine gm0523 on GL: the demo game with a machine pack of our
// own (a boxed model in a green texture nothing else uses, and the files
// of its motion table, type 5's starting bone 1024 some units ahead) and a scripted
// em0500 that works it. Carried on the machine (351) the player stands
// where the start pose of the machine's motion puts it, and the machine's
// green texels show round the machine's own point, off the player's; the
// frame before the machine was made shows none.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoEnemies.h"
#include "enemy/cScriptedPartner.h"
#include "file/ObjFileManager.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "fixtures/motion/Gm0523Packs.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/gm05/gm0523.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace machine_gl {

using demodata::cPicture;

constexpr char kMachineSettings[] = "gl-machine-settings.txt";
constexpr int kStartFrame = 40;
constexpr int kLoadLimit = 240;
constexpr int kHoldFrames = 4;
constexpr int kMachineTextureSide = 16;
constexpr int kRound = 110;
constexpr int kMinMachineTexels = 150;
// The machine beside the player, turned a quarter; its type-5 motion
// starts bone 1024 this far along its z.
constexpr float kMachineAside = 6.0f, kMachineTurn = 1.5707964f, kStartAhead = 3.0f;

fixtures::Bytes GreenTexture()
{
    fixtures::cDdsSpec spec;
    spec.width = spec.height = kMachineTextureSide;
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    constexpr std::size_t kPixels = 128;
    for (int i = 0; i < kMachineTextureSide * kMachineTextureSide; ++i)
        fixtures::SetLE32(dds, kPixels + 4 * static_cast<std::size_t>(i), 0xFF20D040u);
    return fixtures::WtbWriter({{dds, 0}}).bytes;
}

fixtures::Bytes MachinePack()
{
    std::vector<fixtures::DatMember> members{{"gm0523.wmb", "wmb", demodata::SoldierModelImage(1)},
                                             {"gm0523.wtb", "wtb", GreenTexture()}};
    // No bone moves: the machine stands as modelled; type 5's file starts
    // the partner ahead.
    fixtures::MotSpec spec;
    spec.frameCount = 20;
    const fixtures::Bytes still = fixtures::WriteMot(spec);
    spec.curves.push_back(fixtures::MotConstCurve(0x400, 2, kStartAhead));
    static constexpr std::uint16_t kType5[] = {gm0523::MotionRow(5).number};
    for (fixtures::DatMember& m : fixtures::Gm0523MotionMembers(still, fixtures::WriteSeq(fixtures::SeqSpec{}), kType5))
        members.push_back(std::move(m));
    members.push_back({"gm0523_005.mot", "mot", fixtures::WriteMot(spec)});
    return fixtures::BuildDat(members);
}

bool MachineGreen(std::uint32_t c)
{
    const int red = static_cast<int>((c >> 16) & 0xFF), green = static_cast<int>((c >> 8) & 0xFF),
              blue = static_cast<int>(c & 0xFF);
    return green > 60 && green > 2 * red && green > blue + 30;
}

class DemoMachineGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoMachineGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    bool Loaded(std::uint32_t id, int& frame)
    {
        ObjFileManager::Request(static_cast<int>(id), 0, 0);
        for (int i = 0; i < kLoadLimit && ObjFileManager::IsLoaded(static_cast<int>(id), 0) == 0; ++i)
            if (!PlayTo(1, ++frame))
                return false;
        return ObjFileManager::IsLoaded(static_cast<int>(id), 0) != 0;
    }
    // Green pixels round the point in `a` and not in `b`.
    int GreenRound(const cPicture& a, const cPicture& b, float x, float y) const
    {
        return set_looks_gl::CountRound(
            a, x, y, Scaled(kRound), [&](std::size_t i) { return MachineGreen(a.pixels[i]) && !MachineGreen(b.pixels[i]); });
    }
};

TEST_F(DemoMachineGl, TheMachineShowsWhereItsStartPosePlacesThePlayer)
{
    // The first room of stage 1: no soldiers, no tour walking the player.
    std::vector<demodata::cGameFile> files = set_looks_gl::ClawFirstRoomFiles(kMachineSettings);
    files.push_back({"data/gm/gm0523.dat", MachinePack()});
    Start(files, kMachineSettings);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = kStartFrame;
    ASSERT_TRUE(PlayTo(1, frame));
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(Loaded(gm0523::kId, frame));
    const cPicture before = Presented();

    const D3DXVECTOR4 from = player->Position();
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(from.x + kMachineAside, from.y, from.z, 1.0f);
    auto* machine = dynamic_cast<cGameObj*>(ObjManager::Create(gm0523::kId, &spawn, ObjManager::kCategoryAsTable));
    ASSERT_NE(machine, nullptr) << "the machine made from its pack";
    machine->Angles().y = kMachineTurn;
    machine->UpdateMatrices();
    auto* boss = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
    ASSERT_NE(boss, nullptr);
    boss->objId = 0x20500;
    boss->buildContext = &ObjManager::BuildContext();
    boss->Position() = boss->centre = D3DXVECTOR4(from.x, from.y, from.z + 4.0f, 1.0f);
    boss->UpdateMatrices();
    boss->bossLink.gm0523Link.Set(machine);
    // Outside the object lists: the game's passes never build or purge it.
    player->EnterAction351(boss, 1);
    ASSERT_TRUE(player->IsAction(0, 351));
    // The presented frame shows the objects of the frame before.
    frame += kHoldFrames;
    ASSERT_TRUE(PlayTo(1, frame));
    const D3DXVECTOR4 at = player->Position();
    const D3DXVECTOR4 m = machine->Position();
    ASSERT_TRUE(PlayTo(1, frame + 1));
    const cPicture held = Presented();

    // Bone 1024's start pose in the machine's frame: kStartAhead along its
    // turned z.
    const float ahead = kStartAhead;
    EXPECT_NEAR(at.x, m.x + ahead * std::sin(kMachineTurn), 0.05f);
    EXPECT_NEAR(at.z, m.z + ahead * std::cos(kMachineTurn), 0.05f);
    float mx = 0, my = 0, px = 0, py = 0;
    ASSERT_TRUE(Project(held, D3DXVECTOR3(m.x, m.y + 1.0f, m.z), &mx, &my));
    ASSERT_TRUE(Project(held, D3DXVECTOR3(at.x, at.y + 0.5f, at.z), &px, &py));
    const int round = GreenRound(held, before, mx, my);
    // Where the new green lies: round the machine's point, not the player's.
    double sx = 0.0, sy = 0.0;
    int all = 0;
    for (int y = 0; y < held.height; ++y)
        for (int x = 0; x < held.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(held.width) +
                                  static_cast<std::size_t>(x);
            if (MachineGreen(held.pixels[i]) && !MachineGreen(before.pixels[i])) {
                sx += x;
                sy += y;
                ++all;
            }
        }
    const float cx = all > 0 ? static_cast<float>(sx / all) : -1.0f;
    const float cy = all > 0 ? static_cast<float>(sy / all) : -1.0f;
    std::printf("the machine at %.2f,%.2f (pixel %.0f,%.0f): %d green texels round it, %d in all about %.0f,%.0f; "
                "the player placed at %.2f,%.2f (pixel %.0f,%.0f)\n",
                static_cast<double>(m.x), static_cast<double>(m.z), static_cast<double>(mx), static_cast<double>(my),
                round, all, static_cast<double>(cx), static_cast<double>(cy), static_cast<double>(at.x),
                static_cast<double>(at.z), static_cast<double>(px), static_cast<double>(py));
    EXPECT_GE(round, ScaledCount(kMinMachineTexels)) << "the machine drawn";
    EXPECT_LT(std::fabs(cx - mx), Scaled(static_cast<float>(kRound)) / 2) << "the green is the machine's";
    EXPECT_GT(std::fabs(cx - px), Scaled(static_cast<float>(kRound))) << "the machine stands off the placed player";

    player->SetAction(pl0000::kModeNormal, 0, 0, 0);
    player->linkPartner = nullptr;
    boss->Destroy(true);
    machine->Deactivate();
    machine->Retire();
}

} // namespace machine_gl
