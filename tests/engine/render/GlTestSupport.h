#pragma once
// Setting up a GL test process: the offscreen video driver when there is no
// display, and the system's GL driver kept loaded (see GlTestSupport.cpp).
namespace rendertest {
void prepareGl();
// CI sets TRUCKGAME_REQUIRE_GL: there a GL driver that does not open is a
// failure, not a reason to skip.
bool glRequired();
}  // namespace rendertest
