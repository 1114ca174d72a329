#include "cue/CueSelection.h"

#include "cue/CriAtomExAcf.h"

#include <cstring>

namespace {

constexpr std::uint32_t kItemSize = 4;

std::int32_t R(const CueSelectionInput& in, std::int32_t low, std::int32_t high)
{
    if (high < low)
        return low;
    return in.random ? in.random(in.randomObject, low, high) : low;
}

std::uint32_t One(std::uint32_t* out, std::uint32_t capacity, std::int32_t position)
{
    if (capacity == 0 || position < 0)
        return 0;
    out[0] = static_cast<std::uint32_t>(position);
    return 1;
}

// Copies the list behind itself and draws a new order.
void Shuffle(const CueSelectionInput& in)
{
    if (!in.items || !in.shuffled)
        return;
    std::memmove(in.shuffled, in.items, std::size_t(in.count) * kItemSize);
    for (std::uint32_t c = 0; c + 1 < in.count; ++c) {
        const std::uint32_t other = static_cast<std::uint32_t>(R(in, 0, static_cast<std::int32_t>(in.count - c - 1)));
        std::uint8_t held[kItemSize];
        std::memcpy(held, in.shuffled + c * kItemSize, kItemSize);
        std::memmove(in.shuffled + c * kItemSize, in.shuffled + other * kItemSize, kItemSize);
        std::memcpy(in.shuffled + other * kItemSize, held, kItemSize);
    }
}

std::int32_t Weighted(const CueSelectionInput& in)
{
    const std::int32_t t = R(in, 0, 100);
    std::int64_t sum = 0;
    for (std::uint32_t i = 0; i < in.count; ++i) {
        sum += in.values.At(i);
        if (sum >= t)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t NoRepeat(const CueSelectionInput& in, const CueSelectionState& state)
{
    const std::int32_t n = static_cast<std::int32_t>(in.count);
    const std::int32_t last = state.last >= 0 && state.last < n ? state.last : -1;
    if (in.values.count == 0) {
        if (last < 0)
            return R(in, 0, n - 1);
        if (n == 1)
            return 0;
        if (n == 2)
            return 1 - last;
        return (last + R(in, 1, n - 1)) % n;
    }
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < n; ++i)
        if (i != last)
            total += in.values.At(static_cast<std::uint32_t>(i));
    const std::int64_t t = last < 0 ? R(in, 0, 100) : R(in, 0, static_cast<std::int32_t>(total > 0x7FFFFFFF ? 0x7FFFFFFF : total));
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (i != last)
            sum += in.values.At(static_cast<std::uint32_t>(i));
        else if (!in.synth)
            continue;
        if (sum >= t)
            return i;
    }
    return -1;
}

std::int32_t Switch(const CueSelectionInput& in)
{
    if (in.values.count == 0)
        return in.synth ? 0 : -1;
    double sum = 0.0;
    for (std::uint32_t i = 0; i < in.count; ++i) {
        sum += in.values.At(i);
        if (sum * 0.001 >= in.selectionValue)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t Combo(const CueSelectionInput& in, const CueSelectionState& state)
{
    const std::int32_t n = static_cast<std::int32_t>(in.count);
    std::int32_t next = state.index + 1;
    if (next >= n || next < 0)
        next = in.loopBack >= 0 && in.loopBack < n ? in.loopBack : 0;
    if (in.nowUs - in.previousUs > std::uint64_t(in.comboMs) * 1000)
        next = 0;
    return next;
}

std::uint32_t Selector(const CueSelectionInput& in, std::uint32_t* out, std::uint32_t capacity)
{
    std::uint32_t chosen = 0;
    if (!in.selector || !in.sheet)
        return 0;
    for (std::uint32_t i = 0; i < in.count && chosen < capacity; ++i) {
        std::uint16_t selector = 0xFFFF, label = 0xFFFF;
        AcfGetSelectorLabelIndexes(in.selector, in.sheet->StringValue(in.values.At(i)), &selector, &label);
        if (selector != 0xFFFF && in.currentLabel >= 0 && label == in.currentLabel)
            out[chosen++] = i;
    }
    return chosen;
}

} // namespace

std::uint32_t SelectItems(const CueSelectionInput& in, CueSelectionState& state, std::uint32_t* out,
                          std::uint32_t capacity, int* cancel)
{
    *cancel = kCancelNone;
    const std::int32_t n = static_cast<std::int32_t>(in.count);
    if (n <= 0)
        return 0;
    std::uint32_t chosen = 0;
    switch (in.type) {
    case kSelectAll:
        for (std::uint32_t i = 0; i < in.count && chosen < capacity; ++i)
            out[chosen++] = i;
        return chosen;
    case kSelectSequential:
    case kSelectShuffle: {
        const std::int16_t before = state.index;
        std::int32_t next = state.index + 1;
        if (next >= n || next < 0)
            next = 0;
        state.index = static_cast<std::int16_t>(next);
        if (in.type == kSelectShuffle && in.synth && next == 0)
            Shuffle(in);
        else if (in.type == kSelectShuffle && !in.synth && before == 0)
            Shuffle(in);
        return One(out, capacity, next);
    }
    case kSelectRandom: {
        const std::int32_t at = in.values.count ? Weighted(in) : R(in, 0, n - 1);
        chosen = One(out, capacity, at);
        *cancel = chosen ? kCancelNone : kCancelRandom;
        return chosen;
    }
    case kSelectNoRepeat: {
        const std::int32_t at = NoRepeat(in, state);
        chosen = One(out, capacity, at);
        if (chosen)
            state.last = state.index = static_cast<std::int16_t>(at);
        *cancel = chosen ? kCancelNone : kCancelRandom;
        return chosen;
    }
    case kSelectSwitch:
        chosen = One(out, capacity, Switch(in));
        *cancel = chosen ? kCancelNone : kCancelSwitch;
        return chosen;
    case kSelectCombo: {
        const std::int32_t at = Combo(in, state);
        state.index = static_cast<std::int16_t>(at);
        return One(out, capacity, at);
    }
    case kSelectSelector:
        chosen = Selector(in, out, capacity);
        *cancel = chosen ? kCancelNone : kCancelSwitch;
        return chosen;
    default:
        return 0;
    }
}
