// Whole runs through render() against one tick() per sample, with every kind of event
// between the runs.
#include "Analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

namespace ombrix::test
{
namespace
{

struct Event
{
    int at;
    std::function<void(Synth&)> apply;
};

Settings echoing(int insect)
{
    Settings s;
    s.insect = insect;
    s.glide = 0.05f;
    s.vibrato = 0.3f;
    s.delay = 0.4f;
    s.time = 0.02f; // shorter than a few runs
    s.feedback = 0.8f;
    s.volume = 0.9f;
    return s;
}

// Notes, the pedal, the wheel, the pad, every controller, and new settings as the
// processor passes them at block starts.
const std::vector<Event>& script()
{
    static const std::vector<Event> events{
        {0, [](Synth& s) { s.noteOn(60, 1.0f); }},
        {700, [](Synth& s) { s.controller(1, 127); }},
        {701, [](Synth& s) { s.noteOn(67, 0.5f); }},
        {2000, [](Synth& s) { s.pitchWheel(0); }},
        {2049, [](Synth& s) { s.controller(5, 10); }},
        {3000,
         [](Synth& s)
         {
             s.controller(64, 127);
             s.noteOff(67);
             s.noteOff(60);
         }},
        {4100, [](Synth& s) { s.controller(64, 0); }},
        {5000, [](Synth& s) { s.pad(70.5f, 0.8f, true); }},
        {5033, [](Synth& s) { s.pad(75.0f, 0.2f, true); }},
        {6000, [](Synth& s) { s.pad(0.0f, 0.0f, false); }},
        {6500,
         [](Synth& s)
         {
             s.noteOn(48, 0.7f);
             s.controller(13, 90);
             s.controller(12, 127);
             s.controller(7, 80);
         }},
        {9000,
         [](Synth& s)
         {
             auto settings = echoing(11);
             settings.attack = 0.002f;
             settings.release = 0.005f;
             s.configure(settings);
         }},
        {12000, [](Synth& s) { s.controller(123, 0); }},
        {13000, [](Synth& s) { s.noteOn(90, 1.0f); }},
        {15000, [](Synth& s) { s.controller(120, 0); }},
        {15001, [](Synth& s) { s.noteOn(30, 0.3f); }},
        {20000, [](Synth& s) { s.configure(echoing(13)); }},
    };
    return events;
}
constexpr int length = 26000;

Rendered play(double rate, bool byRuns)
{
    constexpr int chunks[] = {5, Synth::runLength,    1, 333, Synth::runLength + 1,
                              2, Synth::runLength - 1};
    Synth synth;
    synth.prepare(rate);
    synth.configure(echoing(3));
    std::vector<float> left(length), right(length);
    const auto& events = script();
    std::size_t chunk = 0;
    for (std::size_t k = 0; k < events.size(); ++k)
    {
        events[k].apply(synth);
        const int end = k + 1 < events.size() ? events[k + 1].at : length;
        for (int i = events[k].at; i < end;)
        {
            const auto at = static_cast<std::size_t>(i);
            if (!byRuns)
            {
                const auto frame = synth.tick();
                left[at] = frame.left;
                right[at] = frame.right;
                ++i;
                continue;
            }
            const int n = std::min(chunks[chunk++ % std::size(chunks)], end - i);
            synth.render(&left[at], &right[at], n);
            i += n;
        }
    }
    return {{left.begin(), left.end()}, {right.begin(), right.end()}};
}

TEST(Render, RunsBetweenEventsSoundLikeSampleBySample)
{
    for (double rate : {44100.0, 8000.0})
    {
        const auto ticked = play(rate, false);
        const auto rendered = play(rate, true);
        double worst = 0.0;
        for (std::size_t i = 0; i < ticked.left.size(); ++i)
            worst = std::max({worst, std::abs(ticked.left[i] - rendered.left[i]),
                              std::abs(ticked.right[i] - rendered.right[i])});
        EXPECT_LT(worst, 1e-6) << rate << " Hz";
        EXPECT_GT(peak(rendered.left), 0.1) << "the script should be heard";
    }
}

TEST(Render, UnstoredChannelsAreStillRenderedAndMeasured)
{
    auto settings = echoing(8);
    settings.delay = 1.0f;
    Synth a, b;
    for (Synth* s : {&a, &b})
    {
        s->prepare(testRate);
        s->configure(settings);
        s->noteOn(64, 1.0f);
    }
    constexpr std::size_t third = 1000, n = 3 * third;
    std::vector<float> left(n), right(n);
    const float peakA = a.render(left.data(), right.data(), static_cast<int>(n));
    float expected = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        expected = std::max({expected, std::abs(left[i]), std::abs(right[i])});
    EXPECT_EQ(peakA, expected);
    EXPECT_GT(peakA, 0.0f);

    // The same frames with one channel or none stored: same peak, same voice afterwards.
    std::vector<float> onlyLeft(third, 9.0f), onlyRight(third, 9.0f);
    const float peakB = std::max({b.render(nullptr, nullptr, static_cast<int>(third)),
                                  b.render(onlyLeft.data(), nullptr, static_cast<int>(third)),
                                  b.render(nullptr, onlyRight.data(), static_cast<int>(third))});
    EXPECT_EQ(peakB, peakA);
    EXPECT_TRUE(std::equal(onlyLeft.begin(), onlyLeft.end(), left.begin() + third));
    EXPECT_TRUE(std::equal(onlyRight.begin(), onlyRight.end(), right.begin() + 2 * third));

    std::vector<float> leftA(n), rightA(n), leftB(n), rightB(n);
    a.render(leftA.data(), rightA.data(), static_cast<int>(n));
    b.render(leftB.data(), rightB.data(), static_cast<int>(n));
    EXPECT_EQ(leftA, leftB);
    EXPECT_EQ(rightA, rightB);
}

} // namespace
} // namespace ombrix::test
