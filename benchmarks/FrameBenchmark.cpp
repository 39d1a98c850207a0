// The cost of one play frame on full levels of 2500 parts: the input tick, drawing every
// visible part, and advancing every part with its neighbour scans.
#include "app/Globals.h"
#include "ui/Skins.h"
#include "world/PartKinds.h"
#include "world/PartList.h"
#include "world/PlayRules.h"
#include "world/Player.h"

#include <benchmark/benchmark.h>

namespace {
SDL_Surface* Blank(int width, int height)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

void FillSlots()
{
    for (int slot = 0; slot < ImageCount; ++slot)
        if (!Images[slot])
            Images[slot] = slot == ImageLayer2 ? Blank(640, 240) : Blank(16 * TileWidth, TileHeight);
}

// A level of solid rows with a layer of resting boxes on each, the player walking on the lowest.
void BuildFullLevel(CWorldPartList& list, bool boxes)
{
    list.RemoveAll();
    for (int y = 0; y < GridRows; ++y)
        for (int x = 0; x < GridColumns; ++x) {
            int type = y % 2 == 1 ? TypeFloor : boxes ? TypeBox : TypeEmpty;
            if (y == GridRows - 2 && x == 0)
                type = TypePlayer;
            list.Add(CreatePart(type, x, y));
        }
    list.ComputeLevelBounds();
}

void RunFrames(benchmark::State& state, bool boxes)
{
    FillSlots();
    static CWorldPartList list;
    BuildFullLevel(list, boxes);
    CPlayer* player = list.FindOrCreatePlayer();
    SDL_Surface* surface = Blank(ScreenWidth, ScreenHeight);
    CPlayTick tick;
    SPlayInput input = {};
    input.Right = true;
    for (auto _ : state) {
        tick.Run(list, player, input);
        DrawAndUpdateLevel(list, surface, Images[ImageBackground], Images[ImageLayer2]);
    }
    state.counters["parts"] = list.ItemCount;
    SDL_FreeSurface(surface);
}

void FullLevelOfTilesAndErasers(benchmark::State& state)
{
    RunFrames(state, false);
}

void FullLevelOfTilesAndBoxes(benchmark::State& state)
{
    RunFrames(state, true);
}
}

BENCHMARK(FullLevelOfTilesAndErasers)->Unit(benchmark::kMillisecond);
BENCHMARK(FullLevelOfTilesAndBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
