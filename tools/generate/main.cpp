// stackwit-generate --width W --height H --boxes B --seed S --tries T --keep K [--states N] --out DIR:
// proposes levels to a designer: random built-looking maps, each solved and measured on the
// game's rules, the best K written to DIR as level text maps with their solutions, and their
// figures as DIR/figures.txt.
#include "Generate.h"
#include "base/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
constexpr int StatusKept = 0, StatusNoneKept = 1, StatusBadInput = 2;

int Usage()
{
    fprintf(stderr,
        "usage: stackwit-generate --width W --height H --boxes B --seed S --tries T --keep K [--states N] --out DIR\n");
    return StatusBadInput;
}

// A whole number from low to high, digits only; false for anything else.
bool ReadNumber(const char* text, unsigned long long low, unsigned long long high, unsigned long long& value)
{
    if (!text || text[0] < '0' || text[0] > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    value = strtoull(text, &end, 10);
    return errno == 0 && *end == 0 && value >= low && value <= high;
}

bool WriteText(const fs::path& path, const std::string& text)
{
    if (WriteFileAtomically(path.string().c_str(), text.data(), text.size()))
        return true;
    fprintf(stderr, "stackwit-generate: cannot write %s\n", path.string().c_str());
    return false;
}
}

int main(int argc, char** argv)
{
    SGenerateOptions options;
    const char* out = nullptr;
    bool given[6] = {};
    for (int i = 1; i < argc; i += 2) {
        static const char* const Names[] = {"--width", "--height", "--boxes", "--seed", "--tries", "--keep"};
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long long number = 0;
        int named = -1;
        for (int n = 0; n < 6; ++n)
            if (strcmp(argv[i], Names[n]) == 0)
                named = n;
        if (named >= 0 && given[named])
            return Usage();
        if (named == 0 && ReadNumber(value, 8, 50, number))
            options.Width = static_cast<int>(number);
        else if (named == 1 && ReadNumber(value, 6, 50, number))
            options.Height = static_cast<int>(number);
        else if (named == 2 && ReadNumber(value, 0, 46, number))
            options.Boxes = static_cast<int>(number);
        else if (named == 3 && ReadNumber(value, 0, UINT64_MAX, number))
            options.Seed = number;
        else if (named == 4 && ReadNumber(value, 1, 1000000, number))
            options.Tries = static_cast<int>(number);
        else if (named == 5 && ReadNumber(value, 1, 1000, number))
            options.Keep = static_cast<int>(number);
        else if (named < 0 && strcmp(argv[i], "--states") == 0 && ReadNumber(value, 1, 100000000, number))
            options.StateLimit = static_cast<uint32_t>(number);
        else if (named < 0 && strcmp(argv[i], "--out") == 0 && value && value[0] != 0 && !out)
            out = value;
        else
            return Usage();
        if (named >= 0)
            given[named] = true;
    }
    for (bool was : given)
        if (!was)
            return Usage();
    // The door, the player and every box stand in a column of their own between the walls.
    if (!out || options.Boxes + 2 > options.Width - 2)
        return Usage();
    std::error_code failure;
    fs::create_directories(out, failure);
    if (!fs::is_directory(out, failure)) {
        fprintf(stderr, "stackwit-generate: %s is not a directory\n", out);
        return StatusBadInput;
    }

    int solved = 0;
    std::vector<SCandidate> kept = Generate(options, solved);
    for (size_t i = 0; i < kept.size(); ++i) {
        std::string text, error, warning;
        if (!WriteLevelText(kept[i].Text, text, error, warning)) {
            fprintf(stderr, "stackwit-generate: %s\n", error.c_str());
            return StatusBadInput;
        }
        if (!WriteText(fs::path(out) / ("level" + std::to_string(i + 1) + ".txt"), text))
            return StatusBadInput;
    }
    // Levels of an earlier run beyond these would pass for this run's.
    for (size_t number = kept.size() + 1;; ++number) {
        fs::path stale = fs::path(out) / ("level" + std::to_string(number) + ".txt");
        if (!fs::is_regular_file(stale, failure) || !fs::remove(stale, failure))
            break;
    }
    char heading[200];
    snprintf(heading, sizeof heading,
        "# stackwit-generate --width %d --height %d --boxes %d --seed %llu --tries %d --keep %d --states %u\n",
        options.Width, options.Height, options.Boxes, static_cast<unsigned long long>(options.Seed), options.Tries,
        options.Keep, static_cast<unsigned>(options.StateLimit));
    const std::string figures = heading + FiguresTable(kept);
    if (!WriteText(fs::path(out) / "figures.txt", figures))
        return StatusBadInput;
    fputs(figures.c_str(), stdout);
    printf("kept %zu of %d solved in %d tries\n", kept.size(), solved, options.Tries);
    return kept.empty() ? StatusNoneKept : StatusKept;
}
