#pragma once
// SDL2 for the engine's window, sound card, gamepads, browser links and WAV
// reading, opened when one of them is first wanted rather than when the game
// starts: a headless run that needs none of them never loads SDL and the fifty
// or so libraries behind it (video, sound servers, codecs), which took a good
// part of a short run's start-up.
//
// Include this header instead of <SDL.h>. Each SDL function the engine calls
// is listed below; a call to it goes through a pointer looked up in the
// library on first use. In the browser build SDL is linked in, and the pointers are its
// functions.
#include <SDL.h>

// One line a group of functions: the formatter would wrap them into a staircase.
// clang-format off
#define ENGINE_SDL_FUNCTIONS(X)                                                                          \
  X(SDL_GetError)                                                                                        \
  X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_WasInit)                                               \
  X(SDL_GetCurrentVideoDriver) X(SDL_GetDesktopDisplayMode)                                              \
  X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowSize)                                          \
  X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_SwapWindow)            \
  X(SDL_GL_SetSwapInterval) X(SDL_GL_GetDrawableSize)                                                    \
  X(SDL_PollEvent) X(SDL_PushEvent) X(SDL_GetMouseState) X(SDL_GetKeyName)                               \
  X(SDL_NumJoysticks) X(SDL_JoystickGetDeviceInstanceID) X(SDL_GameControllerOpen)                       \
  X(SDL_GameControllerClose) X(SDL_GameControllerFromInstanceID) X(SDL_GameControllerRumble)             \
  X(SDL_OpenAudioDevice) X(SDL_CloseAudioDevice) X(SDL_PauseAudioDevice) X(SDL_LockAudioDevice)          \
  X(SDL_UnlockAudioDevice) X(SDL_GetCurrentAudioDriver)                                                  \
  X(SDL_RWFromFile) X(SDL_LoadWAV_RW) X(SDL_FreeWAV)                                                     \
  X(SDL_NewAudioStream) X(SDL_AudioStreamPut) X(SDL_AudioStreamGet) X(SDL_AudioStreamFlush)              \
  X(SDL_AudioStreamAvailable) X(SDL_FreeAudioStream)                                                     \
  X(SDL_OpenURL)
// clang-format on

namespace engine::sdl {

struct Functions {
#define ENGINE_SDL_POINTER(name) decltype(&::name) name = nullptr;
  ENGINE_SDL_FUNCTIONS(ENGINE_SDL_POINTER)
#undef ENGINE_SDL_POINTER
};

// Opens SDL on the first call (later calls only answer). False, with one log
// line the first time, when the library or one of its functions is missing:
// then no window, sound card or WAV file is to be had, and nothing else of
// this header may be called.
bool available();
// True once the library is open; opens nothing. Code that only asks whether
// SDL has started something (a gamepad, the video) asks this first.
bool loaded();
// The functions; opens the library when it is not yet open. Call only after
// available() said yes.
const Functions& functions();

}  // namespace engine::sdl

#ifndef ENGINE_SDL_NO_CALL_MACROS
// Calls read as plain SDL calls, as a GL loader's do. A function added to the
// list above gets its line here too.
#define SDL_GetError (::engine::sdl::functions().SDL_GetError)
#define SDL_InitSubSystem (::engine::sdl::functions().SDL_InitSubSystem)
#define SDL_QuitSubSystem (::engine::sdl::functions().SDL_QuitSubSystem)
#define SDL_WasInit (::engine::sdl::functions().SDL_WasInit)
#define SDL_GetCurrentVideoDriver (::engine::sdl::functions().SDL_GetCurrentVideoDriver)
#define SDL_GetDesktopDisplayMode (::engine::sdl::functions().SDL_GetDesktopDisplayMode)
#define SDL_CreateWindow (::engine::sdl::functions().SDL_CreateWindow)
#define SDL_DestroyWindow (::engine::sdl::functions().SDL_DestroyWindow)
#define SDL_GetWindowSize (::engine::sdl::functions().SDL_GetWindowSize)
#define SDL_GL_SetAttribute (::engine::sdl::functions().SDL_GL_SetAttribute)
#define SDL_GL_CreateContext (::engine::sdl::functions().SDL_GL_CreateContext)
#define SDL_GL_DeleteContext (::engine::sdl::functions().SDL_GL_DeleteContext)
#define SDL_GL_SwapWindow (::engine::sdl::functions().SDL_GL_SwapWindow)
#define SDL_GL_SetSwapInterval (::engine::sdl::functions().SDL_GL_SetSwapInterval)
#define SDL_GL_GetDrawableSize (::engine::sdl::functions().SDL_GL_GetDrawableSize)
#define SDL_PollEvent (::engine::sdl::functions().SDL_PollEvent)
#define SDL_PushEvent (::engine::sdl::functions().SDL_PushEvent)
#define SDL_GetMouseState (::engine::sdl::functions().SDL_GetMouseState)
#define SDL_GetKeyName (::engine::sdl::functions().SDL_GetKeyName)
#define SDL_NumJoysticks (::engine::sdl::functions().SDL_NumJoysticks)
#define SDL_JoystickGetDeviceInstanceID (::engine::sdl::functions().SDL_JoystickGetDeviceInstanceID)
#define SDL_GameControllerOpen (::engine::sdl::functions().SDL_GameControllerOpen)
#define SDL_GameControllerClose (::engine::sdl::functions().SDL_GameControllerClose)
#define SDL_GameControllerFromInstanceID (::engine::sdl::functions().SDL_GameControllerFromInstanceID)
#define SDL_GameControllerRumble (::engine::sdl::functions().SDL_GameControllerRumble)
#define SDL_OpenAudioDevice (::engine::sdl::functions().SDL_OpenAudioDevice)
#define SDL_CloseAudioDevice (::engine::sdl::functions().SDL_CloseAudioDevice)
#define SDL_PauseAudioDevice (::engine::sdl::functions().SDL_PauseAudioDevice)
#define SDL_LockAudioDevice (::engine::sdl::functions().SDL_LockAudioDevice)
#define SDL_UnlockAudioDevice (::engine::sdl::functions().SDL_UnlockAudioDevice)
#define SDL_GetCurrentAudioDriver (::engine::sdl::functions().SDL_GetCurrentAudioDriver)
#define SDL_RWFromFile (::engine::sdl::functions().SDL_RWFromFile)
#define SDL_LoadWAV_RW (::engine::sdl::functions().SDL_LoadWAV_RW)
#define SDL_FreeWAV (::engine::sdl::functions().SDL_FreeWAV)
#define SDL_NewAudioStream (::engine::sdl::functions().SDL_NewAudioStream)
#define SDL_AudioStreamPut (::engine::sdl::functions().SDL_AudioStreamPut)
#define SDL_AudioStreamGet (::engine::sdl::functions().SDL_AudioStreamGet)
#define SDL_AudioStreamFlush (::engine::sdl::functions().SDL_AudioStreamFlush)
#define SDL_AudioStreamAvailable (::engine::sdl::functions().SDL_AudioStreamAvailable)
#define SDL_FreeAudioStream (::engine::sdl::functions().SDL_FreeAudioStream)
#define SDL_OpenURL (::engine::sdl::functions().SDL_OpenURL)
#endif
