// Hostile input: out-of-range and non-finite settings, events and sample rates.
#include "Analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace ombrix::test
{
namespace
{

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(Settings, InsectIndexIsClampedToTheTable)
{
    struct Case
    {
        int insect;
        int row;
    };
    for (const auto& c :
         {Case{20, 15}, Case{-3, 0}, Case{7, 7}, Case{std::numeric_limits<int>::min(), 0}})
    {
        Synth synth;
        Settings s;
        s.insect = c.insect;
        synth.configure(s);
        EXPECT_EQ(synth.settings().insect, c.row) << c.insect;
    }
}

TEST(Settings, OutOfRangeInsectPlaysTheEdgeRow)
{
    const auto play = [](int insect)
    {
        Synth synth;
        synth.prepare(testRate);
        synth.configure(steadySettings(insect));
        synth.noteOn(60, 1.0f);
        return render(synth, 2000).left;
    };
    EXPECT_EQ(play(20), play(15));
    EXPECT_EQ(play(-3), play(0));
}

TEST(Settings, NonFiniteAndOutOfRangeValuesAreReplaced)
{
    struct Case
    {
        float Settings::*field;
        float given;
        float expected;
    };
    const Case cases[] = {
        {&Settings::vowel, nan, 0.0f},    {&Settings::vowel, 3.0f, 1.0f},
        {&Settings::voice, -inf, 0.0f},   {&Settings::glide, inf, 0.0f},
        {&Settings::glide, 9.0f, 2.0f},   {&Settings::vibrato, nan, 0.0f},
        {&Settings::delay, nan, 0.0f},    {&Settings::time, nan, 0.02f},
        {&Settings::time, 4.0f, 1.5f},    {&Settings::feedback, 1.0f, 0.85f},
        {&Settings::feedback, inf, 0.0f}, {&Settings::attack, 0.0f, 0.002f},
        {&Settings::attack, nan, 0.002f}, {&Settings::release, -1.0f, 0.005f},
        {&Settings::release, 1e9f, 3.0f}, {&Settings::volume, nan, 0.0f},
        {&Settings::volume, 2.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        Synth synth;
        Settings s;
        s.*c.field = c.given;
        synth.configure(s);
        EXPECT_EQ(synth.settings().*c.field, c.expected) << "given " << c.given;
    }
}

#if defined(__SSE__)
// Hosts render with denormals read as zero, where a negative subnormal compares equal to 0
// and a plain clamp would hand it on, still negative, to whoever reads the live values.
TEST(Settings, NegativeSubnormalsLandOnZeroUnderTheHostsDenormalMode)
{
    constexpr unsigned flushAndReadAsZero = 0x8040;
    const float tiny = -127.0f * std::numeric_limits<float>::denorm_min();

    const unsigned saved = _mm_getcsr();
    _mm_setcsr(saved | flushAndReadAsZero);
    Synth fromKnob;
    Settings s;
    s.vowel = tiny;
    fromKnob.configure(s);
    Synth fromPad;
    fromPad.pad(60.0f, tiny, true);
    const float vowels[] = {fromKnob.vowelInUse(), fromPad.vowelInUse()};
    _mm_setcsr(saved);

    for (const float v : vowels)
    {
        EXPECT_GE(v, 0.0f);
        EXPECT_FALSE(std::signbit(v));
    }
}
#endif

TEST(SampleRate, EchoLinesHoldTwoSecondsAtTheClampedRate)
{
    struct Case
    {
        double rate;
        double used;
        std::size_t length;
    };
    for (const auto& c :
         {Case{8000.0, 8000.0, 16002}, Case{192000.0, 192000.0, 384002},
          Case{44100.0, 44100.0, 88202}, Case{1000.0, 8000.0, 16002}, Case{1e9, 192000.0, 384002},
          Case{std::numeric_limits<double>::quiet_NaN(), 48000.0, 96002},
          Case{-std::numeric_limits<double>::infinity(), 48000.0, 96002}})
    {
        Synth synth;
        synth.prepare(c.rate);
        EXPECT_EQ(synth.getSampleRate(), c.used) << c.rate;
        EXPECT_EQ(synth.echoLength(), c.length) << c.rate;
    }
}

TEST(Lifecycle, SilentBeforePrepare)
{
    Synth synth;
    synth.noteOn(60, 1.0f);
    for (int i = 0; i < 100; ++i)
    {
        const auto frame = synth.tick();
        ASSERT_EQ(frame.left, 0.0f);
        ASSERT_EQ(frame.right, 0.0f);
    }
    std::vector<float> left(100, 0.5f), right(100, 0.5f);
    EXPECT_EQ(synth.render(left.data(), right.data(), 100), 0.0f);
    EXPECT_EQ(left, std::vector<float>(100, 0.0f));
    EXPECT_EQ(right, std::vector<float>(100, 0.0f));
    EXPECT_EQ(synth.echoLength(), 0u);
}

TEST(Lifecycle, ResetRestartsFromSilenceAndKeepsSettings)
{
    Synth synth;
    synth.prepare(testRate);
    Settings s;
    s.insect = 11;
    synth.configure(s);
    synth.noteOn(60, 1.0f);
    synth.controller(7, 40);
    render(synth, 4800);
    synth.reset();
    EXPECT_EQ(synth.settings().insect, 11);
    EXPECT_EQ(synth.getGate(), 0.0f);
    EXPECT_EQ(synth.envelope(), 0.0f);
    EXPECT_EQ(peak(render(synth, 4800).left), 0.0);
}

// Hostile settings and events, then 20000 frames through tick() or through render().
Rendered playHostile(double rate, const Settings& s, bool byRuns)
{
    constexpr int length = 20000, run = 250, nextNote = 5000;
    Synth synth;
    synth.prepare(rate);
    synth.configure(s);
    synth.noteOn(127, nan);
    synth.noteOn(1000, inf);
    synth.noteOn(-40, 1.0f);
    synth.pad(inf, nan, true);
    synth.controller(7, 1000);
    synth.controller(-1, -1000);
    synth.pitchWheel(1 << 30);
    Rendered out;
    std::vector<float> left(run), right(run);
    for (int i = 0; i < length; i += run)
    {
        if (i % nextNote == 0)
            synth.noteOn(i % 128, 1.0f);
        if (!byRuns)
        {
            const auto more = render(synth, run);
            out.left.insert(out.left.end(), more.left.begin(), more.left.end());
            out.right.insert(out.right.end(), more.right.begin(), more.right.end());
            continue;
        }
        synth.render(left.data(), right.data(), run);
        out.left.insert(out.left.end(), left.begin(), left.end());
        out.right.insert(out.right.end(), right.begin(), right.end());
    }
    return out;
}

// Whatever arrives, every frame is finite and strictly inside (-1, 1).
TEST(Output, StaysFiniteAndBoundedUnderHostileInput)
{
    const Settings hostile[] = {
        {15, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan},
        {99, inf, -inf, inf, inf, inf, inf, inf, inf, inf, inf},
        {-99, 1e30f, 1e30f, -1e30f, 1e30f, 1e30f, 1e30f, 1e30f, 1e30f, 1e30f, 1e30f},
        {13, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.02f, 0.85f, 0.002f, 3.0f, 1.0f},
    };
    for (double rate : {8000.0, 192000.0})
        for (const auto& s : hostile)
            for (bool byRuns : {false, true})
            {
                const auto out = playHostile(rate, s, byRuns);
                for (const auto* channel : {&out.left, &out.right})
                    for (double v : *channel)
                        ASSERT_TRUE(std::isfinite(v) && std::abs(v) < 1.0)
                            << v << (byRuns ? " from render" : " from tick") << " at " << rate;
            }
}

} // namespace
} // namespace ombrix::test
