// The bench levels, built cell by cell and written as level files.
#include "BenchLevels.h"

#include "world/PartKinds.h"
#include "world/PartList.h"

#include <string>

namespace {
void Put(CWorldPartList& list, int type, int x, int y)
{
    CWorldPart* part = CreatePart(type, x, y);
    if (part && !list.Add(part))
        delete part;
}

void BuildEmpty(CWorldPartList&) {}

// Odd rows are floor, even rows boxes resting on them; the player stands in place of the box
// at (0, 48), walled in by the box beside it.
void BuildBoxesOnTiles(CWorldPartList& list)
{
    for (int y = 0; y < GridRows; ++y)
        for (int x = 0; x < GridColumns; ++x)
            Put(list, y % 2 == 1 ? TypeFloor : y == GridRows - 2 && x == 0 ? TypePlayer : TypeBox, x, y);
}

// Even rows are corridors, odd rows floors. In corridor k (row 2k) the player walks from
// column 2k to 2k + 2, where a gap in the floor below drops it into corridor k + 1; erasers
// fill its way and the gaps, and boxes stand on the floors everywhere else. Holding right
// walks two cells and falls two rows, 24 times, among 1176 resting boxes.
void BuildWalkAndFall(CWorldPartList& list)
{
    for (int y = 0; y < GridRows; ++y)
        for (int x = 0; x < GridColumns; ++x) {
            int k = y / 2;
            int type;
            if (y % 2 == 0)
                type = x >= 2 * k && x <= 2 * k + 2 ? TypeEmpty : TypeBox;
            else
                type = x == 2 * k + 2 ? TypeEmpty : TypeFloor;
            if (x == 0 && y == 0)
                type = TypePlayer;
            Put(list, type, x, y);
        }
}

void BuildTiles(CWorldPartList& list)
{
    for (int y = 0; y < GridRows; ++y)
        for (int x = 0; x < GridColumns; ++x)
            Put(list, TypeFloor, x, y);
}
}

const SBenchLevel BenchLevels[BenchLevelCount] = {
    {"empty", "no parts: the player appears at (0, 0)", BuildEmpty},
    {"boxes-on-tiles", "1250 floor tiles, 1249 boxes resting on them, the player", BuildBoxesOnTiles},
    {"walk-and-fall", "every cell filled: the player walks and falls among 1176 boxes", BuildWalkAndFall},
    {"tiles", "2500 floor tiles (the player takes the last one's place)", BuildTiles},
};

bool WriteBenchLevels(const char* dir)
{
    for (const SBenchLevel& level : BenchLevels) {
        CWorldPartList list;
        level.Build(list);
        std::string path = std::string(dir) + "/" + level.Name + ".lev";
        if (!list.Save(path.c_str()))
            return false;
    }
    return true;
}
