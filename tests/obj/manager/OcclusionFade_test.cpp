/*
 * Checks the occlusion fade from its smallest part up: first the helper that moves an alpha by at
 * most one step, then the frame step that picks a target from a sight line and a box and moves
 * toward it. The second test carries one alpha through its phases, so each phase starts from the
 * value the one before left.
 */
#include "obj/ObjOcclusionFade.h"


#include <gtest/gtest.h>

namespace {

using ObjOcclusionFade::MakeSight;

TEST(OcclusionFadeTest, TowardStopsAtTheTargetAndStaysInRange)
{
    const struct {
        float a, t, step, out;
    } cases[] = {{1.0f, 0.2f, 0.025f, 0.975f}, {0.21f, 0.2f, 0.025f, 0.2f}, {0.2f, 0.2f, 0.025f, 0.2f},
                 {0.99f, 1.0f, 0.025f, 1.0f},  {0.0f, -1.0f, 0.5f, 0.0f},   {0.5f, 3.0f, 1.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ObjOcclusionFade::Toward(c.a, c.t, c.step), c.out) << c.a << " -> " << c.t;
}

TEST(OcclusionFadeTest, ACameraInsideAWallFadesItToAFifthAndBack)
{
    D3DXMATRIX w;
    D3DXMatrixTranslation(&w, 5.0f, 0.0f, 0.0f);
    const ObjOcclusionFade::cBounds box{D3DXVECTOR3(1.0f, 1.0f, 1.0f), D3DXVECTOR3(-1.0f, -1.0f, -1.0f),
                                        D3DXVECTOR3(0.0f, 0.0f, 0.0f), 1.7320508f};
    auto step = [&](const ObjOcclusionFade::cSight& s, float a) {
        return ObjOcclusionFade::FadeStep(s, w, box, a, 0.025f, 0.2f, 0.3f);
    };
    // The translated box spans x 4 to 6 and z -1 to 1, so the sight's second point, at z 0.5, lies
    // inside it.
    const auto inside = MakeSight(D3DXVECTOR3(5.0f, 0.0f, -10.0f), D3DXVECTOR3(5.0f, 0.0f, 0.5f));
    float a = 1.0f;
    for (int i = 0; i < 31; ++i)
        a = step(inside, a);
    EXPECT_NEAR(a, 0.225f, 1e-5f);
    a = step(inside, a);
    EXPECT_NEAR(a, 0.2f, 1e-5f) << "32 frames from 1";
    a = step(inside, a);
    EXPECT_EQ(a, 0.2f) << "held at the target";
    // Hiding the player from outside: the occluded alpha.
    const auto behind = MakeSight(D3DXVECTOR3(5.0f, 0.0f, -10.0f), D3DXVECTOR3(5.0f, 0.0f, 10.0f));
    for (int i = 0; i < 10; ++i)
        a = step(behind, a);
    EXPECT_FLOAT_EQ(a, 0.3f);
    // Far from the sight: back to 1 at the same rate.
    const auto away = MakeSight(D3DXVECTOR3(50.0f, 0.0f, 0.0f), D3DXVECTOR3(60.0f, 0.0f, 0.0f));
    // From 0.3, 28 steps of 0.025 add 0.7 and reach 1; rounding may leave it slightly off, hence
    // the tolerance until the next step caps it.
    for (int i = 0; i < 28; ++i)
        a = step(away, a);
    EXPECT_NEAR(a, 1.0f, 1e-5f);
    a = step(away, a);
    EXPECT_EQ(a, 1.0f) << "capped at 1";
    // Near the sight but not in its way: toward 1 too.
    const auto clear = MakeSight(D3DXVECTOR3(8.0f, 0.0f, -10.0f), D3DXVECTOR3(8.0f, 0.0f, 10.0f));
    EXPECT_FLOAT_EQ(step(clear, 0.5f), 0.525f);
}

} // namespace
