#pragma once

#include "render3d/Scene.h"

// Builds the mascot as triangles; painting them is the caller's business.
namespace ombrix
{
// A scene fitted into bounds, holding every part of the figure for one frame. Non-finite
// inputs fall back to the rest values (level 0, vowel 0.5, phase 0).
Scene makeMosquitoScene(juce::Rectangle<int> bounds, float level, float vowel, float phase,
                        bool motion, int insect);
// The same, built into a scene kept from frame to frame (emptied first).
void buildMosquitoScene(Scene& scene, juce::Rectangle<int> bounds, float level, float vowel,
                        float phase, bool motion, int insect);
} // namespace ombrix
