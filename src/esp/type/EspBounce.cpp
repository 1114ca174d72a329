/*
 * Supplies the collision timing, segment test and damped reflection that the bouncing effects
 * share. An owner reads the words, checks them and calls Begin, then in its updates calls Due,
 * Test and Bounce in that order. Bounce reads the hit Test left in the query, so it is valid only
 * after Test returned true.
 */
#include "esp/type/EspBounce.h"

#include "esp/type/EspParticle.h"

void EspBounce::ReadWords(const EspParticle& p)
{
    hitType = p.Word(0);
    verticalDamping = p.Word(1);
    horizontalDamping = p.Word(2);
    // A zero word means unlimited: the count starts at -1 and moves away from the zero that stops
    // the motion.
    bouncesLeft = p.Word(3) != 0 ? p.Word(3) : kUnlimited;
    bounceAction = p.Word(4);
    callId = p.Word(5);
}

void EspBounce::WarnEndless(const EspParticle& p) const
{
    if ((bounceAction == 2 || bounceAction == 3) && p.lifetime == 0 && p.data &&
        p.data.U8(Ef2::kParamColourMode) == 0 && p.alphaMul == 1.0f)
        p.Report("地面に当たると消える効果が無限に生存する設定になっています");
}

int EspBounce::Check(const EspParticle& p, std::int32_t lastAction, const char* actionMessage) const
{
    // The unsigned comparison refuses negative values as well as those above 3.
    if (static_cast<std::uint32_t>(hitType) > 3) {
        p.Report("当たりタイプ[%d](wk0)が不正です", hitType);
        return 0;
    }
    if (verticalDamping > 100) {
        p.Report("Wk1（跳ね返り減衰値）は100以下に設定してください");
        return 0;
    }
    if (horizontalDamping > 100) {
        p.Report("Wk2（跳ね返り減衰値）は100以下に設定してください");
        return 0;
    }
    if (static_cast<std::uint32_t>(bounceAction) > static_cast<std::uint32_t>(lastAction)) {
        p.Report("%s", actionMessage);
        return 0;
    }
    return 1;
}

void EspBounce::Begin(const D3DXVECTOR4& at)
{
    query.BeginOwnerQuery(nullptr, 0, 0);
    lastTestPosition = at;
    testCountdown = 1.0f;
}

bool EspBounce::Due(float timeScale)
{
    testCountdown -= timeScale;
    // Kind 0 never tests. The range check also keeps the index hitType - 1 in Test within 0 to 2.
    if (testCountdown > 0.0f || hitType <= 0 || hitType > 3)
        return false;
    // At time scale 1 the fourth subtraction brings 3.999 to about -0.001, giving a test every
    // fourth update; at 0.5 it takes eight.
    testCountdown = kTestInterval;
    return true;
}

bool EspBounce::Test(const D3DXVECTOR4& p, const Masks& masks)
{
    const D3DXVECTOR4 from = lastTestPosition;
    lastTestPosition = p;
    const std::uint32_t* m = masks.pair[hitType - 1];
    return query.TestSegment(from, p, m[0], m[1]) != 0;
}

D3DXVECTOR4 EspBounce::Bounce(EspInstance& p, D3DXVECTOR4* at)
{
    bouncesLeft -= 1;
    cColckResult& hit = query.Result();
    *at = hit.GetPos();
    const D3DXVECTOR4 n = hit.GetNormal();
    Reflect(&p.velocity, n);
    if (bouncesLeft == 0)
        p.velocity = p.accel = p.worldAccel = p.angularVel = D3DXVECTOR4(0, 0, 0, 0);
    return n;
}

void EspBounce::Reflect(D3DXVECTOR4* v, const D3DXVECTOR4& n) const
{
    // The damping words are the percentage of speed kept, applied on world axes: vertical to y,
    // horizontal to x and z. With normal (0, 1, 0), velocity (3, -4, 0), vertical 50 and
    // horizontal 80, d is -8 and the result is (2.4, 2, 0).
    const float d = 2.0f * (n.x * v->x + n.y * v->y + n.z * v->z);
    const float h = static_cast<float>(horizontalDamping) * 0.01f, k = static_cast<float>(verticalDamping) * 0.01f;
    v->x = (v->x - d * n.x) * h;
    v->y = (v->y - d * n.y) * k;
    v->z = (v->z - d * n.z) * h;
}
