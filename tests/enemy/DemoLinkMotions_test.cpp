// The player's halves of the linked actions in the demo family pack: each
// motion and its sequence are there, as long as the soldier's paired
// motions they play against (the finishers that make props as long as the
// props' own motions, past their fade-in), with the pair's start pose on
// bone 1024.

#include "demodata/DemoEnemies.h"
#include "demodata/DemoFinisherProps.h"
#include "demodata/DemoLinkMotions.h"
#include "file/cDatPack.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

struct cLinkPack {
    fixtures::Bytes bytes = demodata::FamilyPack();
    cDatPack pack{bytes.data(), static_cast<std::uint32_t>(bytes.size())};

    MotFile Motion(const char* name) const
    {
        std::uint32_t size = 0;
        void* data = pack.FindByName(name, &size);
        return data != nullptr ? MotFile::Make(data, size) : MotFile();
    }
};

std::string LinkName(int number, const char* suffix)
{
    char name[32];
    std::snprintf(name, sizeof name, "pl0010_%03x%s", static_cast<unsigned>(number), suffix);
    return name;
}

TEST(DemoLinkMotionsTest, EveryHalfIsInThePackAsLongAsThePartnersMotions)
{
    const cLinkPack p;
    // The soldier's side of the haul (102-106) and of the finisher (120).
    const char* partners[] = {"em0000_102.mot", "em0000_103.mot", "em0000_104.mot", "em0000_105.mot",
                              "em0000_106.mot", "em0000_120.mot"};
    for (const char* name : partners) {
        const MotFile m = p.Motion(name);
        ASSERT_TRUE(m.IsValid()) << name;
        EXPECT_EQ(m.FrameCount(), demodata::kLinkMotionFrames) << name;
    }
    const std::vector<int> numbers = demodata::LinkMotionNumbers();
    EXPECT_EQ(numbers.size(), 9u + 4u + 9u);
    for (int n : {0x510, 0x518, 0x593, 0x596, 0x610, 0x618})
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), n), numbers.end()) << std::hex << n;
    for (int n : numbers) {
        const std::string name = LinkName(n, ".mot");
        const MotFile m = p.Motion(name.c_str());
        ASSERT_TRUE(m.IsValid()) << name;
        const bool prop = std::find(std::begin(demodata::kFinisherPropMotions), std::end(demodata::kFinisherPropMotions),
                                    n) != std::end(demodata::kFinisherPropMotions);
        EXPECT_EQ(m.FrameCount(), prop ? demodata::kFinisherPropMoveFrames : demodata::kLinkMotionFrames) << name;
        EXPECT_NE(p.pack.FindByName(LinkName(n, "_0.seq").c_str()), nullptr) << name;
        D3DXVECTOR3 pos(9.0f, 9.0f, 9.0f), rot(9.0f, 9.0f, 9.0f);
        MotGetBoneStartPose(m, &pos, &rot, demodata::kLinkPoseBone);
        EXPECT_FLOAT_EQ(pos.x, 0.0f) << name;
        EXPECT_FLOAT_EQ(pos.z, demodata::kLinkPoseAhead) << name;
        EXPECT_FLOAT_EQ(rot.y, demodata::kLinkPoseTurn) << name;
        EXPECT_EQ(MotHasCurves(m, demodata::kLinkPoseBone), 1) << name;
    }
}

} // namespace
