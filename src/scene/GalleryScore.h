#pragma once
// The shooting gallery's rules without its objects: the shots bought with
// tokens, the shot serials and misses, the points of kills with the bonus
// for two kills of one type in a row, the stick shaping of the aim, and the
// tally that turns points and unused shots into currency when the player
// quits. The gallery's room script steps it once a frame.

namespace GalleryScore {

constexpr int kShotsPerToken = 3;
constexpr int kTokenItem = 12;
constexpr int kBonusPoints = 10;
constexpr float kComboFrames = 180.0f;
constexpr int kNoType = 3;
// Points of the target types 0, 1 and 2.
int PointsOf(int type);
// One stick axis to -1..1: trunc(stick / 6) x 6 x 0.001, then with a pad
// a 0.4 dead zone rescaled by 1/0.6 and clamped.
float ShapeStick(int stick, bool pad);

} // namespace GalleryScore

class cGalleryScore {
public:
    // Shots from the tokens held (item 12), points 0, no type scored.
    void Init(int tokens);
    int ShotsLeft() const { return shotsLeft_; }
    int Points() const { return points_; }
    // 1 with the low-shot start: at most 9 shots.
    bool LowShotStart() const { return lowShotStart_; }
    // A shot spent: its serial, or -1 without shots.
    int Fire();
    // A shot that reports a hit: a shot in between that missed ends the
    // run of kills.
    void ShotHit(int serial);
    // A kill of that type: its points, plus the bonus when it pairs with the
    // last kill.
    int Kill(int type);
    // Once a frame after the kills: the combo timer.
    void EndFrame();
    bool BonusThisFrame() const { return bonus_; }
    int KillsSinceSpecial() const { return killsSinceSpecial_; }
    void ResetKillsSinceSpecial() { killsSinceSpecial_ = 0; }

    // Quitting: the tally pays min(points, 2) x 100 a frame while points
    // last, then the unused shots at 200 each spread over the progress; 1
    // while it runs, 0 once finished.
    void StartTally();
    int TallyStep();
    bool Finished() const { return finished_; }
    // The tally's progress, 1.0 down to 0.0.
    float Progress() const { return progress_; }

private:
    int shotsLeft_ = 0;
    int points_ = 0;
    bool lowShotStart_ = false;
    int nextSerial_ = 10;
    int highestHit_ = -1;
    int lastType_ = GalleryScore::kNoType;
    float comboTimer_ = 0.0f;
    bool bonus_ = false;
    int killsSinceSpecial_ = 0;
    bool tallyRunning_ = false;
    float progress_ = 1.0f;
    int paid_ = 0;
    bool finished_ = false;
};

// Bonus count A less 1 and B less 4, never below 0.
void AdjustBonusCounts();
