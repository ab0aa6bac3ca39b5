#pragma once
// Opening an outside address (store pages, the privacy policy, a share link).
//
// Only http and https addresses with a host are accepted; anything else
// ("javascript:", "file:", "ftp:", "intent:", text with blanks or control
// characters) is refused and logged. Every call is recorded, accepted or
// not, for tests and the headless report.
//
// An accepted address goes to the system browser only once the front end
// has switched that on (it does when a display exists); otherwise it is only
// recorded. The browser is started through SDL_OpenURL, which hands the
// address to the desktop's opener as a single argument, never through a
// shell. Tests may put their own opener in place.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct LinkRecord {
  std::string url;
  bool accepted = false;
  bool launched = false;  // handed to the system browser
};

class Links {
 public:
  // True when the address was accepted (whether or not a browser started).
  static bool open(std::string_view url);
  static bool isAllowed(std::string_view url);

  static const std::vector<LinkRecord>& record();
  static nlohmann::json toJson();

  // Front end: use the system browser when a display exists (DISPLAY or
  // WAYLAND_DISPLAY set). Returns whether it is now in use.
  static bool useSystemBrowser(bool on = true);
  using Opener = std::function<bool(const std::string& url)>;
  static void setOpener(Opener opener);

  // Forget the record and the opener (also done whenever a Runtime is made or torn down).
  static void reset();
};

}  // namespace engine
