// The mascot's stated numbers: pose rows, collar rings, and what the live values do to the
// figure, checked by building a part where those numbers put it and finding it in the frame.
#include "render3d/MosquitoModel.h"
#include "render3d/MosquitoPoses.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using ombrix::Scene;
using ombrix::Vec;

const juce::Rectangle<int> wide{512, 225};

// An empty scene that projects like the given frame, to build one part in.
Scene sameView(const Scene& frame)
{
    Scene part;
    part.centre = frame.centre;
    part.scale = frame.scale;
    part.yawCos = frame.yawCos;
    part.yawSin = frame.yawSin;
    part.lift = frame.lift;
    return part;
}

bool samePoint(juce::Point<float> a, juce::Point<float> b)
{
    return a.getDistanceFrom(b) < 0.01f;
}

// Whether every triangle the part keeps is in the frame, corner for corner. A part displaced
// by a thousandth of a model unit is off by more than a tenth of a pixel at this size.
::testing::AssertionResult holds(const Scene& frame, const Scene& part)
{
    if (part.triangles.empty())
        return ::testing::AssertionFailure() << "the part shows no triangle";
    int missing = 0;
    for (const auto& t : part.triangles)
    {
        const bool found = std::any_of(frame.triangles.begin(), frame.triangles.end(),
                                       [&t](const ombrix::Triangle& f)
                                       {
                                           return samePoint(f.a, t.a) && samePoint(f.b, t.b) &&
                                                  samePoint(f.c, t.c) && f.colour == t.colour;
                                       });
        missing += found ? 0 : 1;
    }
    if (missing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << missing << " of " << part.triangles.size() << " triangles are not in the frame";
}

// The face surface the eyes sit on.
float faceDepth(float x, float y)
{
    const float u = (x - 0.18f) / 0.6f;
    const float v = (y - 0.38f) / 0.67f;
    return 0.43f + 0.46f * std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
}

TEST(ModelValues, PoseRowsAndCollarPoints)
{
    const auto& cricket = ombrix::poses[10];
    EXPECT_FLOAT_EQ(cricket.abdomenX, 0.53f);
    EXPECT_FLOAT_EQ(cricket.wingAngle, -0.39f);
    EXPECT_FLOAT_EQ(cricket.wingRate, 10.0f);
    EXPECT_FLOAT_EQ(cricket.legGrowth, 0.65f);
    EXPECT_FLOAT_EQ(cricket.antenna, 0.78f);
    EXPECT_EQ(cricket.wingColour, 0xdc8e7253u);

    const auto& grasshopper = ombrix::poses[12];
    const float numbers[] = {grasshopper.abdomenX,   grasshopper.abdomenY,  grasshopper.abdomenZ,
                             grasshopper.wingLength, grasshopper.wingWidth, grasshopper.wingAngle,
                             grasshopper.wingRate,   grasshopper.legLength, grasshopper.legGrowth,
                             grasshopper.antenna,    grasshopper.sway};
    const float stated[] = {0.51f, 0.61f, 0.44f, 0.89f, 0.24f, -0.57f,
                            7.0f,  0.84f, 0.91f, 0.46f, 0.27f};
    for (size_t i = 0; i < std::size(stated); ++i)
        EXPECT_FLOAT_EQ(numbers[i], stated[i]) << i;
    EXPECT_EQ(grasshopper.bodyColour, 0xff639352u);
    EXPECT_EQ(grasshopper.wingColour, 0xe28aa86au);
    EXPECT_EQ(grasshopper.legColour, 0xff527940u);
    EXPECT_EQ(grasshopper.eyeColour, 0xffd4a35bu);

    // Row 0 takes its colours from the palette.
    EXPECT_EQ(ombrix::poses[0].bodyColour, 0xff273853u);
    EXPECT_EQ(ombrix::poses[0].wingColour, 0xc8dce8d6u);
    EXPECT_EQ(ombrix::poses[0].legColour, 0xff101622u);
    EXPECT_EQ(ombrix::poses[0].eyeColour, 0xffd48761u);
    EXPECT_EQ(ombrix::poses[0].antenna, 0.0f);

    struct Point
    {
        Vec ring, stated;
    };
    const Point points[] = {
        {ombrix::outerCollar[0], {0.18f, 1.49f, 0.22f}},
        {ombrix::outerCollar[6], {1.04f, -0.44f, 0.23f}},
        {ombrix::outerCollar[11], {-0.62f, -0.11f, 0.32f}},
        {ombrix::innerCollar[4], {0.77f, 0.29f, 0.73f}},
        {ombrix::innerCollar[9], {-0.03f, -0.31f, 0.66f}},
        {ombrix::innerCollar[15], {-0.08f, 1.0f, 0.61f}},
    };
    for (const auto& p : points)
    {
        EXPECT_FLOAT_EQ(p.ring.x, p.stated.x);
        EXPECT_FLOAT_EQ(p.ring.y, p.stated.y);
        EXPECT_FLOAT_EQ(p.ring.z, p.stated.z);
    }
}

// The collar's edges run between the stated ring points: the lime edge a little in front of
// the outer ring, the dark one on the inner ring.
TEST(ModelValues, CollarEdgesFollowTheRings)
{
    const auto frame = ombrix::makeMosquitoScene(wide, 0.0f, 0.5f, 0.0f, false, 3);
    auto outer = sameView(frame);
    outer.tube({1.04f, -0.44f, 0.244f}, {0.7f, -0.67f, 0.194f}, 0.018f, 0.018f,
               juce::Colour(0xffc3db42));
    EXPECT_TRUE(holds(frame, outer));
    auto inner = sameView(frame);
    inner.tube({0.18f, -0.4f, 0.64f}, {-0.03f, -0.31f, 0.66f}, 0.033f, 0.033f,
               juce::Colour(0xff101622));
    EXPECT_TRUE(holds(frame, inner));
}

// The vein runs from the wing root to the tip, so its far end shows where the wing points.
Scene vein(const Scene& frame, const ombrix::Pose& pose, float flap, float s)
{
    const float a = s * (pose.wingAngle + flap);
    const float reach = s * 1.79f * pose.wingLength;
    const Vec tip{0.14f + reach * std::cos(a) - 0.27f * std::sin(a),
                  0.10f + reach * std::sin(a) + 0.27f * std::cos(a), -0.47f};
    auto part = sameView(frame);
    part.tube({0.14f, 0.10f, -0.23f}, tip, 0.022f, 0.008f, juce::Colour(0xaa7c9475));
    return part;
}

TEST(ModelValues, SingingInsectsHoldTheirWingsDown)
{
    for (int insect = 0; insect < 16; ++insect)
    {
        SCOPED_TRACE(insect);
        const auto& pose = ombrix::poses[static_cast<size_t>(insect)];
        const auto frame = ombrix::makeMosquitoScene(wide, 0.0f, 0.5f, 0.0f, false, insect);
        for (const float s : {-1.0f, 1.0f})
        {
            EXPECT_TRUE(holds(frame, vein(frame, pose, 0.0f, s)));
            // The tip's height relative to the root.
            const float a = s * pose.wingAngle;
            const float rise = s * 1.79f * pose.wingLength * std::sin(a) + 0.27f * std::cos(a);
            EXPECT_EQ(rise < 0.0f, insect >= 10) << s;
        }
    }
}

// At a quarter of a beat of row 0 (rate 20) the beat is at its widest: 0.09 silent, 0.35 at
// full openness, half-way between at half.
TEST(ModelValues, WingsBeatWiderWithTheLevel)
{
    const float quarterBeat = juce::MathConstants<float>::pi / 40.0f;
    struct Case
    {
        float level, flap;
    };
    for (const auto& c : {Case{0.0f, 0.09f}, Case{1.0f / 12.0f, 0.22f}, Case{0.9f, 0.35f}})
    {
        SCOPED_TRACE(c.level);
        const auto frame = ombrix::makeMosquitoScene(wide, c.level, 0.5f, quarterBeat, true, 0);
        for (const float s : {-1.0f, 1.0f})
        {
            EXPECT_TRUE(holds(frame, vein(frame, ombrix::poses[0], c.flap, s))) << s;
            EXPECT_FALSE(holds(frame, vein(frame, ombrix::poses[0], c.flap + 0.02f, s))) << s;
        }
    }
}

TEST(ModelValues, TheBodyTurnsAndBobsWithItsSway)
{
    struct Case
    {
        int insect;
        float phase;
        bool motion;
    };
    for (const auto& c :
         {Case{0, 0.7f, true}, Case{12, 0.7f, true}, Case{5, 2.2f, true}, Case{12, 0.7f, false}})
    {
        SCOPED_TRACE(juce::String(c.insect) + " at " + juce::String(c.phase));
        const float sway = ombrix::poses[static_cast<size_t>(c.insect)].sway;
        const float t = c.motion ? c.phase : 0.0f;
        const auto frame = ombrix::makeMosquitoScene(wide, 0.3f, 0.5f, c.phase, c.motion, c.insect);
        EXPECT_NEAR(std::atan2(frame.yawSin, frame.yawCos),
                    -0.15f + (0.07f + sway) * std::sin(2.0f * t), 1e-5f);
        EXPECT_NEAR(frame.lift, (0.08f + 0.35f * sway) * std::sin(3.0f * t), 1e-5f);
    }
}

// Both pupils move by 0.05 x (vowel - 0.5) across the face.
TEST(ModelValues, PupilsLookAcrossWithTheVowel)
{
    const auto pupil = [](const Scene& frame, float s, float look)
    {
        const float x = 0.18f + 0.277f * s;
        auto part = sameView(frame);
        part.ellipsoid({x + look, 0.40f, faceDepth(x, 0.421f) + 0.127f}, 0.052f, 0.037f, 0.02f,
                       0.0f, juce::Colour(0xff212025));
        return part;
    };
    struct Case
    {
        float vowel, look;
    };
    for (const auto& c : {Case{1.0f, 0.025f}, Case{0.0f, -0.025f}, Case{0.5f, 0.0f}})
    {
        SCOPED_TRACE(c.vowel);
        const auto frame = ombrix::makeMosquitoScene(wide, 0.0f, c.vowel, 0.0f, true, 2);
        for (const float s : {-1.0f, 1.0f})
        {
            EXPECT_TRUE(holds(frame, pupil(frame, s, c.look))) << s;
            EXPECT_FALSE(holds(frame, pupil(frame, s, c.look + 0.005f))) << s;
        }
    }
}

// The proboscis halves part by spread at their tips and the mouth behind them opens.
TEST(ModelValues, MouthAndProboscisOpenWithLevelAndVowel)
{
    struct Case
    {
        float level, vowel;
        float open, spread;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 0.014f},
        {1.0f, 1.0f, 1.0f, 0.424f},
        {1.0f, 0.0f, 1.0f, 0.274f},
        {1.0f / 12.0f, 0.6f, 0.5f, 0.014f + 0.35f * 0.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.level) + ", vowel " + juce::String(c.vowel));
        const auto frame = ombrix::makeMosquitoScene(wide, c.level, c.vowel, 0.0f, true, 9);

        auto mouth = sameView(frame);
        mouth.ellipsoid({0.18f, 0.06f, 0.87f}, 0.22f + 0.1f * c.open, 0.14f + 0.06f * c.open, 0.08f,
                        0.0f, juce::Colour(0xff9f6554));
        EXPECT_TRUE(holds(frame, mouth));

        // The last, light ring of each half, ending in the tip.
        for (const float s : {-1.0f, 1.0f})
        {
            const float x = 0.18f + 0.009f * s;
            const float u0 = 7.0f / 8.0f;
            auto tip = sameView(frame);
            tip.tube({x + s * c.spread * u0, 0.30f - 0.91f * u0, 0.92f + 0.32f * u0},
                     {x + s * c.spread, 0.30f - 0.91f, 0.92f + 0.32f}, 0.175f - 0.153f * u0,
                     0.175f - 0.153f, juce::Colour(0xfff4ebd8));
            EXPECT_TRUE(holds(frame, tip)) << s;
        }
    }
}

} // namespace
