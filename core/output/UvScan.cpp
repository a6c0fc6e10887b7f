// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/UvScan.h"

#include "common/InputStream.h"

namespace quorvane {

namespace {

constexpr int kShortPass = 71;
constexpr int kLongPass = 154;
constexpr char kEndOfFileMark = '\x1a';

// The next word, cut at a DOS end-of-file mark glued to it. False at the end of the stream.
bool NextWord(InputStream& stream, std::string& word) {
    if (!stream.ScanWord(word)) return false;
    const auto mark = word.find(kEndOfFileMark);
    if (mark != std::string::npos) word.erase(mark);
    return true;
}

void SkipWords(InputStream& stream, int count) {
    std::string word;
    for (int i = 0; i < count; ++i) NextWord(stream, word);
}

// The year of a scan's date line, written with two digits: 60..99 are 1960..1999, the rest 2000
// on. A year that is no year at all (a damaged line can hold any integer) gives 0, which no date
// accepts.
int FullYear(int twoDigitYear) {
    constexpr int kLastYear = 9999;
    if (twoDigitYear < 0 || twoDigitYear > kLastYear - 2000) return 0;
    return twoDigitYear + (twoDigitYear >= 60 ? 1900 : 2000);
}

bool ReadSample(InputStream& stream, DateTime date, UvSample& sample) {
    double minutes = 0;
    if (!stream.ScanReal(minutes)) return false;
    sample.Time = date + minutes / 1440;
    return stream.ScanInt(sample.Wavelength) && stream.ScanInt(sample.Step) && stream.ScanReal(sample.CountRate);
}

// Passes over whatever is left of the scan, up to and including its "end" word.
void SkipToEnd(InputStream& stream) {
    std::string word;
    while (NextWord(stream, word) && word != "end") {
    }
}

}  // namespace

void UVScan::SetType(const std::string& type) {
    Type = type;
    const char kind = type.size() > 1 ? type[1] : '\0';
    SamplesPerPass = (kind == 'x' || kind == 'a') ? kLongPass : kShortPass;
    TwoPasses = kind == 'v';
}

bool UVScan::Read(InputStream& stream) {
    // "Integration time is %lf seconds per sample", "dt %lf", "cy %d", "dh %d %d %d"
    SkipWords(stream, 3);
    if (!stream.ScanReal(IntegrationTime)) return false;
    SkipWords(stream, 4);
    if (!stream.ScanReal(Dt)) return false;
    SkipWords(stream, 1);
    if (!stream.ScanInt(Cy)) return false;
    SkipWords(stream, 1);
    int day = 0, month = 0, year = 0;
    if (!stream.ScanInt(day) || !stream.ScanInt(month) || !stream.ScanInt(year)) return false;
    if (!TryEncodeDate(FullYear(year), month, day, Date)) return false;
    stream.ReadField();  // the end of the date's line
    Text = std::string(stream.ReadField());
    for (double& value : HeaderReals)
        if (!stream.ScanReal(value)) return false;
    SkipWords(stream, 1);  // pr
    if (!stream.ScanReal(Pressure)) return false;
    SkipWords(stream, 1);  // dark (often glued to the pressure)
    if (!stream.ScanReal(Dark)) return false;

    UvSample sample;
    while (static_cast<int>(Forward.size()) < SamplesPerPass && ReadSample(stream, Date, sample))
        Forward.push_back(sample);
    std::string word;
    if (!NextWord(stream, word) || word == "end") return true;
    if (TwoPasses && word == "dark") {
        Return.assign(SamplesPerPass, UvSample{});
        stream.ScanReal(Dark);
        while (ReturnCount < SamplesPerPass && ReadSample(stream, Date, sample))
            Return[SamplesPerPass - 1 - ReturnCount++] = sample;
    }
    SkipToEnd(stream);
    return true;
}

DateTime UVScan::MidTime() const {
    if (Forward.empty()) return 0;
    return (Forward.front().Time + Forward.back().Time) / 2;
}

}  // namespace quorvane
