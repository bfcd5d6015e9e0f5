#include "BrandFont.h"

#include "resources/OmbrixData.h"

#include <algorithm>
#include <cmath>

namespace ombrix
{

namespace
{
// FontOptions::withHeight insists on a positive height.
constexpr float smallestHeight = 0.1f;
} // namespace

juce::Font brandFont(float size)
{
    // A function-local static: its creation is thread-safe, and no paint ever pays for it twice.
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor(
        OmbrixData::RobotoCondensedBold_ttf,
        static_cast<size_t>(OmbrixData::RobotoCondensedBold_ttfSize));

    const float height = std::isfinite(size) ? std::max(size, smallestHeight) : smallestHeight;
    if (face == nullptr)
        return juce::Font(juce::FontOptions(height, juce::Font::bold));
    return juce::Font(juce::FontOptions(face).withHeight(height));
}

} // namespace ombrix
