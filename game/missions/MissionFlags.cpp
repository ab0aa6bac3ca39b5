/*
 * Keeps a list of pointers to bool flags owned by other classes, grouped by kind, so that mission
 * code can read or change a whole kind at once. Nothing is copied, so a registered flag must live
 * as long as the program.
 */
#include "game/missions/MissionFlags.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace {

struct Entry {
  MissionFlag kind;
  bool* flag;
  std::string name;
};

std::vector<Entry>& registry() {
  // Created on first use, so flags can register during static start-up whatever the order of the
  // files.
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

ENGINE_RESET_STATIC(MissionFlags::clearAll());

bool MissionFlags::add(MissionFlag kind, bool* flag, const char* name) {
  auto& r = registry();
  // The same flag may be listed under two kinds, but only once under each.
  const bool known = std::any_of(r.begin(), r.end(), [&](const Entry& e) { return e.flag == flag && e.kind == kind; });
  if (!known) r.push_back({kind, flag, name});
  return true;
}

bool MissionFlags::any(MissionFlag kind) {
  for (const Entry& e : registry())
    if (e.kind == kind && *e.flag) return true;
  return false;
}

void MissionFlags::clear(MissionFlag kind) { setAll(kind, false); }

// Reads and lowers in one step; it does not stop at the first hit, so none stays raised.
bool MissionFlags::take(MissionFlag kind) {
  bool found = false;
  for (Entry& e : registry())
    if (e.kind == kind && *e.flag) {
      *e.flag = false;
      found = true;
    }
  return found;
}

void MissionFlags::setAll(MissionFlag kind, bool value) {
  for (Entry& e : registry())
    if (e.kind == kind) *e.flag = value;
}

std::vector<std::string> MissionFlags::names(MissionFlag kind) {
  std::vector<std::string> out;
  for (const Entry& e : registry())
    if (e.kind == kind) out.push_back(e.name);
  return out;
}

void MissionFlags::clearAll() {
  for (Entry& e : registry()) *e.flag = false;
}
