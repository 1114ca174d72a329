#pragma once
// The commanded motion piece (et0020): a model whose whole movement is one
// motion chosen by a command number. The player, em0000, em0060, em0100 and
// room 0xa40 use it for the loose pieces of their set pieces. It plays its
// motion once, follows the motion's root, and either holds the last pose
// until commanded again or, with retireAfterMotion, hides and retires 60
// frames after the motion ended. The command lives in the variant word.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0020 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60020;
    static constexpr std::uint32_t kShardBank = 0x20100;
    static constexpr int kShardEffect = 34;
    static constexpr float kHideFrames = 60.0f;
    // Spawn variants that start at once and always retire (em0100's).
    static constexpr int kFirstStarting = 37, kLastStarting = 52;
    enum eStep : std::int32_t { kStepStart = 0, kStepPlay = 1, kStepHide = 2, kStepWait = 3, kStepDormant = 4 };

    // The motion of a command: its member, play flags and whether it starts
    // em0100's shard effect. 0, anything above 52 and anything below 0 play
    // "et0020.dat\et0020_000.mot".
    struct cCommand {
        char path[40];
        std::uint32_t flags;
        bool shardEffect;
        bool retires; // 27 and 28 set retireAfterMotion themselves
    };
    static cCommand CommandOf(int command);

    // Stores the command, sets action 0 step 0 and activates the piece;
    // retireAfterMotion is left as it is. Nothing for a null object.
    static void SetActionNo(cObj* piece, int command);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;

    void Play();

    std::int32_t retireAfterMotion = 0;
    float actionTimer = 0.0f;
};
