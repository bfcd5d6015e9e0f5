#pragma once

#include "tools/support/OnScreen.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

namespace ombrix::test
{

// Paints a component and its children with the software renderer into a fresh opaque image.
inline juce::Image snapshot(juce::Component& component,
                            juce::Colour background = juce::Colours::black)
{
    const int w = std::max(component.getWidth(), 1);
    const int h = std::max(component.getHeight(), 1);
    juce::Image image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.fillAll(background);
    component.paintEntireComponent(g, true);
    return image;
}

// A blank canvas to call drawing functions on directly.
inline juce::Image canvas(int w, int h, juce::Colour background = juce::Colours::black)
{
    juce::Image image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics(image).fillAll(background);
    return image;
}

inline bool near(juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance &&
           std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

inline ::testing::AssertionResult pixelIs(const juce::Image& image, int x, int y,
                                          juce::Colour expected, int tolerance = 3)
{
    const auto actual = image.getPixelAt(x, y);
    if (near(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is #" << actual.toDisplayString(false)
           << ", expected #" << expected.toDisplayString(false);
}

// Counts the pixels in an area that a predicate picks out.
inline int countPixels(const juce::Image& image, juce::Rectangle<int> area,
                       const std::function<bool(juce::Colour)>& picks)
{
    int count = 0;
    const auto clipped = area.getIntersection(image.getBounds());
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            count += picks(image.getPixelAt(x, y)) ? 1 : 0;
    return count;
}

// Collects what the framework writes to stderr while it lives: debug builds report a failed
// jassert there and carry on, so a test can only see one by reading it back.
class StderrCapture
{
public:
    StderrCapture()
    {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        file = std::tmpfile();
        if (file != nullptr)
            ::dup2(::fileno(file), STDERR_FILENO);
    }

    ~StderrCapture() { finish(); }

    std::string finish()
    {
        if (saved >= 0)
        {
            std::fflush(stderr);
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
            saved = -1;
            if (file != nullptr)
            {
                std::rewind(file);
                char buffer[512];
                size_t n = 0;
                while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                    text.append(buffer, n);
                std::fclose(file);
                file = nullptr;
            }
        }
        return text;
    }

private:
    int saved = -1;
    std::FILE* file = nullptr;
    std::string text;
};

inline bool mentionsAssertion(const std::string& text)
{
    return text.find("Assertion failure") != std::string::npos;
}

} // namespace ombrix::test
