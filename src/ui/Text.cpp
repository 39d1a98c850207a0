// Text drawn line by line with the TrueType fonts, and the framed boxes of menus and dialogs.
#include "ui/Text.h"

#include "app/Globals.h"

#include <SDL/SDL_gfxPrimitives.h>

void DrawText(SDL_Surface* surface, TTF_Font* font, const char* text, int x, int y, int extraSpacing,
    SDL_Color colour)
{
    if (!surface || !font || !text)
        return;
    const int lineStep = TTF_FontLineSkip(font) + extraSpacing;
    // One line at a time goes through this buffer; a longer line is cut and the rest of it skipped.
    char line[TextMaxLineLength + 1];
    const char* position = text;
    for (int lineIndex = 0; lineIndex < TextMaxLines; ++lineIndex) {
        int length = 0;
        while (*position && *position != '\n') {
            if (length < TextMaxLineLength)
                line[length++] = *position;
            ++position;
        }
        line[length] = 0;
        if (length > 0) {
            SDL_Surface* rendered = TTF_RenderText_Blended(font, line, colour);
            if (rendered) {
                SDL_Rect destination;
                destination.x = static_cast<Sint16>(x);
                destination.y = static_cast<Sint16>(y + lineIndex * lineStep);
                destination.w = 0;
                destination.h = 0;
                SDL_BlitSurface(rendered, nullptr, surface, &destination);
                SDL_FreeSurface(rendered);
            }
        }
        if (*position != '\n')
            return;
        ++position;
    }
}

void DrawMenuBox(SDL_Surface* surface, int x1, int y1, int x2, int y2)
{
    if (!surface)
        return;
    const Sint16 left = static_cast<Sint16>(x1), top = static_cast<Sint16>(y1);
    const Sint16 right = static_cast<Sint16>(x2), bottom = static_cast<Sint16>(y2);
    boxRGBA(surface, left, top, right, bottom, MenuBoxColor.R, MenuBoxColor.G, MenuBoxColor.B, MenuBoxColor.A);
    rectangleRGBA(surface, left, top, right, bottom, MenuBoxBorderColor.R, MenuBoxBorderColor.G,
        MenuBoxBorderColor.B, MenuBoxBorderColor.A);
    // The second outline one pixel inside makes the border two pixels thick.
    rectangleRGBA(surface, static_cast<Sint16>(left + 1), static_cast<Sint16>(top + 1),
        static_cast<Sint16>(right - 1), static_cast<Sint16>(bottom - 1), MenuBoxBorderColor.R,
        MenuBoxBorderColor.G, MenuBoxBorderColor.B, MenuBoxBorderColor.A);
}

void DrawDialogBox(SDL_Surface* surface)
{
    DrawMenuBox(surface, 60 * ScaleFactor, 80 * ScaleFactor, 260 * ScaleFactor, 160 * ScaleFactor);
}
