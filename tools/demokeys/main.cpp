// demokeys KEY press|release|tap: sends key events of the X keysym named
// KEY ("Return", "Down", "w", "Tab" ...) to the viewable top-level windows
// of the X display in DISPLAY, as a person's key would reach them (the run
// test of the program under Xvfb, which has no input of its own). A tap is
// a press and, 100 ms later, a release. Exits 0 once sent, 1 when no
// window took them, 2 when the display or the key is unknown.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <ctime>

namespace {

int SendToWindows(Display* display, unsigned keycode, bool press)
{
    const Window root = DefaultRootWindow(display);
    Window parent = 0, back = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &back, &parent, &children, &count) == 0)
        return 0;
    int sent = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) == 0 || a.map_state != IsViewable)
            continue;
        XSetInputFocus(display, children[i], RevertToParent, CurrentTime);
        XKeyEvent e = {};
        e.type = press ? KeyPress : KeyRelease;
        e.display = display;
        e.window = children[i];
        e.root = root;
        e.subwindow = None;
        e.time = CurrentTime;
        e.same_screen = True;
        e.keycode = keycode;
        XEvent event;
        event.xkey = e;
        sent += XSendEvent(display, children[i], True, press ? KeyPressMask : KeyReleaseMask, &event) != 0 ? 1 : 0;
    }
    if (children != nullptr)
        XFree(children);
    XFlush(display);
    return sent;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const bool tap = std::strcmp(argv[2], "tap") == 0;
    const bool press = tap || std::strcmp(argv[2], "press") == 0;
    if (!press && std::strcmp(argv[2], "release") != 0)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 2;
    const KeySym sym = XStringToKeysym(argv[1]);
    const unsigned keycode = sym != NoSymbol ? XKeysymToKeycode(display, sym) : 0;
    if (keycode == 0) {
        XCloseDisplay(display);
        return 2;
    }
    int sent = SendToWindows(display, keycode, press);
    if (tap) {
        const timespec wait = {0, 100 * 1000 * 1000};
        nanosleep(&wait, nullptr);
        sent = SendToWindows(display, keycode, false) != 0 ? sent : 0;
    }
    XCloseDisplay(display);
    return sent != 0 ? 0 : 1;
}
