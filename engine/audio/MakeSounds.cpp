// make_sounds DIR: writes every generated sound into DIR as NAME.wav (mono
// 32-bit float), once at build time, so that the game reads the clips instead
// of making them sample by sample at start-up.
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds DIR\n");
    return 2;
  }
  std::string error;
  if (!engine::writeGeneratedSounds(argv[1], &error)) {
    std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
