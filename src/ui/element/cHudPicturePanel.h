#pragma once
// The large picture of a weapon, accessory or item (0x60b00925,
// 0x60b00926), loaded from a layout file of its own: a loading element
// while the file comes, then the picture element with the code's pattern
// on part 10. BeginClose plays it out and closes the panel 20 frames on.

#include "ui/element/cHudMenuWork.h"

class cHudPicturePanel : public cHudMenuWork {
public:
    static constexpr std::uint32_t kLoadingId = 0x52u;
    static constexpr int kPicturePart = 10, kCloseFrames = 20, kClosingState = 100;
    enum eKind : int { kWeapon, kAccessory, kItem };

    int Start() override;
    void Update() override;
    void OnClose() override;

    void SetWeapon(int code);
    void SetAccessory(int code);
    void SetItem(int code);
    void BeginClose();
    int GetPattern() const { return pattern; }
    std::uint32_t GetLayoutId() const { return layoutId; }
    int GetKind() const { return kind; }
    int GetCode() const { return code; }
    cHudWork* GetPicture() const { return picture; }

private:
    void Set(int kind, int code, int found, int pattern, std::uint32_t layout);

    std::int32_t pattern = 0;
    std::uint32_t layoutId = 0;
    std::int32_t kind = 0;
    std::int32_t code = 0;
    std::int32_t requested = 0;
    std::int32_t closeFrames = 0;
    cHudWork* loading = nullptr;
    cHudWork* picture = nullptr;
};
