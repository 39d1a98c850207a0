// The music: synthesized instruments and short scores written out as tracker modules.
#include "Assets.h"
#include "ModuleFile.h"
#include "Synth.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {
// Sample numbers of the instruments (1-based, as the patterns name them).
enum Instrument {
    InstrumentLead = 1,
    InstrumentArp,
    InstrumentBass,
    InstrumentKick,
    InstrumentSnare,
    InstrumentHat,
    InstrumentFlute,
    InstrumentBell,
};

// Samples are tuned so that one waveform cycle of this many bytes at middle period sounds the
// written note; the lead's C4 plays as the tracker's C-2.
constexpr int LeadCycle = 32;
constexpr int BassCycle = 64;
constexpr int LeadOctaveShift = 2; // written octave 4 is tracker octave 2
constexpr int BassOctaveShift = 1; // the bass cycle is twice as long: written octave 3 is tracker octave 2
constexpr int DrumPeriod = 428;    // drums always play at tracker C-2
constexpr double DrumRate = 8287.0; // bytes per second at that period
constexpr int RowsPerBar = 16;
constexpr int BarsPerSection = 4;
constexpr int TicksPerRow = 6;

// One pattern of a song: four bars.
struct SSection {
    const char* Chords; // one chord per bar: a root ("C", "F#", "Bb"), optional "m" for minor
    const char* Melody; // 16 tokens per bar: a note ("E4", "C#5"), "." to hold, "-" to stop; "|" marks bars
    const char* Drums;  // one bar of 16 steps repeated: K kick, S snare, H hat, "." rest
    const char* Fill;   // the fourth bar's drums, or null to repeat Drums
};

// How the accompaniment is played under the melody.
enum Accompaniment {
    AccompanimentBouncy, // the chord broken in eighths, a bass walking root, octave and fifth
    AccompanimentCalm,   // the chord broken in quarters, the bass holding root and fifth
};

struct SSong {
    const char* FileName;
    const char* Title;
    int Tempo; // beats per minute, four rows to a beat
    int Lead;  // the melody's instrument
    Accompaniment Style;
    const SSection* Sections;
    int SectionCount;
    const char* Order; // sections by letter, "A" the first
};

// ----- Scores -----

// Bright and bouncy, in C major, with a square lead: the welcome.
const SSection TitleSections[] = {
    {"C G Am F",
        "E4 . G4 . C5 . . . B4 . G4 . E4 . . . | D4 . G4 . B4 . . . A4 . G4 . D4 . . . |"
        "C4 . E4 . A4 . . . G4 . E4 . C4 . D4 . | F4 . A4 . C5 . A4 . G4 . . . - . . .",
        "K.H.S.H.K.KHS.H.", "K.H.S.H.K.S.SSSS"},
    {"F G Em Am",
        "A4 . . . G4 . A4 . C5 . . . A4 . . . | B4 . . . A4 . B4 . D5 . . . B4 . . . |"
        "G4 . . . E4 . G4 . B4 . . . G4 . E4 . | A4 . . . . . . . C5 . B4 . A4 . G4 .",
        "K...S...K.K.S...", "K...S...K.S.S.SS"},
    {"Dm G C Am",
        "D5 . C5 . A4 . F4 . A4 . C5 . D5 . . . | B4 . A4 . G4 . D4 . G4 . A4 . B4 . . . |"
        "C5 . E5 . G5 . E5 . C5 . G4 . E4 . G4 . | A4 . . . E4 . A4 . G4 . . . - . . .",
        "K.HHS.H.K.HHS.H.", "K.HHS.H.S.S.SSSS"},
    {"F G C C",
        "A4 . C5 . F5 . . . E5 . C5 . A4 . . . | B4 . D5 . G5 . . . F5 . D5 . B4 . . . |"
        "C5 . . . . . . . G4 . . . E4 . . . | C4 . . . . . . . . . . . - . . .",
        "K.H.S.H.K.KHS.H.", "K..............."},
};

// On the way, in A minor, with a soft flute over a busy accompaniment.
const SSection JourneySections[] = {
    {"Am F C G",
        "A4 . . . C5 . . . E5 . . . D5 . C5 . | C5 . . . A4 . . . F4 . . . A4 . . . |"
        "G4 . . . E4 . G4 . C5 . . . B4 . . . | D5 . . . B4 . . . G4 . . . . . . .",
        "K...H...S...H...", "K...H...S.S.SSS."},
    {"Dm Am E Am",
        "F4 . A4 . D5 . . . C5 . A4 . F4 . . . | E4 . A4 . C5 . . . B4 . A4 . E4 . . . |"
        "G#4 . B4 . E5 . . . D5 . B4 . G#4 . . . | A4 . . . . . . . - . . . . . . .",
        "K.H.S.H.K.H.S.H.", nullptr},
    {"F G Am Am",
        "A4 . C5 . A4 . C5 . F5 . . . E5 . . . | D5 . B4 . D5 . B4 . G5 . . . F5 . . . |"
        "E5 . . . C5 . . . A4 . . . C5 . . . | A4 . . . . . . . . . . . - . . .",
        "K.H.S.H.K.KHS.H.", "K..............."},
};

// Quick and playful, in G major, on bells.
const SSection LiftSections[] = {
    {"G Em C D",
        "G4 . B4 . D5 . B4 . G4 . B4 . D5 . G5 . | E5 . . . B4 . . . G4 . . . B4 . . . |"
        "C5 . E5 . G5 . E5 . C5 . E5 . G5 . C5 . | D5 . . . A4 . . . F#4 . . . A4 . . .",
        "KHHHSHHHKHKHSHHH", "KHHHSHHHKHSHSSSS"},
    {"C D G Em",
        "E5 . D5 . C5 . . . G4 . . . C5 . . . | F#5 . E5 . D5 . . . A4 . . . D5 . . . |"
        "D5 . B4 . G4 . B4 . D5 . G5 . F#5 . E5 . | E5 . . . . . . . - . . . . . . .",
        "K.H.S.H.K.H.S.HH", nullptr},
    {"Am D G G",
        "C5 . B4 . A4 . B4 . C5 . E5 . A5 . . . | A5 . F#5 . D5 . F#5 . A5 . . . F#5 . . . |"
        "G5 . . . D5 . . . B4 . . . D5 . . . | G4 . . . . . . . . . . . - . . .",
        "KHHHSHHHKHKHSHHH", "K...S...K......."},
};

// Slow and thoughtful, in D minor: for long puzzles.
const SSection PonderSections[] = {
    {"Dm Bb F C",
        "D5 . . . . . A4 . . . F4 . . . E4 . | D4 . . . F4 . . . Bb4 . . . A4 . . . |"
        "A4 . . . . . C5 . . . A4 . . . . . | G4 . . . E4 . . . C4 . . . - . . .",
        "K.......H.......", "K.......H...H.H."},
    {"Gm Dm A Dm",
        "Bb4 . . . A4 . G4 . D5 . . . . . . . | F4 . . . E4 . D4 . A4 . . . . . . . |"
        "C#5 . . . B4 . A4 . E4 . . . G4 . . . | F4 . . . E4 . . . D4 . . . . . - .",
        "K.......H.......", "K.......K...H.H."},
    {"Bb C Am Dm",
        "F5 . . . D5 . . . Bb4 . . . D5 . . . | E5 . . . C5 . . . G4 . . . C5 . . . |"
        "C5 . . . A4 . . . E4 . . . A4 . C5 . | D5 . . . . . . . . . . . - . . .",
        "K...H...K...H...", "K...H...K.H.H.H."},
};

const SSong Songs[] = {
    {"title.mod", "Stackwit title", 125, InstrumentLead, AccompanimentBouncy, TitleSections, 4, "ABACBD"},
    {"journey.mod", "Stackwit journey", 100, InstrumentFlute, AccompanimentBouncy, JourneySections, 3, "ABACB"},
    {"lift.mod", "Stackwit lift", 140, InstrumentBell, AccompanimentBouncy, LiftSections, 3, "AABABC"},
    {"ponder.mod", "Stackwit ponder", 84, InstrumentFlute, AccompanimentCalm, PonderSections, 3, "AABACB"},
};

// ----- Instruments -----

// A cycle-looped instrument: cycles of the wave fall from full level towards sustain over
// decayCycles, then loopCycles at the sustain level repeat while the note holds. A sustain of
// 0 gives a plucked sound that plays once.
SModuleSample MakeTonal(const char* name, int cycle, float (*wave)(double), int decayCycles,
    int loopCycles, float sustain, int volume)
{
    std::vector<float> samples;
    int total = decayCycles + (sustain > 0.0f ? loopCycles : 0);
    for (int c = 0; c < total; c++) {
        float level = sustain;
        if (c < decayCycles) {
            double fall = static_cast<double>(c) / decayCycles;
            level = static_cast<float>(sustain + (1.0 - sustain) * std::exp(-4.0 * fall) * (1.0 - fall));
        }
        for (int i = 0; i < cycle; i++)
            samples.push_back(level * wave(static_cast<double>(i) / cycle));
    }
    SModuleSample sample;
    sample.Name = name;
    sample.Data = ToEightBit(samples);
    sample.Volume = volume;
    if (sustain > 0.0f) {
        sample.LoopStart = decayCycles * cycle;
        sample.LoopLength = loopCycles * cycle;
    }
    return sample;
}

SModuleSample MakeDrum(const char* name, double seconds, int volume, float (*voice)(double, CNoise&))
{
    CNoise noise(0x5eed1234u);
    std::vector<float> samples;
    int count = static_cast<int>(seconds * DrumRate);
    for (int i = 0; i < count; i++)
        samples.push_back(voice(i / DrumRate, noise));
    Normalize(samples, 0.95f);
    SModuleSample sample;
    sample.Name = name;
    sample.Data = ToEightBit(samples);
    sample.Data[0] = 0; // players park a finished one-shot sample on its first bytes
    sample.Data[1] = 0;
    sample.Volume = volume;
    return sample;
}

float LeadWave(double phase)
{
    return 0.55f * SquareWave(phase, 0.25) + 0.45f * TriangleWave(phase);
}

float BassWave(double phase)
{
    return 0.7f * TriangleWave(phase) + 0.3f * SquareWave(phase, 0.5);
}

float FluteWave(double phase)
{
    return 0.85f * SineWave(phase) + 0.15f * TriangleWave(phase);
}

float BellWave(double phase)
{
    return 0.6f * SineWave(phase) + 0.28f * SineWave(2.0 * phase) + 0.12f * SineWave(3.0 * phase);
}

float ArpWave(double phase)
{
    return 0.8f * TriangleWave(phase) + 0.2f * SineWave(2.0 * phase);
}

float KickVoice(double t, CNoise& noise)
{
    // The pitch falls from 160 Hz to 45 Hz; the phase is the integral of that sweep.
    double phase = 45.0 * t + (115.0 / 30.0) * (1.0 - std::exp(-30.0 * t));
    return static_cast<float>(std::exp(-14.0 * t) * SineWave(phase) + 0.05 * std::exp(-80.0 * t) * noise.Next());
}

float SnareVoice(double t, CNoise& noise)
{
    return static_cast<float>(std::exp(-18.0 * t) * (0.7 * noise.Next() + 0.3 * SineWave(190.0 * t)));
}

float HatVoice(double t, CNoise& noise)
{
    return static_cast<float>(std::exp(-60.0 * t) * noise.Next());
}

void MakeInstruments(CModule& module)
{
    module.Samples[InstrumentLead - 1] = MakeTonal("lead", LeadCycle, LeadWave, 64, 32, 0.55f, 52);
    module.Samples[InstrumentArp - 1] = MakeTonal("pluck", LeadCycle, ArpWave, 72, 0, 0.0f, 30);
    module.Samples[InstrumentFlute - 1] = MakeTonal("flute", LeadCycle, FluteWave, 40, 32, 0.75f, 50);
    module.Samples[InstrumentBell - 1] = MakeTonal("bell", LeadCycle, BellWave, 200, 0, 0.0f, 54);
    module.Samples[InstrumentBass - 1] = MakeTonal("bass", BassCycle, BassWave, 24, 8, 0.6f, 60);
    module.Samples[InstrumentKick - 1] = MakeDrum("kick", 0.25, 64, KickVoice);
    module.Samples[InstrumentSnare - 1] = MakeDrum("snare", 0.2, 46, SnareVoice);
    module.Samples[InstrumentHat - 1] = MakeDrum("hat", 0.06, 30, HatVoice);
}

// ----- Reading the scores -----

// Semitone 0..11 of a note letter with an optional sharp or flat at text; advances text.
bool ReadPitchClass(const char*& text, int& semitone)
{
    static const int Letters[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    char letter = *text;
    if (letter < 'A' || letter > 'G')
        return false;
    semitone = Letters[letter - 'A'];
    text++;
    if (*text == '#') {
        semitone++;
        text++;
    } else if (*text == 'b') {
        semitone--;
        text++;
    }
    semitone = (semitone + 12) % 12;
    return true;
}

// A written note ("C#5") as octave * 12 + semitone.
bool ReadNote(const std::string& token, int& note)
{
    const char* text = token.c_str();
    int semitone = 0;
    if (!ReadPitchClass(text, semitone) || !isdigit(static_cast<unsigned char>(*text)) || text[1] != '\0')
        return false;
    note = (*text - '0') * 12 + semitone;
    // "Cb" and "B#" cross into the neighbouring octave.
    if (token[0] == 'C' && token[1] == 'b')
        note += 12;
    if (token[0] == 'B' && token[1] == '#')
        note -= 12;
    return true;
}

// Root semitone and the chord's tones above the root (third and fifth).
bool ReadChord(const std::string& token, int& root, int& third)
{
    const char* text = token.c_str();
    if (!ReadPitchClass(text, root))
        return false;
    third = 4;
    if (*text == 'm') {
        third = 3;
        text++;
    }
    return *text == '\0';
}

std::vector<std::string> Tokens(const char* text)
{
    // Bar lines only help the reader: they count as spaces.
    std::string spaced = text;
    for (char& c : spaced) {
        if (c == '|')
            c = ' ';
    }
    std::vector<std::string> tokens;
    std::istringstream stream(spaced);
    std::string token;
    while (stream >> token)
        tokens.push_back(token);
    return tokens;
}

bool Complain(const SSong& song, const char* what, const std::string& detail)
{
    fprintf(stderr, "stackwit-assets: %s: %s \"%s\"\n", song.FileName, what, detail.c_str());
    return false;
}

// Places a written note on a channel; false when the instrument cannot reach it.
bool PutNote(SModuleNote& slot, int note, int octaveShift, int sample)
{
    int period = NotePeriod(note / 12 - octaveShift, note % 12);
    if (period == 0)
        return false;
    slot.Period = period;
    slot.Sample = sample;
    return true;
}

bool MakePattern(const SSong& song, const SSection& section, SModulePattern& pattern)
{
    std::vector<std::string> chords = Tokens(section.Chords);
    std::vector<std::string> melody = Tokens(section.Melody);
    if (static_cast<int>(chords.size()) != BarsPerSection)
        return Complain(song, "a section needs four chords", section.Chords);
    if (static_cast<int>(melody.size()) != BarsPerSection * RowsPerBar)
        return Complain(song, "a section needs 64 melody steps", section.Melody);
    const char* drumBars[BarsPerSection] = {section.Drums, section.Drums, section.Drums,
        section.Fill ? section.Fill : section.Drums};
    for (const char* bar : drumBars) {
        if (strlen(bar) != RowsPerBar)
            return Complain(song, "a drum bar needs 16 steps", bar);
    }

    // The song's pace is set again at every pattern, so that any order starts right.
    pattern.Notes[0][1].Effect = EffectSetSpeed;
    pattern.Notes[0][1].Parameter = TicksPerRow;
    pattern.Notes[0][2].Effect = EffectSetSpeed;
    pattern.Notes[0][2].Parameter = song.Tempo;

    for (int row = 0; row < ModuleRowCount; row++) {
        const std::string& step = melody[static_cast<size_t>(row)];
        SModuleNote& lead = pattern.Notes[row][0];
        int note = 0;
        if (step == "-") {
            lead.Effect = EffectSetVolume;
            lead.Parameter = 0;
        } else if (step != ".") {
            if (!ReadNote(step, note) || !PutNote(lead, note, LeadOctaveShift, song.Lead))
                return Complain(song, "melody note out of reach", step);
        }
    }

    // Bouncy: the chord in eighths, the bass walking root, octave and fifth. Calm: the chord in
    // quarters, the bass holding the root and then the fifth for half a bar each.
    static const int BouncyArp[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    static const int CalmArp[4] = {0, 2, 1, 3};
    static const int BouncyBassRows[] = {0, 4, 6, 8, 12, 14};
    static const int BouncyBassSteps[] = {0, 12, 0, 7, 12, 7};
    static const int CalmBassRows[] = {0, 8};
    static const int CalmBassSteps[] = {0, 7};
    const bool calm = song.Style == AccompanimentCalm;
    const int* arpSteps = calm ? CalmArp : BouncyArp;
    const int arpCount = calm ? 4 : 8;
    const int arpEvery = RowsPerBar / arpCount;
    const int* bassRows = calm ? CalmBassRows : BouncyBassRows;
    const int* bassSteps = calm ? CalmBassSteps : BouncyBassSteps;
    const int bassCount = calm ? 2 : 6;
    for (int bar = 0; bar < BarsPerSection; bar++) {
        int root = 0;
        int third = 0;
        if (!ReadChord(chords[static_cast<size_t>(bar)], root, third))
            return Complain(song, "unknown chord", chords[static_cast<size_t>(bar)]);
        const int tones[4] = {0, third, 7, 12};
        int first = bar * RowsPerBar;
        for (int step = 0; step < arpCount; step++) {
            int note = 4 * 12 + root + tones[arpSteps[step]];
            if (!PutNote(pattern.Notes[first + arpEvery * step][1], note, LeadOctaveShift, InstrumentArp))
                return Complain(song, "arpeggio out of reach", chords[static_cast<size_t>(bar)]);
        }
        for (int i = 0; i < bassCount; i++) {
            int note = 2 * 12 + root + bassSteps[i];
            if (!PutNote(pattern.Notes[first + bassRows[i]][2], note, BassOctaveShift, InstrumentBass))
                return Complain(song, "bass out of reach", chords[static_cast<size_t>(bar)]);
        }
        for (int step = 0; step < RowsPerBar; step++) {
            int sample = 0;
            switch (drumBars[bar][step]) {
            case 'K': sample = InstrumentKick; break;
            case 'S': sample = InstrumentSnare; break;
            case 'H': sample = InstrumentHat; break;
            case '.': break;
            default: return Complain(song, "unknown drum step", drumBars[bar]);
            }
            if (sample != 0) {
                pattern.Notes[first + step][3].Period = DrumPeriod;
                pattern.Notes[first + step][3].Sample = sample;
            }
        }
    }
    return true;
}

bool MakeSong(const std::string& directory, const SSong& song)
{
    CModule module;
    module.Title = song.Title;
    MakeInstruments(module);
    module.Patterns.resize(static_cast<size_t>(song.SectionCount));
    for (int i = 0; i < song.SectionCount; i++) {
        if (!MakePattern(song, song.Sections[i], module.Patterns[static_cast<size_t>(i)]))
            return false;
    }
    for (const char* letter = song.Order; *letter; letter++) {
        int section = *letter - 'A';
        if (section < 0 || section >= song.SectionCount)
            return Complain(song, "order names a missing section", song.Order);
        module.Order.push_back(section);
    }
    std::string path = directory + "/" + song.FileName;
    return WriteModule(path.c_str(), module);
}
}

bool MakeMusic(const std::string& directory)
{
    for (const SSong& song : Songs) {
        if (!MakeSong(directory, song))
            return false;
    }
    return true;
}
