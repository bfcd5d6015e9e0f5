// Each kind of vector maths the processor has, against the scalar library functions and
// against each other inside the voice.
#include "engine/ArrayMaths.h"
#include "Analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ombrix::test
{
namespace
{

constexpr double twoPi = 6.283185307179586;
constexpr double sentinel = 12345.0;

class Kernel : public testing::TestWithParam<MathsKernel>
{
protected:
    void SetUp() override
    {
        if (!mathsAvailable(GetParam()))
            GTEST_SKIP() << "not in this build or not on this processor";
    }

    const ArrayMaths& maths() const { return arrayMaths(GetParam()); }
};

// Arguments over the ranges the voice uses, at every count a run's tail can leave; one
// value past the end must stay untouched.
void checkFunction(void (*function)(const double*, double*, int), double (*expected)(double),
                   double low, double high, const char* name)
{
    for (int count : {0, 1, 2, 3, 4, 5, 6, 7, 9, 64, 128})
    {
        std::vector<double> in(static_cast<std::size_t>(count) + 1, sentinel);
        for (int i = 0; i < count; ++i)
            in[static_cast<std::size_t>(i)] = low + (high - low) * i / std::max(1, count - 1);
        std::vector<double> out(in.size(), sentinel);
        function(in.data(), out.data(), count);
        for (int i = 0; i < count; ++i)
        {
            const auto k = static_cast<std::size_t>(i);
            const double want = expected(in[k]);
            ASSERT_NEAR(out[k], want, 1e-15 * std::max(1.0, std::abs(want)))
                << name << "(" << in[k] << "), " << count << " values";
        }
        ASSERT_EQ(out.back(), sentinel) << name << " wrote past " << count << " values";

        function(in.data(), in.data(), count); // in place
        ASSERT_TRUE(std::equal(in.begin(), in.end(), out.begin())) << name << " in place";
    }
}

TEST_P(Kernel, FunctionsMatchTheScalarLibrary)
{
    // The output clip's exp goes far down; the chirp's up to e^45.
    checkFunction(
        maths().exp, [](double x) { return std::exp(x); }, -80.0, 45.0, "exp");
    checkFunction(
        maths().exp2, [](double x) { return std::exp2(x); }, -0.12, 0.12, "exp2");
    checkFunction(
        maths().sinOfCycles, [](double x) { return std::sin(twoPi * x); }, 0.0, 1.0, "sin");

    std::vector<double> x(67), sine(x.size() + 1, sentinel), cosine(x.size() + 1, sentinel);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<double>(i) / static_cast<double>(x.size() - 1);
    const int count = static_cast<int>(x.size());
    maths().sinCosOfCycles(x.data(), sine.data(), cosine.data(), count);
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_NEAR(sine[i], std::sin(twoPi * x[i]), 1e-15) << x[i];
        ASSERT_NEAR(cosine[i], std::cos(twoPi * x[i]), 1e-15) << x[i];
    }
    EXPECT_EQ(sine.back(), sentinel);
    EXPECT_EQ(cosine.back(), sentinel);
    maths().sinCosOfCycles(x.data(), x.data(), cosine.data(), count); // sine over its input
    EXPECT_TRUE(std::equal(x.begin(), x.end(), sine.begin()));
}

TEST_P(Kernel, VoiceSoundsTheSameAsWithTheScalarFunctions)
{
    if (GetParam() == MathsKernel::scalar)
        GTEST_SKIP() << "the comparison's own baseline";
    for (int insect = 0; insect < 16; ++insect)
    {
        Settings s;
        s.insect = insect;
        s.vibrato = 0.7f;
        s.delay = 0.5f;
        s.time = 0.03f;
        s.feedback = 0.6f;
        Rendered out[2];
        for (int k = 0; k < 2; ++k)
        {
            Synth synth;
            synth.prepare(testRate);
            synth.configure(s);
            synth.useMaths(k == 0 ? MathsKernel::scalar : GetParam());
            synth.noteOn(48 + 3 * insect, 0.9f);
            std::vector<float> left(4800), right(4800);
            synth.render(left.data(), right.data(), 4800);
            out[k] = {{left.begin(), left.end()}, {right.begin(), right.end()}};
        }
        double worst = 0.0;
        for (std::size_t i = 0; i < out[0].left.size(); ++i)
            worst = std::max({worst, std::abs(out[0].left[i] - out[1].left[i]),
                              std::abs(out[0].right[i] - out[1].right[i])});
        EXPECT_LT(worst, 1e-9) << "insect " << insect;
        EXPECT_GT(peak(out[1].left), 0.01) << "insect " << insect;
    }
}

std::string kernelName(const testing::TestParamInfo<MathsKernel>& kernel)
{
    constexpr const char* names[] = {"Scalar", "Sse2", "Avx2"};
    return names[static_cast<int>(kernel.param)];
}

INSTANTIATE_TEST_SUITE_P(Each, Kernel,
                         testing::Values(MathsKernel::scalar, MathsKernel::sse2, MathsKernel::avx2),
                         kernelName);

} // namespace
} // namespace ombrix::test
