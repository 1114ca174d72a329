/*
 * Turns motion and sequence numbers into file paths, looks the files up and starts them on a
 * player. Each path is written into a small stack buffer by MotionPathWriter, and one that does
 * not fit counts as a missing file, never as a shortened name. A missing motion gives an empty
 * MotFile, which Play answers with 0, while a missing sequence only means playing the motion
 * alone.
 */
#include "obj/MotionNames.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"

namespace {

constexpr std::size_t kPathBytes = 64;

// Builds a path the way snprintf would: as much as fits, always ended when
// there is room, the full length counted. Row paths are formatted every
// time a motion starts, so this stays off the general formatter.
class MotionPathWriter {
public:
    MotionPathWriter(char* out, std::size_t size) : out_(out), size_(size) {}

    void Put(char c)
    {
        // Adding to length_ instead of subtracting from size_ keeps a size of 0 from wrapping
        // round. The last byte stays free for the terminator.
        if (length_ + 1 < size_)
            out_[length_] = c;
        ++length_;
    }
    void Put(const char* s)
    {
        if (s == nullptr)
            s = "(null)";
        for (; *s != '\0'; ++s)
            Put(*s);
    }
    // Three lowercase hex digits of a number below 0x1000.
    void Hex3(unsigned v)
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        Put(kDigits[(v >> 8) & 0xFu]);
        Put(kDigits[(v >> 4) & 0xFu]);
        Put(kDigits[v & 0xFu]);
    }
    // One signed decimal digit (-9..9).
    void Digit(int v)
    {
        if (v < 0) {
            Put('-');
            v = -v;
        }
        Put(static_cast<char>('0' + v));
    }
    // True when the whole path fitted.
    bool End()
    {
        if (size_ > 0)
            out_[length_ < size_ ? length_ : size_ - 1] = '\0';
        // With size 4, abcd is stored as abc but counted as 4, so the answer is false.
        return length_ > 0 && length_ < size_;
    }

private:
    char* out_;
    std::size_t size_;
    std::size_t length_ = 0;
};

} // namespace

bool MotionNames::MotionPath(int number, char* out, std::size_t size) const
{
    MotionPathWriter w(out, size);
    w.Put(pack_);
    w.Put('\\');
    w.Put(motion_);
    w.Put('_');
    // Only the low 12 bits count: 0x1234 and 0x234 both give 234.
    w.Hex3(static_cast<unsigned>(number) & 0xFFFu);
    w.Put(".mot");
    return w.End();
}

bool MotionNames::SequencePath(int number, int k, char* out, std::size_t size) const
{
    MotionPathWriter w(out, size);
    w.Put(pack_);
    w.Put('\\');
    w.Put(sequence_);
    w.Put('_');
    w.Hex3(static_cast<unsigned>(number) & 0xFFFu);
    w.Put('_');
    // Only the last digit is written, so a k of 12 shares its path with 2.
    w.Digit(k % 10);
    w.Put(".seq");
    return w.End();
}

MotFile MotionNames::FindMotion(int number) const
{
    char path[kPathBytes];
    if (!MotionPath(number, path, sizeof path))
        return MotFile{};
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

MotFile MotionNames::NeedMotion(int number) const
{
    MotFile m = FindMotion(number);
    // The exchange lets one caller alone see false, even across threads, so the set reports at
    // most once; relaxed order is enough as the flag guards no other data. A motion that is found
    // leaves the flag alone.
    if (!m && !missingReported_.exchange(true, std::memory_order_relaxed)) {
        char path[kPathBytes];
        if (MotionPath(number, path, sizeof path))
            HwDebugPrint("[motion] %s is missing (the set's first; later ones are not reported)\n", path);
    }
    return m;
}

const void* MotionNames::FindSequence(int number, int k, std::uint32_t* size) const
{
    char path[kPathBytes];
    if (!SequencePath(number, k, path, sizeof path))
        return nullptr;
    return FindFile(path, size);
}

int MotionNames::Play(cMotion& player, int number, int k, float blend, float speed, std::uint32_t flags) const
{
    // FindMotion does not report, so a missing motion is silent here and the player is left as it
    // was.
    const MotFile m = FindMotion(number);
    if (!m)
        return 0;
    std::uint32_t size = 0;
    // A negative k asks for no sequence.
    const void* seq = k >= 0 ? FindSequence(number, k, &size) : nullptr;
    if (seq != nullptr)
        player.PlaySeq(m, seq, size, blend, 0.0f, speed, flags, 0);
    else
        player.Play(m, blend, 0.0f, speed, flags, 0);
    return 1;
}

MotFile MotionAtPath(const char* path)
{
    std::uint32_t size = 0;
    // A null path gives an empty result with no lookup.
    void* data = path != nullptr ? FindFile(path, &size) : nullptr;
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}
