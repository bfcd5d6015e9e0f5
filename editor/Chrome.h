#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's decorative and identifying pieces: the painted background with its streak
// texture, the product lettering, the link to the product page and the credit line.
namespace ombrix
{

// The faint scatter of short light streaks tiled over the background, 128 x 64.
juce::Image makeStreakTexture();

// The background: a metal-to-slate gradient over the first 820 pixels, a slanted band on
// the right with its edge lines, and the texture tiled over everything. area is in local
// coordinates starting at (0, 0).
void paintChassis(juce::Graphics& g, juce::Rectangle<int> area, const juce::Image& texture);

// "Velloq Ombrix" in the default serif face, fitted once into an 844 x 218 picture.
juce::Image makeTitleLettering();
inline constexpr const char* productTitle = "Velloq Ombrix";

// The credit line after its translated first words, ending in the plug-in's version.
juce::String creditLine(const juce::String& translatedWords);

// The height a text needs in a font, laid out at a width with the framework's text layout.
float textHeight(const juce::String& text, const juce::Font& font, int width);

juce::URL productPageUrl();
// The address as shown: no scheme, no final slash.
juce::String productPageText();

} // namespace ombrix

// The product page link: the framework's hyperlink, drawn in the body font at the zoom.
class WebsiteLink : public juce::HyperlinkButton
{
public:
    WebsiteLink();
    ~WebsiteLink() override;

    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

    // The editor's zoom (1 or 2).
    float scale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WebsiteLink)
};
