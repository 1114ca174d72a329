#pragma once
// The arena's intro and result screens ("title100", "title101") held open
// by the arena room and polled for their end, and the battle's condition
// text.

#include <cstdint>

class cHudScreen;
class cMessPlayerHud;

class cHudArenaIntroHolder {
public:
    static constexpr std::uint32_t kScreenId = 0xA0100000u;
    static constexpr int kOpenCue = 937, kRuleCue = 938;
    static constexpr int kRuleParts[5] = {10, 11, 20, 21, 30};

    void Open();
    // Kept only while closed (the open screen has taken it).
    void SetRule(int value);
    int IsFinished() const;
    void Close();
    void Frame();
    // The open screen's finish word set (its timeline reads it).
    void Finish();
    // The screen's word that plays the rule cue (set by its timeline).
    void SetRuleShown(int on) { ruleShown = on; }

    int IsOpen() const { return open; }
    int GetRule() const { return rule; }
    cHudScreen* GetScreen() const { return screen; }

private:
    std::uint8_t open = 0;
    cHudScreen* screen = nullptr;
    std::int32_t rule = 0;
    std::uint8_t soundPlayed = 0;
    std::int32_t ruleShown = 0;
};

class cHudArenaResultHolder {
public:
    static constexpr std::uint32_t kScreenId = 0xA0101000u;
    static constexpr int kOpenCue = 935;

    void Open();
    int IsScreenFinished() const;
    int HasTrack3Element() const;
    // 1 when the screen's frame counter is past the frame.
    int IsPastFrame(float frame) const;
    void Close();

    int IsOpen() const { return open; }
    cHudScreen* GetScreen() const { return screen; }

private:
    std::uint8_t open = 0;
    cHudScreen* screen = nullptr;
};

class cHudArenaMessage {
public:
    static constexpr std::uint32_t kFirstMessage = 0x2b000001u;
    static constexpr int kSlot = 12;
    static constexpr std::uint32_t kMask = 0xFFFF0010u;
    static constexpr float kColour[3] = {240.0f, 165.0f, 205.0f};
    static constexpr float kBaseColour[3] = {68.0f, 38.0f, 3.0f};

    // The message of a condition kind: kinds 1-8 their own, others the first.
    static std::uint32_t MessageOf(int kind);
    // The text's place by HUD style and the player's magic units.
    static void PlaceOf(int hudStyle, int magicUnits, int* x, int* y);

    void Request(int kind);
    void Restart() { restart = 1; }
    void Close();
    // While requested: the text player made when absent (rebuilt after a
    // restart), its mask set and shown again.
    void Frame();
    int IsRequested() const { return requested; }
    int GetKind() const { return kind; }
    cMessPlayerHud* GetPlayer() const { return player; }

private:
    void DropPlayer();

    std::uint8_t requested = 0;
    std::int32_t kind = 0;
    std::int32_t restart = 0;
    cMessPlayerHud* player = nullptr;
};
