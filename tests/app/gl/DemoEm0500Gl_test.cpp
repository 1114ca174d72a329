// The em0500's room on GL: with only its set armed, the boss made 14 units
// ahead of the player hovers, moves and attacks; its body is drawn, deep
// violet, round its trunk's bone while it does, and one of its strands
// swings (its tip moves against its root on the screen) drawn where its
// tip is. The large variant em0510 (its own set) is drawn at scale 2 while
// it attacks.

#include "DemoGameGl.h"

#include "demodata/DemoEm0500.h"
#include "enemy/em0500.h"
#include "enemy/em0510.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cmath>
#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0500_gl {

// The patch round the trunk's bone at 1280 x 720, the frames to wait for
// the boss and for its first attack, and the violet pixels asked for.
constexpr int kAround = 80;
constexpr int kFrameLimit = 300;
constexpr int kAttackLimit = 900;
constexpr int kLeastViolet = 300;
constexpr int kTrunkBone = 2;
// A strand's root and tip bones, the patch round its tip, the violet
// pixels there, the least swing of the tip against the root (pixels at
// 1280 x 720) and the frames to look for it in.
constexpr int kStrandRoot = 0, kStrandTip = 3;
constexpr int kTipAround = 6;
constexpr int kLeastTipViolet = 2;
constexpr float kLeastSwing = 3.0f;
constexpr int kSwingLimit = 600;
constexpr int kSettleFrames = 150;
// The least move of the tip in the root's frame (units).
constexpr float kLeastTipMove = 0.05f;

class DemoEm0500Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0500Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    // Its texture's violet under any light: blue over red over green.
    static bool Violet(int r, int g, int b) { return b > r + 15 && r > g + 10; }
    static D3DXVECTOR3 BoneAt(cGameObj& o, int bone)
    {
        const cModelNode* n = o.GetBone(bone);
        return n != nullptr ? D3DXVECTOR3(n->world._41, n->world._42, n->world._43) : D3DXVECTOR3(0, 0, 0);
    }
    // The program on the demo game with the settings, played until the
    // boss of this id is made; null when skipped, failed or not made by
    // the frame limit (its frame in *frame).
    em0500* StartWithBoss(const char* settings, std::uint32_t id, int* frame)
    {
        Start(demodata::DemoGameFilesOnce(), settings);
        if (IsSkipped() || HasFatalFailure())
            return nullptr;
        em0500* e = nullptr;
        for (*frame = 1; *frame < kFrameLimit && e == nullptr; ++*frame) {
            if (!PlayUnreadTo(1, *frame))
                break;
            e = dynamic_cast<em0500*>(ObjManager::FindByIdIndex(id, 0));
        }
        EXPECT_NE(e, nullptr) << "no boss " << std::hex << id << std::dec << " by frame " << *frame;
        return e;
    }
    // Plays until `attacking` holds (at most kAttackLimit frames) and three
    // frames more; the violet pixels round the trunk then.
    template <typename Attacking>
    int VioletWhileAttacking(em0500& e, int* frame, Attacking&& attacking, int around)
    {
        for (const int until = *frame + kAttackLimit; *frame < until && !attacking(); ++*frame)
            if (!PlayTo(1, *frame))
                return -1;
        EXPECT_TRUE(attacking()) << "no attack by frame " << *frame << " (action " << e.action << ")";
        for (const int until = *frame + 3; *frame < until; ++*frame)
            if (!PlayTo(1, *frame))
                return -1;
        const D3DXVECTOR3 at = BoneAt(e, kTrunkBone);
        const int violet = PixelsAround(Presented(), at, around, Violet);
        std::printf("%s attacking (action %d) at (%.1f, %.1f, %.1f), %d violet pixels round it\n",
                    e.objId == em0510::kId ? "em0510" : "em0500", static_cast<int>(e.action), at.x, at.y, at.z,
                    violet);
        return violet;
    }
};

TEST_F(DemoEm0500Gl, TheBodyIsDrawnWhileItAttacks)
{
    int frame = 1;
    em0500* e = StartWithBoss(demodata::kEm0500SettingsName, em0500::kId, &frame);
    if (e == nullptr)
        return;
    const auto attacking = [&] {
        return (e->action >= em0500::kActLunge && e->action <= em0500::kActSwipeC) ||
               (e->action >= em0500::kActAttack040 && e->action <= em0500::kActCeilingAttack);
    };
    EXPECT_GE(VioletWhileAttacking(*e, &frame, attacking, kAround), ScaledCount(kLeastViolet));
}

// The strand on bone 70 + i (the first with a pack): its tip against its
// root on the screen, read in two frames, moved; in both pictures its
// violet is drawn round the tip.
TEST_F(DemoEm0500Gl, AStrandSwingsBetweenTwoFrames)
{
    int frame = 1;
    em0500* e = StartWithBoss(demodata::kEm0500SettingsName, em0500::kId, &frame);
    if (e == nullptr)
        return;
    cGameObj* strand = nullptr;
    for (const int until = frame + kFrameLimit; frame < until && strand == nullptr; ++frame) {
        ASSERT_TRUE(PlayUnreadTo(1, frame));
        for (int i = 0; i < em0500::kParts && strand == nullptr; ++i)
            if (auto* s = dynamic_cast<cGameObj*>(e->Part(i)); s != nullptr && s->GetBone(kStrandTip) != nullptr)
                strand = s;
    }
    ASSERT_NE(strand, nullptr) << "no strand with its bones by frame " << frame;
    // Past the room's fade-in and the cloth's first settling.
    frame += kSettleFrames;
    ASSERT_TRUE(PlayTo(1, frame - 1));
    // The tip's place on the screen against the root's, and the violet
    // round the tip, in the picture of this frame.
    struct cRead {
        float dx = 0.0f, dy = 0.0f;
        int violet = -1;
        // The tip in the root bone's frame: it moves only when the cloth
        // does (a turn of the body or the camera leaves it).
        D3DXVECTOR3 tip{0.0f, 0.0f, 0.0f};
    };
    const auto read = [&](cRead* out) {
        const demo_gl::cPicture p = Presented();
        float rx = 0, ry = 0, tx = 0, ty = 0;
        if (!Project(p, BoneAt(*strand, kStrandRoot), &rx, &ry) || !Project(p, BoneAt(*strand, kStrandTip), &tx, &ty))
            return false;
        out->dx = tx - rx;
        out->dy = ty - ry;
        out->violet = PixelsAround(p, BoneAt(*strand, kStrandTip), kTipAround, Violet);
        D3DXMATRIX inverse;
        D3DXMatrixInverse(&inverse, nullptr, &strand->GetBone(kStrandRoot)->world);
        const D3DXVECTOR3 tip = BoneAt(*strand, kStrandTip);
        D3DXVec3TransformCoord(&out->tip, &tip, &inverse);
        return true;
    };
    cRead first;
    ASSERT_TRUE(read(&first)) << "the strand is behind the view";
    cRead later;
    float swing = 0.0f, moved = 0.0f;
    for (const int until = frame + kSwingLimit;
         frame < until && (swing < Scaled(kLeastSwing) || moved < kLeastTipMove); ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        if (read(&later)) {
            swing = std::hypot(later.dx - first.dx, later.dy - first.dy);
            const D3DXVECTOR3 d = later.tip - first.tip;
            moved = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        }
    }
    std::printf("strand %06x: tip against root (%.1f, %.1f) then (%.1f, %.1f) at frame %d, %.2f units in its root's "
                "frame; violet round the tip %d, %d\n",
                static_cast<unsigned>(strand->objId), static_cast<double>(first.dx), static_cast<double>(first.dy),
                static_cast<double>(later.dx), static_cast<double>(later.dy), frame, static_cast<double>(moved),
                first.violet, later.violet);
    EXPECT_GE(moved, kLeastTipMove) << "the strand's cloth did not move its tip";
    EXPECT_GE(swing, Scaled(kLeastSwing)) << "the swing is not seen";
    EXPECT_GE(first.violet, kLeastTipViolet);
    EXPECT_GE(later.violet, kLeastTipViolet);
}

TEST_F(DemoEm0500Gl, TheLargeVariantIsDrawnAtScaleTwoWhileItAttacks)
{
    int frame = 1;
    em0500* e = StartWithBoss(demodata::kEm0510SettingsName, em0510::kId, &frame);
    if (e == nullptr)
        return;
    EXPECT_FLOAT_EQ(e->Scale().x, 2.0f);
    const auto attacking = [&] {
        return (e->action >= em0510::kActLunge && e->action <= em0510::kActSwipeC) ||
               (e->action >= em0510::kActShot045 && e->action <= em0510::kActRush);
    };
    // Twice the size: at least twice em0500's violet round the trunk.
    EXPECT_GE(VioletWhileAttacking(*e, &frame, attacking, kAround), ScaledCount(kLeastViolet * 2));
}

} // namespace em0500_gl
