// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/InstrumentBlocks.h"

#include <sstream>

#include "common/InputStream.h"
#include "common/TextFormat.h"

namespace quorvane {

namespace {

// Splits the text at newlines with getline, dropping the newline characters; a final newline adds
// no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Joins fields from index `first` to the end, each followed by a newline, into one text for an
// InputStream; a `first` at or past the end gives an empty text.
std::string Joined(const std::vector<std::string>& fields, std::size_t first) {
    std::string text;
    for (std::size_t i = first; i < fields.size(); ++i) text += fields[i] + "\n";
    return text;
}

}  // namespace

InstrumentBlocks InstrumentBlocks::From(const InstrumentConstants& constants, DateTime date) {
    InstrumentBlocks blocks;
    const std::vector<std::string> icf = Lines(FormatIcf(constants, date));
    // An instrument block has ICF lines 1 to 50; line 23 is the model word on its own field.
    blocks.Inst.push_back("inst");
    for (std::size_t line = 0; line < 50 && line < icf.size(); ++line) blocks.Inst.push_back(icf[line]);

    blocks.Disp.push_back("disp");
    // Both dispersion blocks, slits in the order 1..5 then 0, coefficients 1..3 of each row: 2 x 6
    // x 3 = 36 lines, with `%.9g` setting the precision AsRead gets back.
    for (const auto* rows : {&constants.Dispersion, &constants.Dispersion2}) {
        for (int slit : {1, 2, 3, 4, 5, 0}) {
            for (int k = 1; k <= 3; ++k) blocks.Disp.push_back(StringPrintf("%.9g", (*rows)[slit][k]));
        }
    }
    blocks.Zeni.push_back("zeni");
    for (double z : constants.ZsCoef) blocks.Zeni.push_back(StringPrintf("%.6f", z));

    InstrumentConstants& read = blocks.AsRead;
    // Inst[1..22] are the head lines, Inst[23] the model word and Inst[24..] the tail; the tag at
    // index 0 is left out, as Joined(…, 1) does for the other blocks.
    std::vector<std::string> head(blocks.Inst.begin() + 1, blocks.Inst.begin() + 23);
    InputStream headStream(Joined(head, 0));
    ReadIcfHead(read, headStream);
    read.Model = blocks.Inst[23];
    InputStream tailStream(Joined(blocks.Inst, 24));
    ReadIcfTail(read, tailStream, true);
    InputStream dispStream(Joined(blocks.Disp, 1));
    ReadDispersion(read, dispStream);
    InputStream zeniStream(Joined(blocks.Zeni, 1));
    ReadZenithCoefficients(read, zeniStream);
    return blocks;
}

}  // namespace quorvane
