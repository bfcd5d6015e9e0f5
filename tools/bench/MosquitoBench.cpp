// Time to paint one mosquito frame over the park, as the editor's view does it, and the
// three stages of such a frame on their own.
#include "render3d/Mosquito3D.h"
#include "render3d/MosquitoModel.h"
#include "resources/OmbrixData.h"

#include <benchmark/benchmark.h>

namespace
{
// A sounding tick's clock step, so every frame differs as in the editor.
constexpr float tickStep = 0.033f;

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
        phase += tickStep;
        benchmark::DoNotOptimize(image.getPixelAt(width / 2, height / 2));
    }
}
BENCHMARK(MosquitoFrame)
    ->Args({512, 225, 0})
    ->Args({512, 225, 13})
    ->Args({1024, 450, 0})
    ->Args({1024, 450, 13})
    ->Unit(benchmark::kMillisecond);

// The stages of the katydid's frame at 512 x 225: building and culling the triangles,
// sorting and filling them, and the backdrop.
const juce::Rectangle<int> wide{512, 225};
constexpr int katydid = 13;

void MosquitoStageBuild(benchmark::State& state)
{
    float phase = 0.0f;
    for (auto _ : state)
    {
        auto scene = ombrix::makeMosquitoScene(wide, 0.5f, 0.5f, phase, true, katydid);
        phase += tickStep;
        benchmark::DoNotOptimize(scene.triangles.data());
    }
}
BENCHMARK(MosquitoStageBuild)->Unit(benchmark::kMillisecond);

void MosquitoStageDraw(benchmark::State& state)
{
    juce::Image image(juce::Image::ARGB, wide.getWidth(), wide.getHeight(), true);
    const auto built = ombrix::makeMosquitoScene(wide, 0.5f, 0.5f, 1.0f, true, katydid);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = built;
        state.ResumeTiming();
        juce::Graphics g(image);
        scene.draw(g);
        benchmark::DoNotOptimize(image.getPixelAt(256, 112));
    }
    state.counters["triangles"] = static_cast<double>(built.triangles.size());
}
BENCHMARK(MosquitoStageDraw)->Unit(benchmark::kMillisecond);

void MosquitoStageBackdrop(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI framework;
    juce::Image image(juce::Image::ARGB, wide.getWidth(), wide.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        const auto park =
            juce::ImageCache::getFromMemory(OmbrixData::park_png, OmbrixData::park_pngSize);
        g.drawImage(park, wide.toFloat(), juce::RectanglePlacement::fillDestination);
        benchmark::DoNotOptimize(image.getPixelAt(256, 112));
    }
}
BENCHMARK(MosquitoStageBackdrop)->Unit(benchmark::kMillisecond);
} // namespace
