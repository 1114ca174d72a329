// The attack object's demo on GL: the beam 49 made in front of the player
// shows its line, the red billboards of effect 22 of em0600 (the bank that
// stands in from the core pack) on the et0001's two bones, from each end
// 3 units toward the other. The same frame of a run whose stand-in bank
// has the look disabled shows no red there.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoEt0003.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoWindowLayout.h"
#include "effectobj/et0001.h"
#include "effectobj/et0003.h"
#include "obj/ObjManager.h"
#include "sounddata/SoundData.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace et0003_beam_gl {

using demodata::cPicture;

constexpr char kBeamSettingsName[] = "demo-et0003-beam-settings.txt";
// The beam is made on the first frame of play and grows 0.5 a frame.
constexpr int kReadFrame = 24;
constexpr float kShortest = 6.0f;
// Pixels (of 1280) either side of a billboard's projected point.
constexpr int kRound = 8;
constexpr int kMinRed = 40;
constexpr int kSamples = 2 * demodata::kBeamLooksAnEnd;

// The demo folder with a settings file that makes only the beam (the
// player then walks right for 16 frames, so that it does not stand in
// front of the beam), and the core pack's em0600 stand-in with its look
// shown or disabled.
std::vector<demodata::cGameFile> BeamFiles(bool shown)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    const std::string settings = demodata::BattleSettingsText() + "[DEV_ET0003] 49\n[DEV_PAD] 2 16 0 1 0\n";
    files.push_back({kBeamSettingsName, fixtures::Bytes(settings.begin(), settings.end())});
    if (shown)
        return files;
    std::vector<fixtures::DatMember> members = demodata::DemoCoreMembers(true);
    for (const fixtures::DatMember& plain : demodata::Et0003StandInMembers(false))
        for (fixtures::DatMember& m : members)
            if (m.name == plain.name)
                m.data = plain.data;
    for (sounddata::cSoundFile& core : sounddata::SoundGameFiles(members, demodata::DemoCoreSoundTable()))
        for (demodata::cGameFile& f : files)
            if (f.path == core.path && std::string_view(f.path).ends_with("core.dat"))
                f.bytes = core.bytes;
    return files;
}

struct cBeamReading {
    cPicture picture;
    bool attack = false, line = false, started = false;
    D3DXVECTOR3 start{0, 0, 0}, end{0, 0, 0};
    // The billboards' points: from the start toward the end, then from the
    // end toward the start.
    D3DXVECTOR3 samples[kSamples]{};
};

class DemoEt0003BeamGl : public demo_gl::DemoGameGl {
protected:
    DemoEt0003BeamGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    cBeamReading Read(const std::vector<demodata::cGameFile>& files)
    {
        cBeamReading r;
        Start(files, kBeamSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        EXPECT_TRUE(PlayTo(1, kReadFrame)) << "after " << passes_ << " passes";
        et0003* attack = AsEt0003(ObjManager::FindByIdIndex(et0003::kId, 0));
        r.attack = attack != nullptr && attack->variant == 49;
        auto* line = r.attack ? dynamic_cast<et0001*>(attack->Beam()) : nullptr;
        r.line = line != nullptr;
        if (line != nullptr) {
            r.started = line->effectNumber == demodata::kBeamEffect;
            r.start = D3DXVECTOR3(line->startPoint.x, line->startPoint.y, line->startPoint.z);
            r.end = D3DXVECTOR3(line->endPoint.x, line->endPoint.y, line->endPoint.z);
            D3DXVECTOR3 u = r.end - r.start;
            const float length = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
            if (length > 0.0f)
                u *= 1.0f / length;
            for (int i = 0; i < demodata::kBeamLooksAnEnd; ++i) {
                const float along = demodata::kBeamLookStep * static_cast<float>(i);
                r.samples[i] = r.start + u * along;
                r.samples[demodata::kBeamLooksAnEnd + i] = r.end - u * along;
            }
        }
        r.picture = Presented();
        Stop();
        return r;
    }

    // The beam's red (drawn unlit): the soldiers' orange has far more
    // green, the floor and walls far more blue.
    static bool LooksBeamRed(int r, int g, int b) { return r > 170 && g < 80 && b < 80; }
    int Red(const cPicture& p, const D3DXVECTOR3& at) const
    {
        return PixelsAround(p, at, kRound, [](int r, int g, int b) { return LooksBeamRed(r, g, b); });
    }
};

TEST_F(DemoEt0003BeamGl, TheBeamShowsItsLineFromBothEndsAndNothingWithoutTheLook)
{
    const cBeamReading with = Read(BeamFiles(true));
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.attack) << "no beam 49 by frame " << kReadFrame;
    ASSERT_TRUE(with.line) << "the beam made no line";
    EXPECT_TRUE(with.started) << "the line started no effect 22";
    const D3DXVECTOR3 d = with.end - with.start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    ASSERT_GE(length, kShortest) << "the beam is too short to read";
    const cBeamReading plain = Read(BeamFiles(false));
    ASSERT_TRUE(plain.line) << "without the look the line is still made";
    int seen = 0, plainRed = 0;
    for (int i = 0; i < kSamples; ++i) {
        const int red = Red(with.picture, with.samples[i]);
        const int without = Red(plain.picture, with.samples[i]);
        std::printf("beam point %d (%.2f %.2f %.2f): %d red pixels, %d without the look\n", i, with.samples[i].x,
                    with.samples[i].y, with.samples[i].z, red, without);
        seen += red >= ScaledCount(kMinRed) ? 1 : 0;
        plainRed += without > 0 ? without : 0;
    }
    std::printf("the beam from (%.2f %.2f %.2f) to (%.2f %.2f %.2f), %.2f long: %d of %d points red\n", with.start.x,
                with.start.y, with.start.z, with.end.x, with.end.y, with.end.z, length, seen, kSamples);
    EXPECT_EQ(seen, kSamples);
    EXPECT_LT(plainRed, ScaledCount(kMinRed));
}

} // namespace et0003_beam_gl
