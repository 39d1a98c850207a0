// The level picture: background, parallax layer and the parts in view, drawn from the world and
// the skin's pictures through the view, which follows the player.
#pragma once

#include "world/ViewPort.h"

#include <SDL/SDL.h>

class CWorldPart;
class CWorldPartList;

// The view of the level on the play screen, the stage select's preview and the editor.
extern CViewPort Camera;

// Draws the skin's parallax layer at the view's background offsets, repeating it sideways; the
// offsets wrap at the layer's width. Nothing happens without a surface or a layer.
void DrawParallax(SDL_Surface* surface, SDL_Surface* layer, CViewPort& view);

// The part's picture at its place in the view (at its level pixel without a view) and the editor's
// highlight when it is selected, with no animation step.
void DrawPartPicture(SDL_Surface* surface, const CWorldPart& part, const CViewPort* view);
// DrawPartPicture after the part's animation step, which runs when its picture is loaded.
void DrawPart(SDL_Surface* surface, CWorldPart& part, const CViewPort* view);

// The parts in view in list order: the animation step of the players in view, then the pictures.
void DrawParts(SDL_Surface* surface, CWorldPartList& list, const CViewPort& view);
// The animation step of DrawParts alone.
void AnimateParts(CWorldPartList& list, const CViewPort& view);
// The pictures of DrawParts alone.
void BlitParts(SDL_Surface* surface, CWorldPartList& list, const CViewPort& view);

// Composes a play frame: background, parallax layer and parts (either image may be null), then
// advances every part by one frame and lets the view follow the player.
void DrawAndUpdateLevel(CWorldPartList& list, CViewPort& view, SDL_Surface* surface, SDL_Surface* background,
    SDL_Surface* parallax);
