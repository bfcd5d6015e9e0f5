#include "Shots.h"

#include "editor/Catalogue.h"
#include "editor/Editor.h"
#include "plugin/Processor.h"
#include "tools/support/MessagePump.h"
#include "tools/support/OnScreen.h"

#include <iostream>

namespace ombrix::shots
{
namespace
{
struct Shot
{
    const char* file;
    const char* route;
    int width, height;
    int insect;
    bool zoomed, help;
};

// The editor's provisional size in twelve scripts, then the widest content, the narrowest
// window at 200 % and the help shown.
constexpr Shot shots[] = {
    {"01-es", "es", 1000, 820, 0, false, false},
    {"02-en", "en", 1000, 820, 1, false, false},
    {"03-ar", "ar", 1000, 820, 2, false, false},
    {"04-he", "he", 1000, 820, 3, false, false},
    {"05-ja", "ja", 1000, 820, 4, false, false},
    {"06-zh", "zh", 1000, 820, 5, false, false},
    {"07-ko", "ko", 1000, 820, 6, false, false},
    {"08-hi", "hi", 1000, 820, 7, false, false},
    {"09-am", "am", 1000, 820, 8, false, false},
    {"10-th", "th", 1000, 820, 10, false, false},
    {"11-ka", "ka", 1000, 820, 11, false, false},
    {"12-ru", "ru", 1000, 820, 12, false, false},
    {"13-wide-1370", "en", 1370, 900, 13, false, false},
    {"14-narrow-320-at-200", "es", 320, 1000, 14, true, false},
    {"15-help", "en", 1000, 820, 15, false, true},
};

constexpr float shownLevel = 0.4f;
constexpr float shownVowel = 0.65f;
constexpr int heldNote = 60;
constexpr int settleMs = 500;

int languageOf(const juce::String& route)
{
    const auto languages = catalogue::parseLanguages();
    for (int i = 0; i < languages.size(); ++i)
        if (catalogue::routeOf(languages, i) == route)
            return i;
    return 0;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}

template <typename Type>
Type* findChild(juce::Component& parent, const std::function<bool(Type&)>& picks)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*>(child); typed != nullptr && picks(*typed))
            return typed;
        if (auto* found = findChild<Type>(*child, picks))
            return found;
    }
    return nullptr;
}

void run(int ms)
{
    onscreen::pumpMessages(ms);
}

void click(juce::Component& root, const juce::String& text)
{
    auto* button = findChild<juce::TextButton>(root, [&text](juce::TextButton& b)
                                               { return b.getButtonText() == text; });
    if (button == nullptr)
    {
        std::cerr << "ombrix-editor-shots: no button " << text << "\n";
        return;
    }
    button->triggerClick();
    run(200);
    // The click flashes the button down; show it at rest, as after a real click.
    button->setState(juce::Button::buttonNormal);
}

} // namespace

bool writeAll(const juce::File& folder)
{
    OmbrixProcessor processor;
    bool ok = true;
    for (const auto& shot : shots)
    {
        processor.parameters.state.setProperty(localeProperty, languageOf(shot.route), nullptr);
        if (auto* insect = processor.parameters.getParameter(ids[insectParameter]))
            insect->setValueNotifyingHost(insect->convertTo0to1(static_cast<float>(shot.insect)));
        processor.keyboardState.noteOn(1, heldNote, 0.8f);
        processor.live.outputLevel.store(shownLevel);
        processor.live.liveVowel.store(shownVowel);

        {
            onscreen::DesktopHost host({0, 0, shot.width, shot.height});
            OmbrixEditor editor(processor);
            host.place(editor, {0, 0, shot.width, shot.height});
            if (shot.zoomed)
                click(editor, "200%");
            if (shot.help)
                click(editor, editor.t("help"));
            run(settleMs);

            const auto window = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
            auto* viewport =
                findChild<juce::Viewport>(editor, [](juce::Viewport&) { return true; });
            auto* surface = viewport != nullptr ? viewport->getViewedComponent() : nullptr;
            const auto whole =
                surface != nullptr
                    ? surface->createComponentSnapshot(surface->getLocalBounds(), true, 1.0f)
                    : juce::Image();

            for (const auto& [image, suffix] : {std::pair{window, ""}, std::pair{whole, "-whole"}})
            {
                const auto file = folder.getChildFile(juce::String(shot.file) + suffix + ".png");
                if (!image.isValid() || !writePng(image, file))
                {
                    std::cerr << "ombrix-editor-shots: cannot write " << file.getFullPathName()
                              << "\n";
                    ok = false;
                    continue;
                }
                std::cout << file.getFullPathName() << " (" << image.getWidth() << " x "
                          << image.getHeight() << ")\n";
            }
            host.removeAllChildren();
        }
        processor.keyboardState.allNotesOff(0);
    }
    return ok;
}

} // namespace ombrix::shots
