// Looking up the editor's words, the stored language, and the framework's texts per language.
#include "editor/Catalogue.h"
#include "plugin/StateKeys.h"
#include "resources/OmbrixData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace
{
namespace catalogue = ombrix::catalogue;

struct Catalogues
{
    juce::var languages = catalogue::parseLanguages();
    juce::var copy = catalogue::parseCopy();
};

const Catalogues& catalogues()
{
    static const Catalogues c;
    return c;
}

juce::String text(int language, const char* key)
{
    return catalogue::lookup(catalogues().languages, catalogues().copy, language, key);
}

TEST(EditorCatalogue, LooksUpByTheLanguagesRoute)
{
    EXPECT_EQ(text(0, "credit"), "Desarrollado por");
    EXPECT_EQ(text(0, "stop"), "Cortar todos los sonidos");
    EXPECT_EQ(text(2, "credit"), "Developed by");
    EXPECT_EQ(text(2, "m15"), "Cockchafer beetle");
    EXPECT_EQ(text(2, "time"), "Delay time");
    EXPECT_EQ(catalogue::routeOf(catalogues().languages, 10), "zh");
    EXPECT_EQ(catalogue::nativeNameOf(catalogues().languages, 0),
              juce::CharPointer_UTF8("Espa\xc3\xb1ol (Argentina)"));
}

TEST(EditorCatalogue, NothingFoundIsEmptyWithoutFallback)
{
    for (const int language : {0, 2, 27, ombrix::lastLanguage})
    {
        EXPECT_TRUE(text(language, "nonsense").isEmpty()) << language;
        EXPECT_TRUE(text(language, "").isEmpty()) << language;
        EXPECT_TRUE(text(language, nullptr).isEmpty()) << language;
    }
    EXPECT_TRUE(text(-1, "stop").isEmpty());
    EXPECT_TRUE(text(ombrix::numLanguages, "stop").isEmpty());
    EXPECT_TRUE(catalogue::lookup({}, {}, 0, "stop").isEmpty());
    EXPECT_TRUE(catalogue::lookup(catalogues().languages, {}, 2, "stop").isEmpty());
}

TEST(EditorCatalogue, RightToLeftAreExactlyTheNineLanguages)
{
    const std::set<int> expected{27, 67, 84, 99, 118, 119, 130, 171, 175};
    for (int i = 0; i < ombrix::numLanguages; ++i)
        EXPECT_EQ(catalogue::isRightToLeft(catalogues().languages, i), expected.count(i) == 1) << i;
    EXPECT_FALSE(catalogue::isRightToLeft(catalogues().languages, 999));
}

TEST(EditorCatalogue, FrameworkTextsForEveryLanguage)
{
    const auto source = juce::JSON::parse(
        juce::String::fromUTF8(OmbrixData::systemsource_json, OmbrixData::systemsource_jsonSize));
    ASSERT_EQ(source.getDynamicObject()->getProperties().size(), 31);

    // Spanish: the device settings dialog in Spanish.
    const juce::LocalisedStrings spanish(catalogue::frameworkTranslations("es"), false);
    EXPECT_EQ(spanish.translate("Sample rate:"), "Frecuencia de muestreo:");
    EXPECT_NE(spanish.translate("Audio device type:"), "Audio device type:");

    // Every language carries all 31 texts, each read back exactly as the catalogue has it
    // (the text format escapes nothing away). "OK" appears twice and keeps one translation.
    const auto all = juce::JSON::parse(
        juce::String::fromUTF8(OmbrixData::systemcopy_json, OmbrixData::systemcopy_jsonSize));
    for (int i = 0; i < ombrix::numLanguages; ++i)
    {
        const auto route = catalogue::routeOf(catalogues().languages, i);
        const juce::LocalisedStrings strings(catalogue::frameworkTranslations(route), false);
        const auto texts = all.getProperty(juce::Identifier(route), {});
        for (const auto& entry : source.getDynamicObject()->getProperties())
        {
            const auto english = entry.value.toString();
            if (english == "OK")
                continue;
            EXPECT_EQ(strings.translate(english, "<missing>"),
                      texts.getProperty(entry.name, {}).toString())
                << route << " " << entry.name.toString();
        }
    }
    EXPECT_TRUE(catalogue::frameworkTranslations("xx").isEmpty());
    EXPECT_TRUE(catalogue::frameworkTranslations({}).isEmpty());
}

} // namespace
