#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ombrix
{

// Where every piece of the swatter-and-mosquito slider goes, worked out apart from the
// drawing so that the geometry can be reasoned about (and checked) as plain numbers.
struct SliderScene
{
    float proportion = 0.0f; // 0 at the bottom of the travel, 1 at the top

    juce::Rectangle<float> plate;
    juce::Rectangle<float> frame;

    juce::Rectangle<float> rail;      // one pixel wide, on a whole column
    juce::Rectangle<float> value;     // the lit part of the rail
    juce::Rectangle<float> valueKnob; // bounds of the dot on top of it

    juce::Rectangle<float> ground;   // one pixel high; empty when the lane has no width
    juce::Rectangle<float> swatter;  // the box the swatter is fitted into
    juce::Rectangle<float> mosquito; // the picture is stretched to fill it
    juce::Rectangle<float> splash;
    bool mosquitoUpright = false;

    float pictureOpacity = 1.0f;
    float splashOpacity = 0.0f;
};

// area: the slider area (already trimmed by the look's layout); sliderPos: the pixel y of
// the current value.
SliderScene sliderScene(juce::Rectangle<int> area, float sliderPos, bool enabled);

} // namespace ombrix
