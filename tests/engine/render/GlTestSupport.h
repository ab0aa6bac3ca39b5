#pragma once
// Setting up a GL test process: the offscreen video driver when there is no
// display, and the system's GL driver kept loaded (see GlTestSupport.cpp).
namespace rendertest {
void prepareGl();
}
