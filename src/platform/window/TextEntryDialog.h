#pragma once
// A modal one-line text entry (up to 131 bytes) on SDL's text input: a
// game object prepares it with an initial text and, optionally, a
// destination; the window layer runs it in its next step (ModalJob.h).
// Enter confirms (the text is read), Escape or closing cancels (the text
// stays as it was); either way the text is then copied to the destination.
// One dialog can be pending or open at a time. Main thread only.

#include "platform/window/ModalJob.h"

#include <cstddef>

namespace Platform {

class TextEntryDialog : public cModalJob {
public:
    static constexpr std::size_t kMaxText = 131;
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr const char* kCaption = "Dialog";

    TextEntryDialog() = default;
    ~TextEntryDialog() override;
    TextEntryDialog(const TextEntryDialog&) = delete;
    TextEntryDialog& operator=(const TextEntryDialog&) = delete;

    // The destination's current text (at most kMaxText bytes) as the
    // initial text; 0 while another dialog is pending or open.
    int Open(char* buffer, std::size_t capacity);
    // The text as the initial text, no destination.
    int OpenText(const char* text);
    // Shows the dialog until Enter, Escape or a close; kOk or kCancel.
    int Run() override;
    // At most size - 1 bytes and a terminator.
    void CopyText(char* buffer, std::size_t size) const;
    const char* Text() const { return text_; }

private:
    int Claim();
    void SetText(const char* text);

    char text_[kMaxText + 1] = {};
    char* destination_ = nullptr;
    std::size_t capacity_ = 0;
};

// The dialog pending or open, null when none.
TextEntryDialog* ActiveTextEntryDialog();

} // namespace Platform
