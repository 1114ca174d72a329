#pragma once
// The message window (element 0x302): a framed box showing one message
// through a text player, with or without a two-item choice row, that
// reports the choice in its result word (0 running, 1 first item, 2 second
// item, 3 cancelled). States: 0 open, 1 fade-in (20 frames), 2 input, 3
// confirm flash, 4 wait for the flash, 5 close, 6 result. Owners poll the
// result through the facade and close the window; it never closes itself.

#include "ui/element/cHudMenuWork.h"

class cHudItemCursor;
class cMessPlayerHud;

class cHudMessageWindow : public cHudMenuWork {
public:
    static constexpr std::uint32_t kId = 0x302;
    static constexpr int kFirstItem = 20, kSecondItem = 10, kHidden = 2, kGlyph = 33, kAnchor = 92, kFrameA = 200,
                         kFrameB = 201;
    enum eResult : int { kRunning, kFirst, kSecond, kCancelled };
    static constexpr float kOpenFrames = 20.0f, kCloseFrames = 15.0f;
    // Game-button words of the choice keys and the decide click.
    static constexpr int kWheelUpKey = 191, kWheelDownKey = 192;

    void Update() override;
    int Start() override;
    void OnClose() override;
    void OnInputModeChanged(int device) override;

    void SetMessageId(std::uint32_t id) { messageId = id; }
    std::uint32_t GetMessageId() const { return messageId; }
    void SetCancelSelectsSecond() { cancelSelectsSecond = 1; }
    void SetNoChoice()
    {
        noChoice = 1;
        cursorIndex = 0;
    }
    // The two-item choice row shown (a yes / no question).
    void SetChoice()
    {
        noChoice = 0;
        cursorIndex = 0;
    }
    void SetKeepOnFirstAnswer() { keepOnFirstAnswer = 1; }
    int GetKeepOnFirstAnswer() const { return keepOnFirstAnswer; }
    int GetNoChoice() const { return noChoice; }
    int GetResult() const { return result; }
    int GetCursorIndex() const { return cursorIndex; }
    cHudItemCursor* GetCursor() const { return cursor; }
    cMessPlayerHud* GetTextPlayer() const { return textPlayer; }
    void RequestPause()
    {
        pauseRequested = 1;
        pausePending = 1;
    }
    int IsPauseRequested() const { return pauseRequested; }

    int ChangeMessage(std::uint32_t id);
    void ReplaceMessage(std::uint32_t id);
    int UpdateCursor();
    int StartText(float alpha);
    int UpdateInput();
    int OnGuideClick(int kind);

    // The UI flow's mode word (the flow controller installs it).
    struct cFlowModeHooks {
        int (*get)() = nullptr;
        void (*set)(int mode) = nullptr;
    };
    static void SetFlowModeHooks(const cFlowModeHooks& hooks);

private:
    void TextPosition(int* x, int* y) const;
    void ApplyTextSettings();

    std::int32_t cursorIndex = 0;
    float timer = 0.0f;
    std::uint32_t messageId = 0;
    cMessPlayerHud* textPlayer = nullptr;
    std::int32_t cancelSelectsSecond = 0;
    std::int32_t result = 0;
    cHudItemCursor* cursor = nullptr;
    float textAlpha = 0.0f;
    std::int32_t savedFlowMode = 0;
    std::int32_t pauseRequested = 0;
    std::int32_t pausePending = 0;
    std::int32_t keepOnFirstAnswer = 0;
    std::int32_t noChoice = 0;
};

// The pointer hook of the window's hit map: 0 without an element.
int HudMessageWindowGuideCallback(cHudWork* work, int kind);
