#pragma once
// The event camera unit: one view per lane of the camera cut set (lane 0
// drives the game camera, lane 1 the second camera). Each frame a view
// samples its lane at the clock's playhead, blends a cut's first frames in
// from the end of the previous cut, moves the state onto an actor or a bone
// when the entry asks for it and writes it into its camera (control mode 3,
// free placement). When the event ends or is suspended the cameras go back
// to following, from the event's last shot.

#include "event/CameraCutSet.h"
#include "event/EventUnitBase.h"

#include <cstdint>

class cCamera;
class Module;

class CameraView {
public:
    // The view of a lane: offset zero, its camera (none for a lane other
    // than 0 and 1) put into control mode 3.
    void Bind(Module* module, int lane);
    // Sample, blend, attach, apply; Update also passes the time-scale values
    // on to the clock.
    void Update();
    void LateUpdate();

    // The lane's state at the playhead (a loop cut wraps at its length),
    // attached, blended from the previous cut while the blend lasts.
    void SampleBlended(EventCameraState* out) const;
    // The state moved onto the entry's attach actor's bone, else by its
    // follow actors; unchanged without an entry or actors.
    void Attach(EventCameraState* state, const CameraEntry& entry) const;
    // The axis of the pivot mixes.
    D3DXVECTOR3 PivotOf(const CameraEntry& entry) const;
    void Apply(const EventCameraState& state) const;

    Module* module = nullptr;
    int lane = 0;
    cCamera* camera = nullptr;
    std::int32_t reserved = 0;
    D3DXVECTOR4 offset{0.0f, 0.0f, 0.0f, 0.0f};

private:
    float PlayheadFrame(const CameraCutSet& set, int cut) const;
};

class CameraUnit : public EventUnitBase {
public:
    static constexpr int kViews = CameraCutLayout::kMaxLanes;
    // GameFlags word 14 bits of an event with two views.
    static constexpr int kViewFlagWord = 14;
    static constexpr std::uint32_t kTwoViews = 0x1000000;
    static constexpr std::uint32_t kTwoViewsAlt = 0x20;

    explicit CameraUnit(Module* module) : EventUnitBase(module, "Camera") {}

    void Setup();
    // Captures the game camera and binds the views (the data is bound by
    // now).
    void Start();
    void Update();
    void LateUpdate();
    void Suspend();
    void Resume();
    void End();

    void SetViewOffset(const D3DXVECTOR4& offset);
    // Not a background Module, not a soft event, at cut 0 frame 0.
    int IsAtVeryStart() const;
    // The clock's due test of a camera record.
    int IsRecordDue(const EventRecord& record, int mode) const;
    // View 0 sampled without the cut-in blend, attached, plus the offset.
    void GetView0State(EventCameraState* out) const;
    int GetViewCount() const { return static_cast<int>(viewCount_); }
    const CameraView& GetView(int i) const { return views_[i]; }

private:
    // The configuration turns the unit off, or leaves it out of a background
    // Module.
    bool IsOff() const;
    void BindViews();
    // Follow mode again from the view (unless the event keeps the cameras).
    void GiveBack();

    std::uint32_t viewCount_ = 0;
    // The two-view bit raised at Start (cleared at End, even after a
    // suspension left no views).
    std::uint32_t raised_ = 0;
    CameraView views_[kViews];
};
