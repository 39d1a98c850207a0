// The game's entry point: it takes no arguments and always ends with status 0.
#include "app/Game.h"

int main(int, char**)
{
    return RunGame();
}
