/*
 * Keeps the score of one gallery run and pays it out. Init sets the shots, Fire hands out serials,
 * ShotHit and Kill feed the pairing of kills, and EndFrame runs after a frame's kills to age that
 * pairing. TallyStep pays nothing until StartTally has been called; from then on points are paid
 * first and unused shots second.
 */
#include "scene/GalleryScore.h"

#include "scene/Currency.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace GalleryScore {

int PointsOf(int type)
{
    switch (type) {
    case 1: return 10;
    case 2: return 5;
    default: return 3;
    }
}

float ShapeStick(int stick, bool pad)
{
    // The integer division truncates toward zero, so both signs step alike: 1000 becomes 996, then
    // 0.996, and with a pad (0.996 - 0.4) x 1.6666666, about 0.993.
    float v = static_cast<float>(stick / 6 * 6) * 0.001f;
    if (!pad)
        return v;
    const float m = std::fabs(v);
    if (m <= 0.4f)
        return 0.0f;
    v = std::copysign((m - 0.4f) * 1.6666666f, v);
    return std::clamp(v, -1.0f, 1.0f);
}

} // namespace GalleryScore

void cGalleryScore::Init(int tokens)
{
    *this = cGalleryScore{};
    shotsLeft_ = std::max(0, tokens) * GalleryScore::kShotsPerToken;
    lowShotStart_ = shotsLeft_ <= 9;
}

int cGalleryScore::Fire()
{
    if (shotsLeft_ <= 0)
        return -1;
    --shotsLeft_;
    return nextSerial_++;
}

void cGalleryScore::ShotHit(int serial)
{
    // Hits of serials 10 and then 12 mean 11 has not reported one, so the next kill cannot pair.
    if (highestHit_ + 1 < serial)
        lastType_ = GalleryScore::kNoType;
    highestHit_ = std::max(highestHit_, serial);
}

int cGalleryScore::Kill(int type)
{
    int points = GalleryScore::PointsOf(type);
    if (type == lastType_) {
        // The timer at 0 ends the pair at this frame's end: a later kill of
        // the type starts a fresh one.
        bonus_ = true;
        comboTimer_ = 0.0f;
        points += GalleryScore::kBonusPoints;
    } else {
        comboTimer_ = GalleryScore::kComboFrames;
    }
    lastType_ = type;
    ++killsSinceSpecial_;
    points_ += points;
    return points;
}

void cGalleryScore::EndFrame()
{
    comboTimer_ -= 1.0f;
    if (comboTimer_ < 0.0f)
        lastType_ = GalleryScore::kNoType;
    bonus_ = false;
}

void cGalleryScore::StartTally()
{
    tallyRunning_ = true;
    progress_ = 1.0f;
    paid_ = 0;
}

int cGalleryScore::TallyStep()
{
    if (finished_)
        return 0;
    if (!tallyRunning_)
        return 1;
    if (points_ > 0) {
        const int n = std::min(points_, 2);
        AddCurrency(n * 100);
        points_ -= n;
        paid_ = 0;
        return 1;
    }
    const int c = shotsLeft_ * 200;
    if (progress_ <= 0.0f || c == 0) {
        finished_ = true;
        return 0;
    }
    // Progress drops by one shot's share, 1/3 with three shots left.
    progress_ -= 200.0f / static_cast<float>(c);
    if (progress_ >= 0.0f) {
        AddCurrency(200);
        paid_ += 200;
    } else {
        // The last payment is the remainder, so float rounding in the progress does not change the
        // total of c.
        progress_ = 0.0f;
        AddCurrency(c - paid_);
        paid_ = c;
    }
    return 1;
}

void AdjustBonusCounts()
{
    gGameProgress.bonusA = std::max(0, cGameProgress::GetBonusA() - 1);
    gGameProgress.bonusB = std::max(0, cGameProgress::GetBonusB() - 4);
}
