// Reading a stored language index from whatever the state holds.
#include "plugin/StoredLanguage.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

TEST(StoredLanguage, NumbersAreTruncatedAndClampedIntoTheList)
{
    struct Case
    {
        juce::var stored;
        int expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0, 0},
        {42, 42},
        {175, 175},
        {176, 175},
        {-1, 0},
        {std::numeric_limits<int>::min(), 0},
        {juce::int64{4294967298}, 175},
        {juce::int64{-4294967298}, 0},
        {3.9, 3},
        {-0.9, 0},
        {175.99, 175},
        {1e300, 175},
        {inf, 175},
        {-inf, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {true, 1},
        {false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ombrix::storedLanguage(c.stored), c.expected) << c.stored.toString();
}

TEST(StoredLanguage, TextMustReadWhollyAsANumber)
{
    struct Case
    {
        const char* stored;
        int expected;
    };
    const Case cases[] = {
        {"12", 12},    {"4294967298", 175}, {"2147483648", 175}, {"1e3", 175},  {"1E2", 100},
        {"-7", 0},     {"+9", 9},           {" 3 ", 3},          {"3.9", 3},    {"007", 7},
        {"2.5e1", 25}, {"1e400", 175},      {"-1e400", 0},       {"1e-400", 0}, {"12abc", 0},
        {"", 0},       {"   ", 0},          {"seven", 0},        {"nan", 0},    {"inf", 0},
        {"-inf", 0},   {"0x10", 0},         {"1e", 0},           {".", 0},      {"3 4", 0},
        {"--3", 0},    {"e5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ombrix::storedLanguage(juce::var(c.stored)), c.expected)
            << '"' << c.stored << '"';
}

TEST(StoredLanguage, AnythingElseIsTheFirstLanguage)
{
    juce::Array<juce::var> list{juce::var(5)};
    const juce::var cases[] = {juce::var(), juce::var::undefined(), juce::var(list),
                               juce::var(new juce::DynamicObject()),
                               juce::var(juce::MemoryBlock(4, true))};
    for (const auto& stored : cases)
        EXPECT_EQ(ombrix::storedLanguage(stored), 0);
}

} // namespace
