#pragma once
// The bonus game's cockpit panels: the item info with its description, the
// value and tally numbers under a caption with a text player, the message
// that pages through its text and the exchange offer.

#include "ui/element/cHudBasicWork.h"

class cMessPlayerHud;

// The item info (0x10020013): icon, owned count, description player.
class cHudBonusItemInfo : public cHudBasicWork {
public:
    static constexpr std::uint32_t kId = 0x10020013u, kWindowId = 0x300u;
    static constexpr int kWindowPriority = 210;

    void OnOpen() override;
    void OnClose() override;
    void SetItem(int item, std::uint32_t messageId);
    void ShowCount(int n) { ShowNumber(static_cast<std::uint32_t>(n < 0 ? 0 : n), 0, 12, 11, 10); }
    void SetActive(int on);
    void PlaySelection(int on);
    std::uint32_t GetMessage() const { return message; }

private:
    cMessPlayerHud* player = nullptr;
    cHudWork* window = nullptr;
    std::uint32_t message = 0;
};

// The value (0x10020022) and tally (0x10020024) panels: a caption child,
// a key hint child and the caption's text once the caption has played.
class cHudBonusNumbers : public cHudBasicWork {
public:
    static constexpr std::uint32_t kCaptionId = 0x10020020u, kKeyHintId = 0x10020023u, kSpareId = 0x10020101u;
    static constexpr std::uint32_t kCaptionText = 0x2c00000fu;

    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    cHudWork* GetCaption() const { return caption; }

private:
    cMessPlayerHud* player = nullptr;
    cHudWork* caption = nullptr;
    cHudWork* keyHint = nullptr;
    cHudWork* spare = nullptr;
};

class cHudBonusValue : public cHudBonusNumbers {
public:
    static constexpr std::uint32_t kId = 0x10020022u;
    void ShowValue(int n);
};

class cHudBonusTally : public cHudBonusNumbers {
public:
    static constexpr std::uint32_t kId = 0x10020024u;
    void ShowPair1(int a, float rate);
    void ShowPair2(int b, float rate);
    // floor(a x rate), never below 0.
    static int Scaled(int a, float rate);
};

// The bonus message (0x10020025): pages through 0x2c000013 and finishes on
// decide at its last page.
class cHudBonusMessage : public cHudBasicWork {
public:
    static constexpr std::uint32_t kId = 0x10020025u, kText = 0x2c000013u;
    static constexpr int kPageCue = 34;

    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    void OnInputModeChanged(int device) override;
    int IsFinished() const { return finished; }
    void PlayOut() { PlayAll(kPlayReverse); }
    float GetWindowAlpha() const { return windowAlpha; }

    // The player's page count and page number (tests set them; the text
    // player hook reads them from the player).
    struct cPages {
        int (*count)(const cMessPlayerHud* player) = nullptr;
        int (*number)(const cMessPlayerHud* player) = nullptr;
    };
    static void SetPageSource(const cPages& pages);

private:
    cMessPlayerHud* player = nullptr;
    std::int32_t finished = 0;
    std::int32_t lastPage = -1;
    float windowAlpha = 0.0f;
    std::int32_t finishCuePlayed = 0;
};

// The exchange offer (0x10020031): the item and its price on the item
// child.
class cHudBonusOffer : public cHudBasicWork {
public:
    static constexpr std::uint32_t kId = 0x10020031u, kCaptionId = 0x10020020u, kItemId = 0x10020032u;

    int Start() override;
    void OnOpen() override;
    void OnClose() override;
    void SetItem(int item);
    void ShowPrice(int n);
    cHudWork* GetItemChild() const { return itemChild; }

private:
    cHudWork* caption = nullptr;
    cHudWork* itemChild = nullptr;
};
