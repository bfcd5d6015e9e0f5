#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

namespace ombrix::onscreen
{

// Shared by the tools that draw real windows and by the GUI tests.
// The framework installs its X error handlers only in a standalone application. A test or a
// tool is none, so on a bare virtual display (no window manager, hence none of its atoms) the
// first window would meet Xlib's default handler, which ends the process over a harmless
// BadAtom. This installs the same do-nothing handler the framework would have.
inline void tolerateXErrors()
{
    static const bool installed = []
    {
        using Handler = int (*)(void*, void*);
        using SetHandler = Handler (*)(Handler);
        void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (x11 == nullptr)
            x11 = ::dlopen("libX11.so.6", RTLD_LAZY);
        if (x11 == nullptr)
            return false;
        auto set = reinterpret_cast<SetHandler>(::dlsym(x11, "XSetErrorHandler"));
        if (set == nullptr)
            return false;
        set([](void*, void*) { return 0; });
        return true;
    }();
    juce::ignoreUnused(installed);
}

// A top-level window on the (virtual) display: keyboard focus only exists on screen.
class DesktopHost : public juce::Component
{
public:
    explicit DesktopHost(juce::Rectangle<int> area)
    {
        tolerateXErrors();
        setBounds(area);
        setWantsKeyboardFocus(true);
        addToDesktop(0);
        setVisible(true);
    }

    ~DesktopHost() override
    {
        removeAllChildren();
        removeFromDesktop();
    }

    void place(juce::Component& child, juce::Rectangle<int> bounds)
    {
        addAndMakeVisible(child);
        child.setBounds(bounds);
    }
};

} // namespace ombrix::onscreen
