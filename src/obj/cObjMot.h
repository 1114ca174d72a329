#pragma once
// An object with a motion player and the effects tied to its motion,
// expressions and bone controllers, and the sound source words its cues
// follow.

#include "obj/EspMotionEffects.h"
#include "model/cBoneCtrlSet.h"
#include "model/cExpressionCtrl.h"
#include "model/cMotion.h"
#include "obj/cObj.h"
#include "obj/cObjColOwner.h"

class cHitScr;

class cObjMot : public cObj {
public:
    static constexpr std::int32_t kNoOneShotPart = -2;

    cObjMot() { motion.SetEffects(&motionEffects); }
    ~cObjMot() override = default;

    // Loads the model and binds the motion player to it, then the
    // expression file of the own pack (none is allowed); 1 or 0.
    int Init() override;
    // By the action number: 0 motion and Activate, 1 motion, 2 motion and
    // root motion; then matrices, bone controllers and expressions.
    void EventUpdate() override;
    // Once only: releases the motion player's data.
    void Release() override;
    // The common virtual table: the one operation this class adds.
    virtual int MapSoundIndex(const ObjectSoundTable* table, int index);

    // cObj::LoadModel, then the motion player bound to the model with the
    // scene heap; 1 or 0 (no binding on failure).
    int LoadModel(const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize);
    int LoadOwnModel();
    // Collision member n ("col") of the own pack: unbound for bone -1, else
    // bound to bone b; null without such a member.
    cHitScr* CreateCollisionFromPack(int n, int bone, int copy);
    // Registers the own pack's cue table in sound group 2; a failure is
    // reported to the debug sink and answers 1 all the same.
    int LoadSoundBank();
    int ReturnTrue() { return 1; }
    void Nop() {}
    // A motion a script names by its file ("gm01bd.dat\\gm01bd_005.mot"),
    // played from `start` (from its last frame when negative) at `speed`,
    // with the sequence file `seq` bound when one is named and loaded; 0,
    // with a message to the debug sink, when no such motion is loaded. The
    // object's own step then advances it (StepScriptMotion) until it ends
    // on its last frame.
    int PlayMotionFile(const char* path, float blend = 0.0f, float start = 0.0f, float speed = 1.0f,
                       std::uint32_t flags = 0, const char* seq = nullptr);
    // One frame of a script's motion while it plays; 1 in its last frame.
    int StepScriptMotion();
    // The motion's effects killed (the third handle's ended at once) and
    // its sounds stopped: a hidden body's leave.
    void StopMotionOutputs();

    cMotion motion;
    // The effects tied to the motion.
    EspMotionEffects motionEffects;
    cExpressionCtrl expression;
    cBoneCtrlSet boneCtrls;
    std::int32_t soundPart = 0;
    std::int32_t oneShotPart = kNoOneShotPart;
    std::int32_t cueOffset = 0;
    // 1 while a motion a script started by name plays.
    std::int32_t scriptMotion = 0;
    // The owner the collision meshes of this object see.
    cObjColOwner colOwner{this};
};
