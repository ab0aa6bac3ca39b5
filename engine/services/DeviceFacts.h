#pragma once
// What the game asks of the device: memory size, system language, network
// reachability, screen resolution and the quality level.
//
// Each fact reads the real machine until it is overridden (command line,
// tests): memory from /proc/meminfo, the language from LC_ALL, LC_MESSAGES
// or LANG (in that order, like every POSIX program), the network as reachable
// over the local network, the resolution from the desktop display when SDL's
// video is up (else 1920 x 1080). Overrides and the quality level go back to
// their defaults whenever a Runtime is made or torn down, so overrides for a
// run are applied after its Runtime exists.
//
// Language codes (what the game stores and compares; the three Chinese
// variants are 6, 40 and 41):
//
//    0 Afrikaans     11 Estonian     22 Japanese      33 Slovenian
//    1 Arabic        12 Faroese      23 Korean        34 Spanish
//    2 Basque        13 Finnish      24 Latvian       35 Swedish
//    3 Belarusian    14 French       25 Lithuanian    36 Thai
//    4 Bulgarian     15 German       26 Norwegian     37 Turkish
//    5 Catalan       16 Greek        27 Polish        38 Ukrainian
//    6 Chinese       17 Hebrew       28 Portuguese    39 Vietnamese
//    7 Czech         18 Hungarian    29 Romanian      40 ChineseSimplified
//    8 Danish        19 Icelandic    30 Russian       41 ChineseTraditional
//    9 Dutch         20 Indonesian   31 SerboCroatian 42 Unknown
//   10 English       21 Italian      32 Slovak        43 Hindi
//
// Locale tags map by their language part (ISO 639-1: "de_AT.UTF-8" is German);
// Chinese maps by region or script: zh_CN, zh_SG and zh_Hans are
// ChineseSimplified, zh_TW, zh_HK, zh_MO and zh_Hant ChineseTraditional, a
// bare "zh" Chinese. "C" and "POSIX" read as English; anything else not in
// the table is Unknown.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English = 10,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian = 20,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian = 30,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
  Hindi = 43,
};

enum class Reachability { NotReachable = 0, ViaCarrierNetwork = 1, ViaLocalAreaNetwork = 2 };

struct Resolution {
  int width = 0;
  int height = 0;
  bool operator==(const Resolution&) const = default;
};

class DeviceFacts {
 public:
  // System memory in megabytes.
  static int memoryMb();
  static void setMemoryMb(int mb);  // values below 1 are refused (logged)

  static SystemLanguage language();
  static int languageCode() { return static_cast<int>(language()); }
  static std::string languageName() { return nameOf(language()); }
  static void setLanguage(SystemLanguage language);
  // A code of the table ("40"), a name ("ChineseSimplified", case and blanks
  // ignored: "chinese simplified") or a locale tag ("zh_TW"). False (and
  // logged, nothing changed) when it is none of these.
  static bool setLanguage(std::string_view codeNameOrLocale);

  static Reachability reachability();
  static bool online() { return reachability() != Reachability::NotReachable; }
  static void setOnline(bool on);  // on: via the local network
  static void setReachability(Reachability r);

  static Resolution resolution();
  static bool fullScreen();
  // Sizes below 1 are refused (logged).
  static void setResolution(int width, int height, bool fullScreen = false);
  // "WxH" (also "W x H"); false when it is not that.
  static bool setResolution(std::string_view text);

  // The graphics quality level, 0 (lowest) to 3; others are clamped.
  static constexpr int kQualityLevels = 4;
  static int qualityLevel();
  static void setQualityLevel(int level);

  // Back to the real machine.
  static void reset();

  // Helpers, public for tests and the command line.
  static const char* nameOf(SystemLanguage language);
  static std::optional<SystemLanguage> fromCode(int code);
  static std::optional<SystemLanguage> fromName(std::string_view name);
  static std::optional<SystemLanguage> fromLocale(std::string_view locale);
  // MemTotal of a /proc/meminfo text, in MB; nothing when absent.
  static std::optional<int> memoryFromMeminfo(std::string_view text);
  static std::optional<Resolution> parseResolution(std::string_view text);
};

}  // namespace engine
