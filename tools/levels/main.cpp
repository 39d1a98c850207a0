// stackwit-levels SOURCE OUT: turns the text maps of every pack under SOURCE into level files
// under OUT, copies each pack's credits.dat and writes its par.dat (each level's recorded solution
// length, which the game shows as its par) and solutions.dat (the recordings, for the hint). stackwit-levels --to-text LEVELFILE prints a
// level file as a text map, so that a level made in the editor can join a pack.
#include "LevelText.h"
#include "base/Files.h"
#include "packs/Packs.h"
#include "packs/Par.h"
#include "packs/Solutions.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
constexpr int StatusBadInput = 2;
// A 50 x 50 map with its solution line comes to a few kilobytes: anything much larger is no map,
// and reading it whole could exhaust the machine.
constexpr size_t MaxMapFileSize = 64 * 1024;
constexpr size_t RecordSize = 3;
// A map holds one part per cell, so a level file with more records than cells cannot be one.
constexpr size_t MaxLevelFileSize = MaxParts * RecordSize;

int Fail(const std::string& message)
{
    fprintf(stderr, "stackwit-levels: %s\n", message.c_str());
    return StatusBadInput;
}

// The bytes of a regular file of at most limit bytes; false with a message for anything else,
// whyLimit saying why a larger file is refused. Nothing is opened that could wait (a FIFO, a
// device), and no more than limit + 1 bytes are read.
bool ReadBounded(const std::string& path, size_t limit, const char* whyLimit, std::string& bytes, std::string& error)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        error = "cannot read " + path + ": " + strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = path + " is not a regular file";
        return false;
    }
    FILE* file = OpenRegularFile(path.c_str(), "rb");
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    bytes.resize(limit + 1);
    size_t length = fread(&bytes[0], 1, bytes.size(), file);
    bool failed = ferror(file) != 0;
    fclose(file);
    bytes.resize(length);
    if (failed) {
        error = "cannot read " + path;
        return false;
    }
    if (length > limit) {
        error = path + " is larger than " + std::to_string(limit) + " bytes, " + whyLimit;
        return false;
    }
    return true;
}

// One line of par.dat: the level's number, its recording's length and its level file's digest;
// the recording itself goes to solutions.dat.
struct SParLine {
    int Level;
    size_t Length;
    unsigned Digest;
    std::string Solution;
};

// The number of a map named "level<N>.txt", or 0 for any other name: only those become levels
// the game counts, so only they get a par.
int MapLevelNumber(const fs::path& source)
{
    const std::string name = source.filename().string();
    if (name.size() < 10 || name.compare(0, 5, "level") != 0 || name.compare(name.size() - 4, 4, ".txt") != 0)
        return 0;
    const std::string digits = name.substr(5, name.size() - 9);
    if (digits.size() > 4 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int number = std::stoi(digits);
    return number <= MaxCountedLevel ? number : 0;
}

bool BuildLevel(const fs::path& source, const fs::path& target, std::vector<SParLine>& pars, std::string& error)
{
    std::string text;
    if (!ReadBounded(source.string(), MaxMapFileSize, "too large for a 50 x 50 map", text, error))
        return false;
    SLevelText level;
    if (!ParseLevelText(text, level, error)) {
        error = source.string() + ": " + error;
        return false;
    }
    CWorldPartList list;
    for (const SLevelCell& cell : level.Cells)
        if (CWorldPart* part = CreatePart(cell.Type, cell.X, cell.Y); part && !list.Add(part))
            delete part;
    if (!list.Save(target.c_str())) {
        error = "cannot write " + target.string();
        return false;
    }
    // The par is the length of the recording, which the tests replay both ways: played as keys are
    // held, and by a player who waits for everything to settle.
    const int number = MapLevelNumber(source);
    if (number == 0 || level.Solution.empty())
        return true;
    std::string bytes;
    if (!ReadBounded(target.string(), MaxLevelFileSize, "more parts than a map holds", bytes, error))
        return false;
    pars.push_back({number, level.Solution.size(), LevelDigest(bytes.data(), bytes.size()), level.Solution});
    return true;
}

// Writes a pack file the game reads at most limit bytes of, refusing one that would not be read whole.
bool WritePackFile(const std::string& text, int limit, const fs::path& target, std::string& error)
{
    if (text.size() > static_cast<size_t>(limit)) {
        error = target.string() + " would be larger than the game reads";
        return false;
    }
    if (!WriteFileAtomically(target.c_str(), text.data(), text.size())) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

// par.dat and, beside it, solutions.dat: each recording's length, and each recording with the
// digest of its level file, which the game's hint follows from the level's start. A recording
// longer than the game reads is left out of solutions.dat. A pack without recordings has neither
// file, and no file says otherwise.
bool WriteParAndSolutions(std::vector<SParLine> pars, const fs::path& out, std::string& error)
{
    if (pars.empty())
        return true;
    std::sort(pars.begin(), pars.end(), [](const SParLine& a, const SParLine& b) { return a.Level < b.Level; });
    std::string par, solutions;
    for (const SParLine& line : pars) {
        char row[48];
        snprintf(row, sizeof row, "%d %zu %08x\n", line.Level, line.Length, line.Digest);
        par += row;
        if (line.Solution.size() > static_cast<size_t>(MaxSolutionLength))
            continue;
        snprintf(row, sizeof row, "%d %08x ", line.Level, line.Digest);
        solutions += row + line.Solution + "\n";
    }
    return WritePackFile(par, ParFileLimit, out / ParFileName, error)
        && WritePackFile(solutions, SolutionsFileLimit, out / SolutionsFileName, error);
}

// The game reads no more of credits.dat than CreditsFileLimit, so a larger one is refused rather
// than shipped with a part the game would never see.
bool CopyCredits(const fs::path& source, const fs::path& target, std::string& error)
{
    std::string bytes;
    if (!ReadBounded(source.string(), CreditsFileLimit, "more than the game reads", bytes, error))
        return false;
    if (!WriteFileAtomically(target.c_str(), bytes.data(), bytes.size())) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

bool BuildPack(const fs::path& pack, const fs::path& out, std::string& error)
{
    std::error_code failure;
    fs::create_directories(out, failure);
    if (failure) {
        error = "cannot make the folder " + out.string() + ": " + failure.message();
        return false;
    }
    std::vector<SParLine> pars;
    fs::directory_iterator files(pack, failure);
    for (; !failure && files != fs::directory_iterator(); files.increment(failure)) {
        const fs::path& path = files->path();
        if (path.extension() == ".txt") {
            if (!BuildLevel(path, out / path.filename().replace_extension(".lev"), pars, error))
                return false;
        } else if (path.filename() == "credits.dat") {
            if (!CopyCredits(path, out / "credits.dat", error))
                return false;
        }
    }
    if (failure) {
        error = "cannot list the folder " + pack.string() + ": " + failure.message();
        return false;
    }
    return WriteParAndSolutions(pars, out, error);
}

int BuildPacks(const char* source, const char* out)
{
    std::error_code failure;
    if (!fs::is_directory(source, failure))
        return Fail(std::string(source) + " is not a folder");
    fs::directory_iterator packs(source, failure);
    for (; !failure && packs != fs::directory_iterator(); packs.increment(failure)) {
        std::error_code kind;
        if (!packs->is_directory(kind))
            continue;
        std::string error;
        if (!BuildPack(packs->path(), fs::path(out) / packs->path().filename(), error))
            return Fail(error);
    }
    if (failure)
        return Fail(std::string("cannot list the folder ") + source + ": " + failure.message());
    return 0;
}

int PrintLevelText(const char* path)
{
    std::string bytes, error;
    if (!ReadBounded(path, MaxLevelFileSize, "more parts than the 50 x 50 cells of a map", bytes, error))
        return Fail(error);
    if (bytes.size() % RecordSize != 0)
        return Fail(std::string(path) + ": the file ends within a part's 3-byte record");
    // The records as they are: the game's reader would drop parts of an unknown kind unseen.
    SLevelText level;
    for (size_t at = 0; at < bytes.size(); at += RecordSize)
        level.Cells.push_back({static_cast<unsigned char>(bytes[at]), static_cast<signed char>(bytes[at + 1]),
            static_cast<signed char>(bytes[at + 2])});
    std::string text, warning;
    if (!WriteLevelText(level, text, error, warning))
        return Fail(std::string(path) + ": " + error);
    if (!warning.empty())
        fprintf(stderr, "stackwit-levels: %s: %s\n", path, warning.c_str());
    fputs(text.c_str(), stdout);
    return 0;
}

// Every pair of maps under the pack folders given, most alike first, with the share they have
// in common (MapOverlap): every pair above 80 %, and at least the ten most alike.
int PrintOverlaps(int count, char** folders)
{
    struct SMap {
        std::string Name;
        SLevelText Level;
    };
    std::vector<SMap> maps;
    for (int i = 0; i < count; ++i) {
        std::error_code failure;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folders[i], failure))
            if (entry.path().extension() == ".txt")
                files.push_back(entry.path());
        if (failure)
            return Fail(std::string("cannot list the folder ") + folders[i] + ": " + failure.message());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::string bytes, error;
            SMap map;
            map.Name = file.parent_path().filename().string() + "/" + file.stem().string();
            if (!ReadBounded(file.c_str(), 64 * 1024, "too large for a map", bytes, error)
                || !ParseLevelText(bytes, map.Level, error))
                return Fail(file.string() + ": " + error);
            maps.push_back(map);
        }
    }
    struct SPair {
        double Share;
        size_t A, B;
    };
    std::vector<SPair> pairs;
    for (size_t a = 0; a < maps.size(); ++a)
        for (size_t b = a + 1; b < maps.size(); ++b)
            pairs.push_back({MapOverlap(maps[a].Level, maps[b].Level), a, b});
    std::sort(pairs.begin(), pairs.end(), [](const SPair& x, const SPair& y) { return x.Share > y.Share; });
    for (size_t i = 0; i < pairs.size() && (i < 10 || pairs[i].Share > 0.8); ++i)
        printf("%3.0f %% %s %s\n", 100.0 * pairs[i].Share, maps[pairs[i].A].Name.c_str(), maps[pairs[i].B].Name.c_str());
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--overlap")
        return PrintOverlaps(argc - 2, argv + 2);
    if (argc == 3 && std::string(argv[1]) == "--to-text" && argv[2][0] != '\0')
        return PrintLevelText(argv[2]);
    if (argc != 3 || argv[1][0] == '-' || argv[1][0] == '\0' || argv[2][0] == '\0')
        return Fail("usage: stackwit-levels SOURCE OUT | stackwit-levels --to-text LEVELFILE | stackwit-levels --overlap PACKDIR...");
    return BuildPacks(argv[1], argv[2]);
}
