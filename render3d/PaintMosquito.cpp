#include "render3d/Mosquito3D.h"

#include "render3d/MosquitoModel.h"
#include "render3d/MosquitoPoses.h"
#include "resources/OmbrixData.h"

namespace ombrix
{
namespace
{
// The ground shadow, as fractions of the bounds: it sits under the figure's feet.
constexpr float shadowLeft = 0.37f;
constexpr float shadowTop = 0.86f;
constexpr float shadowWidth = 0.26f;
constexpr float shadowHeight = 0.075f;

void paintBackdrop(juce::Graphics& g, juce::Rectangle<float> area)
{
    // Decoded once; later frames only scale it.
    const auto park =
        juce::ImageCache::getFromMemory(OmbrixData::park_png, OmbrixData::park_pngSize);
    g.drawImage(park, area, juce::RectanglePlacement::fillDestination);
    g.setColour(juce::Colour(palette::shadow));
    g.fillEllipse(area.getX() + shadowLeft * area.getWidth(),
                  area.getY() + shadowTop * area.getHeight(), shadowWidth * area.getWidth(),
                  shadowHeight * area.getHeight());
}
} // namespace

void paintMosquito3D(juce::Graphics& g, juce::Rectangle<int> bounds, float level, float vowel,
                     float phase, bool motion, bool backdrop, int insect)
{
    if (bounds.isEmpty())
        return;
    if (backdrop)
        paintBackdrop(g, bounds.toFloat());
    auto scene = makeMosquitoScene(bounds, level, vowel, phase, motion, insect);
    // A zero scale puts every corner on one point: nothing would show.
    if (scene.scale > 0.0f)
        scene.draw(g);
}
} // namespace ombrix
