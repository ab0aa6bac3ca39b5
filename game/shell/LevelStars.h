#pragma once
// Stars of won truck missions, the game's own addition to the saved state:
// one to three by the time left at the win, the best per list ("GameMode"
// 0 beginner, 1 extreme) and level index, kept in the local record database
// (records.db, a table of its own) rather than in the settings store.
//
//   const int stars = levelstars::starsFor(timeLeft, twoStarSeconds, threeStarSeconds);
//   levelstars::record(mode, level, stars);   // keeps the better of old and new
//   levelstars::best(mode, level);            // 0 while never won
namespace levelstars {

inline constexpr int kMaxStars = 3;

// One star for a win; two with at least `twoStars` seconds left, three with
// at least `threeStars` left.
int starsFor(float timeLeft, float twoStars, float threeStars);
int best(int mode, int level);
// False (logged) when the record could not be written; the game goes on.
bool record(int mode, int level, int stars);

}  // namespace levelstars
