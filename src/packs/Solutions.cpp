// The recorded solutions of a shipped pack and the player's marks of levels solved after a hint.
#include "packs/Solutions.h"

#include "base/Files.h"
#include "packs/Packs.h"
#include "packs/Par.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int PathSize = 64;  // "./levelpacks/" + 20 characters + "/solutions.dat"
constexpr int MarkLineSize = 32;

bool Marks[MaxCountedLevel + 1];
char MarksPack[PackNameSize] = "";  // the pack the marks were read for

// Reads one line into line (its terminator kept when it fits); a longer line is read to its end
// and reported as cut. False at the end of the stream.
bool ReadLine(FILE* file, char* line, size_t size, bool& cut)
{
    if (!fgets(line, static_cast<int>(size), file))
        return false;
    // A last line without a line feed normally sets end of file during fgets and so counts as
    // whole.
    cut = strchr(line, '\n') == nullptr && !feof(file);
    if (cut) {
        // An int, so that EOF stays distinct from every byte value.
        int c;
        while ((c = getc(file)) != EOF && c != '\n') {
        }
    }
    return true;
}

void ReadStoredMarks(const char* path, bool* marks)
{
    static char text[HintMarksFileLimit];
    FILE* file = OpenFileStart(path, text, sizeof text);
    if (!file) {
        for (int n = 0; n <= MaxCountedLevel; ++n)
            marks[n] = false;
        return;
    }
    ReadHintMarksFrom(file, marks);
    fclose(file);
}

void LoadMarks()
{
    // Noting the pack first lets MarksCurrent answer true afterwards, even for a pack whose name
    // allows no marks file. An empty name stays out of date and is loaded again on each question.
    memcpy(MarksPack, CurrentPackDir, sizeof MarksPack);
    char path[PathSize];
    if (BuildHintMarksPath(path, sizeof path))
        ReadStoredMarks(path, Marks);
    else
        for (int n = 0; n <= MaxCountedLevel; ++n)
            Marks[n] = false;
}

bool MarksCurrent()
{
    return MarksPack[0] != '\0' && strcmp(MarksPack, CurrentPackDir) == 0;
}

bool SaveMarks(const bool* marks)
{
    char path[PathSize];
    if (!BuildHintMarksPath(path, sizeof path))
        return false;
    // Every line is at most "1001\n": the whole table fits the bound the reader keeps.
    static char text[MaxCountedLevel * 5];
    static_assert(sizeof text <= HintMarksFileLimit, "a written file reads back whole");
    size_t used = 0;
    for (int n = 1; n <= MaxCountedLevel; ++n)
        if (marks[n])
            used += static_cast<size_t>(snprintf(text + used, sizeof text - used, "%d\n", n));
    return WriteFileAtomically(path, text, used);
}
}

// Takes the first whole line whose level and digest both match and whose actions fit. On false,
// actions is an empty string, unless size is 0, when it is not touched.
bool ReadSolutionFrom(FILE* file, int level, unsigned digest, char* actions, size_t size)
{
    if (size == 0)
        return false;
    actions[0] = '\0';
    // The 32 extra bytes hold the level, the digest, the blanks and the line end; "1001 ffffffff "
    // takes 14 of them.
    static char line[MaxSolutionLength + 32];
    bool cut = false;
    while (ReadLine(file, line, sizeof line, cut)) {
        const char* text = line;
        unsigned long long number = 0, stored = 0;
        if (cut || !ReadNumber(text, 1, MaxCountedLevel, 10, number) || static_cast<int>(number) != level
            || !ReadNumber(text, 0, 0xFFFFFFFFull, 16, stored) || static_cast<unsigned>(stored) != digest)
            continue;
        while (*text == ' ' || *text == '\t')
            ++text;
        size_t length = 0;
        // strchr also finds the terminator of its set, so the test for the end of text must come
        // first or the scan would run past the line.
        while (text[length] && strchr("LRJP", text[length]))
            ++length;
        // Needing length below size keeps a byte for the terminator: a buffer of 5 takes 4
        // actions. LineEnds refuses a line with any other letter after its actions, rather than
        // returning a part of it.
        if (length == 0 || length > MaxSolutionLength || length >= size || !LineEnds(text + length))
            continue;
        memcpy(actions, text, length);
        actions[length] = '\0';
        return true;
    }
    return false;
}

// Clears actions before any check, so each failure leaves an empty string when there is room for
// one. The digest of the present level file selects the line, so a recording made for different
// bytes is not returned.
bool LevelRecording(int n, char* actions, size_t size)
{
    if (size > 0)
        actions[0] = '\0';
    char path[PathSize];
    unsigned digest = 0;
    if (n < 1 || n > MaxCountedLevel || CurrentPackDir[0] == '\0' || strchr(CurrentPackDir, '/')
        || !LevelFileDigest(n, digest))
        return false;
    int length = snprintf(path, sizeof path, "%s/%s/%s", PacksDir, CurrentPackDir, SolutionsFileName);
    if (length <= 0 || length >= static_cast<int>(sizeof path))
        return false;
    static char text[SolutionsFileLimit];
    FILE* file = OpenFileStart(path, text, sizeof text);
    if (!file)
        return false;
    const bool found = ReadSolutionFrom(file, n, digest, actions, size);
    fclose(file);
    return found;
}

bool BuildHintMarksPath(char* path, size_t size)
{
    if (CurrentPackDir[0] == '\0' || strchr(CurrentPackDir, '/'))
        return false;
    int length = snprintf(path, size, "./%s.hints", CurrentPackDir);
    return length > 0 && static_cast<size_t>(length) < size;
}

void ReadHintMarksFrom(FILE* file, bool* marks)
{
    for (int n = 0; n <= MaxCountedLevel; ++n)
        marks[n] = false;
    char line[MarkLineSize];
    bool cut = false;
    while (ReadLine(file, line, sizeof line, cut)) {
        const char* text = line;
        unsigned long long level = 0;
        // ReadNumber's bounds keep the index inside the array. A level named twice is just marked
        // again.
        if (!cut && ReadNumber(text, 1, MaxCountedLevel, 10, level) && LineEnds(text))
            marks[level] = true;
    }
}

bool LevelHinted(int n)
{
    // Choosing another pack needs no call here, since the name comparison notices it and loads
    // that pack's marks.
    if (!MarksCurrent())
        LoadMarks();
    return n >= 1 && n <= MaxCountedLevel && Marks[n];
}

// The mark belongs to the best count. If best is 30, a solve in 28 sets the mark to hinted, one in
// 30 without a hint clears it, and one in 30 with a hint or in 33 changes nothing. best must be
// the count kept before this solve: passed as 28 already, a hinted 28 would count as a tie and go
// unmarked.
void RecordHintedSolve(int level, bool hinted, int best, int count)
{
    char path[PathSize];
    if (level < 1 || level > MaxCountedLevel || count < 1 || count > MaxActionCount
        || !BuildHintMarksPath(path, sizeof path))
        return;
    // The file first: another game in the folder may have marked levels since.
    LoadMarks();
    bool mark = Marks[level];
    if (best == 0 || count < best)
        mark = hinted;
    else if (count == best && !hinted)
        mark = false;
    if (mark == Marks[level])
        return;
    Marks[level] = mark;
    SaveMarks(Marks);
}

void DropHintMark(int n)
{
    char path[PathSize];
    if (n < 1 || n > MaxCountedLevel || !BuildHintMarksPath(path, sizeof path))
        return;
    // The shift starts from the file, so marks another game added move down too.
    LoadMarks();
    bool changed = false;
    for (int level = n; level <= MaxCountedLevel; ++level) {
        // At the last level the bounds test stops the read past the array, and the mark becomes
        // false. Going upwards, each mark is read before it is replaced.
        const bool next = level < MaxCountedLevel && Marks[level + 1];
        changed = changed || Marks[level] != next;
        Marks[level] = next;
    }
    if (changed)
        SaveMarks(Marks);
}

void RemoveHintMarks()
{
    char path[PathSize];
    if (BuildHintMarksPath(path, sizeof path) && IsRegularFile(path))
        remove(path);
    // Forgotten even when no file was there, so marks in memory cannot pass to a new pack created
    // under the same name.
    ForgetHintMarks();
}

void ForgetHintMarks()
{
    // An empty name makes MarksCurrent false, so the next LevelHinted reads the file.
    MarksPack[0] = '\0';
}
