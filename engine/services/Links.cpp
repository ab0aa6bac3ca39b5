/*
 * Decides whether an outside address may be opened, passes accepted ones to a replaceable opener
 * and keeps a record of the requests. A request is checked first, then handed to the opener if one
 * is installed, and its outcome is appended last. One static state holds both the record and the
 * opener, so a reset drops them together and nothing is launched until an opener is installed
 * again.
 */
#include "engine/services/Links.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SdlLibrary.h"

namespace engine {
namespace {

struct LinkState {
  std::vector<LinkRecord> record;
  Links::Opener opener;
};

LinkState& linkState() {
  static LinkState s;
  return s;
}

ENGINE_RESET_STATIC(Links::reset());

bool systemBrowser(const std::string& url) {
  if (!sdl::available()) {
    Log::error("Links: the browser could not be started for " + url + ": SDL2 could not be opened");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::error("Links: the browser could not be started for " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The printable form of a refused address for the log (no control characters).
std::string printable(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return out;
}

}  // namespace

bool Links::isAllowed(std::string_view url) {
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;  // blanks and control characters
  }
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (startsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  // A host must follow: up to the first of / ? #, without credentials.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  // The last colon splits off the port: "host:8080" gives "host", and without a colon the whole
  // authority is the host. ":80" leaves an empty host, while "::80" leaves ":", which is why the
  // front character is tested too.
  const std::string_view host = authority.substr(0, authority.rfind(':'));
  return !host.empty() && authority.front() != ':';
}

bool Links::open(std::string_view url) {
  LinkState& s = linkState();
  LinkRecord rec{std::string(url), isAllowed(url), false};
  if (!rec.accepted) {
    Log::error("Links: refused to open \"" + printable(url) + "\" (only http and https addresses are opened)");
    s.record.push_back(std::move(rec));
    return false;
  }
  if (s.opener) {
    try {
      // A throwing opener leaves launched false; the address still counts as accepted and is
      // recorded.
      rec.launched = s.opener(rec.url);
    } catch (const std::exception& e) {
      Log::error(std::string("Links: the opener failed: ") + e.what());
    }
    Log::info("Links: opening " + rec.url);
  } else {
    Log::info("Links: would open " + rec.url + " (no browser in this run)");
  }
  s.record.push_back(std::move(rec));
  return true;
}

const std::vector<LinkRecord>& Links::record() { return linkState().record; }

nlohmann::json Links::toJson() {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& r : linkState().record)
    out.push_back({{"url", r.url}, {"accepted", r.accepted}, {"launched", r.launched}});
  return out;
}

// Replaces whatever opener was in place, one from setOpener included: with on false or without a
// display it is cleared. A variable that is set but empty counts as no display.
bool Links::useSystemBrowser(bool on) {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const bool display = (x && *x) || (w && *w);
  linkState().opener = on && display ? Opener(systemBrowser) : Opener();
  return static_cast<bool>(linkState().opener);
}

void Links::setOpener(Opener opener) { linkState().opener = std::move(opener); }

void Links::reset() { linkState() = LinkState{}; }

}  // namespace engine
