#pragma once
// Additive motion: adds each animated channel's change since the motion's
// frame 0 to the pose the main motion player has just written.

#include "model/MotFile.h"

#include <cstdint>

class cModel;
class cModelNode;

class cAddMotion {
public:
    static constexpr std::int32_t kAddHold = 0x1;
    static constexpr std::int32_t kAddMirror = 0x2;

    void Init(cModel* owner);
    // Answers whether the start frame is fractional.
    int Play(const MotFile& motion, float start, float speed, std::int32_t flags);
    void Stop() { motion_ = MotFile(); }
    // Frames per update from now on.
    void SetSpeed(float speed) { speed_ = speed; }
    float Speed() const { return speed_; }
    // Answers 1 at once without a motion, else the advance's report.
    int Update();
    int Advance();
    void Apply();
    void ApplyMirror();
    int GetFrameCount() const { return motion_.FrameCount(); }
    int UpdateChannelFlag(cModelNode* node, int record, int bone) const;

    const MotFile& GetMotion() const { return motion_; }
    float GetFrame() const { return frame_; }

private:
    void SplitFrame();
    // The walk of Apply; mirrored, into the partners with x, ry and rz negated.
    void ApplyWalk(bool mirror);

    cModel* model_ = nullptr;
    MotFile motion_;
    float frame_ = 0.0f;
    float startFrame_ = 0.0f;
    std::int32_t ceilFrame = 0;
    std::int32_t floorFrame = 0;
    float fraction_ = 0.0f;
    std::int32_t isFractional = 0;
    const void* mirrorTable = nullptr;
    float speed_ = 0.0f;
    std::int32_t addFlags = 0;
};
