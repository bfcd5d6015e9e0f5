#include "Catalogue.h"

#include "plugin/StateKeys.h"
#include "resources/OmbrixData.h"

#include <cmath>

namespace ombrix::catalogue
{
namespace
{
juce::var parse(const char* data, int size)
{
    return juce::JSON::parse(juce::String::fromUTF8(data, size));
}

juce::String member(const juce::var& object, const juce::String& name)
{
    if (name.isEmpty())
        return {};
    return object.getProperty(juce::Identifier(name), {}).toString();
}

juce::var entryOf(const juce::var& languages, int language)
{
    if (!languages.isArray() || language < 0 || language >= languages.size())
        return {};
    return languages[language];
}

// The one quoting LocalisedStrings reads back: backslash escapes for quotes and line breaks.
juce::String quoted(const juce::String& text)
{
    return "\"" +
           text.replace("\"", "\\\"")
               .replace("\r", "\\r")
               .replace("\n", "\\n")
               .replace("\t", "\\t") +
           "\"";
}
} // namespace

juce::var parseLanguages()
{
    return parse(OmbrixData::languageoptions_json, OmbrixData::languageoptions_jsonSize);
}

juce::var parseCopy()
{
    return parse(OmbrixData::copy_json, OmbrixData::copy_jsonSize);
}

juce::String routeOf(const juce::var& languages, int language)
{
    return member(entryOf(languages, language), "route");
}

juce::String nativeNameOf(const juce::var& languages, int language)
{
    return member(entryOf(languages, language), "native");
}

bool isRightToLeft(const juce::var& languages, int language)
{
    return member(entryOf(languages, language), "dir") == "rtl";
}

juce::String lookup(const juce::var& languages, const juce::var& copy, int language,
                    const char* key)
{
    if (key == nullptr || *key == 0)
        return {};
    const auto route = routeOf(languages, language);
    if (route.isEmpty())
        return {};
    return member(copy.getProperty(juce::Identifier(route), {}), juce::String::fromUTF8(key));
}

juce::String frameworkTranslations(const juce::String& route)
{
    if (route.isEmpty())
        return {};
    const auto source = parse(OmbrixData::systemsource_json, OmbrixData::systemsource_jsonSize);
    const auto all = parse(OmbrixData::systemcopy_json, OmbrixData::systemcopy_jsonSize);
    const auto texts = all.getProperty(juce::Identifier(route), {});
    const auto* numbers = source.getDynamicObject();
    if (numbers == nullptr || texts.getDynamicObject() == nullptr)
        return {};

    juce::String result;
    result << "language: " << route << "\n";
    for (const auto& entry : numbers->getProperties())
    {
        const auto english = entry.value.toString();
        const auto translated = texts.getProperty(entry.name, {}).toString();
        if (english.isNotEmpty() && translated.isNotEmpty())
            result << quoted(english) << " = " << quoted(translated) << "\n";
    }
    return result;
}

} // namespace ombrix::catalogue
