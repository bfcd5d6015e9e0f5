#include "SliderScene.h"

#include <algorithm>
#include <cmath>

namespace ombrix
{

namespace
{
// The plate: never wider than this, a little narrower than the area, and reaching this far
// above and below the travel so the value dot is never cut off at either end.
constexpr float plateMaxWidth = 108.0f;
constexpr float plateSideRoom = 4.0f;
constexpr float plateOverhang = 8.0f;
constexpr float frameInset = 0.75f;

// The rail sits this far in from the plate's right edge.
constexpr float railInset = 8.0f;
constexpr float valueWidth = 2.0f;
constexpr float valueKnobDiameter = 5.0f;

// The lane of the scene: left of the rail, with a margin on each side.
constexpr float laneLeftMargin = 5.0f;
constexpr float laneRightReserve = 14.0f;
constexpr float groundRise = 4.0f;

// The mosquito stands up over the first quarter of the travel; before 0.38 of that it still
// looks knocked out.
constexpr float standUpRate = 4.0f;
constexpr float upright = 0.38f;
constexpr float mosquitoFlatWidth = 38.0f;
constexpr float mosquitoWidthLoss = 9.0f;
constexpr float mosquitoFlatHeight = 10.0f;
constexpr float mosquitoHeightGain = 16.0f;
constexpr float mosquitoPlaceInLane = 0.33f;

// The swatter's box: a share of the plate's height, capped; at rest its bottom sinks one pixel
// past the ground so the head reads as pressed down; at the top it stops below the frame.
constexpr float swatterShareOfPlate = 0.38f;
constexpr float swatterMaxHeight = 30.0f;
constexpr float swatterSink = 1.0f;
constexpr float swatterTopGap = 3.0f;

// The splash is gone by p = 1/18: the first nudge of the value lifts the swatter off it.
constexpr float splashFadeRate = 18.0f;
constexpr float splashHalfWidth = 29.0f;
constexpr float splashRise = 17.0f;
constexpr float splashHeight = 22.0f;
constexpr float splashOpacityEnabled = 0.98f;
constexpr float disabledOpacity = 0.55f;

float clamp01(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
} // namespace

SliderScene sliderScene(juce::Rectangle<int> area, float sliderPos, bool enabled)
{
    const auto X = static_cast<float>(area.getX());
    const auto Y = static_cast<float>(area.getY());
    const auto W = static_cast<float>(area.getWidth());
    const auto H = static_cast<float>(area.getHeight());

    SliderScene s;

    const float pw = std::min(W - plateSideRoom, plateMaxWidth);
    const float PH = H + 2.0f * plateOverhang;
    const float PL = X + (std::max(W, 0.0f) - pw) / 2.0f;
    const float PT = Y - plateOverhang;
    s.plate = {PL, PT, std::max(pw, 0.0f), std::max(PH, 0.0f)};
    s.frame = {PL + frameInset, PT + frameInset, std::max(pw - 2.0f * frameInset, 0.0f),
               std::max(PH - 2.0f * frameInset, 0.0f)};

    const float p = clamp01((Y + H - sliderPos) / std::max(H, 1.0f));
    s.proportion = p;

    const float RX = PL + pw - railInset;
    s.rail = {std::round(RX), Y, 1.0f, std::max(H, 0.0f)};

    const float Hc = std::max(H, 1.0f);
    const float VT = Y + (1.0f - p) * Hc;
    s.value = {RX - valueWidth / 2.0f, VT, valueWidth, Hc * p};
    s.valueKnob = {RX - valueKnobDiameter / 2.0f, VT - valueKnobDiameter / 2.0f, valueKnobDiameter,
                   valueKnobDiameter};

    const float LX = PL + laneLeftMargin;
    const float LW = std::max(std::max(pw - laneRightReserve, 0.0f) - laneLeftMargin, 0.0f);
    const float GY = PT + PH - groundRise;
    s.ground = {LX + 1.0f, std::round(GY), std::max(LW - 1.0f, 0.0f), 1.0f};

    s.pictureOpacity = enabled ? 1.0f : disabledOpacity;

    const float f = clamp01(standUpRate * p);
    const float MW = mosquitoFlatWidth - mosquitoWidthLoss * f;
    const float MH = mosquitoFlatHeight + mosquitoHeightGain * f;
    const float MX = LX + mosquitoPlaceInLane * LW;
    s.mosquito = {MX - MW / 2.0f, GY - MH, MW, MH};
    s.mosquitoUpright = f >= upright;

    const float SH = std::min(PH * swatterShareOfPlate, swatterMaxHeight);
    const float R0 = GY - SH + swatterSink;
    const float ST = R0 + (PT + swatterTopGap - R0) * p;
    s.swatter = {LX, ST, LW, SH};

    s.splashOpacity =
        clamp01(1.0f - splashFadeRate * p) * (enabled ? splashOpacityEnabled : disabledOpacity);
    s.splash = {MX - splashHalfWidth, GY - splashRise, 2.0f * splashHalfWidth, splashHeight};
    return s;
}

} // namespace ombrix
