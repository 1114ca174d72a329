// The demo player wearing the full-body weapons on GL: with hand and foot
// code 6 (wp0002 and wp0041), with hand code 18 (the holder wp0034 on the
// back) and foot code 8 (wp0005), and with hand and foot code 14 (wp0036
// and wp0042), 7 (wp0004 and wp0045) and 15 (wp0037 and wp0046) from the
// developer keys, each case is read in turn in one run with the demo's
// packs and at the same frame of one with the cases' packs without their
// models (Init fails, no weapon is made); around the bones the weapons
// follow the first picture shows their boxes in costume texels where the
// second shows none.

#include "DemoGameGl.h"

#include "app/DevWeaponCode.h"
#include "demodata/DemoFullBodyWeapons.h"
#include "file/ObjFileManager.h"
#include "fixtures/DatWriter.h"
#include "hw/os/DevSettings.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <cstring>
#include <set>
#include <string>

namespace {

using demodata::cPicture;
using demodata::cPixelRect;

// One run a kind of pack: the first case's codes come from the start keys,
// each later case's from the developer keys or the progress record once
// play has begun (every case's packs asked for at kLateCodesFrame), the
// weapons rebuilt kDrawnAfter frames before the case's reading.
constexpr int kFirstReadFrame = 40;
constexpr int kLateCodesFrame = 5;
constexpr int kCaseFrames = 30, kDrawnAfter = 20;
// The frame case i is read at: 40, then from 100 every kCaseFrames (at
// frame 70 of the walk the boxes showed no texels in either run).
constexpr int ReadFrame(int i)
{
    return i == 0 ? kFirstReadFrame : kFirstReadFrame + kCaseFrames * (i + 1);
}
constexpr int kFullBodyAround = 160;
// The demo figure's limb bones share one point: a box a unit to its right
// lies past 160 px.
constexpr int kWideAround = 360;
constexpr int kMinFullBodyTexels = 200;

struct cFullBodyCase {
    int hand, foot;
    // The settings' keys of the codes: the start keys of the first case,
    // developer keys read once play has begun (empty: the codes set in the
    // progress record).
    const char* keys;
    // The packs whose models are left out of the second run.
    std::set<std::string> packs;
    // The player bones the weapons' boxes follow.
    std::vector<int> bones;
    // The weapon objects of set 0 the codes make.
    int objects;
    // The packs asked for once play has begun.
    std::vector<std::uint32_t> ids = {};
    // The fewest texels the weapons add.
    int texels = kMinFullBodyTexels;
    // Half the side of the square read around each bone, in pixels.
    int around = kFullBodyAround;
};

struct cFullBodyReading {
    cPicture picture;
    std::vector<cPixelRect> around;
    int objects = 0;
};

class DemoFullBodyGl : public demo_gl::DemoGameGl {
protected:
    // The small weapon boxes' costume texels read: at a quarter frame the
    // texture's texels blur into too few (22 of code 7's 621), so the full
    // 1280 x 720 frame.
    DemoFullBodyGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override {}

    // The player's weapons and the squares round the case's bones in the
    // presented frame.
    cFullBodyReading ReadCase(const cFullBodyCase& c)
    {
        cFullBodyReading r;
        r.picture = Presented();
        pl0000* player = MainPlayer();
        EXPECT_NE(player, nullptr);
        if (r.picture.width == 0 || player == nullptr)
            return r;
        for (cObj* o : player->mWeaponObj[0])
            r.objects += dynamic_cast<cPlayerWeapon*>(o) != nullptr ? 1 : 0;
        for (int b : c.bones) {
            const cModelNode* bone = player->GetBone(b);
            float x = 0, y = 0;
            if (bone == nullptr ||
                !Project(r.picture, D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43), &x, &y))
                continue;
            r.around.push_back({static_cast<int>(x) - Scaled(c.around), static_cast<int>(y) - Scaled(c.around),
                                static_cast<int>(x) + Scaled(c.around) + 1, static_cast<int>(y) + Scaled(c.around) + 1});
        }
        return r;
    }

    // Every case read in one run, with the demo's packs or with the cases'
    // packs without their models.
    std::vector<cFullBodyReading> Read(const std::vector<cFullBodyCase>& cases, bool withModels)
    {
        std::vector<cFullBodyReading> out;
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        std::string settings;
        for (demodata::cGameFile& f : files) {
            if (!withModels)
                for (const cFullBodyCase& c : cases)
                    for (const std::string& p : c.packs)
                        if (f.path == "data/wp/" + p)
                            f.bytes = fixtures::BuildDat({});
            if (f.path == demodata::kSettingsName) {
                settings.assign(f.bytes.begin(), f.bytes.end());
                f.bytes.insert(f.bytes.end(), cases[0].keys, cases[0].keys + std::strlen(cases[0].keys));
            }
        }
        Start(files);
        if (IsSkipped() || HasFatalFailure())
            return out;
        EXPECT_TRUE(PlayTo(1, kLateCodesFrame));
        for (const cFullBodyCase& c : cases)
            for (std::uint32_t id : c.ids)
                ObjFileManager::Request(static_cast<int>(id), 0, 0);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const cFullBodyCase& c = cases[i];
            const int frame = ReadFrame(static_cast<int>(i));
            SCOPED_TRACE("codes " + std::to_string(c.hand) + " and " + std::to_string(c.foot));
            if (i > 0 || c.keys[0] == 0) {
                EXPECT_TRUE(PlayTo(1, frame - kDrawnAfter));
                if (c.keys[0] != 0) {
                    // The developer keys read as the game start reads them.
                    const std::string text = settings + c.keys;
                    DevSettings::SetText(text.c_str(), text.size());
                    DevSettings::Parse();
                    DevWeaponCode::Configure();
                } else {
                    gGameProgress.weaponSets.SetWeapon(0, 0, c.hand);
                    gGameProgress.weaponSets.SetWeapon(0, 1, c.foot);
                }
                EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(0, 0), c.hand);
                EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(0, 1), c.foot);
                if (pl0000* player = MainPlayer())
                    player->RebuildWeaponObjects();
            }
            EXPECT_TRUE(PlayTo(1, frame)) << "after " << passes_ << " passes";
            out.push_back(ReadCase(c));
        }
        Stop();
        return out;
    }
};

int CostumeOnlyInFirst(const cPicture& a, const cPicture& b, const std::vector<cPixelRect>& rects)
{
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            bool inside = false;
            for (const cPixelRect& r : rects)
                inside = inside || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            if (!inside)
                continue;
            const cPixelRect one{x, y, x + 1, y + 1};
            n += demodata::CostumeTexels(a, one) == 1 && demodata::CostumeTexels(b, one) == 0 ? 1 : 0;
        }
    return n;
}

TEST_F(DemoFullBodyGl, TheFullBodyWeaponsAndTheHolderShowOnThePlayer)
{
    const std::vector<cFullBodyCase> cases = {
        {6, 6, "\n[WEP_A_HAND] CLOW\n[WEP_A_FOOT] CLOW\n", {"wp0002.dat", "wp0041.dat"}, {12, 18, 21, 25}, 4},
        // The game's keys name no code 18.
        {18, 8, "", {"wp0034.dat", "wp0005.dat"}, {3, 21, 25}, 2, {0x30034, 0x30005, 0x300a5}},
        // The codes no start key names, through the developer keys.
        {14, 14, "\n[DEV_HAND_CODE] 14\n[DEV_FOOT_CODE] 14\n", {"wp0036.dat", "wp0042.dat"}, {12, 18, 21, 25}, 4,
         {0x30036, 0x30042}},
        // Codes 7 and 15 show one small box a piece; the left hand and foot
        // boxes may lie outside the picture, the right ones past the narrow
        // square.
        {7, 7, "\n[DEV_HAND_CODE] 7\n[DEV_FOOT_CODE] 7\n", {"wp0004.dat", "wp0045.dat"}, {12, 18, 21, 25}, 4,
         {0x30004, 0x30045}, kMinFullBodyTexels, kWideAround},
        {15, 15, "\n[DEV_HAND_CODE] 15\n[DEV_FOOT_CODE] 15\n", {"wp0037.dat", "wp0046.dat"}, {12, 18, 21, 25}, 4,
         {0x30037, 0x30046}, kMinFullBodyTexels, kWideAround},
    };
    const std::vector<cFullBodyReading> with = Read(cases, true);
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::vector<cFullBodyReading> without = Read(cases, false);
    ASSERT_EQ(with.size(), cases.size());
    ASSERT_EQ(without.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const cFullBodyCase& c = cases[i];
        SCOPED_TRACE("codes " + std::to_string(c.hand) + " and " + std::to_string(c.foot));
        ASSERT_EQ(with[i].picture.width, without[i].picture.width);
        ASSERT_EQ(with[i].picture.height, without[i].picture.height);
        const int added = CostumeOnlyInFirst(with[i].picture, without[i].picture, with[i].around);
        std::printf("codes %d and %d: %d weapon objects, %d costume texels only with their models (%d objects "
                    "without)\n",
                    c.hand, c.foot, with[i].objects, added, without[i].objects);
        EXPECT_EQ(with[i].objects, c.objects);
        EXPECT_EQ(without[i].objects, 0);
        EXPECT_GE(added, ScaledCount(c.texels));
    }
}

} // namespace
