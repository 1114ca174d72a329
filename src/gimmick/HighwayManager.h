#pragma once
// The highway stage manager: least form. It keeps what room 0x300 tells it
// (the road sections' path modes, the route bits, the side course, the
// packs asked for) and its car, and logs each operation; the road model,
// its traffic and its pieces come with the highway gimmicks. The car is
// made through an installed maker (null: none) and held in a self-clearing
// reference; Release and Reset drop it.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

class HighwayManager {
public:
    static constexpr std::uint32_t kCarId = 0x50554; // gm0554, variant 2
    static constexpr int kCarVariant = 2;
    // The player's seat on the car, from its bone 0.
    static constexpr float kSeatY = 8.0f, kSeatZ = -7.5f;

    // The pack groups asked for (bits of Packs()).
    enum ePack : std::uint32_t {
        kPackBase = 1,
        kPackChase = 2,
        kPackTraffic = 4,
        kPackEnd = 8,
        kPackBig = 0x10,
    };

    // The car's maker: (id, variant, distance along the road).
    using CarMaker = cObj* (*)(std::uint32_t id, int variant, float distance);
    static void SetCarMaker(CarMaker maker);

    static void Init();
    static void RequestBasePacks();
    static void RequestChasePacks();
    static void RequestTrafficPacks();
    static void RequestEndPacks();
    static void RequestBigPacks();
    static void ReleaseBigPacks();
    // 1 once the packs asked for are in (least form: while none is held back).
    static int ArePacksReady();
    static void SetPacksPending(int pending);
    static std::uint32_t Packs();
    static void Release();
    static void ReleasePaths();

    static void StartRoad(int a);
    static void PlaceOnCar();
    static cObj* SpawnCar(float distance);
    static void RetireCar();
    static void StartCarRun();
    static void StopCarRun();
    static cObj* Car();
    // For the car made elsewhere (tests, an event's car).
    static void SetCar(cObj* car);

    static void ResetPaths();
    static void SetPathMode(int a);
    static void SetPathModeB(int a);
    static void SetPathParam(int a);
    static int PathMode();
    static int PathModeB();
    static int PathParam();
    static void ClearRouteBits();
    static void SetRouteBit(int n);
    static std::uint32_t RouteBits();
    static void SetSideCourse(int on);
    // The road gimmicks' operations the room runs (least form: logged):
    // gm0360's side-course gate opened or closed, and its reset after the
    // player was put back on the road (gm0360 and gm0362, ResetOnRoad).
    static void SideCourseGate(cObj* gate, int open);
    static void ResetOnRoad(cObj* piece);
    static int SideCourse();
    static void TrackPlayer();
    // The road's direction at the player (unit, w 0).
    static D3DXVECTOR4 Direction();
    static void SetDirection(const D3DXVECTOR4& direction);

    // The global road section word (room 0x300's lap section).
    static void SetRoadSection(std::int32_t section);
    static std::int32_t RoadSection();

    // Everything back to the start (scene reset, tests).
    static void Reset();
};
