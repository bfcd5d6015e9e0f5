// Any MIDI byte stream, cut into events at any sample positions, through processBlock at any
// block size and sample rate, with on-screen keys and stop requests between the blocks.
#include "FuzzSupport.h"

#include <cstdint>
#include <vector>

namespace
{
using ombrix::fuzz::HostBuffers;

constexpr int maxEventsPerBlock = 16;
constexpr int maxEventBytes = 24; // long enough for a short system-exclusive message
constexpr int rarely = 15;        // one block in this many re-prepares at a new rate

// MIDI as it comes off a wire: a data byte with no status of its own repeats the last
// channel status (running status); system common messages end that, real-time bytes do not.
class RunningStatus
{
public:
    std::vector<std::uint8_t> complete(std::vector<std::uint8_t> bytes)
    {
        const std::uint8_t first = bytes.front();
        if (first < 0x80 && status != 0)
            bytes.insert(bytes.begin(), status);
        else if (first >= 0x80 && first < 0xf0)
            status = first;
        else if (first >= 0xf0 && first < 0xf8)
            status = 0;
        return bytes;
    }

private:
    std::uint8_t status = 0;
};

// Between two blocks the editor may play or release on-screen keys, or ask for a stop; the
// block then merges those with the host's events.
void messageThreadTurn(OmbrixProcessor& processor, FuzzedDataProvider& data)
{
    constexpr int numChannels = 16;
    switch (data.ConsumeIntegralInRange(0, 7))
    {
    case 0:
        processor.keyboardState.noteOn(data.ConsumeIntegralInRange(1, numChannels),
                                       data.ConsumeIntegralInRange(0, 127),
                                       data.ConsumeFloatingPointInRange(0.01f, 1.0f));
        break;
    case 1:
        processor.keyboardState.noteOff(data.ConsumeIntegralInRange(1, numChannels),
                                        data.ConsumeIntegralInRange(0, 127), 0.0f);
        break;
    case 2:
        processor.keyboardState.allNotesOff(0);
        break;
    case 3:
        processor.live.stopRequested.store(true);
        break;
    default:
        break; // most blocks come without
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ombrix::fuzz::initialiseFramework();
    ombrix::fuzz::sharedHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size)
{
    auto& host = ombrix::fuzz::sharedHost();
    FuzzedDataProvider data(bytes, size);
    OmbrixProcessor processor;
    processor.prepareToPlay(ombrix::fuzz::anySampleRate(data), HostBuffers::maxBlock);
    RunningStatus wire;

    do
    {
        if (data.ConsumeIntegralInRange(0, rarely) == 0)
            processor.prepareToPlay(ombrix::fuzz::anySampleRate(data), HostBuffers::maxBlock);

        messageThreadTurn(processor, data);

        const int samples = ombrix::fuzz::anyBlockSize(data);
        const int channels = data.ConsumeIntegralInRange(1, HostBuffers::maxChannels);
        const int events = data.ConsumeIntegralInRange(0, maxEventsPerBlock);

        // The host fills its buffer before the audio callback; only processBlock is checked.
        host.midi.clear();
        for (int e = 0; e < events && data.remaining_bytes() > 0; ++e)
        {
            // Positions past the end of the block too: those events are never played.
            const int position = data.ConsumeIntegralInRange(0, samples + 8);
            const int length = data.ConsumeIntegralInRange(1, maxEventBytes);
            auto event = data.ConsumeBytes<std::uint8_t>(static_cast<size_t>(length));
            if (event.empty())
                break;
            // A short read leaves the message truncated, as a damaged buffer would.
            event = wire.complete(std::move(event));
            host.midi.addEvent(event.data(), static_cast<int>(event.size()), position);
        }
        ombrix::fuzz::renderAndCheck(processor, host, channels, samples);
    } while (data.remaining_bytes() > 0);

    return 0;
}
