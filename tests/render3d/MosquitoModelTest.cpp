// The mascot: what one frame offers to the scene, and what its arguments do to the picture.
#include "render3d/MosquitoModel.h"
#include "MosquitoTestSupport.h"
#include "resources/OmbrixData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace
{
using namespace ombrix::testing;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

const juce::Rectangle<int> wide{wideWidth, wideHeight};

TEST(MosquitoModel, OffersTheFrameTrianglesAndCullsALittleOverHalf)
{
    // An ellipsoid offers 320 faces, a tube 32. Common to every row: wings, veins and six
    // legs (1,088), abdomen, hood, face plate, collar and median marking (2,208), both
    // face sides with twelve markings, eyes, discs and stalks (5,824), mouth and proboscis
    // (832): 9,952. Antennae add two tubes and a club a side: 768.
    constexpr int withoutAntennae = 9952;
    constexpr int withAntennae = withoutAntennae + 768;
    for (int insect = 0; insect < 16; ++insect)
    {
        for (const bool motion : {false, true})
        {
            const auto scene = ombrix::makeMosquitoScene(wide, 1.0f, 0.7f, 2.5f, motion, insect);
            EXPECT_EQ(scene.offered, insect == 0 ? withoutAntennae : withAntennae) << insect;
            const double kept = static_cast<double>(scene.triangles.size()) / scene.offered;
            EXPECT_GT(kept, 0.40) << insect;
            EXPECT_LT(kept, 0.50) << insect;
        }
    }
}

TEST(MosquitoModel, NoFrameOutgrowsTheSceneReservation)
{
    // No frame offers more than the scene reserves, and survivors never outnumber the
    // triangles offered: a scene kept from frame to frame never reallocates.
    ombrix::Scene scene;
    const auto* storage = scene.triangles.data();
    for (int insect = 0; insect < 16; ++insect)
    {
        for (const bool motion : {false, true})
        {
            ombrix::buildMosquitoScene(scene, wide, 1.0f, 1.0f, 2.5f, motion, insect);
            EXPECT_LE(static_cast<size_t>(scene.offered), ombrix::Scene::reservedTriangles)
                << insect;
            EXPECT_EQ(scene.triangles.data(), storage) << insect;
        }
    }
}

TEST(MosquitoModel, CentresAndScalesTheFigureInsideASixPixelMargin)
{
    struct Case
    {
        juce::Rectangle<int> bounds;
        juce::Point<float> centre;
        float scale;
    };
    const Case cases[] = {
        {{0, 0, 512, 225}, {256.0f, 112.5f}, 1.67f * 213},  // height decides
        {{10, 20, 112, 300}, {66.0f, 170.0f}, 1.07f * 100}, // width decides
        {{-52, -43, 360, 342}, {128.0f, 128.0f}, 372.36f},  // the icon's bounds
        {{0, 0, 11, 300}, {6.0f, 150.0f}, 0.0f},            // too narrow for any figure
    };
    for (const auto& c : cases)
    {
        const auto scene = ombrix::makeMosquitoScene(c.bounds, 0, 0.5f, 0, false, 0);
        EXPECT_NEAR(scene.centre.x, c.centre.x, 1e-4f) << c.bounds.toString();
        EXPECT_NEAR(scene.centre.y, c.centre.y, 1e-4f) << c.bounds.toString();
        EXPECT_NEAR(scene.scale, c.scale, 1e-3f) << c.bounds.toString();
    }
}

TEST(MosquitoModel, SameArgumentsPaintTheSamePixels)
{
    const Frame f{0.3f, 0.8f, 12.345f, true, true, 13};
    EXPECT_TRUE(samePixels(paintFrame(f), paintFrame(f)));
}

TEST(MosquitoModel, WithoutMotionTheLiveValuesDoNotShow)
{
    for (const int insect : {0, 5, 13})
    {
        const auto rest = paintFrame({0.0f, 0.5f, 0.0f, false, true, insect});
        EXPECT_TRUE(samePixels(rest, paintFrame({1.0f, 0.0f, 7.3f, false, true, insect})))
            << insect;
        EXPECT_TRUE(samePixels(rest, paintFrame({0.2f, 1.0f, 300.0f, false, true, insect})))
            << insect;
        // The same values with motion on do show.
        EXPECT_FALSE(samePixels(rest, paintFrame({1.0f, 0.0f, 7.3f, true, true, insect})))
            << insect;
    }
}

TEST(MosquitoModel, NonFiniteLiveValuesPaintTheRestValues)
{
    struct Case
    {
        const char* what;
        Frame given, same;
    };
    const Case cases[] = {
        {"level NaN", {nan, 0.8f, 3.0f, true, true, 4}, {0.0f, 0.8f, 3.0f, true, true, 4}},
        {"level infinite", {inf, 0.8f, 3.0f, true, true, 4}, {0.0f, 0.8f, 3.0f, true, true, 4}},
        {"level -infinite", {-inf, 0.8f, 3.0f, true, true, 4}, {0.0f, 0.8f, 3.0f, true, true, 4}},
        {"vowel NaN", {1.0f, nan, 3.0f, true, true, 4}, {1.0f, 0.5f, 3.0f, true, true, 4}},
        {"vowel infinite", {1.0f, inf, 3.0f, true, true, 4}, {1.0f, 0.5f, 3.0f, true, true, 4}},
        {"phase NaN", {1.0f, 0.8f, nan, true, true, 4}, {1.0f, 0.8f, 0.0f, true, true, 4}},
        {"phase -infinite", {1.0f, 0.8f, -inf, true, true, 4}, {1.0f, 0.8f, 0.0f, true, true, 4}},
        {"negative level", {-2.0f, 0.8f, 3.0f, true, true, 4}, {0.0f, 0.8f, 3.0f, true, true, 4}},
        {"level above a sixth",
         {0.4f, 0.8f, 3.0f, true, true, 4},
         {1.0f, 0.8f, 3.0f, true, true, 4}},
        {"vowel above one", {1.0f, 5.0f, 3.0f, true, true, 4}, {1.0f, 1.0f, 3.0f, true, true, 4}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(samePixels(paintFrame(c.given), paintFrame(c.same))) << c.what;
}

TEST(MosquitoModel, HugePhasesStillPaintAFigure)
{
    // The figure's middle is always covered by the face or the proboscis.
    for (const float phase : {1e30f, -1e30f, std::numeric_limits<float>::max()})
    {
        const auto image = paintFrame({1.0f, 0.5f, phase, true, false, 13});
        EXPECT_NE(image.getPixelAt(wideWidth / 2, wideHeight / 2), marker) << phase;
    }
}

TEST(MosquitoModel, InsectIndexesOutsideTheTableAreClamped)
{
    struct Case
    {
        int given, row;
    };
    for (const Case c : {Case{-3, 0}, Case{20, 15}, Case{INT_MIN, 0}, Case{INT_MAX, 15}})
    {
        const Frame given{0.5f, 0.3f, 2.0f, true, true, c.given};
        Frame row = given;
        row.insect = c.row;
        EXPECT_TRUE(samePixels(paintFrame(given), paintFrame(row))) << c.given;
    }
}

TEST(MosquitoModel, WithoutBackdropNothingOutsideTheFigureIsTouched)
{
    // Corners and the far sides, beyond the widest wings and longest antennae.
    const juce::Point<int> outside[] = {{2, 2},     {509, 2},  {2, 222},
                                        {509, 222}, {40, 112}, {470, 112}};
    for (int insect = 0; insect < 16; ++insect)
    {
        const auto image = paintFrame({1.0f, 1.0f, 1.7f, true, false, insect});
        for (const auto p : outside)
            EXPECT_EQ(image.getPixelAt(p.x, p.y), marker) << insect << " at " << p.toString();
        EXPECT_NE(image.getPixelAt(wideWidth / 2, wideHeight / 2), marker) << insect;
    }
}

// The park scaled to cover the bounds, cropped to them, and, when asked, the ground shadow in
// its stated place.
juce::Image backdropOnly(juce::Rectangle<int> bounds, bool shadow)
{
    juce::Image image(juce::Image::ARGB, wideWidth, wideHeight, true);
    juce::Graphics g(image);
    g.fillAll(marker);
    g.reduceClipRegion(bounds);
    const auto area = bounds.toFloat();
    g.drawImage(juce::ImageCache::getFromMemory(OmbrixData::park_png, OmbrixData::park_pngSize),
                area, juce::RectanglePlacement::fillDestination);
    if (shadow)
    {
        g.setColour(juce::Colour(0x44303921));
        g.fillEllipse(area.getX() + 0.37f * area.getWidth(), area.getY() + 0.86f * area.getHeight(),
                      0.26f * area.getWidth(), 0.075f * area.getHeight());
    }
    return image;
}

TEST(MosquitoModel, BackdropCoversTheBoundsAndShadesTheGroundBelowTheFigure)
{
    const auto park = backdropOnly(wide, false);
    const auto backdrop = backdropOnly(wide, true);
    const auto image = paintFrame({0.0f, 0.5f, 0.0f, false, true, 0});
    for (const auto p : {juce::Point<int>{0, 0}, {511, 0}, {0, 224}, {511, 224}, {40, 112}})
        EXPECT_EQ(image.getPixelAt(p.x, p.y), park.getPixelAt(p.x, p.y)) << p.toString();

    // Inside the shadow and clear of the figure (checked without the backdrop).
    const juce::Point<int> ground{200, 202};
    ASSERT_EQ(paintFrame({0.0f, 0.5f, 0.0f, false, false, 0}).getPixelAt(ground.x, ground.y),
              marker);
    const auto shaded = image.getPixelAt(ground.x, ground.y);
    EXPECT_EQ(shaded, backdrop.getPixelAt(ground.x, ground.y));
    const auto bare = park.getPixelAt(ground.x, ground.y);
    const auto expected = bare.overlaidWith(juce::Colour(0x44303921));
    EXPECT_NEAR(shaded.getRed(), expected.getRed(), 2);
    EXPECT_NEAR(shaded.getGreen(), expected.getGreen(), 2);
    EXPECT_NEAR(shaded.getBlue(), expected.getBlue(), 2);
    EXPECT_LT(shaded.getBrightness(), bare.getBrightness());
}

TEST(MosquitoModel, BoundsTooSmallForAFigurePaintOnlyTheBackdropOrNothing)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int> bounds;
        bool backdrop;
        bool park;
    };
    const Case cases[] = {
        {"empty", {0, 0, 0, 0}, true, false},
        {"negative width", {100, 50, -40, 80}, true, false},
        {"negative height", {100, 50, 40, -80}, false, false},
        {"ten by ten", {100, 50, 10, 10}, true, true},
        {"ten by ten without backdrop", {100, 50, 10, 10}, false, false},
        {"eleven wide", {100, 50, 11, 150}, false, false},
    };
    const auto untouched = paintFrame({}, {});
    for (const auto& c : cases)
    {
        const auto image = paintFrame({1.0f, 0.5f, 1.0f, true, c.backdrop, 7}, c.bounds);
        const auto expected = c.park ? backdropOnly(c.bounds, true) : untouched;
        EXPECT_TRUE(samePixels(image, expected)) << c.what;
    }
}
} // namespace
