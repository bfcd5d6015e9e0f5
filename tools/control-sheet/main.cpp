// ombrix-control-sheet: draws every control in its main states into one PNG.
// Needs a display for keyboard focus; run it under xvfb-run where there is none.
#include "ControlSheet.h"
#include "tools/support/OnScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
constexpr const char* usage = "usage: ombrix-control-sheet OUTPUT.png [--scale N]\n"
                              "  --scale N   pixels per point (1 to 4, default 1)\n";

int fail(const juce::String& message)
{
    std::cerr << "ombrix-control-sheet: " << message << "\n" << usage;
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    juce::File output;
    float scale = 1.0f;
    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--scale" && i + 1 < args.size())
            scale = args[++i].getFloatValue();
        else if (args[i] == "--help" || args[i] == "-h")
        {
            std::cout << usage;
            return 0;
        }
        else if (output == juce::File())
            output = juce::File::getCurrentWorkingDirectory().getChildFile(args[i]);
        else
            return fail("unexpected argument " + args[i]);
    }
    if (output == juce::File())
        return fail("no output file given");
    if (!(scale >= 1.0f && scale <= 4.0f))
        return fail("the scale must be between 1 and 4");

    juce::ScopedJuceInitialiser_GUI framework;

    ombrix::sheet::ControlSheet sheet;
    // On screen, so that one button can hold keyboard focus as it would in the editor.
    ombrix::onscreen::DesktopHost host(sheet.getBounds().withPosition(0, 0));
    host.place(sheet, sheet.getBounds());
    sheet.applyStates();

    juce::Image image(juce::Image::ARGB,
                      juce::roundToInt(static_cast<float>(sheet.getWidth()) * scale),
                      juce::roundToInt(static_cast<float>(sheet.getHeight()) * scale), true,
                      juce::SoftwareImageType());
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(scale));
        sheet.paintEntireComponent(g, true);
    }

    output.deleteFile();
    juce::FileOutputStream out(output);
    juce::PNGImageFormat png;
    if (!out.openedOk() || !png.writeImageToStream(image, out))
        return fail("cannot write " + output.getFullPathName());
    std::cout << output.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight()
              << ")\n";
    host.removeAllChildren();
    return 0;
}
