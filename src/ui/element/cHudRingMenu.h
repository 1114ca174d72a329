#pragma once
// The ring menu (0x60b10900): up to 20 entry elements on a wheel, each
// with its part 1 turned to its angle round the centre; the entry at the
// start angle is the front (selected) one. Down and up turn the wheel one
// entry with an animation over `frames per step` frames. The owning screen
// sets every part number, adds the entries (menu badges) and reads the
// front entry. Part words are -1 (none) until set.

#include "render/cFixedList.h"
#include "ui/element/cHudMenuWork.h"

class cHudMenuBadge;

class cHudRingMenu : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x60b10900u;
    static constexpr int kMaxEntries = 20;
    static constexpr int kTurnCue = 283;

    int Start() override;
    void Update() override;
    void OnClose() override;

    // ---- configuration
    void SetStartAngle(float radians) { startAngle = radians; }
    void SetSource(std::uint32_t hudId);
    // Source parts shown in an entry's label part for up to 12 entries and
    // for more, on the other entries and on the front one.
    void SetLabelParts(int upTo12, int over12)
    {
        labelSource[0] = upTo12;
        labelSource[1] = over12;
    }
    void SetFrontLabelParts(int upTo12, int over12)
    {
        frontLabelSource[0] = upTo12;
        frontLabelSource[1] = over12;
    }
    void SetSourcePartA(int part) { sourcePartA = part; }
    void SetSourcePartB(int part) { sourcePartB = part; }
    void SetEntryParts(int label, int partA, int partB, int ownNode)
    {
        entryLabelPart = label;
        entryPartA = partA;
        entryPartB = partB;
        entryOwnPart = ownNode;
    }
    void SetRestorePart(int part) { sourcePartC = part; }
    void SetFrame(std::uint32_t hudId, int anchorPart);
    void SetFrameParts(int activePart, int activeExtraPart, int inactivePart, int upPart, int downPart)
    {
        frameActive = activePart;
        frameActiveExtra = activeExtraPart;
        frameInactive = inactivePart;
        frameUp = upPart;
        frameDown = downPart;
    }
    void SetBase(std::uint32_t hudId, int anchorPart);
    void SetBaseParts(int activePart, int inactivePart)
    {
        baseActive = activePart;
        baseInactive = inactivePart;
    }
    void SetTurnSign(int n) { turnSign = n < 0 ? -1.0f : 1.0f; }
    void SetExtra(std::uint32_t hudId, int anchorPart)
    {
        extraId = hudId;
        extraAnchor = anchorPart;
    }

    // ---- operation
    // Null when 20 entries exist or the element is not made (or is not a
    // badge).
    cHudMenuBadge* AddEntry(std::uint32_t hudId, int value);
    void Turn(int n);
    // The screen's input step: a turn on down (+1) or up (-1), once the
    // last turn's first step has run.
    void Step();
    void SetActive(int value);
    void ShowFocus(int focused);
    void ShowExtra();

    // ---- queries
    int GetCount() const { return count; }
    cHudMenuBadge* GetFront() const;
    cHudMenuBadge* GetEntry(int n) const;
    // -1 without entries.
    int GetFrontValue() const;
    const D3DXVECTOR4* GetAnchorPosition();
    void SetGroupParamAll();
    float GetFramesPerStep() const { return framesPerStep; }
    float GetAnimationFrame() const { return animationFrame; }
    int GetSteps() const { return steps; }
    float GetDirection() const { return direction; }
    cHudWork* GetSourceElement() const { return source; }
    cHudWork* GetFrameElement() const { return frame; }
    cHudWork* GetBaseElement() const { return base; }
    cHudWork* GetExtraElement() const { return extra; }
    int IsActive() const { return active; }

private:
    // Angle of the entry k places from the front.
    float AngleAt(int k) const;
    // Every entry's part 1 turned: animated, or laid out at once.
    void Layout(int animate);
    void NormalLook(cHudMenuBadge* entry, int mode);
    void FrontLook(cHudMenuBadge* entry, int mode);
    void ActiveLook();
    void InactiveLook(int jumpToEnd);
    void Place(cHudWork* element, int anchorPart);
    void UpdateFramesPerStep();

    cFixedList entries;
    std::int32_t count = 0;
    float startAngle = 0.0f;
    float framesPerStep = 5.0f;
    float animationFrame = 0.0f;
    float direction = 1.0f;
    std::int32_t steps = 1;
    float turnSign = 1.0f;
    cHudWork* source = nullptr;
    std::int32_t labelSource[2] = {-1, -1};
    std::int32_t frontLabelSource[2] = {-1, -1};
    std::int32_t sourcePartA = -1, sourcePartB = -1, sourcePartC = -1;
    std::int32_t entryLabelPart = -1, entryPartA = -1, entryPartB = -1, entryOwnPart = -1;
    cHudWork* frame = nullptr;
    std::int32_t frameAnchor = -1;
    std::int32_t frameActive = -1, frameActiveExtra = -1, frameInactive = -1, frameUp = -1, frameDown = -1;
    cHudWork* base = nullptr;
    std::int32_t baseAnchor = -1;
    std::int32_t baseActive = -1, baseInactive = -1;
    std::int32_t active = 0;
    std::int32_t extraCounter = 0;
    cHudWork* extra = nullptr;
    std::uint32_t extraId = 0;
    std::int32_t extraAnchor = -1;
    std::int32_t initialised = 0;
};
