#pragma once
// The room gates on the core pack's shared model: et0080 takes the player
// to the shop room 0xF00; et0081 of spawn variant n leads into the
// challenge room 0xB00 with the challenge of its area room and n, and of
// variant 99 is the exit gate back to where the challenge was entered.
// Each shows a loop effect while the room object is visible, offers its
// prompt to the player standing close, asks its question and runs the
// trip as a scenario task (effects, cue, the player hidden, a fade and the
// scene request).
//
// Threads: the prompt's callback runs on the game task (the prompt
// manager's frame step, before the object phase): it asks the question and
// only once the window opened takes the script control. Update polls only
// the window its gate opened. The trip tasks hold the gate by its serial
// and copy its centre, rotation, variant and bank as they start.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cPlayerView;

// What both gates share: the prompt's wait and reach, the question.
class cRoomGate : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr int kQuietFrames = 10;
    static constexpr float kReachSquared = 1.44f;
    static constexpr int kPromptCondition = 1, kPromptPriority = 1;
    static constexpr int kEnterPrompt = 112, kLeavePrompt = 113;
    static constexpr int kInteraction = 3;
    static constexpr int kQuestionPriority = 255;
    static constexpr int kEffectKey = 0;

    void PreUpdate() override {}
    void PostUpdate() override { UpdateMatrices(); }

    // The question's window opened (1) or not (0: the lock is 1, or a
    // window of somebody else's is open, or none can open).
    int AskQuestion(std::uint32_t messageId, int frameChoice);
    // 1 yes (window closed), 0 otherwise; "no" closes it and gives control
    // back.
    int PollAnswer();
    void CloseQuestion();
    // The prompt's wait: after kQuietFrames interactable frames, the
    // grounded player within reach of the point (the gate's position or
    // centre, the player's the same).
    bool PromptDue(bool centres);
    // Effect n of the gate's bank (key 0, the gate as key owner) on parent.
    int GateEffect(int n, cObj* parent);

    std::int32_t questionOpen = 0;
    std::int32_t nearFrames = 0;

protected:
    virtual void MarkQuestion(int open) { questionOpen = open; }
};

class et0080 : public cRoomGate {
public:
    using cRoomGate::cRoomGate;

    static constexpr std::uint32_t kId = 0x60080;
    static constexpr std::uint32_t kQuestion = 0x10000001;

    int Init() override;
    void Update() override;

    void OfferPrompt();
    void StartLoopEffect();
    static void OnPromptAccepted(std::uint32_t serial);
    static void WarpTask(void* data);

    std::int32_t effectStarted = 0;
};

class et0081 : public cRoomGate {
public:
    using cRoomGate::cRoomGate;

    static constexpr std::uint32_t kId = 0x60081;
    static constexpr std::uint32_t kFlagA = 0x1, kFlagB = 0x2, kExit = 0x4, kEffects = 0x8, kQuestionOn = 0x10,
                                   kNotOffered = 0x20;
    static constexpr int kExitVariant = 99;
    static constexpr int kChallengeRoom = 0xB00;
    static constexpr std::uint32_t kQuestionPlain = 0x10000000, kQuestionEntered = 0x10000002;
    static constexpr int kAnnounceCue = 282;

    int Init() override;
    void Update() override;

    void SetFlags(std::uint32_t bits) { flags |= bits; }
    void ClearFlags(std::uint32_t bits) { flags &= ~bits; }
    int TestFlags(std::uint32_t bits) const { return (flags & bits) != 0 ? 1 : 0; }
    int IsInert() const { return TestFlags(kFlagB | kNotOffered); }

    void CheckPrompt();
    void OfferPrompt();
    void UpdateEffects();
    void StartEffects();
    static void OnEnterAccepted(std::uint32_t serial);
    static void OnReturnAccepted(std::uint32_t serial);
    static void EnterTask(void* data);
    static void ReturnTask(void* data);

    std::uint32_t flags = 0;
    std::int32_t effectNumber = 0;

protected:
    void MarkQuestion(int open) override;
};
