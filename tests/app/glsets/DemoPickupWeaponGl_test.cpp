// The lying enemy weapon of the demo's pick-up room on GL, its pack in a
// green texture nothing else of the demo uses: the pick-up (245) puts it in
// the hand, and through the string's first hit (246) its green pixels move
// over the screen with the hand bone it is gripped on.

#include "app/glsets/GreenObjectsGl.h"

#include "demodata/DemoPickupWeapon.h"
#include "model/node/cModelNode.h"
#include "obj/catalogue/cEnemyWeapon.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace pickup_weapon_gl {

using demodata::cPicture;

constexpr char kSettings[] = "pickup-gl-settings.txt";
constexpr int kHandBone = 12;
constexpr int kLyingLimit = 240;
constexpr int kTakeLimit = 120;
// The frames of 246 read, and what they must show.
constexpr int kStringFrames = 20;
constexpr int kAroundWeapon = 16;
constexpr int kMinWeaponTexels = 30;
constexpr float kMinMoved = 12.0f;

struct cReading {
    cPicture picture;
    D3DXVECTOR3 weapon{};
    float x = 0.0f, y = 0.0f;
    bool seen = false;
    int green = 0;
};

class DemoPickupWeaponGl : public green_objects_gl::cGreenObjectsGl {
protected:
    std::vector<demodata::cGameFile> Files()
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        set_looks_gl::ReplacePack(files, demodata::kPickupWeaponPath,
                                  demodata::PickupWeaponPack(green_looks_gl::GreenBank()));
        const std::string settings = demodata::PickupSettingsText();
        files.push_back({kSettings, fixtures::Bytes(settings.begin(), settings.end())});
        return files;
    }
};

TEST_F(DemoPickupWeaponGl, TheTakenWeaponsPixelsMoveWithTheHandThroughTheString)
{
    int frame = 0;
    cPicture before;
    pl0000* player = Begin(Files(), kSettings, {demodata::kPickupWeaponId}, frame, before);
    if (IsSkipped())
        return;
    ASSERT_NE(player, nullptr);
    // The room's placement makes the weapon, which falls and lies.
    cEnemyWeapon* weapon = nullptr;
    for (int n = 0; n < kLyingLimit; ++n) {
        weapon = dynamic_cast<cEnemyWeapon*>(ObjManager::FindActiveById(demodata::kPickupWeaponId));
        if (weapon != nullptr && weapon->action == cEnemyWeapon::kDropped && weapon->step == 3)
            break;
        ASSERT_TRUE(PlayTo(1, ++frame));
    }
    ASSERT_NE(weapon, nullptr) << "the placed wp0101 made from its pack";
    ASSERT_EQ(weapon->action, cEnemyWeapon::kDropped) << "lying";

    player->EnterAction245(weapon);
    ASSERT_TRUE(player->IsAction(0, 245));
    for (int n = 0; player->HeldObject() != weapon && n < kTakeLimit; ++n)
        ASSERT_TRUE(PlayTo(1, ++frame));
    ASSERT_EQ(player->HeldObject(), weapon) << "taken at the pick-up's take";
    EXPECT_EQ(weapon->action, cEnemyWeapon::kHeldByPlayer);
    for (int n = 0; player->IsAction(0, 245) && n < kTakeLimit; ++n)
        ASSERT_TRUE(PlayTo(1, ++frame));
    ASSERT_FALSE(player->IsAction(0, 245)) << "the pick-up ran to its end";

    ASSERT_EQ(player->SelectHeldHandAction(0), 1) << "the hand selector starts the string";
    ASSERT_TRUE(player->IsAction(0, 246));
    std::vector<cReading> readings;
    int shown = 0;
    ASSERT_TRUE(PlayTo(1, ++frame));
    for (int n = 0; n < kStringFrames && player->IsAction(0, 246); ++n) {
        const cModelNode* hand = player->GetBone(kHandBone);
        const cModelNode* root = weapon->GetBone(0);
        ASSERT_NE(hand, nullptr);
        ASSERT_NE(root, nullptr);
        // The weapon's root is the grip's point on the hand bone.
        const D3DXVECTOR3 grip(weapon->gripA[0].x, weapon->gripA[0].y, weapon->gripA[0].z);
        D3DXVECTOR3 gripAt;
        D3DXVec3TransformCoord(&gripAt, &grip, &hand->world);
        EXPECT_NEAR(root->world._41, gripAt.x, 1e-3f) << "frame " << n;
        EXPECT_NEAR(root->world._42, gripAt.y, 1e-3f) << "frame " << n;
        EXPECT_NEAR(root->world._43, gripAt.z, 1e-3f) << "frame " << n;
        // The club's middle, between its two boxes.
        const D3DXVECTOR3 local(0.0f, 0.0f,
                                0.5f * (demodata::kPickupWeaponPieces[0][2] + demodata::kPickupWeaponPieces[1][2]));
        cReading r;
        D3DXVec3TransformCoord(&r.weapon, &local, &root->world);
        // The frame played next presents what this state draws.
        ASSERT_TRUE(PlayTo(1, ++frame));
        r.picture = Presented();
        r.seen = r.picture.width > 0 && Project(r.picture, r.weapon, &r.x, &r.y);
        r.green = r.seen ? GreenRound(r.picture, r.weapon, Scaled(kAroundWeapon)) : 0;
        shown += r.green >= ScaledCount(kMinWeaponTexels) ? 1 : 0;
        readings.push_back(std::move(r));
    }
    ASSERT_EQ(readings.size(), static_cast<std::size_t>(kStringFrames)) << "246 ran through the frames read";
    // The body may hide it a frame or two as it swings.
    EXPECT_GE(shown, kStringFrames * 3 / 4) << "the weapon shows in the hand through the string";
    // The two readings that show it farthest apart on the screen.
    std::size_t a = 0, b = 0;
    float moved = 0.0f;
    for (std::size_t i = 0; i < readings.size(); ++i)
        for (std::size_t k = i + 1; k < readings.size(); ++k)
            if (readings[i].green >= ScaledCount(kMinWeaponTexels) && readings[k].green >= ScaledCount(kMinWeaponTexels)) {
                const float d = std::hypot(readings[k].x - readings[i].x, readings[k].y - readings[i].y);
                if (d > moved) {
                    moved = d;
                    a = i;
                    b = k;
                }
            }
    const cReading& first = readings[a];
    const cReading& second = readings[b];
    const int atFirst = first.green, atSecond = second.green;
    const int leftBehind = GreenRound(second.picture, first.weapon, Scaled(kAroundWeapon));
    std::printf("246's weapon shown in %d of %d frames; at %.0f,%.0f (frame %zu) then %.0f,%.0f (frame %zu): %.0f "
                "pixels apart, %d and %d green texels, %d left behind\n",
                shown, kStringFrames, first.x, first.y, a, second.x, second.y, b, moved, atFirst, atSecond, leftBehind);
    EXPECT_GE(moved, Scaled(kMinMoved)) << "the hand carried the weapon over the screen";
    EXPECT_GE(atFirst, ScaledCount(kMinWeaponTexels));
    EXPECT_GE(atSecond, ScaledCount(kMinWeaponTexels));
    if (moved > 2.0f * Scaled(kAroundWeapon)) {
        EXPECT_LT(leftBehind, atSecond) << "the green left the first place with the hand";
    }
    player->SetAction(0, 0, 0, 0);
}

} // namespace pickup_weapon_gl
