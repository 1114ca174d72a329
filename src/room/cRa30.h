#pragma once
// Room 0xa30, the sound gallery: a list of 127 music entries; decide plays
// the entry's track, stop (or cancel while one plays) stops it, mode
// switches continuous play (each track's end plays the next entry's), page
// inputs turn the list's pages, cancel with nothing playing leaves.

#include "state/TimeScale.h"
#include "scene/cRoom.h"

#include <cstdint>

class cUiStandIn;
class cObj;

class cRa30 : public cRoom {
public:
    static constexpr int kRoom = 0xa30;
    static constexpr int kReturnItem = 13;
    static constexpr int kIntroEvent = 16;
    static constexpr std::uint32_t kListControl = 0x20000000u;
    static constexpr int kDecideWait = 4;
    static constexpr float kDecidedStop = 180.0f;
    static constexpr std::uint32_t kFlagContinuous = 64, kFlagSingle = 32;
    static constexpr std::uint32_t kEffectOwner = 0xfa30;
    static constexpr int kTimeScaleChannel = 3;

    // Where the gallery's continuous play goes after list index cursor: the
    // next index with a track, 0 past the last; -1 when no row has a track.
    static int NextAutoIndex(int cursor);
    // The pointer input hook's bits for event e: the menu trigger bits and
    // the second trigger word it adds (mask numbers of the input mapper).
    struct cInputBits {
        std::uint32_t trigger;
        std::uint32_t second;
        int page; // -1: none; else the page stepped to
    };
    static cInputBits SoundGalleryInput(int event);
    // Whether the music track plays; tests stand their own in (null: the
    // music manager).
    using TrackQuery = int (*)(int track);
    static void SetTrackQuery(TrackQuery query);

    const char* ClassName() const override { return "cRa30"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    void SoundTask(int);
    // Stops every other track at once, then plays the track (64 in
    // continuous play, else 32) and animates the jukebox.
    void PlayTrack(int track);
    // The intro event's parameter hook.
    static void Event16Param(int cut, float frame, int value);

    cUiStandIn* list;
    std::int32_t continuous;
    std::int32_t cursorIndex;
    std::int32_t track;
    std::uint32_t trackHandle;
    cObj* jukebox;
};
