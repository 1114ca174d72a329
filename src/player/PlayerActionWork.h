#pragma once
// The running action's work words: twenty 32-bit words the action gives its
// own meaning (ints A-F are words 0-5, float timers A-H words 6-13, the rest
// free). Typed accessors copy bytes, so a word written as one type and read
// as another is well defined. Setting an action never clears them.

#include <cstdint>
#include <cstring>

class cPlayerActionWork {
public:
    static constexpr int kWords = 20;
    static constexpr int kIntWords = 6;
    static constexpr int kTimerFirst = 6;
    static constexpr int kTimers = 8;

    std::int32_t Int(int i) const { return Load<std::int32_t>(i); }
    void SetInt(int i, std::int32_t v) { Store(i, v); }
    float Float(int i) const { return Load<float>(i); }
    void SetFloat(int i, float v) { Store(i, v); }
    // Ints A-F (0-5) and timers A-H (0-7).
    std::int32_t WordA(int n) const { return Int(n); }
    void SetWordA(int n, std::int32_t v) { SetInt(n, v); }
    float Timer(int n) const { return Float(kTimerFirst + n); }
    void SetTimer(int n, float v) { SetFloat(kTimerFirst + n, v); }
    void Clear()
    {
        words_ = cWords{};
        ClearLinked();
    }

    // The linked actions' work values, apart from the words above: ints,
    // floats and one vector of their own.
    std::int32_t actInt[8] = {};
    float actFloat[8] = {};
    float actVec[4] = {};
    void ClearLinked()
    {
        for (std::int32_t& v : actInt)
            v = 0;
        for (float& v : actFloat)
            v = 0.0f;
        for (float& v : actVec)
            v = 0.0f;
    }

private:
    // The words in order: ints A-F, timers A-H, six free words.
    struct cWords {
        std::int32_t mActionWordA, mActionWordB, mActionWordC, mActionWordD, mActionWordE, mActionWordF;
        float mActionTimerA, mActionTimerB, mActionTimerC, mActionTimerD, mActionTimerE, mActionTimerF,
            mActionTimerG, mActionTimerH;
        std::uint32_t free[kWords - kIntWords - kTimers];
    };
    static_assert(sizeof(cWords) == kWords * sizeof(std::uint32_t));

    template <class T>
    T Load(int i) const
    {
        T v{};
        if (i >= 0 && i < kWords)
            std::memcpy(&v, reinterpret_cast<const unsigned char*>(&words_) + i * sizeof(std::uint32_t), sizeof(T));
        return v;
    }
    template <class T>
    void Store(int i, T v)
    {
        if (i >= 0 && i < kWords)
            std::memcpy(reinterpret_cast<unsigned char*>(&words_) + i * sizeof(std::uint32_t), &v, sizeof(T));
    }
    cWords words_{};
};
