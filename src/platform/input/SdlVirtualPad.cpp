/*
 * Plays a text script into a virtual SDL controller. Starting opens the script, attaches a
 * joystick and puts it at rest; each step then reads newly appended bytes, cuts them into lines,
 * parses these into a bounded queue and moves the playing state on by one frame. One global pad
 * holds all of this between calls without a lock, so start, step and stop must not overlap.
 * Stopping returns every field to its default, so a later start reads the script from its first
 * line again.
 */
#include "platform/input/SdlVirtualPad.h"

#include "platform/os/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace Platform {
namespace {

constexpr int kButtonCount = kVirtualPadButtons;
constexpr int kAxisCount = kVirtualPadAxes;
// The state arrays are indexed straight by SDL's numbers, so the header's counts have to agree
// with SDL's for those indices to stay in bounds.
static_assert(kButtonCount == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1 && kAxisCount == SDL_CONTROLLER_AXIS_MAX);
constexpr std::size_t kLineMax = 160;
constexpr std::size_t kWaitingMax = 32;
constexpr long kFramesMax = 1000000;
// Bytes taken from the file in one step at most.
constexpr int kReadsPerStep = 8;
constexpr char kPadName[] = "Zorvane virtual pad";

struct cPadStep {
    int line = 0;
    VirtualPadLine state;
    std::string text;
};

bool IsTrigger(int axis)
{
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// SDL maps a trigger's full joystick range onto the controller's 0..32767:
// the joystick value that reads as the controller's v.
Sint16 TriggerRaw(Sint16 v)
{
    // The division rounds up because SDL's own scaling truncates: 1 becomes 3 - 32768 = -32765,
    // which SDL reads as 1, while rounding down would give -32766, read as 0. The ends map 0 to
    // -32768 and 32767 to 32767.
    return static_cast<Sint16>((static_cast<long>(v) * 65535 + 32766) / 32767 - 32768);
}

bool ParseNumber(const std::string& token, long low, long high, long& out)
{
    // strtol reads an empty text as 0 and leaves end on the terminator, so "leftx=" would pass as
    // zero without this test.
    if (token.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(token.c_str(), &end, 10);
    // A value too big for long sets errno; an end short of the terminator means trailing
    // characters or no digits, so 12x and x12 both fail.
    if (errno != 0 || *end != '\0' || v < low || v > high)
        return false;
    out = v;
    return true;
}

// One token of a line into the step; false when it names nothing.
bool ParseToken(const std::string& token, VirtualPadLine& step)
{
    const std::size_t equals = token.find('=');
    if (equals == std::string::npos) {
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(token.c_str());
        // SDL can know buttons numbered past the array's end; their names are refused like unknown
        // ones.
        if (b == SDL_CONTROLLER_BUTTON_INVALID || b >= kButtonCount)
            return false;
        step.buttons[b] = true;
        return true;
    }
    const std::string name = token.substr(0, equals);
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    long v = 0;
    // SDL's lookup skips a leading sign, so +leftx would pass as leftx unless refused here. The
    // lower bound depends on the axis: lefttrigger=-1 fails, leftx=-1 passes.
    if (name.empty() || name[0] == '+' || name[0] == '-' || a == SDL_CONTROLLER_AXIS_INVALID ||
        !ParseNumber(token.substr(equals + 1), IsTrigger(a) ? 0 : -32768, 32767, v))
        return false;
    step.axes[a] = static_cast<Sint16>(v);
    return true;
}

// Returning 0 tells SDL that the rumble succeeded, though nothing is done with it.
int SDLCALL AcceptRumble(void*, Uint16, Uint16) { return 0; }

class cVirtualPad {
public:
    void Start()
    {
        Stop();
        const char* path = std::getenv(kVirtualPadVariable);
        if (path == nullptr || path[0] == '\0')
            return;
        // Without O_NONBLOCK, opening a FIFO would wait for a writer, and a later read could stall
        // the frame.
        fd_ = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) {
            LogPrint("[VirtualPad] %s: cannot open it (%s): no pad attached", path, std::strerror(errno));
            return;
        }
        // SDL drops a pad's presses while no window of its has the focus
        // (the offscreen driver's never has): a script's pad is read anyway.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = kAxisCount;
        desc.nbuttons = kButtonCount;
        // One bit for each input present: 15 buttons give 0x7FFF, 6 axes give 0x3F.
        desc.button_mask = (1u << kButtonCount) - 1;
        desc.axis_mask = (1u << kAxisCount) - 1;
        desc.name = kPadName;
        desc.Rumble = AcceptRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (joystick_ == nullptr) {
            LogPrint("[VirtualPad] SDL attached no pad: %s", SDL_GetError());
            if (index >= 0)
                SDL_JoystickDetachVirtual(index);
            Stop();
            return;
        }
        id_ = SDL_JoystickInstanceID(joystick_);
        // A raw trigger value of 0 is mid-range and reads as half pulled, so rest goes through
        // Apply, which turns a trigger's 0 into -32768.
        Apply(cPadStep{});
        LogPrint("[VirtualPad] attached, its lines from %s", path);
    }

    void Step()
    {
        if (joystick_ == nullptr)
            return;
        TakeLines();
        const long frames = current_.state.frames;
        // With frames 3, left_ drops to 2 in the call that starts the step, then to 1 and 0, and
        // the fourth call ends it, so the state stands for three pad reads.
        if (active_ && ((frames > 0 && left_ == 0) || (frames == 0 && !waiting_.empty()))) {
            LogPrint("[VirtualPad] step %d done", current_.line);
            active_ = false;
            // When a line waits, no rest is written in between: a button named in both lines stays
            // down without a release.
            if (waiting_.empty())
                Apply(cPadStep{});
        }
        if (!active_ && !waiting_.empty()) {
            current_ = std::move(waiting_.front());
            waiting_.pop_front();
            active_ = true;
            left_ = current_.state.frames;
            Apply(current_);
            LogPrint("[VirtualPad] step %d: %s", current_.line, current_.text.c_str());
        }
        if (active_ && left_ > 0)
            --left_;
    }

    void Stop()
    {
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
            // Device indices shift as pads come and go, so the device is found again by the
            // instance id saved in Start.
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
                    SDL_JoystickDetachVirtual(i);
                    break;
                }
        }
        if (fd_ >= 0)
            close(fd_);
        *this = cVirtualPad{};
    }

private:
    void Apply(const cPadStep& step)
    {
        for (int b = 0; b < kButtonCount; ++b)
            SDL_JoystickSetVirtualButton(joystick_, b, step.state.buttons[b] ? SDL_PRESSED : SDL_RELEASED);
        for (int a = 0; a < kAxisCount; ++a) {
            const Sint16 v = step.state.axes[a];
            SDL_JoystickSetVirtualAxis(joystick_, a, IsTrigger(a) ? TriggerRaw(v) : v);
        }
    }

    void TakeLines()
    {
        char bytes[512];
        for (int n = 0; n < kReadsPerStep; ++n) {
            // At the end of a regular file read gives 0 and the offset stays, so the next Step
            // carries on with whatever was appended.
            const ssize_t got = read(fd_, bytes, sizeof bytes);
            if (got <= 0)
                return;
            for (ssize_t i = 0; i < got; ++i) {
                // partial_ stops growing at 161 characters, one over the limit, which is how
                // EndLine recognises an overlong line. Text still lacking its newline stays here
                // for a later read.
                if (bytes[i] == '\n')
                    EndLine();
                else if (bytes[i] != '\r' && partial_.size() <= kLineMax)
                    partial_.push_back(bytes[i]);
            }
        }
    }

    void EndLine()
    {
        // Blank and refused lines count too, so the logged numbers match the file's own lines.
        ++lines_;
        cPadStep step;
        step.line = lines_;
        // The swap also empties partial_, so the early returns below leave nothing behind for the
        // next line.
        step.text.swap(partial_);
        if (step.text.find_first_not_of(" \t") == std::string::npos)
            return;
        if (step.text.size() > kLineMax || !ParseVirtualPadLine(step.text.data(), step.text.size(), step.state)) {
            LogPrint("[VirtualPad] line %d is not FRAMES and buttons or axis=value: ignored", lines_);
            return;
        }
        if (waiting_.size() >= kWaitingMax) {
            LogPrint("[VirtualPad] line %d: %zu lines wait already: ignored", lines_, waiting_.size());
            return;
        }
        waiting_.push_back(std::move(step));
    }

    int fd_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
    std::string partial_;
    int lines_ = 0;
    std::deque<cPadStep> waiting_;
    cPadStep current_;
    bool active_ = false;
    long left_ = 0;
};

cVirtualPad gPad;

} // namespace

bool ParseVirtualPadLine(const char* data, std::size_t size, VirtualPadLine& out)
{
    // strtol and SDL's lookups stop at a null byte, so a token holding one could pass on its first
    // part alone.
    if (data == nullptr || std::memchr(data, 0, size) != nullptr)
        return false;
    const std::string text(data, size);
    VirtualPadLine step;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t", at);
        if (begin == std::string::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(" \t", begin), text.size());
        const std::string token = text.substr(begin, end - begin);
        // For "30 a leftx=-100" the first token sets frames to 30, the second presses a and the
        // third sets the axis. If an axis is repeated, its last value stands.
        if (first ? !ParseNumber(token, 0, kFramesMax, step.frames) : !ParseToken(token, step))
            return false;
        first = false;
        at = end;
    }
    if (first)
        return false;
    // Parsing works on a local step, so a refused line leaves out untouched.
    out = step;
    return true;
}

void VirtualPadStart() { gPad.Start(); }

void VirtualPadStep() { gPad.Step(); }

void VirtualPadStop() { gPad.Stop(); }

} // namespace Platform
