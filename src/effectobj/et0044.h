#pragma once
// The display of one form of the wp0034 set (et0044): the form's model
// (variant 0-10, the spawn record's piece number) beside the player. The
// holder plays motions on it by its action codes, may have it copy the
// player's place every frame (the follow word) and dismisses it with the
// vanish effect of its form's bank, after which it stays inactive. Form 9
// carries a cloth, form 10 a second motion.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstddef>
#include <cstdint>

class cCloth;
class cMotion;

class et0044 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60044;
    static constexpr int kKinds = 11;
    static constexpr int kVanishEffect = 31;
    static constexpr int kActionCodes = 110;
    static constexpr int kClothKind = 9, kSecondMotionKind = 10;

    // The effect bank (owner id) of a kind; 0 outside 0-10.
    static std::uint32_t BankOfKind(int kind);
    // The motion file of an action code for a kind ("wp0034.dat\..."), and
    // whether it plays at speed 1 rather than the time scale; false for a
    // code without a motion.
    static bool MotionOfCode(int code, int kind, char* path, std::size_t size, bool* unitSpeed);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;

    // Plays the motion of the code from frame 0 (kept: the last code and
    // the count); codes without a motion leave the current one playing.
    void PlayActionMotion(int code);
    // Once: effect 31 of the kind's bank on the display; the dismissed word
    // either way.
    void Vanish();

    int Kind() const { return variant; }
    cCloth* Cloth() const;
    cMotion* SecondMotion() const;

    std::int32_t actionCode = -1;
    std::int32_t actionCodes = 0;
    std::uint32_t dismissed = 0;
    // Set by the holder: the display copies the player's place each frame.
    std::uint32_t follow = 0;
    std::int32_t vanishCalls = 0;
    float uvScroll = 0.0f;
};

// The object as an et0044, or null when it is none.
et0044* AsEt0044(cObj* object);
