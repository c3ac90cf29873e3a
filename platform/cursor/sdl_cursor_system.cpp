/*
 * Backs the cursor system with SDL2 cursors. The factory starts SDL video and the destructor gives
 * it up again, so the object brackets every SDL call made here. Each frame passes through a
 * temporary surface into a colour cursor.
 */
#include "platform/cursor/sdl_cursor_system.h"

#include <SDL.h>

#include "platform/window/sdl_lifetime.h"

namespace platform {

std::unique_ptr<SdlCursorSystem> SdlCursorSystem::Create(std::string* error)
{
    if (!InitSdlSubsystems(SDL_INIT_VIDEO, error))
        return nullptr;
    return std::unique_ptr<SdlCursorSystem>(new SdlCursorSystem());
}

SdlCursorSystem::~SdlCursorSystem()
{
    // The cursors have to go while SDL video is still up, so this comes before the quit.
    ReleaseAll();
    SDL_ShowCursor(SDL_ENABLE);
    QuitSdlSubsystems(SDL_INIT_VIDEO);
}

void* SdlCursorSystem::MakeNative(const CursorImage& frame, std::string* error)
{
    // SDL reads height rows of width * 4 bytes from the pointer, so a shorter pixel vector would
    // be read past its end.
    if (frame.width < 1 || frame.height < 1 ||
        frame.pixels.size() != static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height)) {
        if (error)
            *error = "cursor picture of a wrong size";
        return nullptr;
    }
    // SDL copies the pixels; the surface only lends them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.pixels.data()), frame.width, frame.height, 32,
                                           frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, frame.hotX, frame.hotY);
    // Freed whether or not the cursor was made; the pixels stay with the frame.
    SDL_FreeSurface(surface);
    if (!cursor && error)
        *error = SDL_GetError();
    return cursor;
}

void* SdlCursorSystem::MakeArrow()
{
    return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

void SdlCursorSystem::FreeNative(void* native)
{
    SDL_FreeCursor(static_cast<SDL_Cursor*>(native));
}

void SdlCursorSystem::ShowNative(void* native)
{
    if (native) {
        SDL_SetCursor(static_cast<SDL_Cursor*>(native));
        SDL_ShowCursor(SDL_ENABLE);
    } else {
        SDL_ShowCursor(SDL_DISABLE);
    }
}

} // namespace platform
