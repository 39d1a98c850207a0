// The cost of a frame with "Right" held, on an empty level, each shipped level and full levels of
// 2500 parts. World/...: the world's own work (input tick, the animation of drawing, advancing
// every part). Play/...: the whole play frame as the play screen runs it, after the real
// start-up: background, parallax layer, the parts' pictures, the world, and presenting the frame
// with its full-screen copies. Present/N: showing a frame in a window of N times the picture on
// a 32-bit desktop (N = 1: the picture as the display itself, the handheld's way); the dummy
// driver's flip does nothing, so this is the game's own copy. Runs in a game directory (or in
// the build's own).
#include "BenchLevels.h"

#include "base/Files.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "app/Present.h"
#include "ui/LevelView.h"
#include "ui/Skins.h"
#include "world/PartList.h"
#include "world/PlayRules.h"
#include "world/Player.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
struct SLevelSource {
    std::string Name;
    const SBenchLevel* Built;  // a bench level, or null for a level file
    std::string File;
};

SPlayInput HoldRight()
{
    SPlayInput input = {};
    input.Right = true;
    return input;
}

// Fills the list with the level and settles the view as the play screen does on entry.
CPlayer* Prepare(CWorldPartList& list, CViewPort& view, const SLevelSource& source)
{
    if (source.Built) {
        list.RemoveAll();
        source.Built->Build(list);
    } else {
        list.Load(source.File.c_str());
    }
    CPlayer* player = list.FindOrCreatePlayer();
    view.FitToLevel(list);
    view.ResetBackgroundOffsets(player);
    return player;
}

// Each iteration plays the same stretch from the level's start: the level is loaded and its
// first frames run untimed, then the measured frames run. The "frame" counter is the time of one.
constexpr int LeadFrames = 20;
constexpr int MeasuredFrames = 200;
// The loading stays out of the time but not out of the clock on the wall: a fixed number of
// iterations keeps a run short.
constexpr int Iterations = 25;

void CountFrames(benchmark::State& state, int parts)
{
    state.counters["parts"] = parts;
    state.counters["frame"] = benchmark::Counter(MeasuredFrames,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void WorldFrame(benchmark::State& state, SLevelSource source)
{
    static CWorldPartList list;
    static CViewPort view;
    const SPlayInput right = HoldRight();
    for (auto _ : state) {
        state.PauseTiming();
        CPlayer* player = Prepare(list, view, source);
        CPlayTick tick;
        auto frame = [&] {
            tick.Run(list, view, player, right);
            AnimateParts(list, view);
            list.UpdateAll();
            view.FollowPlayers(list);
        };
        for (int i = 0; i < LeadFrames; ++i)
            frame();
        state.ResumeTiming();
        for (int i = 0; i < MeasuredFrames; ++i)
            frame();
    }
    CountFrames(state, list.ItemCount);
}

void PlayFrame(benchmark::State& state, SLevelSource source)
{
    SDL_Surface* layer = CreateScreenLayer();
    const SPlayInput right = HoldRight();
    // The fade-in's blended frames come first, in the lead of the first iteration; every later
    // frame copies.
    int fadeAlpha = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CPlayer* player = Prepare(WorldParts, Camera, source);
        CPlayTick tick;
        auto frame = [&] {
            tick.Run(WorldParts, Camera, player, right);
            DrawAndUpdateLevel(WorldParts, Camera, layer, Images[ImageBackground], Images[ImageLayer2]);
            PresentFrame(layer, fadeAlpha);
            benchmark::DoNotOptimize(LevelSolved(player));
        };
        for (int i = 0; i < LeadFrames; ++i)
            frame();
        state.ResumeTiming();
        for (int i = 0; i < MeasuredFrames; ++i)
            frame();
    }
    CountFrames(state, WorldParts.ItemCount);
    SDL_FreeSurface(layer);
}

// The desktop whose default window shows the picture factor times over.
SDesktop DesktopFor(int factor)
{
    switch (factor) {
    case 3:
        return SDesktop{1280, 1024, 32};
    case 4:
        return SDesktop{1920, 1080, 32};
    default:
        return SDesktop{0, 0, 0};
    }
}

void PresentCost(benchmark::State& state, int factor)
{
    if (!OpenDisplay(DesktopFor(factor)) || Display.Factor != (factor == 1 ? 1 : factor)) {
        state.SkipWithError("the display did not open");
        OpenDisplay(DesktopFor(1));
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < MeasuredFrames; ++i)
            PresentBackBuffer();
    CountFrames(state, 0);
    OpenDisplay(DesktopFor(1));
}

std::vector<SLevelSource> LevelSources()
{
    std::vector<SLevelSource> sources;
    sources.push_back({BenchLevels[BenchEmpty].Name, &BenchLevels[BenchEmpty], ""});
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& pack : std::filesystem::directory_iterator("levelpacks", error))
        for (const auto& file : std::filesystem::directory_iterator(pack.path(), error))
            if (file.path().extension() == ".lev")
                files.push_back(file.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        sources.push_back({file.parent_path().filename().string() + "/" + file.stem().string(), nullptr, file.string()});
    for (int id = BenchEmpty + 1; id < BenchLevelCount; ++id)
        sources.push_back({BenchLevels[id].Name, &BenchLevels[id], ""});
    return sources;
}
}

int main(int argc, char** argv)
{
    if (!FileExists("./font.ttf") && chdir(STACKWIT_GAME_DIR) != 0)
        return 1;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // No sound: the mixer's thread is no part of a frame.
    setenv("SDL_AUDIODRIVER", "none", 1);
    bool started = StartUp();
    for (const SLevelSource& source : LevelSources()) {
        benchmark::RegisterBenchmark(("World/" + source.Name).c_str(), WorldFrame, source)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(Iterations);
        if (started)
            benchmark::RegisterBenchmark(("Play/" + source.Name).c_str(), PlayFrame, source)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(Iterations);
    }
    if (started)
        for (int factor : {1, 3, 4})
            benchmark::RegisterBenchmark(("Present/" + std::to_string(factor)).c_str(), PresentCost, factor)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(Iterations);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
