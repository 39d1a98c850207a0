// Level packs on disk: the pack list, level file names, counting, creating and deleting.
#include "packs/Packs.h"

#include "base/Files.h"
#include "packs/Par.h"
#include "packs/Solutions.h"
#include "app/Globals.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

char PackNames[MaxPacks][PackNameSize];
char PackDirs[MaxPacks][PackNameSize];
int PackCount = 0;
int SelectedPack = 0;
char CurrentPackName[PackNameSize] = "";
char CurrentPackDir[PackNameSize] = "";
int LevelCount = 0;

namespace {
constexpr int PackPathSize = 64;      // "./levelpacks/" + 20 characters + "/credits.dat"
constexpr int LevelStep = 25;         // distance between the probes of CountLevels
constexpr int CreditsFileSize = 64;   // "[Credits]\nCreator='" + 20 characters + "'\n"

// Where dir stands in the order text, a directory name a line: its line number, or -1.
int OrderRank(const char* dir, const char* order, size_t size)
{
    const size_t length = strlen(dir);
    int line = 0;
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && order[end] != '\n')
            ++end;
        size_t stop = end > start && order[end - 1] == '\r' ? end - 1 : end;
        if (stop - start == length && memcmp(order + start, dir, length) == 0)
            return line;
        ++line;
        start = end + 1;
    }
    return -1;
}

// True when pack a goes before pack b: ranked ones by rank, then the rest by directory name.
bool PackBefore(int rankA, const char* dirA, int rankB, const char* dirB)
{
    if (rankA >= 0 && rankB >= 0)
        return rankA < rankB;
    if (rankA >= 0 || rankB >= 0)
        return rankA >= 0;
    return strcmp(dirA, dirB) < 0;
}

// An insertion sort of PackDirs and PackNames together: at most MaxPacks, once a scan.
void SortPacks(const char* order, size_t size)
{
    int ranks[MaxPacks];
    for (int i = 0; i < PackCount; ++i)
        ranks[i] = OrderRank(PackDirs[i], order, size);
    for (int i = 1; i < PackCount; ++i) {
        char dir[PackNameSize];
        char name[PackNameSize];
        const int rank = ranks[i];
        CopyText(dir, sizeof dir, PackDirs[i]);
        CopyText(name, sizeof name, PackNames[i]);
        int j = i;
        for (; j > 0 && PackBefore(rank, dir, ranks[j - 1], PackDirs[j - 1]); --j) {
            ranks[j] = ranks[j - 1];
            CopyText(PackDirs[j], PackNameSize, PackDirs[j - 1]);
            CopyText(PackNames[j], PackNameSize, PackNames[j - 1]);
        }
        ranks[j] = rank;
        CopyText(PackDirs[j], PackNameSize, dir);
        CopyText(PackNames[j], PackNameSize, name);
    }
}

void ClearCurrentPack()
{
    CurrentPackName[0] = '\0';
    CurrentPackDir[0] = '\0';
}

// A directory name that stays inside ./levelpacks when it is put into a path.
bool IsUsablePackDir(const char* dir)
{
    return dir[0] != '\0' && strcmp(dir, ".") != 0 && strcmp(dir, "..") != 0 && !strchr(dir, '/');
}

bool BuildPackPath(char* path, size_t size, const char* file)
{
    int length = file ? snprintf(path, size, "./levelpacks/%s/%s", CurrentPackDir, file)
                      : snprintf(path, size, "./levelpacks/%s", CurrentPackDir);
    return length >= 0 && static_cast<size_t>(length) < size;
}

// Temporary files of the game's writers left in the pack by a program that died while saving:
// today's hidden names, and the "<file>.tmp" names that earlier versions used for the pack's
// level files and its credits file.
bool IsStaleWriterFile(const char* name)
{
    if (IsTemporaryFileName(name) || strcmp(name, "credits.dat.tmp") == 0)
        return true;
    int number = 0;
    int end = 0;
    return sscanf(name, "level%d.lev.tmp%n", &number, &end) == 1 && end > 0 && name[end] == '\0';
}

// "level<digits>.lev", whatever the number: a pack cut short by a deletion or copied in part
// may hold levels above a gap or none from 1 on.
bool IsLevelFileName(const char* name)
{
    if (strncmp(name, "level", 5) != 0)
        return false;
    const char* digits = name + 5;
    const char* end = digits;
    while (*end >= '0' && *end <= '9')
        ++end;
    return end > digits && strcmp(end, ".lev") == 0;
}

// A level deletion first renames its level to this hidden name, then moves the levels above it
// down one by one and removes the renamed level last: while the name exists, a renumbering was
// cut short and one number is missing.
constexpr char RenumberingName[] = ".renumbering";

// Removes every file of the pack the game makes or leaves: each level whatever its number, the
// credits, the par, the recorded solutions, a renumbering's marker and the writers' leftovers. The directory is listed rather
// than probed, so that a deletion cut short anywhere (a kill, a power loss) is finished by the
// next one, whichever files it left.
void RemovePackFiles(const char* path)
{
    DIR* directory = opendir(path);
    if (!directory)
        return;
    while (const dirent* entry = readdir(directory)) {
        const char* name = entry->d_name;
        if (IsLevelFileName(name) || strcmp(name, "credits.dat") == 0 || strcmp(name, ParFileName) == 0
            || strcmp(name, SolutionsFileName) == 0 || strcmp(name, RenumberingName) == 0 || IsStaleWriterFile(name))
            unlinkat(dirfd(directory), name, 0);  // a directory of such a name stays
    }
    closedir(directory);
}

// Any entry, readable or not, so that no rename below ever replaces a level.
bool EntryExists(const char* path)
{
    struct stat status;
    return lstat(path, &status) == 0;
}

// Finishes a deletion that a killed program left halfway: the levels above the missing number
// move down into it as the deletion would have moved them, so none is lost or hidden.
void FinishRenumbering()
{
    char marker[PackPathSize];
    if (!IsUsablePackDir(CurrentPackDir) || !BuildPackPath(marker, sizeof marker, RenumberingName)
        || !EntryExists(marker))
        return;
    int gap = 1;
    while (gap < INT_MAX - 1 && EntryExists(LevelFilePath(gap)))
        ++gap;
    for (; gap < INT_MAX - 1 && EntryExists(LevelFilePath(gap + 1)); ++gap) {
        char next[PackPathSize];
        CopyText(next, sizeof next, LevelFilePath(gap + 1));
        rename(next, LevelFilePath(gap));
    }
    remove(marker);
    SyncStorage();
}

bool LevelExists(const void* packPath, int n)
{
    char path[PATH_MAX];
    int length = snprintf(path, sizeof path, "%s/level%d.lev", static_cast<const char*>(packPath), n);
    return length > 0 && length < static_cast<int>(sizeof path) && FileExists(path);
}
}

void UnderscoresToSpaces(char* name)
{
    for (char* c = name; *c; ++c)
        if (*c == '_')
            *c = ' ';
}

void SpacesToUnderscores(char* name)
{
    for (char* c = name; *c; ++c)
        if (*c == ' ')
            *c = '_';
}

void ScanLevelPacks()
{
    ScanLevelPacksIn(PacksDir);
}

void ScanLevelPacksIn(const char* packsDir)
{
    CDirectoryReader directory(packsDir);
    ScanLevelPacksFrom(directory.Entries(), ShippedPackOrder, sizeof ShippedPackOrder - 1);
}

void ScanLevelPacksFrom(SEntrySource entries, const char* order, size_t orderSize)
{
    PackCount = 0;
    SelectedPack = 0;
    const char* name;
    mode_t type;
    while (entries.Next(entries.Context, &name, &type)) {
        if (PackCount >= MaxPacks || name[0] == '.' || strlen(name) >= PackNameSize || type != S_IFDIR)
            continue;
        CopyText(PackDirs[PackCount], PackNameSize, name);
        CopyText(PackNames[PackCount], PackNameSize, name);
        UnderscoresToSpaces(PackNames[PackCount]);
        ++PackCount;
    }
    SortPacks(order, orderSize);
    if (PackCount > 0)
        SelectPack(0);
    else
        ClearCurrentPack();
}

void SelectPack(int index)
{
    if (index < 0 || index >= PackCount)
        return;
    SelectedPack = index;
    CopyText(CurrentPackName, PackNameSize, PackNames[index]);
    CopyText(CurrentPackDir, PackNameSize, PackDirs[index]);
    ForgetBestCounts();
}

const char* LevelFilePath(int n)
{
    static char path[PackPathSize];
    snprintf(path, sizeof path, "./levelpacks/%s/level%d.lev", CurrentPackDir, n);
    return path;
}

void CountLevels()
{
    LevelCount = 0;
    char path[PackPathSize];
    if (CurrentPackDir[0] == '\0' || !BuildPackPath(path, sizeof path, nullptr))
        return;
    FinishRenumbering();
    LevelCount = CountLevelsIn(path);
}

int CountLevelsIn(const char* packPath)
{
    return CountLevelsBy(LevelExists, packPath);
}

int CountLevelsBy(bool (*levelExists)(const void* context, int n), const void* context)
{
    // Coarse probes first, then back down to the last level below the first missing probe.
    int n = 1;
    while (levelExists(context, n) && n <= INT_MAX - LevelStep)
        n += LevelStep;
    while (n > 0 && !levelExists(context, n))
        --n;
    return n;
}

void CreateLevelPack(const char* name, const char* creator)
{
    char packName[PackNameSize];
    char packDir[PackNameSize];
    CopyText(packName, sizeof packName, name);
    CopyText(packDir, sizeof packDir, packName);
    SpacesToUnderscores(packDir);
    if (!IsUsablePackDir(packDir))
        return;
    CopyText(CurrentPackName, PackNameSize, packName);
    CopyText(CurrentPackDir, PackNameSize, packDir);

    char path[PackPathSize];
    if (BuildPackPath(path, sizeof path, nullptr))
        mkdir(path, 0777);  // an existing pack is reused with its levels

    char creatorName[CreatorSize];
    CopyText(creatorName, sizeof creatorName, creator);
    char credits[CreditsFileSize];
    int length = snprintf(credits, sizeof credits, "[Credits]\nCreator='%s'\n", creatorName);
    if (length > 0 && length < static_cast<int>(sizeof credits)
        && BuildPackPath(path, sizeof path, "credits.dat"))
        WriteFileAtomically(path, credits, static_cast<size_t>(length), PacksDir);
    SyncStorage();

    ScanLevelPacks();
    for (int i = 0; i < PackCount; ++i) {
        if (strcmp(PackDirs[i], packDir) == 0) {
            SelectPack(i);
            break;
        }
    }
}

void DeleteLevelPack()
{
    char path[PackPathSize];
    if (!IsUsablePackDir(CurrentPackDir) || !BuildPackPath(path, sizeof path, nullptr))
        return;
    struct stat status;
    if (lstat(path, &status) == 0 && S_ISLNK(status.st_mode)) {
        // A pack that is a link goes as a link: nothing where it leads is touched.
        remove(path);
    } else {
        RemovePackFiles(path);
        // A directory that still holds files the game did not make stays and is listed again.
        rmdir(path);
    }
    RemoveBestCounts();
    RemoveHintMarks();
    SyncStorage();
    ScanLevelPacks();
}

void DeleteLevel(int n)
{
    char marker[PackPathSize];
    if (n < 1 || n > LevelCount || !IsUsablePackDir(CurrentPackDir)
        || !BuildPackPath(marker, sizeof marker, RenumberingName))
        return;
    FinishRenumbering();
    // Renamed rather than removed: a program killed anywhere in the renames below leaves the
    // marker, and the next count finishes them instead of leaving a gap.
    rename(LevelFilePath(n), marker);
    for (int k = n; k < LevelCount; ++k) {
        char next[PackPathSize];
        CopyText(next, sizeof next, LevelFilePath(k + 1));
        rename(next, LevelFilePath(k));
    }
    remove(marker);
    DropBestCount(n);
    DropHintMark(n);
    SyncStorage();
    --LevelCount;
}

bool ReadPackCreator(char creator[CreatorSize])
{
    creator[0] = '\0';
    char path[PackPathSize];
    if (!IsUsablePackDir(CurrentPackDir) || !BuildPackPath(path, sizeof path, "credits.dat"))
        return false;
    char text[CreditsFileLimit];
    FILE* file = OpenFileStart(path, text, sizeof text);
    if (!file)
        return false;
    bool named = ReadPackCreatorFrom(file, creator);
    fclose(file);
    return named;
}

bool ReadPackCreatorFrom(FILE* file, char creator[CreatorSize])
{
    // A NUL byte right after the quote reads as a name, but an empty one: nobody is named.
    bool named = fscanf(file, "[Credits]\nCreator='%20[^']'\n", creator) == 1 && creator[0] != '\0';
    if (!named)
        creator[0] = '\0';
    return named;
}
