// The direct triangle rasteriser: exact area coverage per pixel, clipping, and blending.
#include "render3d/TriangleRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using juce::Point;
using ombrix::TriangleRaster;

using Polygon = std::vector<Point<double>>;

// Keeps the part of the polygon where inside(p) >= 0; inside is linear along an edge.
template <typename Inside> Polygon clipPolygon(const Polygon& polygon, Inside inside)
{
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const auto p = polygon[i];
        const auto q = polygon[(i + 1) % polygon.size()];
        const double dp = inside(p);
        const double dq = inside(q);
        if (dp >= 0)
            kept.push_back(p);
        if ((dp >= 0) != (dq >= 0))
            kept.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    return kept;
}

double area(const Polygon& polygon)
{
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const auto p = polygon[i];
        const auto q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) / 2;
}

// The exact share of pixel (x, y) inside the triangle, by cutting the triangle to the pixel.
double exactCoverage(const std::array<Point<float>, 3>& corners, int x, int y)
{
    Polygon polygon;
    for (const auto c : corners)
        polygon.push_back(c.toDouble());
    polygon = clipPolygon(polygon, [x](Point<double> p) { return p.x - x; });
    polygon = clipPolygon(polygon, [x](Point<double> p) { return x + 1 - p.x; });
    polygon = clipPolygon(polygon, [y](Point<double> p) { return p.y - y; });
    polygon = clipPolygon(polygon, [y](Point<double> p) { return y + 1 - p.y; });
    return area(polygon);
}

TEST(TriangleRaster, CoversEachPixelByTheExactShareOfItsArea)
{
    struct Case
    {
        const char* what;
        std::array<Point<float>, 3> corners;
        juce::Rectangle<int> clip;
    };
    const Case cases[] = {
        {"right angle on pixel corners", {{{0, 0}, {4, 0}, {0, 4}}}, {0, 0, 8, 8}},
        {"slanted", {{{1.3f, 0.2f}, {6.7f, 2.9f}, {2.1f, 7.6f}}}, {0, 0, 8, 8}},
        {"slanted, clockwise", {{{1.3f, 0.2f}, {2.1f, 7.6f}, {6.7f, 2.9f}}}, {0, 0, 8, 8}},
        {"long thin sliver", {{{0.5f, 0.5f}, {7.5f, 1.0f}, {7.5f, 1.1f}}}, {0, 0, 8, 8}},
        {"inside one pixel", {{{3.2f, 3.3f}, {3.7f, 3.4f}, {3.4f, 3.8f}}}, {0, 0, 8, 8}},
        {"edges on pixel borders", {{{2, 1}, {2, 6}, {5, 6}}}, {0, 0, 8, 8}},
        {"nearly flat, many pixels a row",
         {{{0.2f, 2.1f}, {7.9f, 2.6f}, {0.4f, 3.9f}}},
         {0, 0, 8, 8}},
        {"over the left and top sides",
         {{{-3.0f, -2.0f}, {6.0f, 1.0f}, {2.0f, 11.0f}}},
         {0, 0, 8, 8}},
        {"over the right and bottom sides",
         {{{4.5f, 2.2f}, {12.0f, 5.0f}, {3.0f, 13.0f}}},
         {0, 0, 8, 8}},
        {"an offset clip cutting every side",
         {{{1.5f, 0.5f}, {9.5f, 3.0f}, {2.5f, 9.0f}}},
         {3, 2, 4, 5}},
        {"far larger than the clip", {{{-1000, -1000}, {1000, -1000}, {0, 1000}}}, {0, 0, 8, 8}},
    };
    // One raster for every case: what a triangle leaves in its cells must not reach the next.
    TriangleRaster raster;
    for (const auto& c : cases)
    {
        std::array<std::array<float, 16>, 16> seen{};
        raster.cover(c.corners[0], c.corners[1], c.corners[2], c.clip,
                     [&](int x, int y, float coverage)
                     {
                         ASSERT_TRUE(c.clip.contains(x, y)) << c.what << " at " << x << ", " << y;
                         seen[static_cast<size_t>(y)][static_cast<size_t>(x)] = coverage;
                     });
        double total = 0;
        double expectedTotal = 0;
        for (int y = c.clip.getY(); y < c.clip.getBottom(); ++y)
        {
            for (int x = c.clip.getX(); x < c.clip.getRight(); ++x)
            {
                const double expected = exactCoverage(c.corners, x, y);
                EXPECT_NEAR(seen[static_cast<size_t>(y)][static_cast<size_t>(x)], expected, 2e-5)
                    << c.what << " at " << x << ", " << y;
                total += seen[static_cast<size_t>(y)][static_cast<size_t>(x)];
                expectedTotal += expected;
            }
        }
        EXPECT_NEAR(total, expectedTotal, 1e-4) << c.what;
        // Wholly inside the clip, the coverage adds up to the triangle's area.
        const auto inside = [&c](Point<float> p)
        { return c.clip.toFloat().contains(p) || c.clip.toFloat().getBottomRight() == p; };
        if (std::all_of(c.corners.begin(), c.corners.end(), inside))
        {
            Polygon whole;
            for (const auto corner : c.corners)
                whole.push_back(corner.toDouble());
            EXPECT_NEAR(total, area(whole), 1e-4) << c.what;
        }
    }
}

// A figure's triangles are mostly a few pixels across, or long thin slivers: corners anywhere
// within a box of one to twelve pixels wide (and as tall as it likes), either way round, with
// edges upright, level, on pixel borders or a hair off them.
TEST(TriangleRaster, RandomTrianglesCoverTheExactShare)
{
    juce::Random random(11);
    const auto coordinate = [&random](int extent)
    {
        switch (random.nextInt(4))
        {
        case 0: // on a pixel border
            return static_cast<float>(random.nextInt(extent + 1));
        case 1: // a hair off one
            return static_cast<float>(random.nextInt(extent + 1)) +
                   (random.nextBool() ? 1.0e-4f : -1.0e-4f);
        default:
            return random.nextFloat() * static_cast<float>(extent);
        }
    };
    TriangleRaster raster;
    for (int n = 0; n < 3000; ++n)
    {
        const int width = 1 + random.nextInt(n % 3 == 0 ? 12 : 4);
        const int height = 1 + random.nextInt(n % 10 == 0 ? 20 : 4);
        const Point<float> offset(2.0f + static_cast<float>(random.nextInt(3)), 1.0f);
        std::array<Point<float>, 3> corners;
        for (auto& corner : corners)
            corner = offset + Point<float>(coordinate(width), coordinate(height));
        // Now and then two corners share an x (an upright edge) or a y (a level one).
        if (n % 7 == 0)
            corners[1].x = corners[0].x;
        if (n % 11 == 0)
            corners[2].y = corners[1].y;
        const juce::Rectangle<int> clip{0, 0, 18, 26};
        std::array<std::array<float, 18>, 26> seen{};
        raster.cover(corners[0], corners[1], corners[2], clip,
                     [&](int x, int y, float coverage)
                     {
                         ASSERT_TRUE(clip.contains(x, y)) << n << " at " << x << ", " << y;
                         seen[static_cast<size_t>(y)][static_cast<size_t>(x)] = coverage;
                     });
        for (int y = 0; y < clip.getHeight(); ++y)
            for (int x = 0; x < clip.getWidth(); ++x)
                ASSERT_NEAR(seen[static_cast<size_t>(y)][static_cast<size_t>(x)],
                            exactCoverage(corners, x, y), 2e-5)
                    << "triangle " << n << " (" << corners[0].toString() << "; "
                    << corners[1].toString() << "; " << corners[2].toString() << ") at " << x
                    << ", " << y;
    }
}

// Wider triangles, up to the width of a body's faces at twice the size, or long slivers across
// it; only their boxes are compared, and nothing outside them may be touched.
TEST(TriangleRaster, RandomWideTrianglesCoverTheExactShare)
{
    juce::Random random(23);
    constexpr int clipWidth = 140;
    constexpr int clipHeight = 40;
    TriangleRaster raster;
    for (int n = 0; n < 800; ++n)
    {
        const float width = 8.0f + random.nextFloat() * (n % 4 == 0 ? 120.0f : 30.0f);
        const float height = 0.5f + random.nextFloat() * (n % 3 == 0 ? 3.0f : 30.0f);
        std::array<Point<float>, 3> corners;
        for (auto& corner : corners)
            corner = {2.0f + random.nextFloat() * width, 1.0f + random.nextFloat() * height};
        // Some with an upright or a level edge, or corners on pixel borders.
        if (n % 7 == 0)
            corners[1].x = corners[0].x;
        if (n % 11 == 0)
            corners[2].y = corners[1].y;
        if (n % 5 == 0)
            corners[0] = {std::round(corners[0].x), std::round(corners[0].y)};
        const auto box = juce::Rectangle<float>::findAreaContainingPoints(corners.data(), 3)
                             .getSmallestIntegerContainer();
        // Each pixel once at most: a second visit would blend it twice.
        std::vector<float> seen(clipWidth * clipHeight, 0.0f);
        std::vector<int> visits(seen.size(), 0);
        raster.cover(corners[0], corners[1], corners[2], {0, 0, clipWidth, clipHeight},
                     [&](int x, int y, float coverage)
                     {
                         const auto at = static_cast<size_t>(y * clipWidth + x);
                         seen[at] = coverage;
                         ++visits[at];
                     });
        ASSERT_LE(*std::max_element(visits.begin(), visits.end()), 1) << "triangle " << n;
        for (int y = 0; y < clipHeight; ++y)
        {
            for (int x = 0; x < clipWidth; ++x)
            {
                const float got = seen[static_cast<size_t>(y * clipWidth + x)];
                const double expected = box.contains(x, y) ? exactCoverage(corners, x, y) : 0.0;
                ASSERT_NEAR(got, expected, 2e-5)
                    << "triangle " << n << " (" << corners[0].toString() << "; "
                    << corners[1].toString() << "; " << corners[2].toString() << ") at " << x
                    << ", " << y;
            }
        }
    }
}

TEST(TriangleRaster, TouchesNothingForTrianglesOutsideTheClipOrNotFinite)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        std::array<Point<float>, 3> corners;
    };
    const Case cases[] = {
        {"left of the clip", {{{-5, 1}, {-1, 2}, {-3, 6}}}},
        {"below the clip", {{{1, 9}, {5, 9}, {3, 12}}}},
        {"a corner not a number", {{{1, 1}, {nan, 5}, {6, 2}}}},
        {"a corner at infinity", {{{1, 1}, {5, inf}, {6, 2}}}},
        {"all corners on one point", {{{3, 3}, {3, 3}, {3, 3}}}},
        {"on one line", {{{1, 1}, {3, 3}, {6, 6}}}},
    };
    TriangleRaster raster;
    for (const auto& c : cases)
    {
        float total = 0;
        raster.cover(c.corners[0], c.corners[1], c.corners[2], {0, 0, 8, 8},
                     [&](int, int, float coverage) { total += coverage; });
        EXPECT_NEAR(total, 0.0f, 1e-6f) << c.what;
    }
    // Still clean afterwards.
    float total = 0;
    raster.cover({0, 0}, {4, 0}, {0, 4}, {0, 0, 8, 8},
                 [&](int, int, float coverage) { total += coverage; });
    EXPECT_NEAR(total, 8.0f, 1e-4f);
}

juce::Image filled(juce::Colour background, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, 2, 2, true, juce::SoftwareImageType());
    image.clear(image.getBounds(), background);
    TriangleRaster raster;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    // Covers pixel (0, 0) fully, (1, 0) and (0, 1) by half, (1, 1) not at all.
    raster.fill(pixels, {0, 0}, {2, 0}, {0, 2}, colour.getPixelARGB());
    return image;
}

TEST(TriangleRaster, BlendsTheColourInProportionToCoverage)
{
    const auto onTransparent = filled(juce::Colours::transparentBlack, juce::Colours::white);
    EXPECT_EQ(onTransparent.getPixelAt(0, 0), juce::Colours::white);
    for (const auto half : {onTransparent.getPixelAt(1, 0), onTransparent.getPixelAt(0, 1)})
    {
        EXPECT_NEAR(half.getAlpha(), 128, 1);
        EXPECT_EQ(half.getRed(), 255); // unpremultiplied: still white
    }
    EXPECT_EQ(onTransparent.getPixelAt(1, 1).getAlpha(), 0);

    const auto onBlack = filled(juce::Colours::black, juce::Colour(0xff20c040));
    EXPECT_EQ(onBlack.getPixelAt(0, 0), juce::Colour(0xff20c040));
    const auto half = onBlack.getPixelAt(1, 0);
    EXPECT_EQ(half.getAlpha(), 255);
    EXPECT_NEAR(half.getRed(), 0x10, 1);
    EXPECT_NEAR(half.getGreen(), 0x60, 1);
    EXPECT_NEAR(half.getBlue(), 0x20, 1);
    EXPECT_EQ(onBlack.getPixelAt(1, 1), juce::Colours::black);

    // A translucent colour over white: full coverage mixes by its alpha, half coverage by half.
    const auto translucent = filled(juce::Colours::white, juce::Colour(0x80000000));
    EXPECT_NEAR(translucent.getPixelAt(0, 0).getRed(), 127, 1);
    EXPECT_NEAR(translucent.getPixelAt(1, 0).getRed(), 191, 1);
    EXPECT_EQ(translucent.getPixelAt(1, 1), juce::Colours::white);
}

// Pixels near a picture's right side are blended one by one, the rest four at a time: both
// must give the same bytes, or the figure would show a seam where it meets the frame's edge.
TEST(TriangleRaster, BlendsAlikeAtThePictureEdgeAndInside)
{
    const auto paint = [](int width)
    {
        juce::Image image(juce::Image::ARGB, width, 12, true, juce::SoftwareImageType());
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt(
                    x, y,
                    juce::Colour(static_cast<juce::uint32>(
                        0xff000000u | (0x3a6f91u * static_cast<unsigned>(7 * x + 13 * y + 1)))));
        TriangleRaster raster;
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
        // Small and wide, opaque and translucent, all lying within the first 12 columns.
        raster.fill(pixels, {8.3f, 0.4f}, {11.6f, 2.9f}, {9.1f, 3.8f},
                    juce::PixelARGB(255, 200, 40, 90));
        raster.fill(pixels, {0.7f, 1.2f}, {11.8f, 5.5f}, {3.2f, 11.3f},
                    juce::PixelARGB(255, 30, 160, 220));
        raster.fill(pixels, {5.5f, 4.1f}, {11.9f, 10.7f}, {1.4f, 9.6f},
                    juce::Colour(0xb4e0c050).getPixelARGB());
        return image;
    };
    const auto edge = paint(12);
    const auto inside = paint(40);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(edge.getPixelAt(x, y).getARGB(), inside.getPixelAt(x, y).getARGB())
                << "pixel " << x << ", " << y;
}

TEST(TriangleRaster, FillsAsTheFrameworkFillsTheSamePath)
{
    struct Case
    {
        const char* what;
        std::array<Point<float>, 3> corners;
        juce::Colour colour;
    };
    const Case cases[] = {
        {"opaque, slanted",
         {{{2.3f, 1.7f}, {29.1f, 9.6f}, {8.4f, 30.2f}}},
         juce::Colour(0xffd48761)},
        {"translucent, thin",
         {{{1.0f, 3.0f}, {30.5f, 5.2f}, {3.5f, 7.9f}}},
         juce::Colour(0xc8dce8d6)},
        {"small, past the sides",
         {{{-2.5f, 12.2f}, {6.2f, -1.4f}, {4.4f, 14.6f}}},
         juce::Colour(0xaa7c9475)},
    };
    for (const auto& c : cases)
    {
        const auto background = juce::Colour(0xff5a7a3a);
        juce::Image framework(juce::Image::ARGB, 32, 32, true, juce::SoftwareImageType());
        {
            juce::Graphics g(framework);
            g.fillAll(background);
            juce::Path path;
            path.addTriangle(c.corners[0], c.corners[1], c.corners[2]);
            g.setColour(c.colour);
            g.fillPath(path);
        }
        juce::Image direct(juce::Image::ARGB, 32, 32, true, juce::SoftwareImageType());
        direct.clear(direct.getBounds(), background);
        {
            TriangleRaster raster;
            const juce::Image::BitmapData pixels(direct, juce::Image::BitmapData::readWrite);
            raster.fill(pixels, c.corners[0], c.corners[1], c.corners[2], c.colour.getPixelARGB());
        }
        // Both measure covered area; the framework's is sampled in 1/256 steps of a pixel, so
        // edge pixels may differ by a level or two, and no more.
        int worst = 0;
        for (int y = 0; y < 32; ++y)
        {
            for (int x = 0; x < 32; ++x)
            {
                const auto a = framework.getPixelAt(x, y);
                const auto b = direct.getPixelAt(x, y);
                worst = std::max({worst, std::abs(a.getRed() - b.getRed()),
                                  std::abs(a.getGreen() - b.getGreen()),
                                  std::abs(a.getBlue() - b.getBlue()),
                                  std::abs(a.getAlpha() - b.getAlpha())});
            }
        }
        EXPECT_LE(worst, 3) << c.what;
    }
}
} // namespace
