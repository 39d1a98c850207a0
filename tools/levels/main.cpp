// stackwit-levels SOURCE OUT: turns the text maps of every pack under SOURCE into level files
// under OUT, and copies each pack's credits.dat.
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
    for (const SLevelCell& cell : level.Cells)
        if (CWorldPart* part = CreatePart(cell.Type, cell.X, cell.Y); part && !list.Add(part))
            delete part;
    if (!list.Save(target.c_str())) {
        fprintf(stderr, "stackwit-levels: cannot write %s\n", target.c_str());
        return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: stackwit-levels SOURCE OUT\n");
        return 2;
    }
    std::error_code failure;
    for (const fs::directory_entry& pack : fs::directory_iterator(argv[1])) {
        if (!pack.is_directory())
            continue;
        fs::path out = fs::path(argv[2]) / pack.path().filename();
        fs::create_directories(out, failure);
        for (const fs::directory_entry& file : fs::directory_iterator(pack.path())) {
            const fs::path& path = file.path();
            if (path.extension() == ".txt") {
                if (!BuildLevel(path, out / path.filename().replace_extension(".lev")))
                    return 1;
            } else if (path.filename() == "credits.dat") {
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
