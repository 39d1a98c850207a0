// stackwit-crash KIND TRIALS DIRECTORY [full]: kills a writer of the game at random moments and
// checks what each kill leaves behind. In DIRECTORY a scratch game directory is made; a child
// process writes one kind of file through the game's own code again and again and is killed
// with SIGKILL a random number of microseconds after it started, TRIALS times. After every kill
// the file must hold exactly the bytes it held before the write in flight or the bytes that
// write was making, every other file must be as it was, and at most one temporary file may be
// left (the one in flight). With "full", DIRECTORY is a small file system that is filled to the
// brim after the set-up: every write fails and the old bytes must stay.
//
// Kinds: settings, bindings, progress, best (the best counts), hints (the hint marks), credits, level, lastpack, display (the desktop window's choice) and delete (deleting levels of a pack,
// whose renumbering a kill may cut short; the next count must finish it). Prints "KIND TRIALS OLD NEW DAMAGED CUT", CUT being the kills that left a
// write or a renumbering half done; the exit status is 1 when any check failed.
#include "base/Files.h"
#include "app/DisplayChoice.h"
#include "app/Globals.h"
#include "app/Settings.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Par.h"
#include "packs/Progress.h"
#include "packs/Remembered.h"
#include "packs/Solutions.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Shared with the child: it says when it runs, waits for the go and counts the writes it finished.
struct SShared {
    volatile int Ready;
    volatile int Go;
    volatile long Done;
};
SShared* Shared = nullptr;

constexpr int PackLevels = 40;     // levels of the pack the delete kind works on
constexpr int RestockBelow = 10;   // the pack is filled up again below this many levels
constexpr int CalibrationWrites = 20;

bool FullStorage = false;
int Failures = 0;

void Fail(const std::string& message)
{
    if (++Failures <= 10)
        fprintf(stderr, "stackwit-crash: %s\n", message.c_str());
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A level that says which level it is: a player, an exit and a floor cell placed by the number.
void PutLevel(int identity, int floors)
{
    WorldParts.RemoveAll();
    WorldParts.Add(CreatePart(TypePlayer, 1, 1));
    WorldParts.Add(CreatePart(TypeExit, 3, 1));
    WorldParts.Add(CreatePart(TypeFloor, identity % GridColumns, 10 + identity / GridColumns));
    for (int x = 0; x < floors; ++x)
        WorldParts.Add(CreatePart(TypeFloor, x, 2));
}

std::string LevelBytes(int identity)
{
    PutLevel(identity, 4);
    WorldParts.Save("./.identity.lev");
    std::string bytes = ReadFile(".identity.lev");
    fs::remove(".identity.lev");
    return bytes;
}

// The writes, each through the path the game takes; content i alternates between two versions.
void WriteSettings(long i)
{
    Volume = i % 2 ? 72 : 64;
    CopyText(SkinName, sizeof SkinName, i % 2 ? "crash" : "");
    SaveSettings();
}

void WriteBindings(long i)
{
    static CButtonBindings bindings;
    bindings.DefineDefaults();
    if (i % 2)
        bindings.SetBoundKey(ActionUp, SDLK_w);
    bindings.SaveBindings("./joystick.def");
}

void WriteProgress(long i)
{
    UnlockedLevel = 2 + static_cast<int>(i % 2);
    srand(static_cast<unsigned>(UnlockedLevel));  // the same filler for the same level
    SaveProgress();
}

// The best counts file through its writer: two tables in turn, since a recorded count only ever goes down.
void WriteBest(long i)
{
    static int counts[MaxCountedLevel + 1];
    for (int& count : counts)
        count = 0;
    counts[1] = 12;
    counts[3] = i % 2 ? 31 : 40;
    counts[MaxCountedLevel] = i % 2 ? 0 : 99;
    SaveBestCounts(counts);
}

// The hint marks: level 1 marked throughout, level 3 marked by a hinted best and cleared by an
// equal play without a hint, in turn.
void WriteHintMarks(long i)
{
    RecordHintedSolve(1, true, 0, 5);
    if (i % 2)
        RecordHintedSolve(3, true, 0, 10);
    else
        RecordHintedSolve(3, false, 10, 10);
}

void WriteCredits(long i)
{
    CreateLevelPack("Pack", i % 2 ? "New Maker" : "Old Maker");
}

void WriteLevel(long i)
{
    PutLevel(7, i % 2 ? 12 : 5);
    WorldParts.Save(LevelFilePath(2));
}

// The last pack played names one of two packs; the current pack stays "Pack" for the others.
void WriteLastPack(long i)
{
    char current[PackNameSize];
    CopyText(current, sizeof current, CurrentPackDir);
    CopyText(CurrentPackDir, PackNameSize, i % 2 ? "Stone_Towers" : "Green_Hills");
    SaveLastPack();
    CopyText(CurrentPackDir, PackNameSize, current);
}

// The desktop window's choice, full screen at 3 and the window at 4 in turn.
void WriteDisplayChoice(long i)
{
    SDisplayChoice choice;
    choice.FullScreen = i % 2 == 1;
    choice.Scale = i % 2 ? 3 : 4;
    SaveDisplayChoice(choice);
}

// The level the delete kind removes as write i, from a pack of count levels.
int DeletedLevel(long i, int count)
{
    return 1 + static_cast<int>((i * 7919) % count);
}

void WriteDeletion(long i)
{
    DeleteLevel(DeletedLevel(i, LevelCount));
}

struct SKind {
    const char* Name;
    const char* Target;  // the file written, or the pack's directory
    void (*Write)(long i);
};
const SKind Kinds[] = {
    {"settings", "settings.dat", WriteSettings},
    {"bindings", "joystick.def", WriteBindings},
    {"progress", "Pack.dat", WriteProgress},
    {"best", "Pack.best", WriteBest},
    {"hints", "Pack.hints", WriteHintMarks},
    {"credits", "levelpacks/Pack/credits.dat", WriteCredits},
    {"level", "levelpacks/Pack/level2.lev", WriteLevel},
    {"delete", "levelpacks/Pack", WriteDeletion},
    {"lastpack", "lastpack.txt", WriteLastPack},
    {"display", "display.txt", WriteDisplayChoice},
};

void UsePack()
{
    CopyText(CurrentPackDir, PackNameSize, "Pack");
    CopyText(CurrentPackName, PackNameSize, "Pack");
}

// Writes a file until the storage takes no byte more.
void FillToTheBrim(const std::string& path)
{
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (descriptor < 0) {
        Fail("cannot create " + path);
        return;
    }
    static const char block[65536] = {};
    for (size_t size = sizeof block; size >= 1; size /= 2)
        while (write(descriptor, block, size) > 0) {
        }
    close(descriptor);
}

bool IsLeftover(const std::string& name)
{
    return IsTemporaryFileName(name.c_str()) || name == ".renumbering";
}

// Every regular file with its bytes, except the filler, the leftovers and what lies under skip.
std::map<std::string, std::string> Snapshot(const std::string& skip)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
        std::string path = entry.path().lexically_relative(".").string();
        if (!entry.is_regular_file() || path == "fill" || IsLeftover(entry.path().filename().string())
            || path.compare(0, skip.size(), skip) == 0)
            continue;
        files[path] = ReadFile(path);
    }
    return files;
}

int CountLeftovers(const std::string& directory)
{
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        if (IsLeftover(entry.path().filename().string()))
            ++count;
    return count;
}

long NowMicroseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000L + now.tv_nsec / 1000;
}

// Forks a child that writes first, first + 1, ... until it is killed (or has made limit writes).
pid_t StartWriter(const SKind& kind, long first, long limit)
{
    Shared->Ready = 0;
    Shared->Go = 0;
    Shared->Done = first;
    pid_t child = fork();
    if (child == 0) {
        // The delay before the kill counts from here, however late the parent's fork returns.
        Shared->Ready = 1;
        while (!Shared->Go) {
        }
        for (long i = first + 1; i <= limit; ++i) {
            if (kind.Write == WriteDeletion) {
                while (LevelCount < RestockBelow && i <= limit)
                    pause();  // the pack is refilled by the parent between trials
            }
            kind.Write(i);
            Shared->Done = i;
        }
        _exit(0);
    }
    return child;
}

// The delete kind's pack: levels with identities, and the parent's model of it.
struct SPack {
    std::vector<int> Identities;
    int NextIdentity = 1;
    std::map<int, std::string> Bytes;  // identity -> level file bytes
};

const std::string& IdentityBytes(SPack& pack, int identity)
{
    auto found = pack.Bytes.find(identity);
    if (found == pack.Bytes.end())
        found = pack.Bytes.emplace(identity, LevelBytes(identity)).first;
    return found->second;
}

void Restock(SPack& pack)
{
    if (FullStorage)
        fs::remove("fill");
    while (static_cast<int>(pack.Identities.size()) < PackLevels) {
        int identity = pack.NextIdentity++;
        const std::string& bytes = IdentityBytes(pack, identity);
        pack.Identities.push_back(identity);
        WriteFile(LevelFilePath(static_cast<int>(pack.Identities.size())), bytes);
    }
    sync();
    if (FullStorage)
        FillToTheBrim("fill");
    CountLevels();
}

// The pack after the deletions first+1 .. last of the model.
std::vector<int> AfterDeletions(std::vector<int> identities, long first, long last)
{
    for (long i = first + 1; i <= last && identities.size() >= static_cast<size_t>(RestockBelow); ++i)
        identities.erase(identities.begin() + (DeletedLevel(i, static_cast<int>(identities.size())) - 1));
    return identities;
}

// What the pack holds once counted, as identities; -1 for a level file of no known identity.
std::vector<int> ReadPack(SPack& pack)
{
    CountLevels();
    std::vector<int> found;
    for (int n = 1; n <= LevelCount; ++n) {
        std::string bytes = ReadFile(LevelFilePath(n));
        int identity = -1;
        for (int candidate : pack.Identities)
            if (IdentityBytes(pack, candidate) == bytes)
                identity = candidate;
        found.push_back(identity);
    }
    // A level file above the count is a duplicate or a level hidden by a gap.
    if (fs::exists(LevelFilePath(LevelCount + 1)) || fs::exists(LevelFilePath(LevelCount + 2)))
        found.push_back(-2);
    return found;
}

struct STally {
    long Old = 0, New = 0, Damaged = 0, Cut = 0;
};

// Kills a writer after a delay drawn from 0 .. span microseconds, from its first tenth or from
// its first hundredth, a third of the kills each: the writes and renames come early, before the
// slow flush of the storage. Returns the index of the last write done.
long KillWriter(const SKind& kind, long first, long span, std::mt19937& random)
{
    pid_t child = StartWriter(kind, first, first + 1000000);
    while (!Shared->Ready) {
    }
    Shared->Go = 1;
    const long tops[] = {span, span / 10, span / 100};
    const long top = tops[random() % 3];
    long delay = std::uniform_int_distribution<long>(0, top)(random);
    long start = NowMicroseconds();
    while (NowMicroseconds() - start < delay) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return Shared->Done;
}

// Microseconds one write takes, from a run of writes that is not killed.
long MeasureWrite(const SKind& kind, long first)
{
    pid_t child = StartWriter(kind, first, first + CalibrationWrites);
    while (!Shared->Ready) {
    }
    long start = NowMicroseconds();
    Shared->Go = 1;
    int status = 0;
    waitpid(child, &status, 0);
    return (NowMicroseconds() - start) / CalibrationWrites + 1;
}

// Bad arguments, or a scratch directory that cannot be made: one line, status 2.
int Refuse(const std::string& message)
{
    fprintf(stderr, "stackwit-crash: %s\n", message.c_str());
    return 2;
}

bool MakeFolder(const std::string& path)
{
    std::error_code failure;
    fs::create_directories(path, failure);
    if (failure)
        Refuse("cannot make the folder " + path + ": " + failure.message());
    return !failure;
}

int Run(const SKind& kind, long trials, const std::string& directory)
{
    const bool deletion = kind.Write == WriteDeletion;
    // The two versions of the file, made by the same code in a reference directory.
    std::string expected[2];
    if (!MakeFolder(directory + "/reference/levelpacks/Pack") || !MakeFolder(directory + "/game/levelpacks/Pack"))
        return 2;
    if (chdir((directory + "/reference").c_str()) != 0)
        return Refuse("cannot enter " + directory + "/reference");
    UsePack();
    if (!deletion) {
        for (int i = 0; i < 2; ++i) {
            kind.Write(i);
            expected[i] = ReadFile(kind.Target);
        }
    }

    // The game directory: every file of the game written once through its writer.
    if (chdir((directory + "/game").c_str()) != 0)
        return Refuse("cannot enter " + directory + "/game");
    UsePack();
    SPack pack;
    for (const SKind& other : Kinds)
        if (other.Write != WriteDeletion)
            other.Write(0);
    if (deletion) {
        fs::remove(LevelFilePath(2));
        Restock(pack);
    }
    std::mt19937 random(static_cast<unsigned>(time(nullptr)) ^ static_cast<unsigned>(getpid()));
    long span = 2 * MeasureWrite(kind, 0);
    // The calibration wrote the file on; start from what it holds now.
    long current = CalibrationWrites % 2 == 0 ? 0 : 1;
    if (deletion) {
        pack.Identities = ReadPack(pack);
        Restock(pack);
        // Deleting a level moves the best counts above it down, a write of the best kind's own
        // file: here the pack keeps none, so that the pack's directory is the one thing written.
        fs::remove("Pack.best");
    }
    if (FullStorage && !deletion)
        FillToTheBrim("fill");

    const std::string targetDirectory = deletion ? kind.Target : fs::path(kind.Target).parent_path().string();
    const std::map<std::string, std::string> others = Snapshot(kind.Target);
    STally tally;
    for (long trial = 0; trial < trials; ++trial) {
        long done = KillWriter(kind, current, span, random);
        int leftovers = CountLeftovers(targetDirectory.empty() ? "." : targetDirectory);
        if (leftovers > 0)
            ++tally.Cut;
        if (leftovers > 1)
            Fail(std::string(kind.Name) + ": " + std::to_string(leftovers) + " leftovers after kill " + std::to_string(trial));
        if (deletion) {
            std::vector<int> old = AfterDeletions(pack.Identities, current, done);
            std::vector<int> next = AfterDeletions(old, done, done + 1);
            std::vector<int> found = ReadPack(pack);
            if (found == old)
                ++tally.Old;
            else if (found == next)
                ++tally.New;
            else {
                ++tally.Damaged;
                Fail("delete: the pack is neither before nor after the deletion in flight at kill " + std::to_string(trial));
            }
            pack.Identities = found;
            current = done + (found == next && found != old ? 1 : 0);
            if (LevelCount < RestockBelow)
                Restock(pack);
        } else {
            // On a full storage no write can have changed the file, however many were tried.
            const long before = FullStorage ? current : done;
            std::string bytes = ReadFile(kind.Target);
            if (bytes == expected[before % 2]) {
                ++tally.Old;
                current = before;
            } else if (bytes == expected[(before + 1) % 2]) {
                ++tally.New;
                current = before + 1;
            } else {
                ++tally.Damaged;
                Fail(std::string(kind.Name) + ": " + std::to_string(bytes.size()) + " bytes of neither version at kill "
                    + std::to_string(trial));
            }
        }
        if (Snapshot(kind.Target) != others)
            Fail(std::string(kind.Name) + ": another file changed at kill " + std::to_string(trial));
    }
    if (FullStorage && !deletion && tally.New > 0)
        Fail(std::string(kind.Name) + ": a write went through on the full storage");

    // A write that runs to its end leaves nothing behind, whatever the kills left.
    if (!deletion) {
        pid_t child = StartWriter(kind, current, current + 1);
        Shared->Go = 1;
        int status = 0;
        waitpid(child, &status, 0);
    } else {
        CountLevels();
    }
    int leftovers = CountLeftovers(targetDirectory.empty() ? "." : targetDirectory);
    if (leftovers != 0)
        Fail(std::string(kind.Name) + ": " + std::to_string(leftovers) + " leftovers after a whole write");
    printf("%s %ld %ld %ld %ld %ld\n", kind.Name, trials, tally.Old, tally.New, tally.Damaged, tally.Cut);
    fflush(stdout);
    return Failures > 0 ? 1 : 0;
}
}

int main(int argc, char** argv)
{
    if (argc < 4 || (argc == 5 && strcmp(argv[4], "full") != 0) || argc > 5 || argv[3][0] == '\0')
        return Refuse("usage: stackwit-crash KIND TRIALS DIRECTORY [full]");
    FullStorage = argc == 5;
    const std::string count = argv[2];
    if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos
        || atol(argv[2]) < 1)
        return Refuse("TRIALS must be a whole number from 1 to 999999999, not '" + count + "'");
    const long trials = atol(argv[2]);
    const SKind* chosen = nullptr;
    for (const SKind& kind : Kinds)
        if (strcmp(kind.Name, argv[1]) == 0)
            chosen = &kind;
    if (!chosen)
        return Refuse(std::string("unknown kind ") + argv[1]);
    std::error_code failure;
    const std::string directory = fs::absolute(argv[3], failure).string();
    if (failure)
        return Refuse(std::string("cannot use the folder ") + argv[3] + ": " + failure.message());
    // The scratch directory is the tool's own: whatever stood in it (a FIFO at a file's name)
    // could stall the checks or pass for a file the writers left.
    fs::file_status status = fs::status(directory, failure);
    if (fs::exists(status) && !(fs::is_directory(status) && fs::is_empty(directory, failure) && !failure))
        return Refuse(directory + " must be an empty folder or not exist yet");
    void* shared = mmap(nullptr, sizeof(SShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return Refuse("cannot share memory with the writer");
    Shared = static_cast<SShared*>(shared);
    return Run(*chosen, trials, directory);
}
