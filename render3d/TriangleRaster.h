#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// Fills flat-coloured triangles straight into pixels. Each pixel gets the share of its area
// that the triangle covers, worked out row by row from the pieces of the edges within the row:
// four pixels at a time where an edge passes, and the stretch between the two sides as one
// run. The widest triangles, and those the clip cuts, have every edge leave signed area in the
// cells it crosses instead, which a running sum along the row turns into coverage. No coverage
// table is built per shape, and the cells are kept from one triangle to the next.
namespace ombrix
{
class TriangleRaster
{
public:
    // Blends the premultiplied colour over ARGB pixels in proportion to the coverage, in 8-bit
    // arithmetic within a level of the framework's own fills (a translucent colour with the
    // framework's very steps).
    void fill(const juce::Image::BitmapData& pixels, juce::Point<float> a, juce::Point<float> b,
              juce::Point<float> c, juce::PixelARGB colour);

    // Calls visit(x, y, coverage) for the pixels of clip that the triangle may touch, row by
    // row, left to right; coverage runs from 0 (untouched) to 1 (fully inside), and pixels
    // not visited are not covered. Corners are in pixel coordinates: pixel (x, y) is the
    // square from (x, y) to (x + 1, y + 1).
    void cover(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
               juce::Rectangle<int> clip, const std::function<void(int, int, float)>& visit);

private:
    template <typename Writer>
    void rasterise(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                   juce::Rectangle<int> clip, Writer& writer);
    template <bool clipped, typename Writer>
    void sweep(juce::Point<float> top, juce::Point<float> middle, juce::Point<float> bottom,
               int firstRow, int endRow, int width, int boxX, int boxY, const Writer& target);

    // One row of cells across the triangle's box, with a few spare cells at its end; all zero
    // between rows. They grow to the widest box seen, then stay.
    std::vector<float> cells;
};
} // namespace ombrix
