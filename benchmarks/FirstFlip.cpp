// Preloaded into the game by scripts/bench.sh to time its start-up: at the first SDL_Flip, the
// first presented frame, it writes the wall-clock time in nanoseconds into the file named by
// STACKWIT_FIRST_FLIP, then lets SDL flip as usual.
#include <SDL/SDL.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" int SDL_Flip(SDL_Surface* screen)
{
    using FlipFunction = int (*)(SDL_Surface*);
    static FlipFunction realFlip = reinterpret_cast<FlipFunction>(dlsym(RTLD_NEXT, "SDL_Flip"));
    static bool written = false;
    int result = realFlip ? realFlip(screen) : -1;
    if (!written) {
        written = true;
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        if (const char* path = getenv("STACKWIT_FIRST_FLIP")) {
            if (FILE* file = fopen(path, "w")) {
                fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                fclose(file);
            }
        }
    }
    return result;
}
