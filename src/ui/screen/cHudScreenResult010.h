#pragma once
// The unlock notices (result010): each pending unlock of the chosen list
// announced in its notice element with its text and icon, and applied.
// The opener calls Update every frame until it returns 1.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudWork;

class cHudScreenResult010 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x50010000u, kDefaultNotice = 0x50b00010u;
    static constexpr std::uint32_t kDefaultMessage = 0x40200000u;
    static constexpr int kMessKind = 4, kMessNumber = 0x20, kTextPart = 990;
    static constexpr int kMaxKeys = 19, kNoticeFrames = 60, kNoticePriority = 220;
    static constexpr int kJingleTrack = 109, kChapterTrack = 17, kVariantTrack = 138;

    struct cNotice {
        std::uint32_t hudId;
        std::uint32_t message;
        int textPart;
    };
    struct cIcon {
        int pattern, cell;
    };

    void OnStart() override;
    void OnEnd() override;
    // One step; 1 when every notice is done.
    int UpdateNotices();
    void SetSecondList() { secondList_ = 1; }
    void SetBgmVariant() { bgmVariant_ = 1; }
    int GetCount() const { return count_; }
    int GetIndex() const { return index_; }
    int GetKey() const { return key_; }
    cHudWork* GetNotice() const { return notice_; }

    // The notice of an unlock key for a player model variant.
    static cNotice NoticeOf(int key, int variant);
    // The icon on part 10 (pattern -1: the icon is a weapon's, set apart).
    static cIcon IconOf(int key, int variant);

private:
    void ShowNotice();
    int ChapterTrack() const;

    std::int32_t key_ = -1;
    std::int32_t count_ = 0;
    std::int32_t index_ = 0;
    std::int32_t timer_ = 0;
    std::int32_t secondList_ = 0;
    std::int32_t bgmVariant_ = 0;
    std::int32_t keys_[kMaxKeys] = {};
    cHudWork* notice_ = nullptr;
};
