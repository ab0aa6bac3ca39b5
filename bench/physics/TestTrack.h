#pragma once
// A car and a truck on a straight test track, printing speed over time.
int runTestTrack();
