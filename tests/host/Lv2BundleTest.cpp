// The LV2 bundle on its own: what its files declare, and the plug-in driven through the bare
// LV2 interface by a host that offers only what the plug-in requires.
#include "engine/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <lv2/atom/atom.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/midi/midi.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace ombrix::test
{
namespace
{

juce::File bundle()
{
    return juce::File(OMBRIX_LV2_BUNDLE);
}

TEST(Lv2Bundle, ManifestNamesTheStableUri)
{
    // Hosts find the plug-in of a saved session by this URI: made of the product site's
    // host only, never of anything that changes between versions.
    const juce::String uri(OMBRIX_LV2_URI);
    EXPECT_EQ(uri, juce::String("https://") + OMBRIX_PRODUCT_HOST + "/velloq-ombrix/lv2");

    const auto manifest = bundle().getChildFile("manifest.ttl").loadFileAsString();
    EXPECT_TRUE(manifest.contains("<" + uri + ">\n\ta lv2:Plugin")) << manifest;
    const auto dsp = bundle().getChildFile("dsp.ttl").loadFileAsString();
    EXPECT_TRUE(dsp.contains("a lv2:InstrumentPlugin")) << dsp;
    EXPECT_TRUE(dsp.contains("doap:name \"Velloq Ombrix\"")) << dsp;
}

// LV2 has no parameter index; the bundle lists the parameters in the instrument's order,
// which hosts that keep the file's order show.
TEST(Lv2Bundle, DeclaresTheParametersInOrder)
{
    const auto dsp = bundle().getChildFile("dsp.ttl").loadFileAsString();
    const auto writable = dsp.fromFirstOccurrenceOf("patch:writable", false, false)
                              .upToFirstOccurrenceOf(";", false, false);
    juce::StringArray declared;
    declared.addTokens(writable, " \t\n,", "");
    declared.removeEmptyStrings();

    juce::StringArray expected;
    for (const auto* id : ids)
        expected.add(juce::String("plug:") + id);
    EXPECT_EQ(declared, expected) << writable;
}

// A URID map of the host's own.
class UridMap
{
public:
    LV2_URID operator()(const char* uri) { return map(this, uri); }
    LV2_URID_Map feature{this, &UridMap::map};

private:
    static LV2_URID map(LV2_URID_Map_Handle handle, const char* uri)
    {
        auto& known = static_cast<UridMap*>(handle)->ids;
        return known.emplace(uri, static_cast<LV2_URID>(known.size() + 1)).first->second;
    }
    std::map<std::string, LV2_URID> ids;
};

// The features a host offers. The plug-in requires the URID map, the options (with the
// maximum block length) and the promise of bounded blocks; nothing else is offered here.
struct Features
{
    bool map = true, options = true, bounded = true, maxBlock = true;
};

class MinimalHost
{
public:
    static constexpr double rate = 48000.0;
    static constexpr int32_t maxBlock = 512;

    // Port indices as the bundle declares them; latency, free-wheeling and enabled are
    // optional connections and stay unconnected here.
    enum Port : uint32_t
    {
        left = 0,
        right = 1,
        events = 2,
        notifications = 3
    };

    MinimalHost()
    {
        const auto binaries = bundle().findChildFiles(juce::File::findFiles, false, "*.so");
        if (binaries.size() == 1 && library.open(binaries[0].getFullPathName()))
            if (auto* entry = reinterpret_cast<LV2_Descriptor_Function>(
                    library.getFunction("lv2_descriptor")))
                descriptor = entry(0);
    }

    ~MinimalHost()
    {
        if (instance != nullptr)
        {
            descriptor->deactivate(instance);
            descriptor->cleanup(instance);
        }
    }

    const LV2_Descriptor* descriptor = nullptr;

    LV2_Handle instantiate(const Features& offered)
    {
        options.clear();
        if (offered.maxBlock)
            options.push_back({LV2_OPTIONS_INSTANCE, 0, urids(LV2_BUF_SIZE__maxBlockLength),
                               sizeof(maxBlockValue), urids(LV2_ATOM__Int), &maxBlockValue});
        options.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});

        mapFeature = {LV2_URID__map, &urids.feature};
        optionsFeature = {LV2_OPTIONS__options, options.data()};
        boundedFeature = {LV2_BUF_SIZE__boundedBlockLength, nullptr};
        std::vector<const LV2_Feature*> features;
        if (offered.map)
            features.push_back(&mapFeature);
        if (offered.options)
            features.push_back(&optionsFeature);
        if (offered.bounded)
            features.push_back(&boundedFeature);
        features.push_back(nullptr);

        const auto path = juce::File::addTrailingSeparator(bundle().getFullPathName());
        return descriptor->instantiate(descriptor, rate, path.toRawUTF8(), features.data());
    }

    bool start()
    {
        instance = instantiate({});
        if (instance == nullptr)
            return false;
        descriptor->connect_port(instance, left, leftOut.data());
        descriptor->connect_port(instance, right, rightOut.data());
        descriptor->connect_port(instance, events, input.data());
        descriptor->connect_port(instance, notifications, output.data());
        descriptor->activate(instance);
        clearEvents();
        return true;
    }

    void addMidi(int64_t frame, std::initializer_list<uint8_t> bytes)
    {
        auto* sequence = inputSequence();
        auto* event = reinterpret_cast<LV2_Atom_Event*>(
            reinterpret_cast<uint8_t*>(&sequence->body) + sequence->atom.size);
        event->time.frames = frame;
        event->body.type = urids(LV2_MIDI__MidiEvent);
        event->body.size = static_cast<uint32_t>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(event + 1));
        sequence->atom.size +=
            lv2_atom_pad_size(static_cast<uint32_t>(sizeof(LV2_Atom_Event) + bytes.size()));
    }

    // Runs one block and returns its peak; a sample left unwritten or not finite gives
    // infinity, which fails every bound the tests check.
    float run(uint32_t samples)
    {
        constexpr float unwritten = 1e30f;
        std::fill(leftOut.begin(), leftOut.end(), unwritten);
        std::fill(rightOut.begin(), rightOut.end(), unwritten);
        auto* notes = reinterpret_cast<LV2_Atom*>(output.data());
        notes->type = 0;
        notes->size = static_cast<uint32_t>(output.size() * sizeof(output[0]) - sizeof(LV2_Atom));

        descriptor->run(instance, samples);
        clearEvents();

        float peak = 0.0f;
        for (const auto* channel : {&leftOut, &rightOut})
            for (uint32_t i = 0; i < samples; ++i)
            {
                const float v = (*channel)[i];
                if (!std::isfinite(v) || v == unwritten)
                    return std::numeric_limits<float>::infinity();
                peak = std::max(peak, std::abs(v));
            }
        return peak;
    }

private:
    LV2_Atom_Sequence* inputSequence()
    {
        return reinterpret_cast<LV2_Atom_Sequence*>(input.data());
    }

    void clearEvents()
    {
        auto* sequence = inputSequence();
        sequence->atom.type = urids(LV2_ATOM__Sequence);
        sequence->atom.size = sizeof(LV2_Atom_Sequence_Body);
        sequence->body.unit = 0;
        sequence->body.pad = 0;
    }

    juce::DynamicLibrary library;
    UridMap urids;
    int32_t maxBlockValue = maxBlock;
    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature{}, optionsFeature{}, boundedFeature{};
    LV2_Handle instance = nullptr;
    std::vector<float> leftOut = std::vector<float>(maxBlock), rightOut = leftOut;
    // 64-bit words keep the atoms aligned as LV2 requires.
    std::vector<uint64_t> input = std::vector<uint64_t>(1024), output = input;
};

TEST(Lv2Bundle, RefusesAHostWithoutARequiredFeature)
{
    MinimalHost host;
    ASSERT_NE(host.descriptor, nullptr) << "no LV2 entry point in " << OMBRIX_LV2_BUNDLE;
    EXPECT_STREQ(host.descriptor->URI, OMBRIX_LV2_URI);

    struct Case
    {
        const char* what;
        Features offered;
    };
    for (const auto& c : {Case{"no URID map", {false, true, true, true}},
                          Case{"no options", {true, false, true, true}},
                          Case{"no bounded blocks", {true, true, false, true}},
                          Case{"no maximum block length", {true, true, true, false}}})
    {
        const auto instance = host.instantiate(c.offered);
        EXPECT_EQ(instance, nullptr) << c.what;
        if (instance != nullptr)
            host.descriptor->cleanup(instance);
    }
}

// No optional feature, the optional ports unconnected, most blocks without events and of
// changing length (0 included): the voice still plays, stops and never writes garbage.
TEST(Lv2Bundle, PlaysForAHostThatOffersOnlyWhatIsRequired)
{
    MinimalHost host;
    ASSERT_NE(host.descriptor, nullptr);
    ASSERT_TRUE(host.start());

    for (uint32_t samples : {512u, 0u, 1u, 37u, 256u})
        EXPECT_EQ(host.run(samples), 0.0f) << samples;

    host.addMidi(0, {0x90, 60, 100});
    float peak = 0.0f;
    for (uint32_t samples : {1u, 0u, 37u, 512u, 5u, 300u, 512u, 64u})
    {
        const float p = host.run(samples);
        EXPECT_LE(p, 1.0f) << samples;
        peak = std::max(peak, p);
    }
    EXPECT_GT(peak, 0.05f);

    host.addMidi(0, {0xB0, 120, 0}); // all sound off
    host.run(512);
    float after = 0.0f;
    for (uint32_t samples : {512u, 100u, 512u, 512u})
        after = std::max(after, host.run(samples));
    EXPECT_LT(after, 1e-6f);
}

} // namespace
} // namespace ombrix::test
