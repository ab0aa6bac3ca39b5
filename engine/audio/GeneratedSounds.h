#pragma once
// The sounds the game ships without any file: made from sine, square and
// noise voices with envelopes, at 44.1 kHz.
//
//   ui0  bright button click        ui6   fail sting (falling minor line)
//   ui1  soft button tick           ui7   pop
//   ui2  back click (falling blip)  ui8   double pop
//   ui3  double click               ui9   cage latch clank
//   ui4  chest opening sparkle      ui10  level-complete chime
//   ui5  win jingle
//   coin            two-note coin chime
//   engine_loop     diesel idle rumble, loops seamlessly; raise pitch with speed
//   horn            two-tone truck horn
//   siren           rising and falling wail, loops seamlessly
//   crash           low thud with a crunch
//   reverse_beeper  half-second beep, half-second rest, loops
//   menu_music      eight-second four-chord tune, loops seamlessly
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

const std::vector<std::string>& generatedSoundNames();
// A freshly made clip, or null when no generated sound has that name.
AudioClipPtr generateSound(std::string_view name);

}  // namespace engine
