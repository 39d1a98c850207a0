// Text drawn line by line with the TrueType fonts, and the framed boxes of menus and dialogs.
#include "ui/Text.h"

#include "app/Globals.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
constexpr char CutMark[] = "...";
constexpr int NoEnd = -1;

void DrawLine(SDL_Surface* surface, TTF_Font* font, const char* line, int x, int y, SDL_Color colour)
{
    SDL_Surface* rendered = TTF_RenderText_Blended(font, line, colour);
    if (!rendered)
        return;
    SDL_Rect destination;
    destination.x = static_cast<Sint16>(x);
    destination.y = static_cast<Sint16>(y);
    destination.w = 0;
    destination.h = 0;
    SDL_BlitSurface(rendered, nullptr, surface, &destination);
    SDL_FreeSurface(rendered);
}

// Draws the lines of text; with an end column, each line is cut to end left of it.
void DrawLines(SDL_Surface* surface, TTF_Font* font, const char* text, int x, int y, int extraSpacing,
    SDL_Color colour, int end)
{
    if (!surface || !font || !text)
        return;
    const int lineStep = TTF_FontLineSkip(font) + extraSpacing;
    // One line at a time goes through this buffer; a longer line is cut and the rest of it skipped.
    char line[TextMaxLineLength + 1];
    char fitted[TextMaxLineLength + 1];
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
            const char* shown = end == NoEnd ? line : FitText(fitted, sizeof fitted, font, line, end - x);
            if (shown[0])
                DrawLine(surface, font, shown, x, y + lineIndex * lineStep, colour);
        }
        if (*position != '\n')
            return;
        ++position;
    }
}

// Copies at most count characters of text and the terminator into out; returns the length.
size_t CopyPart(char* out, size_t outSize, const char* text, size_t count)
{
    size_t length = 0;
    while (length < count && length + 1 < outSize && text[length]) {
        out[length] = text[length];
        ++length;
    }
    out[length] = 0;
    return length;
}
}

void DrawText(SDL_Surface* surface, TTF_Font* font, const char* text, int x, int y, int extraSpacing,
    SDL_Color colour)
{
    DrawLines(surface, font, text, x, y, extraSpacing, colour, NoEnd);
}

void DrawTextWithin(SDL_Surface* surface, TTF_Font* font, const char* text, int x, int y, int extraSpacing,
    SDL_Color colour, int end)
{
    DrawLines(surface, font, text, x, y, extraSpacing, colour, end);
}

int TextWidth(TTF_Font* font, const char* text)
{
    int width = 0;
    int height = 0;
    if (!font || !text || TTF_SizeText(font, text, &width, &height) != 0)
        return 0;
    return width;
}

const char* FitText(char* out, size_t outSize, TTF_Font* font, const char* text, int maxWidth, const char* before,
    const char* after)
{
    if (!out || outSize == 0)
        return "";
    if (!text)
        text = "";
    if (!before)
        before = "";
    if (!after)
        after = "";
    size_t length = CopyPart(out, outSize, text, TextMaxLineLength);
    if (!font)
        return out;
    // The line as it would be drawn: before, the candidate, after.
    char line[3 * (TextMaxLineLength + 1)];
    snprintf(line, sizeof line, "%s%s%s", before, out, after);
    if (TextWidth(font, line) <= maxWidth)
        return out;
    // The longest start of the text that fits with the cut mark; a space before the mark goes too.
    while (length > 0) {
        --length;
        size_t kept = length;
        while (kept > 0 && text[kept - 1] == ' ')
            --kept;
        char candidate[TextMaxLineLength + sizeof CutMark];
        CopyPart(candidate, sizeof candidate, text, kept);
        snprintf(line, sizeof line, "%s%s%s%s", before, candidate, CutMark, after);
        if (TextWidth(font, line) <= maxWidth) {
            // Piece by piece: a cut that does not fit out keeps its start, like the line itself.
            size_t used = CopyPart(out, outSize, candidate, kept);
            CopyPart(out + used, outSize - used, CutMark, sizeof CutMark - 1);
            return out;
        }
    }
    out[0] = 0;
    return out;
}

void FormatFitted(char* out, size_t outSize, TTF_Font* font, int maxWidth, const char* format, ...)
{
    if (!out || outSize == 0 || !format)
        return;
    const char* conversion = strstr(format, "%s");
    if (!conversion) {
        CopyPart(out, outSize, format, TextMaxLineLength);
        return;
    }
    char before[TextMaxLineLength + 1];
    char after[TextMaxLineLength + 1];
    CopyPart(before, sizeof before, format, static_cast<size_t>(conversion - format));
    va_list arguments;
    va_start(arguments, format);
    const char* text = va_arg(arguments, const char*);
    // The arguments after the cut text fill the rest of the format.
    vsnprintf(after, sizeof after, conversion + 2, arguments);
    va_end(arguments);
    char fitted[TextMaxLineLength + 1];
    FitText(fitted, sizeof fitted, font, text, maxWidth, before, after);
    snprintf(out, outSize, "%s%s%s", before, fitted, after);
}

void DrawMenuBox(SDL_Surface* surface, int x1, int y1, int x2, int y2)
{
    if (!surface)
        return;
    const Sint16 left = static_cast<Sint16>(x1), top = static_cast<Sint16>(y1);
    const Sint16 right = static_cast<Sint16>(x2), bottom = static_cast<Sint16>(y2);
    boxRGBA(surface, left, top, right, bottom, MenuBoxColor.R, MenuBoxColor.G, MenuBoxColor.B, MenuBoxColor.A);
    // The border runs from the outline of the box to a second outline ScaleFactor pixels inside:
    // two pixels thick on the handheld, and no gap between the two lines in a scaled build, where
    // text still ends left of the inner line.
    for (int inset = 0; inset <= ScaleFactor; ++inset)
        rectangleRGBA(surface, static_cast<Sint16>(left + inset), static_cast<Sint16>(top + inset),
            static_cast<Sint16>(right - inset), static_cast<Sint16>(bottom - inset), MenuBoxBorderColor.R,
            MenuBoxBorderColor.G, MenuBoxBorderColor.B, MenuBoxBorderColor.A);
}

void DrawDialogBox(SDL_Surface* surface)
{
    DrawMenuBox(surface, 60 * ScaleFactor, 80 * ScaleFactor, 260 * ScaleFactor, 160 * ScaleFactor);
}
