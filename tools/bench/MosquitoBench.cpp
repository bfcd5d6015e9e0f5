// Time to paint one mosquito frame over the park, as the editor's view does it.
#include "render3d/Mosquito3D.h"

#include <benchmark/benchmark.h>

namespace
{
// Arguments: width, height, insect. The editor's wide layout and twice that; the
// antenna-less common mosquito and the katydid, which offers the most triangles.
void MosquitoFrame(benchmark::State& state)
{
    // The backdrop comes from the framework's image cache, which runs on messages.
    juce::ScopedJuceInitialiser_GUI framework;
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int insect = static_cast<int>(state.range(2));
    juce::Image image(juce::Image::ARGB, width, height, true);
    float phase = 0.0f;
    for (auto _ : state)
    {
        juce::Graphics g(image);
        ombrix::paintMosquito3D(g, image.getBounds(), 0.5f, 0.5f, phase, true, true, insect);
        phase += 0.033f; // a sounding tick, so every frame differs as in the editor
        benchmark::DoNotOptimize(image.getPixelAt(width / 2, height / 2));
    }
}
BENCHMARK(MosquitoFrame)
    ->Args({512, 225, 0})
    ->Args({512, 225, 13})
    ->Args({1024, 450, 0})
    ->Args({1024, 450, 13})
    ->Unit(benchmark::kMillisecond);
} // namespace
