#pragma once
// A movie kit whose players do what the test tells them.

#include <memory>
#include <string>
#include <vector>

#include "sound/MoviePlayerKit.h"

struct FakeKitPlayer final : cMovieKitPlayer {
    int state = kMovieKitPreparing;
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

    int GetState() override { return state; }
    void Start() override
    {
        started = true;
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
        if (state != kMovieKitError)
            state = kMovieKitStopped;
    }
    bool GetStreamInfo(cMovieStreamInfo& out) override
    {
        out = info;
        return infoReady;
    }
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
    cMovieKitPlayer* CreatePlayer(const char* fileName, bool whole) override
    {
        if (failOpen)
            return nullptr;
        opened.emplace_back(fileName);
        wholeFile.push_back(whole);
        live.push_back(new FakeKitPlayer);
        return live.back();
    }
    void DestroyPlayer(cMovieKitPlayer* player) override
    {
        std::erase(live, player);
        delete player;
    }
    FakeKitPlayer* Last() { return live.empty() ? nullptr : live.back(); }
};
