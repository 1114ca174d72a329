#pragma once
// The boss figures of the model viewer, each its enemy as the enemy's own
// Init and CreateChildren set it up, posed, under a reduced frame of the
// enemy's own steps with no action, query or attack volume: id060a (em0510:
// the frame state, its three part motion players, the ground), id0604
// (em0500: the frame state and the ground; its strands are objects of their
// own, with no part motion player in the body to step) and id0606
// (em00c0 started with spawn word 2 = 3: its two part motion players),
// id0601 (em020d: its two extra motion players; its mesh switches passed to
// its weapon and four parts, the second held back) and
// id0602 (em0300 at the origin: its spacing, frame state, tilt blend, stun
// marker and player link, its seventeen parts at its time scale), id0603
// (em0400 at the origin: its frame state, hit motion, part and face motion
// players, stun marker, finisher offer and look-ats; after the frame its
// strikes while alive, its timed state, its mesh groups, the wall word and
// its loop sound)
// id0607 (em00d0 turned to face +x at the origin: its frame state, the
// retired gimmick dropped, the stun and trail step and the player link, its
// twelve parts at its time scale), id0608 (em00e0 turned to face +x, then
// posed at the origin with no turn: its frame state, flinch layer, second
// motion and head look-at; after the frame its strikes while alive, its
// timed state and its damage phase's meshes) and id0605
// (em00b0 started with spawn word 2 = 2, its parts posed: the frame
// state, the ground, its cloth) and id0600 (em0100 posed with its parts:
// the frame state, the ground, its cloth).

#include "enemy/em0200/em020d.h"
#include "enemy/em00b0.h"
#include "enemy/em0100.h"
#include "enemy/em0300.h"
#include "enemy/em0400.h"
#include "enemy/em00c0.h"
#include "enemy/em00d0.h"
#include "enemy/em00e0.h"
#include "enemy/em0500.h"
#include "enemy/em0510.h"
#include "enemy/em0600.h"
#include "enemy/figure/id050d.h"
#include "event/figure/cFigureObj.h"

#include <cstdint>

class id060a : public cFigureObj<em0510> {
public:
    using cFigureObj<em0510>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa060a;
    static constexpr int kPosedTimeChannel = 2;
    void CreateChildren() override;
    void Update() override;
};

class id0602 : public cFigureObj<em0300> {
public:
    using cFigureObj<em0300>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0602;
    static constexpr int kPosedTimeChannel = 2;
    void CreateChildren() override;
    void Update() override;
};

class id0603 : public cFigureObj<em0400> {
public:
    using cFigureObj<em0400>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0603;
    static constexpr int kPosedTimeChannel = 2;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override;
};

class id0604 : public cFigureObj<em0500> {
public:
    using cFigureObj<em0500>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0604;
    static constexpr int kPosedTimeChannel = 2;
    void CreateChildren() override;
    void Update() override;
};

class id0607 : public cFigureObj<em00d0> {
public:
    using cFigureObj<em00d0>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0607;
    static constexpr int kPosedTimeChannel = 2;
    int Init() override;
    void CreateChildren() override;
    void Update() override;
};

class id0608 : public cFigureObj<em00e0> {
public:
    using cFigureObj<em00e0>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0608;
    static constexpr int kPosedTimeChannel = 2;
    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override;
};

class id0606 : public cFigureObj<em00c0> {
public:
    using cFigureObj<em00c0>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0606;
    static constexpr std::uint32_t kStartWord = 3;
    int Init() override;
    void CreateChildren() override;
    void Update() override;
};

class id0601 : public cFigureObj<em020d> {
public:
    using cFigureObj<em020d>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0601;
    void CreateChildren() override;
    void Update() override;
    // Passed on to the held weapon and the four parts; switching flag 20
    // also deactivates the second of them (the first arm).
    void SetMeshFlag10(int on) override;
    void SetMeshFlag20(int on) override;
    // The five attached objects in order (null where none).
    cObj* Attached(int i);
};

class id0605 : public cFigureObj<em00b0> {
public:
    using cFigureObj<em00b0>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0605;
    static constexpr std::uint32_t kStartWord = 2;
    static constexpr int kPosedTimeChannel = 2;
    int Init() override;
    void CreateChildren() override;
    void Update() override;
};

class id0600 : public cFigureObj<em0100> {
public:
    using cFigureObj<em0100>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0600;
    static constexpr int kPosedTimeChannel = 2;
    void CreateChildren() override;
    void Update() override;
};

class id0609 : public cPosedEnemyFigure<em0600> {
public:
    using cPosedEnemyFigure<em0600>::cPosedEnemyFigure;
    static constexpr std::uint32_t kFigureId = 0xa0609;
    // The arm limbs (by their variants) and their poses.
    static constexpr int kArmLimbs[2] = {4, 1};
    static constexpr const char* kArmPoses[2] = {"ra80.dat\\em0601_1ff.mot", "ra80.dat\\em0601_4ff.mot"};
    void CreateChildren() override;
};
