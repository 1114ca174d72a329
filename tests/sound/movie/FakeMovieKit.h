/*
 * Stands in for the movie kit behind cMovieKit and cMovieKitPlayer: tests write a player's state,
 * info and frame fields directly, then read back the counters and lists that the calls leave. The
 * kit gives each new player pointers to its own opened and wholeFile lists, so the record of opens
 * outlives the players. Nothing here locks, so callers on several threads must exclude each other.
 */
#pragma once
// A movie kit whose players do what the test tells them.

#include <memory>
#include <string>
#include <vector>

#include "movie/MovieKit.h"

struct FakeKitPlayer final : cMovieKitPlayer {
    // Borrowed from the kit that made the player: CreatePlayer sets this and wholeFile before
    // handing the player out, so SetFile and SetData can write through them.
    std::vector<std::string>* opened = nullptr;
    std::vector<bool>* wholeFile = nullptr;
    int state = kMovieKitPreparing;
    bool prepared = false;
    cMovieStreamInfo info;
    bool infoReady = false;
    bool started = false;
    bool paused = false;
    int pauseCalls = 0;
    int stopCalls = 0;
    std::vector<float> volumes;
    int flag = -1;
    cMovieKitFrame frame;
    bool frameDue = false;
    int framesReleased = 0;

    bool SetFile(const char* fileName) override
    {
        opened->emplace_back(fileName);
        wholeFile->push_back(false);
        return true;
    }
    void SetData(const std::uint8_t*, std::size_t) override
    {
        opened->emplace_back("(memory)");
        wholeFile->push_back(true);
    }
    void Prepare() override { prepared = true; }
    // Like the kit, a start asked for before the header is read begins
    // playback once it is.
    int GetState() override
    {
        if (started && state == kMovieKitReady)
            state = kMovieKitPlaying;
        return state;
    }
    void Start() override
    {
        started = true;
        if (state == kMovieKitReady)
            state = kMovieKitPlaying;
    }
    void Pause(bool on) override
    {
        paused = on;
        ++pauseCalls;
    }
    void SetVolume(float gain) override { volumes.push_back(gain); }
    void Stop() override
    {
        ++stopCalls;
        // An error survives Stop, so code that stops a failed player still reads kMovieKitError
        // afterwards.
        if (state != kMovieKitError)
            state = kMovieKitStopped;
    }
    bool GetStreamInfo(cMovieStreamInfo& out) override
    {
        // Filled in even when the answer is false; a caller has to go by the return value.
        out = info;
        return infoReady;
    }
    // The same frame is returned on each call until ReleaseFrame clears frameDue.
    const cMovieKitFrame* GetDueFrame() override { return frameDue ? &frame : nullptr; }
    void ReleaseFrame() override
    {
        frameDue = false;
        ++framesReleased;
    }
    void SetFlag(int value) override { flag = value; }
};

struct FakeMovieKit final : cMovieKit {
    std::uint32_t version = kMovieKitVersion;
    bool failOpen = false;
    int initialised = 0;
    std::vector<FakeKitPlayer*> live;
    std::vector<std::string> opened;
    std::vector<bool> wholeFile;

    std::uint32_t GetVersion() const override { return version; }
    int Initialise() override
    {
        ++initialised;
        return 1;
    }
    void Finalise() override { --initialised; }
    cMovieKitPlayer* CreatePlayer() override
    {
        if (failOpen)
            return nullptr;
        live.push_back(new FakeKitPlayer);
        live.back()->opened = &opened;
        live.back()->wholeFile = &wholeFile;
        return live.back();
    }
    void DestroyPlayer(cMovieKitPlayer* player) override
    {
        // Taken off the list before the delete, so live holds no dead player.
        std::erase(live, player);
        delete player;
    }
    // The newest player still alive, which is not the last one created if that one has been
    // destroyed.
    FakeKitPlayer* Last() { return live.empty() ? nullptr : live.back(); }
};
