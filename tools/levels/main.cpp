// stackwit-levels SOURCE OUT: turns the text maps of every pack under SOURCE into level files
// under OUT, and copies each pack's credits.dat. stackwit-levels --to-text LEVELFILE prints a
// level file as a text map, so that a level made in the editor can join a pack.
#include "LevelText.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
bool BuildLevel(const fs::path& source, const fs::path& target)
{
    // A source that can't be opened gives an empty text, which ParseLevelText then rejects with
    // "no map".
    std::ifstream in(source, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    SLevelText level;
    std::string error;
    if (!ParseLevelText(text.str(), level, error)) {
        fprintf(stderr, "stackwit-levels: %s: %s\n", source.c_str(), error.c_str());
        return false;
    }
    CWorldPartList list;
    // CreatePart may return null, which is skipped. A part that Add refuses still belongs to this
    // loop, which has to delete it.
    for (const SLevelCell& cell : level.Cells)
        if (CWorldPart* part = CreatePart(cell.Type, cell.X, cell.Y); part && !list.Add(part))
            delete part;
    if (!list.Save(target.c_str())) {
        fprintf(stderr, "stackwit-levels: cannot write %s\n", target.c_str());
        return false;
    }
    return true;
}

int PrintLevelText(const char* path)
{
    static CWorldPartList list;
    if (!list.Load(path)) {
        fprintf(stderr, "stackwit-levels: cannot read level file %s\n", path);
        return 1;
    }
    SLevelText level;
    // Keeps the order of the list, because WriteLevelText judges players, exit doors and boxes by
    // it. The solution stays empty, so the output starts with a bare "solution:".
    for (int i = 0; i < list.ItemCount; ++i)
        level.Cells.push_back({list.Items[i]->Type, list.Items[i]->X, list.Items[i]->Y});
    std::string text, error, warning;
    if (!WriteLevelText(level, text, error, warning)) {
        fprintf(stderr, "stackwit-levels: %s: %s\n", path, error.c_str());
        return 1;
    }
    // Messages go to standard error, so that standard output holds nothing but the map and can be
    // redirected into a file. A warning does not change the exit status.
    if (!warning.empty())
        fprintf(stderr, "stackwit-levels: %s: %s\n", path, warning.c_str());
    fputs(text.c_str(), stdout);
    return 0;
}
}

int main(int argc, char** argv)
{
    // Must be tested first, as the check below rejects a first argument that starts with '-'.
    if (argc == 3 && std::string(argv[1]) == "--to-text")
        return PrintLevelText(argv[2]);
    if (argc != 3 || argv[1][0] == '-') {
        fprintf(stderr, "usage: stackwit-levels SOURCE OUT | stackwit-levels --to-text LEVELFILE\n");
        return 2;
    }
    std::error_code failure;
    for (const fs::directory_entry& pack : fs::directory_iterator(argv[1])) {
        if (!pack.is_directory())
            continue;
        // Each pack keeps its directory name: SOURCE/Name is built into OUT/Name.
        fs::path out = fs::path(argv[2]) / pack.path().filename();
        fs::create_directories(out, failure);
        for (const fs::directory_entry& file : fs::directory_iterator(pack.path())) {
            const fs::path& path = file.path();
            if (path.extension() == ".txt") {
                // filename() returns a copy, so changing its extension leaves path alone: "01.txt"
                // is written as "01.lev". The first level that fails ends the run, and files
                // already written stay.
                if (!BuildLevel(path, out / path.filename().replace_extension(".lev")))
                    return 1;
            } else if (path.filename() == "credits.dat") {
                // copy_file clears failure when it succeeds, so an error left by
                // create_directories is not reported as a failed copy.
                fs::copy_file(path, out / "credits.dat", fs::copy_options::overwrite_existing, failure);
                if (failure) {
                    fprintf(stderr, "stackwit-levels: cannot copy %s\n", path.c_str());
                    return 1;
                }
            }
        }
    }
    return 0;
}
