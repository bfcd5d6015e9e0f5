// The generated table of embedded files: symbols, sizes, name lists and lookups.
#include "resources/OmbrixData.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>

namespace
{

juce::File resourceFile(const char* name)
{
    return juce::File(OMBRIX_SOURCE_DIR).getChildFile("resources").getChildFile(name);
}

TEST(ResourceTable, FourteenNamesInTableOrder)
{
    struct Entry
    {
        const char* name;
        const char* file;
    };
    constexpr Entry expected[] = {
        {"copy_json", "copy.json"},
        {"languageoptions_json", "language-options.json"},
        {"systemsource_json", "system-source.json"},
        {"systemcopy_json", "system-copy.json"},
        {"park_png", "park.png"},
        {"RobotoCondensedBold_ttf", "RobotoCondensed-Bold.ttf"},
        {"wordmark_png", "wordmark.png"},
        {"studio_png", "studio.png"},
        {"brand_png", "brand.png"},
        {"approved_png", "approved.png"},
        {"swatter_png", "swatter.png"},
        {"mosquitoup_png", "mosquito-up.png"},
        {"mosquitoflat_png", "mosquito-flat.png"},
        {"mosquitosplash_png", "mosquito-splash.png"},
    };
    ASSERT_EQ(OmbrixData::namedResourceListSize, 14);
    for (int i = 0; i < 14; ++i)
    {
        EXPECT_STREQ(OmbrixData::namedResourceList[i], expected[i].name) << i;
        EXPECT_STREQ(OmbrixData::originalFilenames[i], expected[i].file) << i;
    }
}

TEST(ResourceTable, EveryEntryHoldsTheFileBytesAndATrailingZero)
{
    for (int i = 0; i < OmbrixData::namedResourceListSize; ++i)
    {
        const char* name = OmbrixData::namedResourceList[i];
        int size = -1;
        const char* data = OmbrixData::getNamedResource(name, size);
        ASSERT_NE(data, nullptr) << name;

        juce::MemoryBlock onDisk;
        ASSERT_TRUE(resourceFile(OmbrixData::originalFilenames[i]).loadFileAsData(onDisk)) << name;
        EXPECT_EQ(static_cast<size_t>(size), onDisk.getSize()) << name;
        EXPECT_EQ(std::memcmp(data, onDisk.getData(), onDisk.getSize()), 0) << name;
        EXPECT_EQ(data[size], 0) << name;
        EXPECT_STREQ(OmbrixData::getNamedResourceOriginalFilename(name),
                     OmbrixData::originalFilenames[i]);
    }
}

TEST(ResourceTable, SymbolsAndSizesMatchTheLookups)
{
    int size = 0;
    EXPECT_EQ(OmbrixData::getNamedResource("park_png", size), OmbrixData::park_png);
    EXPECT_EQ(size, OmbrixData::park_pngSize);
    EXPECT_EQ(OmbrixData::getNamedResource("RobotoCondensedBold_ttf", size),
              OmbrixData::RobotoCondensedBold_ttf);
    EXPECT_EQ(size, OmbrixData::RobotoCondensedBold_ttfSize);
    EXPECT_STREQ(OmbrixData::getNamedResourceOriginalFilename("mosquitosplash_png"),
                 "mosquito-splash.png");
    EXPECT_STREQ(OmbrixData::getNamedResourceOriginalFilename("RobotoCondensedBold_ttf"),
                 "RobotoCondensed-Bold.ttf");
}

TEST(ResourceTable, UnknownNamesGiveNothing)
{
    for (const char* name :
         {"park.png", "", "Park_png", "PARK_PNG", "park_pngx", "park_pn", "Copy_json"})
    {
        int size = 99;
        EXPECT_EQ(OmbrixData::getNamedResource(name, size), nullptr) << name;
        EXPECT_EQ(size, 0) << name;
        EXPECT_EQ(OmbrixData::getNamedResourceOriginalFilename(name), nullptr) << name;
    }
    int size = 99;
    EXPECT_EQ(OmbrixData::getNamedResource(nullptr, size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(OmbrixData::getNamedResourceOriginalFilename(nullptr), nullptr);
}

// Lookup by name compares hashes only: a different name with the same 31-multiplier
// hash finds the same bytes. "swatter_png" with "te" turned into "uF" keeps the hash
// (31 x 1 - 31 = 0); likewise "copy_json" -> "copy_kTon" hashes to 1505384306.
TEST(ResourceTable, NamesAreFoundByTheirHash)
{
    int size = 0;
    EXPECT_EQ(OmbrixData::getNamedResource("swatuFr_png", size), OmbrixData::swatter_png);
    EXPECT_EQ(size, OmbrixData::swatter_pngSize);
    EXPECT_EQ(OmbrixData::getNamedResourceOriginalFilename("swatuFr_png"), nullptr);

    unsigned int hash = 0;
    for (const char c : std::string("copy_kTon"))
        hash =
            31u * hash + static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(c)));
    EXPECT_EQ(hash, 1505384306u);
    EXPECT_EQ(OmbrixData::getNamedResource("copy_kTon", size), OmbrixData::copy_json);
    EXPECT_EQ(size, OmbrixData::copy_jsonSize);
}

TEST(ResourceTable, PicturesDecodeAtTheirSizes)
{
    struct Picture
    {
        const char* data;
        int size, width, height;
        bool alpha;
    };
    const Picture pictures[] = {
        {OmbrixData::park_png, OmbrixData::park_pngSize, 1881, 836, false},
        {OmbrixData::wordmark_png, OmbrixData::wordmark_pngSize, 2110, 545, true},
        {OmbrixData::studio_png, OmbrixData::studio_pngSize, 1254, 1254, true},
        {OmbrixData::brand_png, OmbrixData::brand_pngSize, 1254, 1254, true},
        {OmbrixData::approved_png, OmbrixData::approved_pngSize, 237, 84, true},
        {OmbrixData::swatter_png, OmbrixData::swatter_pngSize, 320, 140, true},
        {OmbrixData::mosquitoup_png, OmbrixData::mosquitoup_pngSize, 236, 230, true},
        {OmbrixData::mosquitoflat_png, OmbrixData::mosquitoflat_pngSize, 320, 132, true},
        {OmbrixData::mosquitosplash_png, OmbrixData::mosquitosplash_pngSize, 320, 167, true},
    };
    for (const auto& p : pictures)
    {
        const auto image = juce::ImageCache::getFromMemory(p.data, p.size);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), p.width);
        EXPECT_EQ(image.getHeight(), p.height);
        EXPECT_EQ(image.hasAlphaChannel(), p.alpha) << p.width << "x" << p.height;
        if (p.alpha) // real transparency around the subject
            EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0);
    }
}

TEST(ResourceTable, FontIsRobotoCondensedBold)
{
    const auto typeface = juce::Typeface::createSystemTypefaceFor(
        OmbrixData::RobotoCondensedBold_ttf,
        static_cast<size_t>(OmbrixData::RobotoCondensedBold_ttfSize));
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->getName(), "Roboto Condensed");
    EXPECT_TRUE(typeface->getStyle().containsIgnoreCase("Bold"));
}

} // namespace
