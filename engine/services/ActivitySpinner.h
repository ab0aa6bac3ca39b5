#pragma once
// The operating system's activity indicator: a spinner in the middle of the
// screen while something loads. The style is set before starting it. The
// state is kept here (and can be asked), and while a Runtime exists a
// spinner widget on its own canvas, kept across scene loads, shows it.
// Everything is forgotten whenever a Runtime is made or torn down.
namespace engine {

enum class SpinnerStyle { Large = 0, InvertedLarge = 1, Small = 2, InvertedSmall = 3 };
const char* spinnerStyleName(SpinnerStyle style);

class ActivitySpinner {
 public:
  static void setStyle(SpinnerStyle style);
  static SpinnerStyle style();
  static void start();
  static void stop();
  static bool isSpinning();
  // Whether the spinner widget is up now (false with no Runtime).
  static bool widgetShown();
  static void reset();
};

}  // namespace engine
