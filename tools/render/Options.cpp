#include "Options.h"

namespace ombrix::render
{

juce::String usage()
{
    return "usage: ombrix-render [--plugin BUNDLE.vst3] [--set ID=VALUE]... [--midi FILE.mid]\n"
           "                     [--out FILE.wav | --all-insects FOLDER] [--float] [--rate HZ]\n"
           "                     [--block SAMPLES] [--tail SECONDS]\n"
           "Renders a MIDI file, or a built-in demo phrase, through the instrument.\n"
           "  --set ID=VALUE   parameter by id in its own range, e.g. --set insect=10 --set "
           "glide=0\n"
           "  --all-insects    renders the demo once per insect into FOLDER\n"
           "  --float          32-bit float WAV instead of 24-bit\n";
}

std::optional<Options> parseOptions(const juce::StringArray& args, juce::String& error)
{
    Options o;
    o.bundle = juce::File(OMBRIX_DEFAULT_BUNDLE);
    o.output = juce::File::getCurrentWorkingDirectory().getChildFile("ombrix-demo.wav");

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const auto value = [&]() -> juce::String
        {
            if (i + 1 >= args.size())
            {
                error = arg + " needs a value";
                return {};
            }
            return args[++i];
        };
        const auto number = [&](double low, double high) -> std::optional<double>
        {
            const auto text = value().trim();
            if (text.isEmpty() || !text.containsOnly("0123456789.-+eE"))
            {
                error = arg + " needs a number";
                return std::nullopt;
            }
            const double v = text.getDoubleValue();
            if (!(v >= low && v <= high))
            {
                error =
                    arg + " must lie between " + juce::String(low) + " and " + juce::String(high);
                return std::nullopt;
            }
            return v;
        };

        if (arg == "--help" || arg == "-h")
        {
            error = "help";
            return std::nullopt;
        }
        if (arg == "--plugin")
            o.bundle = juce::File::getCurrentWorkingDirectory().getChildFile(value());
        else if (arg == "--midi")
            o.midiFile = juce::File::getCurrentWorkingDirectory().getChildFile(value());
        else if (arg == "--out")
            o.output = juce::File::getCurrentWorkingDirectory().getChildFile(value());
        else if (arg == "--all-insects")
        {
            o.allInsects = true;
            o.output = juce::File::getCurrentWorkingDirectory().getChildFile(value());
        }
        else if (arg == "--float")
            o.floatOutput = true;
        else if (arg == "--set")
        {
            const auto pair = value();
            if (!pair.contains("="))
            {
                error = "--set needs ID=VALUE, got \"" + pair + "\"";
                return std::nullopt;
            }
            o.settings.emplace_back(pair.upToFirstOccurrenceOf("=", false, false).trim(),
                                    pair.fromFirstOccurrenceOf("=", false, false).trim());
        }
        else if (arg == "--rate")
        {
            const auto v = number(8000.0, 192000.0);
            if (!v)
                return std::nullopt;
            o.sampleRate = *v;
        }
        else if (arg == "--block")
        {
            const auto v = number(1.0, 8192.0);
            if (!v)
                return std::nullopt;
            o.blockSize = static_cast<int>(*v);
        }
        else if (arg == "--tail")
        {
            const auto v = number(0.0, 60.0);
            if (!v)
                return std::nullopt;
            o.tailSeconds = *v;
        }
        else
            error = "unknown option \"" + arg + "\"";

        if (error.isNotEmpty())
            return std::nullopt;
    }
    return o;
}

} // namespace ombrix::render
