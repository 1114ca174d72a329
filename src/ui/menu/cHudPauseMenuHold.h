#pragma once
// What the pause and notice menus hold while they run, and undo when they
// close: the UI flow's mode, the objects-paused and menu-state bits, the
// hidden text players, the menu-pause bit, the menu sound pause and music
// word, filter 19, the full-screen menu, the HUD's menu arrangement, the
// object markers and the black fade. Each step is undone only when it
// was taken.

#include <cstdint>

struct cHudPauseMenuHold {
    static constexpr int kMenuFilter = 19, kBgmMenuWord = 2, kFadePriority = 123;
    static constexpr std::uint32_t kBlack = 0xff000000u;

    // What the menus ask of the parts above the UI; app installs them,
    // each may be null (nothing happens).
    struct cServices {
        void (*setFilter)(int on, int number) = nullptr;
        void (*markersPlay)(int mode) = nullptr;
    };
    static void SetServices(const cServices& services);

    // Start: the flow's mode 0, objects paused, text players hidden, the
    // menu-pause bit, the menu-state bit.
    void Begin();
    // The menu sound pause of the sound system.
    static void SoundMenuPause();
    // State 0: the black fade (unless one holds), the sound pause, the
    // music word 2.
    void BeginSound(int fadeFrames);
    void BeginFilter();
    // The message file is in: the black fade gives way to a fade from
    // black, the full-screen menu, the HUD's menu arrangement, the markers
    // hidden.
    void BeginMenuLook(int fadeFrames);
    // Keeps or makes the black fade.
    void BlackFade(int frames);
    // OnClose: every step taken undone.
    void End(int fadeFrames);

    int IsFilterOn() const { return filterOn; }
    int IsSoundPaused() const { return soundPaused; }
    int IsHudHidden() const { return hudHidden; }
    int GetOldBgmWord() const { return oldBgmWord; }

    std::int32_t fade = 0;
    std::int32_t filterOn = 0, soundPaused = 0, hudHidden = 0, fullScreen = 0, oldBgmWord = 0, bgmSet = 0;
    std::int32_t begun = 0;
};
