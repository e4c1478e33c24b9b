// SPDX-License-Identifier: MIT
// Writes the starting corpus of each fuzz target: fuzz_seeds WAVE_DIR FONT_DIR
// INDEX_DIR.
#include "fuzz/fuzz_seeds.h"

#include <QFile>
#include <cstdio>

namespace {

// Writes each seed list into its own folder as seed0, seed1 and so on, replacing files of those
// names. The folders must already exist, because opening a file does not create them.
bool WriteAll(const char* folder, const std::vector<QByteArray>& inputs)
{
    for (size_t i = 0; i < inputs.size(); ++i) {
        QFile f(QString::fromLocal8Bit(folder) + QStringLiteral("/seed%1").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(inputs[i]) != inputs[i].size())
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: fuzz_seeds WAVE_DIR FONT_DIR INDEX_DIR\n");
        return 2;
    }
    // The first list that fails stops the rest, leaving the files already written in place.
    return WriteAll(argv[1], fuzzseeds::Waves()) && WriteAll(argv[2], fuzzseeds::FontConfigs()) &&
                   WriteAll(argv[3], fuzzseeds::PictureIndexes())
               ? 0
               : 1;
}
