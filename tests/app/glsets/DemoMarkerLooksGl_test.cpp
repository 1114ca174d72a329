// The markers' and the shots' looks on GL. With the marker-looks core pack
// (demodata --marker-looks) a soldier of the battle stands on its violet
// ground ring while the room intro its settings hold runs, and the pick-up
// room's lying weapon shows its pink offer marker; the same frames of the
// ordinary folder show neither. A soldier's shot in the shots' battle
// carries its green billboard in flight, where the frame before the first
// shot had none. In the ground-strike folder a soldier's action 24 drops
// et001b under the player: its teal warning shows there, where the battle
// without the action has none. With the lock button held the locked
// soldier carries et001f's blue lock-on marker, where the same frame with
// the button up has none. In the surface-marker folder the pad walks the
// player onto a patch of contact-marker floor: its et0014 shows the lime
// ground marker circling its feet, where the same walk over the plain
// floor shows none.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoBattleShots.h"
#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoGroundStrike.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoMarkerLooks.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoSurfaceMarker.h"
#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "effectobj/et0014.h"
#include "model/node/cModelNode.h"
#include "effectobj/et0002.h"
#include "effectobj/et0005.h"
#include "effectobj/et0011.h"
#include "effectobj/et001b.h"
#include "effectobj/et001f.h"
#include "enemy/em0000.h"
#include "obj/ObjManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace marker_looks_gl {

using demodata::cPicture;

constexpr char kPickupSettings[] = "pickup-marker-settings.txt";
constexpr float kSearch = 200.0f;
constexpr int kRingLimit = 600;
constexpr int kOfferLimit = 400;
constexpr int kShotLimit = 1200;
constexpr int kStrikeLimit = demodata::kGroundStrikeFrame + 200;
constexpr int kLockLimit = demodata::kLockMarkerHoldFrame + 900;
constexpr int kSurfaceLimit = demodata::kMarkerWalkFrame + 400;
// Frames a shot has flown when it is read, and the frame of the picture
// without shots.
constexpr int kShotFlown = 6;
// Frames on end a look's object has run when it is read.
constexpr int kOnFrames = 6;
// The room shows from black over its first frames: no reading before.
constexpr int kEarliest = 90;
constexpr int kBeforeShots = 30;
// Pixels (of the 1280 x 720 frame) either side of the projected point.
constexpr int kAround = 30;
constexpr int kMinPixels = 40;

bool Near(int r, int g, int b, std::uint32_t rgb)
{
    const int tr = static_cast<int>((rgb >> 16) & 0xffu), tg = static_cast<int>((rgb >> 8) & 0xffu),
              tb = static_cast<int>(rgb & 0xffu);
    return std::abs(r - tr) < 40 && std::abs(g - tg) < 40 && std::abs(b - tb) < 40;
}

// A folder written over the demo's: its files replace theirs of the same
// path, the rest are added.
void Over(std::vector<demodata::cGameFile>& files, const std::vector<demodata::cGameFile>& over)
{
    for (const demodata::cGameFile& f : over) {
        bool replaced = false;
        for (demodata::cGameFile& g : files)
            if (g.path == f.path) {
                g.bytes = f.bytes;
                replaced = true;
            }
        if (!replaced)
            files.push_back(f);
    }
}

struct cLookReading {
    bool found = false;
    int frame = 0;
    D3DXVECTOR3 at{};
    int pixels = -1;
};

class DemoMarkerLooksGl : public demo_gl::DemoGameGl {
protected:
    DemoMarkerLooksGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    static std::vector<demodata::cGameFile> Files(bool looks, bool pickup, bool strike = false)
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        if (strike)
            Over(files, demodata::DemoGroundStrikeFiles());
        if (looks)
            demodata::WithMarkerLooks(files);
        const std::string marker = demodata::MarkerLooksSettingsText();
        files.push_back({demodata::kMarkerLooksSettingsName, fixtures::Bytes(marker.begin(), marker.end())});
        const std::string lock = demodata::LockMarkerSettingsText();
        files.push_back({demodata::kLockMarkerSettingsName, fixtures::Bytes(lock.begin(), lock.end())});
        if (pickup) {
            const std::string settings = demodata::PickupSettingsText();
            files.push_back({kPickupSettings, fixtures::Bytes(settings.begin(), settings.end())});
        }
        return files;
    }

    template <typename Kind>
    int Count(const D3DXVECTOR3& at, Kind&& kind)
    {
        const cPicture p = Presented();
        return p.width > 0 ? PixelsAround(p, at, kAround, kind) : -1;
    }

    // The first frame up to `limit` at which `find` gives a point, read
    // there; with `frame` set, that frame only, at `at`.
    template <typename Find, typename Kind>
    cLookReading Read(const std::vector<demodata::cGameFile>& files, const char* settings, int limit, Find&& find,
                      Kind&& kind, int frame = 0, D3DXVECTOR3 at = {})
    {
        cLookReading r;
        Start(files, settings);
        if (IsSkipped() || HasFatalFailure())
            return r;
        const int last = frame > 0 ? frame : limit;
        // No reading comes before `first`: the frames further than
        // kDrawnBeforeRead before it run undrawn.
        const int first = frame > 0 ? frame : kEarliest;
        int on = 0;
        for (int f = 1; f <= last && !r.found; ++f) {
            if (!(f + kDrawnBeforeRead <= first ? PlayUnreadTo(1, f) : PlayTo(1, f))) {
                ADD_FAILURE() << "frame " << f << " not reached after " << passes_ << " passes";
                break;
            }
            const bool seen = frame == 0 && find(&r.at);
            on = seen ? on + 1 : 0;
            if (frame > 0 ? f == frame : (seen && on >= kOnFrames && f >= kEarliest)) {
                r.found = true;
                r.frame = f;
                if (frame > 0)
                    r.at = at;
                r.pixels = Count(r.at, kind);
            }
        }
        Stop();
        return r;
    }
};

// A soldier's ring: its et0005 running its effect at its feet.
bool RingOf(D3DXVECTOR3* at)
{
    auto* soldier = dynamic_cast<em0000*>(ObjManager::FindNearestObjToPlayer(em0000::kId, kSearch));
    auto* ring = soldier != nullptr ? dynamic_cast<et0005*>(soldier->childMarker.Get()) : nullptr;
    if (ring == nullptr || ring->effectOn == 0)
        return false;
    *at = D3DXVECTOR3(ring->Position().x, ring->Position().y + demodata::kGroundRingRaise, ring->Position().z);
    return true;
}

// An offer marker running its base effect (the markers are hidden
// objects, so found by id, not by the nearest-object search).
bool OfferOf(D3DXVECTOR3* at)
{
    const int n = ObjManager::CountById(et0011::kId, 0);
    for (int i = 0; i < n; ++i) {
        auto* marker = dynamic_cast<et0011*>(ObjManager::FindByIdIndex(et0011::kId, i));
        if (marker == nullptr || marker->effectOn == 0)
            continue;
        *at = D3DXVECTOR3(marker->Position().x, marker->Position().y, marker->Position().z);
        return true;
    }
    return false;
}

TEST_F(DemoMarkerLooksGl, ASoldiersGroundRingShowsOnlyWithTheMarkerLooks)
{
    const auto violet = [](int r, int g, int b) { return Near(r, g, b, demodata::kGroundRingRgb); };
    const cLookReading with =
        Read(Files(true, false), demodata::kMarkerLooksSettingsName, kRingLimit, RingOf, violet);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.found) << "no soldier kept its ring by frame " << kRingLimit;
    EXPECT_GT(with.frame, demodata::kMarkerLooksIntroFrame) << "a ring before the intro";
    const cLookReading plain =
        Read(Files(false, false), demodata::kMarkerLooksSettingsName, 0, RingOf, violet, with.frame, with.at);
    std::printf("the ground ring at frame %d: %d violet pixels with the looks, %d without\n", with.frame,
                with.pixels, plain.pixels);
    EXPECT_GE(with.pixels, ScaledCount(kMinPixels));
    EXPECT_LT(plain.pixels, ScaledCount(kMinPixels) / 4);
}

TEST_F(DemoMarkerLooksGl, TheLyingWeaponsOfferMarkerShowsOnlyWithTheMarkerLooks)
{
    const auto pink = [](int r, int g, int b) { return Near(r, g, b, demodata::kOfferMarkerRgb); };
    const cLookReading with = Read(Files(true, true), kPickupSettings, kOfferLimit, OfferOf, pink);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.found) << "no offer marker ran its effect by frame " << kOfferLimit;
    const cLookReading plain = Read(Files(false, true), kPickupSettings, 0, OfferOf, pink, with.frame, with.at);
    std::printf("the offer marker at frame %d: %d pink pixels with the looks, %d without\n", with.frame,
                with.pixels, plain.pixels);
    EXPECT_GE(with.pixels, ScaledCount(kMinPixels));
    EXPECT_LT(plain.pixels, ScaledCount(kMinPixels) / 4);
}

TEST_F(DemoMarkerLooksGl, ASoldiersShotShowsItsLookInFlight)
{
    const auto green = [](int r, int g, int b) { return Near(r, g, b, demodata::kShotRgb); };
    int seen = 0;
    // A shot flown kShotFlown frames since it was first seen.
    const auto shot = [&seen](D3DXVECTOR3* at) {
        auto* s = dynamic_cast<et0002*>(ObjManager::FindNearestObjToPlayer(et0002::kId, kSearch));
        if (s == nullptr || s->life <= 0.0f)
            return false;
        if (++seen < kShotFlown)
            return false;
        *at = D3DXVECTOR3(s->Position().x, s->Position().y, s->Position().z);
        return true;
    };
    const cLookReading with =
        Read(Files(false, false), demodata::kBattleShotsSettingsName, kShotLimit, shot, green);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.found) << "no shot flew by frame " << kShotLimit;
    ASSERT_GT(with.frame, kBeforeShots);
    const cLookReading before = Read(Files(false, false), demodata::kBattleShotsSettingsName, 0, shot, green,
                                     kBeforeShots, with.at);
    std::printf("the shot at frame %d: %d green pixels round it, %d there at frame %d\n", with.frame, with.pixels,
                before.pixels, kBeforeShots);
    EXPECT_GE(with.pixels, ScaledCount(kMinPixels));
    EXPECT_LT(before.pixels, ScaledCount(kMinPixels) / 4);
}

// The ground strike's warning: an et001b in its warning step.
bool WarningOf(D3DXVECTOR3* at)
{
    auto* strike = dynamic_cast<et001b*>(ObjManager::FindByIdIndex(et001b::kId, 0));
    if (strike == nullptr || strike->step != 1)
        return false;
    // The billboard on the strike's +x side, through its world matrix.
    const D3DXMATRIX& w = strike->Root().world;
    const float x = demodata::kWarningRingSide, y = demodata::kWarningRingRaise;
    *at = D3DXVECTOR3(w._11 * x + w._21 * y + w._41, w._12 * x + w._22 * y + w._42, w._13 * x + w._23 * y + w._43);
    return true;
}

TEST_F(DemoMarkerLooksGl, TheGroundStrikesWarningShowsWhereThePlayerStood)
{
    const auto teal = [](int r, int g, int b) { return Near(r, g, b, demodata::kWarningRingRgb); };
    const cLookReading with =
        Read(Files(false, false, true), demodata::kGroundStrikeSettingsName, kStrikeLimit, WarningOf, teal);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.found) << "no ground strike warned by frame " << kStrikeLimit;
    EXPECT_GT(with.frame, demodata::kGroundStrikeFrame);
    const cLookReading plain =
        Read(Files(false, false), demodata::kBattleSettingsName, 0, WarningOf, teal, with.frame, with.at);
    std::printf("the ground strike's warning at frame %d: %d teal pixels, %d in the battle without it\n",
                with.frame, with.pixels, plain.pixels);
    EXPECT_GE(with.pixels, ScaledCount(kMinPixels));
    EXPECT_LT(plain.pixels, ScaledCount(kMinPixels) / 4);
}

// The lock-on marker: the player's et001f running its effect on a target.
bool LockOf(D3DXVECTOR3* at)
{
    auto* marker = dynamic_cast<et001f*>(ObjManager::FindByIdIndex(et001f::kId, 0));
    if (marker == nullptr || marker->markerOn == 0 || marker->Target() == nullptr)
        return false;
    *at = D3DXVECTOR3(marker->Position().x, marker->Position().y, marker->Position().z);
    return true;
}

TEST_F(DemoMarkerLooksGl, TheLockOnMarkerShowsOnTheLockedSoldier)
{
    const auto blue = [](int r, int g, int b) { return Near(r, g, b, demodata::kLockMarkerRgb); };
    const cLookReading with = Read(Files(true, false), demodata::kLockMarkerSettingsName, kLockLimit, LockOf, blue);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.found) << "no target kept locked by frame " << kLockLimit;
    EXPECT_GT(with.frame, demodata::kLockMarkerHoldFrame);
    const cLookReading plain =
        Read(Files(true, false), demodata::kBattleSettingsName, 0, LockOf, blue, with.frame, with.at);
    std::printf("the lock-on marker at frame %d: %d blue pixels, %d there with the lock button up\n", with.frame,
                with.pixels, plain.pixels);
    EXPECT_GE(with.pixels, ScaledCount(kMinPixels));
    EXPECT_LT(plain.pixels, ScaledCount(kMinPixels) / 4);
}

// The surface marker folder's files: its costume pack and settings, its
// room with the patch or with the plain floor.
std::vector<demodata::cGameFile> SurfaceFiles(bool patch)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    std::vector<demodata::cGameFile> over = demodata::DemoSurfaceMarkerFiles();
    for (demodata::cGameFile& f : over)
        if (f.path == demodata::kBattleRoomPath)
            f.bytes = demodata::SurfaceMarkerRoomPack(patch);
    Over(files, over);
    return files;
}

// The ground marker: the player's et0014 running its kind 2; of its two
// billboards either side of its spinning bone, the one nearer the camera.
bool GroundMarkerOf(D3DXVECTOR3* at)
{
    auto* marker = dynamic_cast<et0014*>(ObjManager::FindByIdIndex(et0014::kId, 0));
    const cModelNode* bone = marker != nullptr ? marker->GetBone(0) : nullptr;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (bone == nullptr || camera == nullptr || marker->markerOn == 0 || marker->markerKind != 2)
        return false;
    const D3DXVECTOR4& eye = camera->View().GetEye();
    const D3DXMATRIX& w = bone->world;
    float best = -1.0f;
    for (const float side : {demodata::kGroundMarkerSide, -demodata::kGroundMarkerSide}) {
        const float y = demodata::kGroundMarkerRaise;
        const D3DXVECTOR3 p(w._11 * side + w._21 * y + w._41, w._12 * side + w._22 * y + w._42,
                            w._13 * side + w._23 * y + w._43);
        const float d = (p.x - eye.x) * (p.x - eye.x) + (p.y - eye.y) * (p.y - eye.y) + (p.z - eye.z) * (p.z - eye.z);
        if (best < 0.0f || d < best) {
            best = d;
            *at = p;
        }
    }
    return true;
}

TEST_F(DemoMarkerLooksGl, TheSurfaceMarkerShowsWhereThePlayerStandsOnTheFlaggedGround)
{
    const auto lime = [](int r, int g, int b) { return Near(r, g, b, demodata::kGroundMarkerRgb); };
    const cLookReading with =
        Read(SurfaceFiles(true), demodata::kSurfaceMarkerSettingsName, kSurfaceLimit, GroundMarkerOf, lime);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.found) << "no surface marker by frame " << kSurfaceLimit;
    EXPECT_GT(with.frame, demodata::kMarkerWalkFrame);
    const cLookReading plain =
        Read(SurfaceFiles(false), demodata::kSurfaceMarkerSettingsName, 0, GroundMarkerOf, lime, with.frame, with.at);
    std::printf("the surface marker at frame %d: %d lime pixels, %d there over the plain floor\n", with.frame,
                with.pixels, plain.pixels);
    EXPECT_GE(with.pixels, ScaledCount(kMinPixels));
    EXPECT_LT(plain.pixels, ScaledCount(kMinPixels) / 4);
}

} // namespace marker_looks_gl
