#include "TestTrack.h"

#include <cstdio>

int runTestTrack() {
  std::printf("test track: not built yet\n");
  return 0;
}
