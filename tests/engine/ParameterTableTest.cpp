// Reading one block's raw parameter values into the voice's settings.
#include "engine/ParameterTable.h"
#include "engine/Sanitise.h"

#include <gtest/gtest.h>

#include <limits>

namespace ombrix::test
{
namespace
{

// Every value its own and none a default, so a value read into the wrong field shows.
TEST(ParameterTable, EachRawValueLandsInItsOwnField)
{
    const std::array<float, numParameters> raw{13.0f,  0.901f, 0.102f, 1.503f, 0.704f, 0.055f,
                                               1.256f, 0.807f, 0.308f, 2.509f, 0.21f};
    const Settings s = settingsFrom(raw);
    EXPECT_EQ(s.insect, 13);
    EXPECT_EQ(s.vowel, 0.901f);
    EXPECT_EQ(s.voice, 0.102f);
    EXPECT_EQ(s.glide, 1.503f);
    EXPECT_EQ(s.vibrato, 0.704f);
    EXPECT_EQ(s.delay, 0.055f);
    EXPECT_EQ(s.time, 1.256f);
    EXPECT_EQ(s.feedback, 0.807f);
    EXPECT_EQ(s.attack, 0.308f);
    EXPECT_EQ(s.release, 2.509f);
    EXPECT_EQ(s.volume, 0.21f);
}

// The integer parameter's raw value is a float: truncated toward zero, and whatever no int
// can hold ends up at a table edge once the voice clamps it.
TEST(ParameterTable, InsectIsTruncatedAndEndsInsideTheTable)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float raw;
        int row;
    };
    const Case cases[] = {
        {7.0f, 7},
        {7.9f, 7},
        {15.99f, 15},
        {-0.5f, 0},
        {-3.0f, 0},
        {16.0f, 15},
        {1e30f, 15},
        {inf, 15},
        {-inf, 0},
        {-1e30f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
    {
        std::array<float, numParameters> raw{};
        raw[insectParameter] = c.raw;
        EXPECT_EQ(sanitise(settingsFrom(raw)).insect, c.row) << c.raw;
    }
}

} // namespace
} // namespace ombrix::test
