/*
 * Answers questions about the device from a set of overrides first, and from the real machine or a
 * fixed default where no override is set. The setters check or clamp their input where it can be
 * out of range and write to one shared Overrides value, which reset puts back to its defaults. The
 * parsing functions keep no state of their own: they turn codes, names, locales, meminfo text and
 * "WxH" strings into values, and the text setters build on them. Everything about languages rests
 * on the one table kLanguages.
 */
#include "engine/services/DeviceFacts.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SdlLibrary.h"

namespace engine {
namespace {

// Unused iso slots are null, so a loop over them has to test before comparing.
struct LanguageRow {
  SystemLanguage language;
  const char* name;
  const char* iso[3];  // ISO 639-1 codes (and old or sibling ones) that map to it
};

// Lookups by code, name and locale all scan this table and take the first match, so a language
// missing here cannot be found by any of them. The two Chinese variants have no iso code because
// fromLocale picks them by script or territory.
constexpr LanguageRow kLanguages[] = {
    {SystemLanguage::Afrikaans, "Afrikaans", {"af"}},
    {SystemLanguage::Arabic, "Arabic", {"ar"}},
    {SystemLanguage::Basque, "Basque", {"eu"}},
    {SystemLanguage::Belarusian, "Belarusian", {"be"}},
    {SystemLanguage::Bulgarian, "Bulgarian", {"bg"}},
    {SystemLanguage::Catalan, "Catalan", {"ca"}},
    {SystemLanguage::Chinese, "Chinese", {"zh"}},
    {SystemLanguage::Czech, "Czech", {"cs"}},
    {SystemLanguage::Danish, "Danish", {"da"}},
    {SystemLanguage::Dutch, "Dutch", {"nl"}},
    {SystemLanguage::English, "English", {"en"}},
    {SystemLanguage::Estonian, "Estonian", {"et"}},
    {SystemLanguage::Faroese, "Faroese", {"fo"}},
    {SystemLanguage::Finnish, "Finnish", {"fi"}},
    {SystemLanguage::French, "French", {"fr"}},
    {SystemLanguage::German, "German", {"de"}},
    {SystemLanguage::Greek, "Greek", {"el"}},
    {SystemLanguage::Hebrew, "Hebrew", {"he", "iw"}},
    {SystemLanguage::Hungarian, "Hungarian", {"hu"}},
    {SystemLanguage::Icelandic, "Icelandic", {"is"}},
    {SystemLanguage::Indonesian, "Indonesian", {"id", "in"}},
    {SystemLanguage::Italian, "Italian", {"it"}},
    {SystemLanguage::Japanese, "Japanese", {"ja"}},
    {SystemLanguage::Korean, "Korean", {"ko"}},
    {SystemLanguage::Latvian, "Latvian", {"lv"}},
    {SystemLanguage::Lithuanian, "Lithuanian", {"lt"}},
    {SystemLanguage::Norwegian, "Norwegian", {"no", "nb", "nn"}},
    {SystemLanguage::Polish, "Polish", {"pl"}},
    {SystemLanguage::Portuguese, "Portuguese", {"pt"}},
    {SystemLanguage::Romanian, "Romanian", {"ro"}},
    {SystemLanguage::Russian, "Russian", {"ru"}},
    {SystemLanguage::SerboCroatian, "SerboCroatian", {"sh", "sr", "hr"}},
    {SystemLanguage::Slovak, "Slovak", {"sk"}},
    {SystemLanguage::Slovenian, "Slovenian", {"sl"}},
    {SystemLanguage::Spanish, "Spanish", {"es"}},
    {SystemLanguage::Swedish, "Swedish", {"sv"}},
    {SystemLanguage::Thai, "Thai", {"th"}},
    {SystemLanguage::Turkish, "Turkish", {"tr"}},
    {SystemLanguage::Ukrainian, "Ukrainian", {"uk"}},
    {SystemLanguage::Vietnamese, "Vietnamese", {"vi"}},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", {}},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", {}},
    {SystemLanguage::Unknown, "Unknown", {}},
    {SystemLanguage::Hindi, "Hindi", {"hi"}},
};

// An empty optional means "ask the machine or use the default". fullScreen and qualityLevel have
// no such source, so they hold plain values, with quality starting at the highest level.
struct Overrides {
  std::optional<int> memoryMb;
  std::optional<SystemLanguage> language;
  std::optional<Reachability> reachability;
  std::optional<Resolution> resolution;
  bool fullScreen = false;
  int qualityLevel = DeviceFacts::kQualityLevels - 1;
};

Overrides& overrides() {
  static Overrides o;
  return o;
}

ENGINE_RESET_STATIC(DeviceFacts::reset());

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 127 can be where char is signed.
std::string lower(std::string_view s) {
  std::string out;
  for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Succeeds only if the number takes up the whole text: "12" passes, "12a" and "" do not. value may
// have been written even when the result is false, so use it only after true.
bool parseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The lambda runs once per process, so the memory size is read once and its fallback message is
// logged at most once.
int realMemoryMb() {
  static const int mb = [] {
#ifdef __EMSCRIPTEN__
    // The browser tells the memory in whole gigabytes at most, and not always.
    const int gb = EM_ASM_INT({ return navigator.deviceMemory ? Math.round(navigator.deviceMemory) : 0; });
    if (gb > 0) return gb * 1024;
    Log::info("Device: the browser does not tell the memory size; assuming 4096 MB");
    return 4096;
#endif
    std::ifstream in("/proc/meminfo");
    std::stringstream text;
    text << in.rdbuf();
    if (auto v = DeviceFacts::memoryFromMeminfo(text.str())) return *v;
    Log::error("Device: cannot read the memory size from /proc/meminfo; assuming 4096 MB");
    return 4096;
  }();
  return mb;
}

// The first variable that is set and not empty decides, even if its locale cannot be read; that
// gives Unknown and the later ones are not tried. With none set the answer is English.
SystemLanguage realLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return DeviceFacts::fromLocale(v).value_or(SystemLanguage::Unknown);
  }
  return SystemLanguage::English;
}

// The display is asked only once SDL is loaded and its video part is running. Before that, or if
// the query fails, the answer is 1920 x 1080, so it can change after startup.
Resolution realResolution() {
  if (sdl::loaded() && SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) return {mode.w, mode.h};
  }
  return {1920, 1080};
}

}  // namespace

const char* DeviceFacts::nameOf(SystemLanguage language) {
  for (const auto& row : kLanguages)
    if (row.language == language) return row.name;
  return "Unknown";
}

std::optional<SystemLanguage> DeviceFacts::fromCode(int code) {
  for (const auto& row : kLanguages)
    if (static_cast<int>(row.language) == code) return row.language;
  return std::nullopt;
}

// Case, spaces, "_" and "-" do not count, so "chinese-simplified" matches ChineseSimplified. Text
// with nothing else in it gives no result.
std::optional<SystemLanguage> DeviceFacts::fromName(std::string_view name) {
  std::string wanted;
  for (char c : name)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '_' && c != '-') wanted += c;
  wanted = lower(wanted);
  if (wanted.empty()) return std::nullopt;
  for (const auto& row : kLanguages)
    if (lower(row.name) == wanted) return row.language;
  return std::nullopt;
}

// No result means the text does not look like a locale; Unknown means it does, but its language is
// not in the table. "pt_BR.UTF-8" is cut to "pt_BR", split into "pt" and "br", and gives
// Portuguese; "xx" gives Unknown.
std::optional<SystemLanguage> DeviceFacts::fromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier], or a BCP 47 tag with "-".
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty()) return std::nullopt;
  if (locale == "C" || locale == "POSIX") return SystemLanguage::English;
  std::vector<std::string> parts;
  std::string cur;
  for (char c : locale) {
    if (c == '_' || c == '-') {
      parts.push_back(lower(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last part has no separator after it and is added here, so parts[0] always exists.
  parts.push_back(lower(cur));
  const std::string& lang = parts[0];
  if (lang.size() < 2 || lang.size() > 3) return std::nullopt;
  if (lang == "zh") {
    // The first part that decides wins, so in "zh-Hant-CN" the script comes before the territory
    // and the result is traditional. "zh" alone stays plain Chinese.
    for (size_t i = 1; i < parts.size(); ++i) {
      const std::string& p = parts[i];
      if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
      if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
  }
  for (const auto& row : kLanguages)
    for (const char* iso : row.iso)
      if (iso && lang == iso) return row.language;
  return SystemLanguage::Unknown;
}

// Only the first MemTotal line counts. "MemTotal: 16384000 kB" gives 16000 MB; a missing unit is
// taken as kB, and any other unit or a size of zero or less gives no result.
std::optional<int> DeviceFacts::memoryFromMeminfo(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("MemTotal:", 0) != 0) continue;
    std::istringstream fields(line.substr(9));
    long long kb = 0;
    std::string unit;
    if (!(fields >> kb) || kb <= 0) return std::nullopt;
    fields >> unit;
    if (!unit.empty() && lower(unit) != "kb") return std::nullopt;
    return static_cast<int>(kb / 1024);
  }
  return std::nullopt;
}

// Splits at the first x of either case and trims both sides, so " 1280 x 720 " works. "1x2x3"
// fails because "2x3" is not a number, and both sides must be at least 1.
std::optional<Resolution> DeviceFacts::parseResolution(std::string_view text) {
  text = trim(text);
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0, h = 0;
  if (!parseInt(trim(text.substr(0, x)), w) || !parseInt(trim(text.substr(x + 1)), h)) return std::nullopt;
  if (w < 1 || h < 1) return std::nullopt;
  return Resolution{w, h};
}

// value_or evaluates its argument first, so the machine is asked even when an override is set; the
// language and resolution getters work the same way.
int DeviceFacts::memoryMb() { return overrides().memoryMb.value_or(realMemoryMb()); }

void DeviceFacts::setMemoryMb(int mb) {
  if (mb < 1) {
    Log::error("Device: a memory size of " + std::to_string(mb) + " MB is refused");
    return;
  }
  overrides().memoryMb = mb;
}

SystemLanguage DeviceFacts::language() { return overrides().language.value_or(realLanguage()); }

void DeviceFacts::setLanguage(SystemLanguage language) { overrides().language = language; }

// Tries a number, then a name, then a locale. A number is looked up only as a language code, with
// no further attempt if it is not in the table. "fr_CA" is no name, so the locale step finds
// French, while "xx" is refused. On failure the earlier override stays.
bool DeviceFacts::setLanguage(std::string_view text) {
  text = trim(text);
  std::optional<SystemLanguage> found;
  int code = 0;
  if (parseInt(text, code)) found = fromCode(code);
  else if (!(found = fromName(text))) {
    found = fromLocale(text);
    if (found == SystemLanguage::Unknown && lower(text) != "unknown") found.reset();
  }
  if (!found) {
    Log::error("Device: \"" + std::string(text) + "\" is not a language code, name or locale");
    return false;
  }
  overrides().language = *found;
  return true;
}

// The network is not probed: without an override the device counts as being on a local network.
Reachability DeviceFacts::reachability() {
  return overrides().reachability.value_or(Reachability::ViaLocalAreaNetwork);
}
void DeviceFacts::setOnline(bool on) {
  overrides().reachability = on ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}
void DeviceFacts::setReachability(Reachability r) { overrides().reachability = r; }

Resolution DeviceFacts::resolution() { return overrides().resolution.value_or(realResolution()); }
bool DeviceFacts::fullScreen() { return overrides().fullScreen; }

// A refused size leaves both the resolution and the full-screen flag as they were.
void DeviceFacts::setResolution(int width, int height, bool full) {
  if (width < 1 || height < 1) {
    Log::error("Device: a resolution of " + std::to_string(width) + " x " + std::to_string(height) + " is refused");
    return;
  }
  overrides().resolution = Resolution{width, height};
  overrides().fullScreen = full;
}

// Goes through the numeric overload, so the full-screen flag is written here as well.
bool DeviceFacts::setResolution(std::string_view text) {
  auto r = parseResolution(text);
  if (!r) {
    Log::error("Device: \"" + std::string(text) + "\" is not a resolution (WxH)");
    return false;
  }
  setResolution(r->width, r->height);
  return true;
}

int DeviceFacts::qualityLevel() { return overrides().qualityLevel; }
// Out-of-range levels are moved to the nearest end instead of being refused: -3 becomes 0.
void DeviceFacts::setQualityLevel(int level) { overrides().qualityLevel = std::clamp(level, 0, kQualityLevels - 1); }

// Clears every override at once. The memory size cached by realMemoryMb is kept, as it belongs to
// the machine.
void DeviceFacts::reset() { overrides() = Overrides{}; }

}  // namespace engine
