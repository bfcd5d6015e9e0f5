// The triangle scene: turning, culling, shading, projection, mesh builders and drawing.
#include "render3d/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{
using ombrix::Scene;
using ombrix::Vec;

// The camera looks at the origin from 100 pixels per model unit at depth 0.
Scene frontScene()
{
    Scene scene;
    scene.centre = {100.0f, 100.0f};
    scene.scale = 520.0f;
    return scene;
}

Vec unit(Vec v)
{
    return v * (1.0f / ombrix::length(v));
}

TEST(Scene, ReservesRoomForAFrameUpFront)
{
    EXPECT_GE(Scene().triangles.capacity(), Scene::reservedTriangles);
}

TEST(Scene, ProjectsThroughThePinholeAtDepthFivePointTwo)
{
    auto scene = frontScene();
    scene.face({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, juce::Colours::red);
    ASSERT_EQ(scene.triangles.size(), 1u);
    const auto& t = scene.triangles[0];
    EXPECT_EQ(t.a, juce::Point<float>(100.0f, 100.0f));
    EXPECT_EQ(t.b, juce::Point<float>(200.0f, 100.0f));
    EXPECT_EQ(t.c, juce::Point<float>(200.0f, 0.0f));
    EXPECT_FLOAT_EQ(t.depth, 0.0f);
}

TEST(Scene, KeepsOnlyFacesWhoseCornersRunCounterClockwiseTowardsTheCamera)
{
    struct Case
    {
        const char* what;
        Vec a, b, c;
        bool kept;
    };
    const Case cases[] = {
        {"counter-clockwise", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, true},
        {"clockwise", {0, 0, 0}, {1, 1, 0}, {1, 0, 0}, false},
        {"two equal corners", {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, false},
        {"one point", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, false},
        {"edge-on to the camera", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, false},
    };
    for (const auto& c : cases)
    {
        auto scene = frontScene();
        scene.face(c.a, c.b, c.c, juce::Colours::red);
        EXPECT_EQ(scene.triangles.size(), c.kept ? 1u : 0u) << c.what;
        EXPECT_EQ(scene.offered, 1) << c.what;
    }
}

TEST(Scene, TurnsAndLiftsBeforeCullingAndProjecting)
{
    // A quarter turn shows the viewer the face that looked to the left (-x).
    auto scene = frontScene();
    scene.yawCos = 0.0f;
    scene.yawSin = 1.0f;
    scene.lift = 0.5f;
    scene.face({-1, 0, 0}, {-1, 0, 1}, {-1, 1, 1}, juce::Colours::red);
    ASSERT_EQ(scene.triangles.size(), 1u);
    // (-1, 0, 0) turns to (0, 0.5, 1): 520 / 4.2 pixels per unit, half a unit up.
    const auto& t = scene.triangles[0];
    EXPECT_NEAR(t.a.x, 100.0f, 1e-4f);
    EXPECT_NEAR(t.a.y, 100.0f - 0.5f * 520.0f / 4.2f, 1e-3f);
    EXPECT_NEAR(t.depth, 1.0f, 1e-5f); // all three corners turned to z' = 1
}

TEST(Scene, ShadesWithTheUnnormalisedLight)
{
    const Vec light = Scene::light;
    struct Case
    {
        const char* what;
        Vec normal;
        float factor;
    };
    const Case cases[] = {
        {"towards the light", unit(light), 0.59f + 0.55f * 0.9945f},
        {"away from the light", unit(light * -1.0f), 0.59f},
        {"sideways to the right", {1, 0, 0}, 0.59f},
        {"straight at the camera", {0, 0, 1}, 0.59f + 0.55f * 0.71f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ombrix::brightnessFactor(c.normal), c.factor, 2e-4f) << c.what;
    EXPECT_NEAR(ombrix::brightnessFactor(unit(light)), 1.137f, 0.001f);
}

TEST(Scene, StoresTheColourWithItsBrightnessMultiplied)
{
    // A half-bright, half-transparent colour, so the factor is not clamped away.
    const auto colour = juce::Colour(0x80806040);
    struct Case
    {
        const char* what;
        Vec normal;
        float factor;
    };
    const Case cases[] = {
        {"towards the light", unit(Scene::light), 1.137f},
        {"sideways to the right", {1, 0, 0}, 0.59f},
    };
    for (const auto& c : cases)
    {
        // Two edges perpendicular to the normal, in counter-clockwise order around it.
        const Vec u = unit(ombrix::cross(c.normal, {0.3f, 0.5f, 0.1f}));
        const Vec v = ombrix::cross(c.normal, u);
        const Vec m{-1.0f, -1.0f, 0.0f};
        auto scene = frontScene();
        scene.face(m, m + u, m + v, colour);
        ASSERT_EQ(scene.triangles.size(), 1u) << c.what;
        const auto stored = scene.triangles[0].colour;
        EXPECT_NEAR(stored.getBrightness(), colour.getBrightness() * c.factor, 1.5f / 255)
            << c.what;
        EXPECT_NEAR(stored.getHue(), colour.getHue(), 0.01f) << c.what;
        EXPECT_EQ(stored.getAlpha(), colour.getAlpha()) << c.what;
    }
}

TEST(Scene, ShadesEveryFaceAsTheFrameworkMultipliesBrightness)
{
    // Colours change from face to face, as between meshes; each face must get its own colour
    // shaded, bright ones clamped at full brightness.
    struct Case
    {
        juce::Colour colour;
        Vec a, b, c;
    };
    const Case cases[] = {
        {juce::Colour(0xff273853), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {juce::Colour(0xff273853), {0, 0, 0}, {1, 0, 0}, {0, 1, 1}},
        {juce::Colour(0xfff4ebd8), {0, 0, 0}, {1, 0, 0}, {-0.4f, 0.57f, 0.71f}},
        {juce::Colour(0xc8dce8d6), {0, 0, 0}, {1, 0.2f, 0}, {0, 1, 0.3f}},
        {juce::Colour(0xff273853), {0, 0, 0}, {1, 0, -0.5f}, {0, 1, 0}},
        {juce::Colour(0x00000000), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    };
    auto scene = frontScene();
    for (const auto& c : cases)
    {
        scene.face(c.a, c.b, c.c, c.colour);
        ASSERT_FALSE(scene.triangles.empty());
        const Vec n = ombrix::cross(c.b - c.a, c.c - c.a);
        const Vec unitNormal = n * (1.0f / std::max(ombrix::length(n), 0.00001f));
        EXPECT_EQ(scene.triangles.back().colour,
                  c.colour.withMultipliedBrightness(ombrix::brightnessFactor(unitNormal)))
            << c.colour.toDisplayString(true);
    }
    EXPECT_EQ(scene.triangles.size(), std::size(cases));
}

TEST(Scene, ShadedColourGivesTheFrameworksBrightnessProductToTheBit)
{
    // Every hue sector, greys, black and the clamp at full brightness, over a grid of colours.
    std::vector<juce::Colour> colours;
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17)
                colours.push_back(
                    juce::Colour(static_cast<juce::uint8>(r), static_cast<juce::uint8>(g),
                                 static_cast<juce::uint8>(b), static_cast<juce::uint8>(r ^ g)));
    colours.push_back(juce::Colour());
    colours.push_back(juce::Colour(0xff273853));
    colours.push_back(juce::Colour(0xc8dce8d6));
    int mismatches = 0;
    for (const auto& colour : colours)
    {
        const ombrix::ShadedColour shaded(colour);
        for (int step = 0; step <= 48; ++step)
        {
            const float factor = 0.05f * static_cast<float>(step) - 0.2f;
            if (shaded.times(factor) != colour.withMultipliedBrightness(factor) && ++mismatches < 5)
                ADD_FAILURE() << colour.toDisplayString(true) << " times " << factor;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Scene, WidensCornersBySubPixelAmountsScaledByAlpha)
{
    struct Case
    {
        const char* what;
        juce::Point<float> corner;
        float alpha;
        juce::Point<float> widened;
    };
    const Case cases[] = {
        {"opaque", {10, 0}, 1.0f, {10.42f, 0}},
        {"half transparent (0x80)", {0, -10}, 128.0f / 255, {0, -10.2108f}},
        {"transparent", {3, 4}, 0.0f, {3, 4}},
        {"closer than a pixel", {0.5f, 0}, 1.0f, {0.71f, 0}},
        {"on the centre", {0, 0}, 1.0f, {0, 0}},
    };
    for (const auto& c : cases)
    {
        const auto w = ombrix::widenCorner(c.corner, {0, 0}, c.alpha);
        EXPECT_NEAR(w.x, c.widened.x, 1e-4f) << c.what;
        EXPECT_NEAR(w.y, c.widened.y, 1e-4f) << c.what;
    }
    const auto shifted = ombrix::widenCorner({13, 4}, {10, 0}, 1.0f);
    EXPECT_NEAR(shifted.getDistanceFrom({10, 0}), 5.42f, 1e-4f);
}

TEST(Scene, BuildsClosedMeshesOfTheStatedSize)
{
    auto scene = frontScene();
    scene.tube({-0.5f, 0, 0}, {0.5f, 0.2f, 0.1f}, 0.2f, 0.1f, juce::Colours::red);
    EXPECT_EQ(scene.offered, 32);
    // Outward normals: the visible half survives, the rest is culled.
    EXPECT_GT(scene.triangles.size(), 4u);
    EXPECT_LT(scene.triangles.size(), 24u);

    scene = frontScene();
    scene.ellipsoid({0, 0, 0}, 0.5f, 0.4f, 0.3f, 0.3f, juce::Colours::red);
    EXPECT_EQ(scene.offered, 10 * 16 * 2);
    EXPECT_GT(scene.triangles.size(), 100u);
    EXPECT_LT(scene.triangles.size(), 180u);
}

TEST(Scene, ZeroLengthTubeOffersOnlyDegenerateFaces)
{
    auto scene = frontScene();
    scene.tube({0.2f, 0.3f, 0.4f}, {0.2f, 0.3f, 0.4f}, 0.1f, 0.1f, juce::Colours::red);
    EXPECT_EQ(scene.offered, 32);
    EXPECT_TRUE(scene.triangles.empty());
}

TEST(Scene, ColoursEllipsoidBandsFromBottomToTop)
{
    ombrix::BandColours bands;
    bands.fill(juce::Colours::black);
    bands[9] = juce::Colours::white; // only the top band
    auto scene = frontScene();
    scene.ellipsoid({0, 0, 0}, 1, 1, 1, 0, bands);
    int white = 0;
    for (const auto& t : scene.triangles)
    {
        if (t.colour.getBrightness() > 0.5f)
        {
            ++white;
            EXPECT_LT(t.a.y, 100.0f - 0.8f * 100.0f); // upper end of a unit sphere
        }
    }
    EXPECT_GT(white, 0);
}

TEST(Scene, PaintsFarToNearAndLeavesTransparentTrianglesInvisible)
{
    juce::Image image(juce::Image::ARGB, 200, 200, true);
    {
        auto scene = frontScene();
        scene.face({-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0, 0.5f, 0.5f},
                   juce::Colours::blue);                                                 // near
        scene.face({-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, juce::Colours::red);              // far
        scene.face({-1, -1, 1}, {1, -1, 1}, {0, 1, 1}, juce::Colours::transparentBlack); // nearest
        ASSERT_EQ(scene.triangles.size(), 3u);
        juce::Graphics g(image);
        scene.draw(g);
    }
    const auto mid = image.getPixelAt(100, 100);
    EXPECT_GT(mid.getBlue(), 200);
    EXPECT_LT(mid.getRed(), 60);
    const auto farOnly = image.getPixelAt(100, 170); // inside the far one, below the near one
    EXPECT_GT(farOnly.getRed(), 100);
    EXPECT_EQ(image.getPixelAt(5, 5).getAlpha(), 0);
}
} // namespace
