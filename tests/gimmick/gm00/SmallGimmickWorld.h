#pragma once
// The small gimmicks' world: the gimmick classes installed, a far room of
// collision (an inward box of half size 200), a stand-in player near the
// origin, and gimmicks made on a three-bone model with a second mesh and
// a small collision file 0; Frame runs the three phases.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"
#include "ShotRoom.h"

#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <string>
#include <vector>

namespace small_gimmick {

inline fixtures::Bytes SmallCollision()
{
    fixtures::ColBlockSpec spec;
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(-0.5f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

inline fixtures::Bytes FarRoom()
{
    fixtures::ColBlockSpec spec;
    effectobj_test::AddInwardBox(spec, 200.0f);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

inline int CountOf(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

} // namespace small_gimmick

struct SmallGimmickTest : GimmickFixture {
    cGimmickTestPlayer player;
    effectobj_test::cShotWorld world;
    fixtures::Bytes room = small_gimmick::FarRoom();
    fixtures::Bytes collision = small_gimmick::SmallCollision();

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        ASSERT_TRUE(world.Start(&env.heap, {}, {}, room, 0x191));
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
        gPlayer = &player;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        ObjCommandQueue::Clear();
        TimeScaleManager::ResetChannelValue(3);
        TimeScaleManager::RecomputeGroups();
        world.Stop();
        GimmickFixture::TearDown();
    }
    // The three-bone model (or one of `bones` bones), a second mesh of the
    // name, collision file 0 and the extra members (a motion, ...); its
    // first mesh is "after" unless named; copies of it up to `meshCount`.
    template <class T>
    T* MakeSmall(std::uint32_t id, const char* secondMesh = "other", bool init = true,
                 std::vector<fixtures::DatMember> extra = {}, const char* firstMesh = "after", int bones = 3,
                 int meshCount = 2)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        fixtures::WmbModel m = fixtures::MotionTestModel(bones);
        while (static_cast<int>(m.meshes.size()) < std::max(meshCount, 2))
            m.meshes.push_back(m.meshes[0]);
        m.meshes[0].name = firstMesh;
        m.meshes[1].name = secondMesh;
        std::vector<fixtures::DatMember> members = {{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                                    {"m", "wtb", bank.bytes, false},
                                                    {"m", "col", collision, false}};
        members.insert(members.end(), extra.begin(), extra.end());
        packs.push_back(fixtures::BuildDat(members));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        if (!init)
            return g;
        return g->Init() == 1 ? g : nullptr;
    }
    static void Frame(cObj& g)
    {
        g.PreUpdate();
        g.Update();
        g.PostUpdate();
    }
    static void Strike(cGameObj& g, cDmgWk* v, int type, int power)
    {
        v->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f));
        Frame(g);
    }
};

namespace small_gimmick {

// The debug sink's lines while it lives (the sink before it back after).
struct cDebugLines {
    std::vector<std::string> lines;
    Hw::DebugSink old;

    cDebugLines() { old = Hw::SetDebugSink([this](const std::string& line) { lines.push_back(line); }); }
    ~cDebugLines() { Hw::SetDebugSink(old); }
    cDebugLines(const cDebugLines&) = delete;
    cDebugLines& operator=(const cDebugLines&) = delete;
    // The lines that hold the text.
    int Count(const std::string& needle) const
    {
        int n = 0;
        for (const std::string& l : lines)
            n += l.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
};

} // namespace small_gimmick
