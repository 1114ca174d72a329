#pragma once
// Room 0xa40, the stage of the game over: by the game-over kind (its entry
// point) the player left in its death action (0), a small set of the prop
// es0075 and the pieces et0020 closing when the player quits (1), or the
// room effect alone (2). The game-over sequence asks the continue question;
// the room's task turns the camera until the answer is known.

#include "scene/cRoom.h"

#include <cstdint>

class cRa40 : public cRoom {
public:
    static constexpr int kRoom = 0xa40;
    static constexpr std::uint32_t kControl = 0x90000000u;
    static constexpr int kDeathAction = 462;
    static constexpr std::uint32_t kEffectOwner = 0xfa40;
    static constexpr int kRoomEffectKey = 26;
    static constexpr int kPropEffectKey = 12;
    static constexpr int kPiecesVariant = 6;
    static constexpr int kPiecesCommand = 6;
    static constexpr float kFirstCueFrame = 25.0f, kSecondCueFrame = 40.0f;
    static constexpr int kFirstCue = 155, kSecondCue = 156;

    // The frame lies in (previous, current].
    static bool MotionPassed(float frame, float previous, float current)
    {
        return frame > previous && frame <= current;
    }

    const char* ClassName() const override { return "cRa40"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override {}
    void Release() override;

    void KindTask(int kind);
    // Frame by frame until the answer is known, then until it is quit; the
    // camera turned every frame.
    static void WaitForAnswer();

    std::int32_t kind = -1;
};
