#pragma once
// A prepared SQLite statement that is finalised when it goes out of scope.
#include <sqlite3.h>

namespace engine {

struct SqlStatement {
  sqlite3_stmt* s = nullptr;
  SqlStatement() = default;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;
  ~SqlStatement() { sqlite3_finalize(s); }
};

}  // namespace engine
