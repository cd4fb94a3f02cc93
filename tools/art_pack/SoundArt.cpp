/*
 * Synthesises sounds from nothing but a name: its hash picks pitches and lengths, addNote mixes
 * tones into a buffer of doubles, and wav turns the buffer into a file image. There is no
 * randomness, so a name gives the same sound on every run. Buffers are sized and zeroed before the
 * notes go in, because addNote adds to what is there and does not extend them.
 */
#include "SoundArt.h"

#include "Palette.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace art {

namespace {

constexpr int kSampleRate = 22050;
// One note peaks below 0.35 * 1.3 = 0.455, the 1.3 coming from the added octave, so two
// overlapping notes stay under the clamp in wav.
constexpr double kVolume = 0.35;
constexpr double kNoteSeconds = 0.25;
constexpr int kMusicNotes = 16;

void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

std::string wav(const std::vector<double>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header, 36 in all, plus the samples.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, 1, 2); // mono
    putLittleEndian(out, kSampleRate, 4);
    putLittleEndian(out, kSampleRate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (double sample : samples) {
        const double clamped = std::max(-1.0, std::min(1.0, sample));
        // Clamping keeps the rounded value within int16_t, from -32767 to 32767. The cast to
        // unsigned keeps the two's complement bits, of which the low two bytes are written.
        putLittleEndian(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(clamped * 32767))), 2);
    }
    return out;
}

double noteFrequency(int semitonesFromA4) {
    // Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A plucked tone: quick attack, exponential decay, a touch of its octave.
void addNote(std::vector<double>& samples, size_t start, double frequency, double seconds) {
    const size_t length = static_cast<size_t>(seconds * kSampleRate);
    for (size_t i = 0; i < length && start + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The attack reaches full level after 5 ms, which avoids a click. The decay is scaled to
        // the note's length and ends at exp(-6), about 0.25 %, whatever `seconds` is.
        const double envelope = std::min(1.0, t * 200) * std::exp(-t * 6.0 / seconds);
        const double tone = std::sin(2 * M_PI * frequency * t) + 0.3 * std::sin(4 * M_PI * frequency * t);
        samples[start + i] += kVolume * envelope * tone;
    }
}

} // namespace

std::string synthesiseEffect(const std::string& name) {
    const uint32_t hash = nameHash(name);
    // Five lengths, from 0.12 to 0.36 seconds.
    const double seconds = 0.12 + (hash % 5) * 0.06;
    std::vector<double> samples(static_cast<size_t>(seconds * kSampleRate), 0.0);
    const int root = static_cast<int>(hash % 24) - 5;
    const int step = 3 + static_cast<int>((hash >> 8) % 5);
    addNote(samples, 0, noteFrequency(root), seconds);
    // The second note is 3 to 7 semitones higher, starts a third of the way in and lasts the other
    // two thirds, so both die away at the end of the buffer.
    addNote(samples, samples.size() / 3, noteFrequency(root + step), seconds * 2 / 3);
    return wav(samples);
}

std::string synthesiseMusic(const std::string& name) {
    const uint32_t hash = nameHash(name);
    const size_t noteLength = static_cast<size_t>(kNoteSeconds * kSampleRate);
    std::vector<double> samples(noteLength * kMusicNotes, 0.0);
    const int root = static_cast<int>(hash % 12) - 12;
    const bool minor = (hash >> 4) % 2;
    // Semitones above the bar's root: third, fifth and octave, with the third lowered by one for
    // minor.
    const int chord[4] = {0, minor ? 3 : 4, 7, 12};
    for (int i = 0; i < kMusicNotes; ++i) {
        const int bar = i / 4;
        const int shift = bar == 1 ? 5 : bar == 2 ? 7 : 0;
        // The four bars sit 0, 5, 7 and 0 semitones above the root. Each note rings half a step
        // into the next; the last is cut at the buffer's end, when its envelope is down to
        // exp(-4), about 2 %.
        addNote(samples, i * noteLength, noteFrequency(root + shift + chord[i % 4]), kNoteSeconds * 1.5);
    }
    return wav(samples);
}

} // namespace art
