#pragma once
// The base of the player's weapon objects: a game object on time-scale
// channel 1 that the player creates by weapon code, attaches to one of its
// bones and drives through twelve weapon operations and the motion-code
// protocol. The weapon classes fill the operations in; this class holds the
// words they share, the follow of the holder's bone, the motion-code steps
// of the motion-driven families and the release of what a weapon keeps
// (its effects, its effect bank and its weapon-set packs).
//
// Threads: weapons update in categories 3 and 4 on the MoveJob workers,
// after the player; a weapon writes only its own words and bones and reads
// its holder's bone matrices.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <cstddef>
#include <cstdint>

class MotFile;

class cPlayerWeapon : public cGameObj {
public:
    static constexpr int kTimeChannel = 1;
    static constexpr std::uint32_t kNoEffectOwner = 0x80000000;
    // The piece numbers (spawn record word 1).
    static constexpr int kRightHand = 0, kLeftHand = 1, kFirstFoot = 2, kSecondFoot = 3;
    // Node flags that keep the motion off the other pieces' bones.
    static constexpr std::uint32_t kLockedBone = 0xe;
    // Draw layer and sort key of the worn weapons and props, the weight of
    // their cloths, the size of their file paths.
    static constexpr int kOwnLayer = 7, kOwnSortKey = 2;
    static constexpr float kClothWeight = 0.5f;
    static constexpr std::size_t kPathSize = 64;
    // GameFlags word 2; its bit 7 shows the worn props regardless of
    // progress.
    static constexpr int kAppWord = 2;
    static constexpr std::uint32_t kPropAppBit = 0x80;

    cPlayerWeapon();

    // A non-player holder's calls (the doubles' guns): the attach set-up,
    // at once (the holder makes and attaches it); a shot's muzzle effect,
    // queued from the holder's worker and shown as the weapon's Update
    // starts (TakeHolderCommands). Any other object: nothing.
    static constexpr std::int32_t kCommandShowMuzzleEffect = 0x7eb5;
    static void SetupAfterAttach(cObj* weapon);
    static void ShowMuzzleEffect(cObj* weapon, int kind);
    void TakeHolderCommands();

    // ---- the twelve weapon operations (defaults: nothing, 0 or null)
    // A shot leaves the weapon (kind 1 in the player's alternate firing mode).
    virtual void Fire(int kind) { static_cast<void>(kind); }
    // The slot's post-shot hold time ran out.
    virtual void OnFireHoldEnd() {}
    virtual void StartSpin() {}
    virtual void StopSpin() {}
    // Effect 128 of the weapon's bank (the gesture of the player's motion).
    virtual void PlaySpecialEffect() {}
    // Right after the player attached the weapon.
    virtual void OnAttached() {}
    virtual int IsTimerRunning() { return 0; }
    virtual void SetTimer(float frames) { static_cast<void>(frames); }
    // Switches the weapon's own motion by motion code.
    virtual void SetMotion(int code) { static_cast<void>(code); }
    void SetMotionType(int type) { SetMotion(type); }
    virtual cObj* GetChildProp() { return nullptr; }
    virtual int IsChildPropActive() { return 0; }
    virtual void AttachChildProp(cGameObj* holder) { static_cast<void>(holder); }

    // ---- calls of the player's actions that no weapon class answers yet
    // At each hand attack start of the strings, on both hand weapons.
    virtual void OnHandAttackStart() {}
    void OnStringHit() { OnHandAttackStart(); }
    virtual void WeaponOp5() {}
    virtual void WeaponOp6() {}
    // The object the weapon holds (a beam, a blade), or null.
    virtual cObj* HeldObject() { return heldObject; }
    // A signal of the player's kicks (25-27 the alternate kick's start,
    // recovery and hold; 53 and 59 the charge): kept for the weapon.
    virtual void SignalCode(int code) { lastSignal = code; }
    virtual int WeaponOp10() { return 0; }
    virtual int WeaponOp11() { return 0; }
    virtual void WeaponOp12(int value) { static_cast<void>(value); }
    // The action code of the running attack, every frame of it (the holder
    // of code 18 brings out the code's displays).
    virtual void SetActionCode(int code) { static_cast<void>(code); }
    // A command of the player's action (the wire pull sends 10, 12 and 14);
    // the wire weapon answers with its own poses.
    virtual void OnOwnerCommand(int command) { static_cast<void>(command); }

    // ---- the common operations
    // The motion-driven families' frame: the motion-code steps.
    void Update() override;
    // Stops with the holder; follows its bone while active.
    void PostUpdate() override;
    // Kills the effects keyed to the weapon, releases the object, its use of
    // the effect bank and its weapon-set packs.
    void Release() override;

    // A line in the log for each motion code the family receives.
    void LogMotionCode(int code) const;
    // A file of a loaded pack ("pack.dat\\name"), or null.
    static const void* PackFile(const char* path, std::uint32_t* size);
    // The object of the id made through the object manager (its table's
    // category), with the piece number; null when it cannot be made.
    static cObj* CreateChild(std::uint32_t id, int piece = 0);
    // Deactivates, retires and forgets the object of the reference.
    static void DropChild(cObjRef& ref);
    // The object of the reference, or null (the reference cleared) once it
    // has retired: a retired object counts as gone at once.
    static cObj* LiveRef(cObjRef& ref);
    // The same on any object (the props and strikes), with the play flags.
    static int PlayPackMotionOn(cGameObj& object, const char* mot, const char* seq, float blend, float speed,
                                std::uint32_t flags = 0);
    // Whether the worn prop may show: childVisible, the progress flag or
    // bit 7 of GameFlags word 2, and the player lets it.
    int ChildPropMayShow(int progressFlag) const;
    // Activates the prop of the reference (and marks its shader record in
    // use, the twin's when asked) or deactivates it.
    static void ShowChildProp(cObjRef& prop, bool show, bool twinRecord);
    // Loads "<id>.dat\\<id>.wmb" and ".wtb" of the object's id onto it (the
    // worn props too); 0 with a message under the tag when it does not load.
    static int LoadIdModel(cGameObj& object, const char* tag);
    // The same with the model of another id (scene props reusing a model).
    static int LoadIdModel(cGameObj& object, const char* tag, std::uint32_t modelId);

    // The piece number of the spawn record (0 and 1 the hands, 2 and 3 the
    // feet).
    int Piece() const { return variant; }
    // 1 while the player's side is paused (GameFlags word 6 bit 30).
    static int IsPlayerPaused();

    // The kind word of the weapon ids until the weapon classes set their
    // own: 2 for the hand pairs of codes 2 and 16, 3 for code 3's weapon.
    void TakeDefaultWords(std::uint32_t id);
    // The state word counts the weapon as busy.
    int IsBusy() const { return state == 2 || state == 3 || state == 4 || state == 7 ? 1 : 0; }

    // ---- the words the weapon classes share
    // Set after each frame by the update; the holder's actions clear it every
    // frame while they hold the weapon's motion (no return to neutral).
    std::uint32_t autoReturn = 0;
    // The model layout word set by Init (0, 1, 9 ...) is gunKind below: the
    // slot aims read it to choose the shot.
    std::uint32_t effectOwner = kNoEffectOwner;
    float baseScale = 1.0f;
    std::uint32_t workA = 0, workB = 0;
    float workC = 0.0f;
    float workD = 1.0f, workE = 1.0f;
    std::uint32_t workH = 0;
    // Requests for this frame's post-update: follow once even when inactive,
    // activate, deactivate.
    std::uint32_t followOnce = 0;
    std::uint32_t activateRequest = 0;
    std::uint32_t deactivateRequest = 0;
    // The twirl (radians accumulated).
    std::uint32_t spinOn = 0;
    float spinAngle = 0.0f;
    std::uint32_t workF = 0;
    std::uint32_t workG = 0;
    // Set by the holder: return to the neutral motion one frame later.
    std::uint32_t returnRequest = 0;
    // Set: the next update plays motion code 0.
    std::uint32_t returnToNeutral = 0;
    // The weapon-set pack objects the weapon made (they go with it).
    cObjRef packA, packB;
    std::uint32_t effectState = 0, effectStatePrev = 0;
    std::uint32_t childVisible = 0;
    std::uint32_t effectFlag = 0;
    std::uint32_t workI = 0;
    // The motion code given last and whether its motion ended last frame.
    std::int32_t motionCode = 0;
    std::uint32_t motionEnded = 0;

    // ---- the words the player's actions, slot aims and move starters use
    cObj* heldObject = nullptr;
    std::int32_t kind = 0;        // 2 and 3 pick the alternate walk and landing
    std::int32_t ready = 0;       // code 9, with the deployed word
    std::int32_t aim = 0;         // cleared every frame by the stance actions
    std::int32_t gunKind = 0;     // the layout word: 0-9, taken by the slot aim
    std::int32_t state = 0;       // 2, 3, 4 and 7 count as busy
    std::int32_t variantWord = 0; // the weapon set's variant bit, every frame
    float charge = 0.0f;          // above 0 when charged
    std::int32_t wireActive = 0;
    // Whether the weapon's set is the one displayed (the player's
    // post-update tells it every frame).
    std::int32_t shownSet = 0;
    // Set while the weapon is deployed or in use (the code-9 weapon's move
    // index and the challenge limits read it).
    std::int32_t deployed = 0;
    // Blend length (frames) of the weapon's next motion change.
    float poseBlendFrames = 0.0f;
    // The last signal code given (0: none).
    std::int32_t lastSignal = 0;

protected:
    // Binds the time-scale handle to channel 1 (the constructor and every
    // Init) and reads the scale.
    void BindTimeChannel();
    // A holder no longer active deactivates the weapon.
    void StopWithHolder();
    // The holder's bone, the matrices and the bone links.
    void FollowHolderBone();
    // Registers the effect bank of the file under the owner (the owner is
    // kept in effectOwner either way); 1 when this weapon holds a use.
    int RegisterEffectBank(std::uint32_t owner, const char* name, const char* path);
    // The effect-state words of the frame: a changed state kills the key-0
    // effects and clears effectFlag; effectFlag is set while active and
    // cleared, with a kill, while inactive.
    void TrackEffectState();
    // Moves a scroll value by the step, wrapping into 0-1.
    static float ScrollUv(float value, float step);
    // Locks every bone of [first, last] outside [ownFirst, ownLast].
    void LockOtherBones(int first, int last, int ownFirst, int ownLast);
    // The motion-code protocol: stores the code and clears the hold words;
    // plays the motion when there is one (codes past the family's table
    // pass none and keep the motion that runs).
    void PlayMotionCode(int code, const MotFile* file, float blend);
    // The same with the motion (and its sequence, null: none) of a pack
    // path; a missing motion plays nothing.
    void PlayMotionCode(int code, const char* mot, const char* seq, float blend);
    // Plays the pack's motion (and sequence) at the speed; 0 when the motion
    // is missing.
    int PlayPackMotion(const char* mot, const char* seq, float blend, float speed)
    {
        return PlayPackMotionOn(*this, mot, seq, blend, speed);
    }
    // The code to play after a finished motion of `code`, or -1 to stay
    // (by default FollowUpCode while autoReturn is set, none after 0).
    virtual int NextCode(int code, bool autoReturn) const
    {
        return autoReturn && code != 0 ? FollowUpCode(code) : -1;
    }
    // The family's code after a finished motion of `code` (0 by default).
    virtual int FollowUpCode(int code) const
    {
        static_cast<void>(code);
        return 0;
    }
    // Whether the motions run at the player's speed product too (the
    // player's own weapons; not the enemies' copies).
    virtual bool TakesPlayerSpeed() const { return true; }
    // Whether the frame fires the motion's sequence events (all by default).
    virtual bool FiresSequenceEvents() { return true; }

private:
    std::uint32_t bankHeld_ = 0;
};
