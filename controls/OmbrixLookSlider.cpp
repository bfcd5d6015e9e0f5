// The vertical slider: a plate with a value rail, and a small scene in which the swatter
// rises with the value above a mosquito that recovers from being swatted.
#include "OmbrixLook.h"

#include "PictureScaling.h"
#include "SliderScene.h"
#include "resources/Theme.h"

namespace
{
constexpr float plateCorner = 5.0f;
constexpr float valueCorner = 1.0f;
} // namespace

void OmbrixLook::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                                  float sliderPos, float, float, juce::Slider::SliderStyle,
                                  juce::Slider& slider)
{
    const bool enabled = slider.isEnabled();
    const auto s = ombrix::sliderScene({x, y, width, height}, sliderPos, enabled);

    if (!s.plate.isEmpty())
    {
        g.setColour(theme::track);
        g.fillRoundedRectangle(s.plate, plateCorner);
    }
    if (!s.frame.isEmpty())
    {
        const bool focused = slider.hasKeyboardFocus(true);
        g.setColour(focused ? theme::ink : theme::rule);
        g.drawRoundedRectangle(s.frame, plateCorner, focused ? 2.0f : 1.0f);
    }

    g.setColour(theme::rule);
    g.fillRect(s.rail);

    g.setColour(enabled ? theme::accent : theme::muted);
    if (!s.value.isEmpty())
        g.fillRoundedRectangle(s.value, valueCorner);
    g.fillEllipse(s.valueKnob);

    g.setColour(theme::rule);
    if (!s.ground.isEmpty())
        g.fillRect(s.ground);

    g.setOpacity(s.pictureOpacity);
    ombrix::drawPicture(g, s.mosquitoUpright ? mosquitoUp : mosquitoFlat, s.mosquito,
                        juce::RectanglePlacement::stretchToFit);
    ombrix::drawPicture(g, swatter, s.swatter, juce::RectanglePlacement::centred);

    if (s.splashOpacity > 0.0f)
    {
        g.setOpacity(s.splashOpacity);
        ombrix::drawPicture(g, mosquitoSplash, s.splash, juce::RectanglePlacement::stretchToFit);
    }
    g.setOpacity(1.0f);
}
