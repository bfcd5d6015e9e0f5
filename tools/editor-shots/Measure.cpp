#include "Shots.h"

#include "editor/Editor.h"
#include "plugin/Processor.h"
#include "tools/support/MessagePump.h"
#include "tools/support/OnScreen.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <iostream>
#include <sys/resource.h>
#include <thread>

namespace ombrix::shots
{
namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;
constexpr int note = 60;

double processCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t)
    { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double threadCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Plays the processor in real time, as a host's audio thread would, and keeps count of the
// CPU time it takes so that the editor's share can be told apart.
class AudioThread
{
public:
    explicit AudioThread(OmbrixProcessor& p) : processor(p)
    {
        worker = std::thread([this] { loop(); });
    }
    ~AudioThread()
    {
        running = false;
        worker.join();
    }
    double cpuSeconds() const { return cpu.load(); }

private:
    void loop()
    {
        juce::AudioBuffer<float> buffer(2, block);
        juce::MidiBuffer midi;
        const auto period = std::chrono::duration<double>(block / rate);
        auto next = std::chrono::steady_clock::now();
        while (running)
        {
            processor.processBlock(buffer, midi);
            cpu.store(threadCpuSeconds());
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            std::this_thread::sleep_until(next);
        }
    }

    OmbrixProcessor& processor;
    std::atomic<bool> running{true};
    std::atomic<double> cpu{0.0};
    std::thread worker;
};

void report(const char* what, double seconds, double process, double audio)
{
    const auto percent = [seconds](double cpu) { return 100.0 * cpu / seconds; };
    std::cout << what << ": process " << juce::String(percent(process), 1) << " % of one core"
              << " (audio thread " << juce::String(percent(audio), 1) << " %, editor and the rest "
              << juce::String(percent(process - audio), 1) << " %)\n";
}
} // namespace

void measure(const MeasureOptions& options)
{
    OmbrixProcessor processor;
    processor.prepareToPlay(rate, block);
    if (auto* insect = processor.parameters.getParameter(ids[insectParameter]))
        insect->setValueNotifyingHost(insect->convertTo0to1(static_cast<float>(options.insect)));

    onscreen::DesktopHost host({0, 0, options.width, options.height});
    OmbrixEditor editor(processor);
    host.place(editor, {0, 0, options.width, options.height});
    AudioThread audio(processor);

    const auto phase = [&](const char* what)
    {
        // Let the window settle before counting.
        ombrix::onscreen::pumpMessages(500);
        const double cpu0 = processCpuSeconds();
        const double audio0 = audio.cpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        onscreen::pumpMessages(static_cast<int>(options.seconds * 1000.0));
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        report(what, wall, processCpuSeconds() - cpu0, audio.cpuSeconds() - audio0);
    };

    std::cout << "editor " << options.width << " x " << options.height << ", insect "
              << options.insect << ", " << options.seconds << " s each\n";
    phase("idle    ");
    processor.keyboardState.noteOn(1, note, 0.8f);
    phase("sounding");
    processor.keyboardState.noteOff(1, note, 0.0f);
    host.removeAllChildren();
}

} // namespace ombrix::shots
