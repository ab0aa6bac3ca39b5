#pragma once
// Local silencers for known compiler false positives; each says why.

// GCC 12 at -O3 inlines std::string's append into `"text" + std::to_string(n)`
// and then warns about a length no string can have (GCC bug 105651). Clang
// and newer GCCs do not; the code is correct.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define TRUCKGAME_GCC12_STRING_APPEND_BEGIN                                       \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"") \
      _Pragma("GCC diagnostic ignored \"-Wstringop-overflow\"")
#define TRUCKGAME_GCC12_STRING_APPEND_END _Pragma("GCC diagnostic pop")
#else
#define TRUCKGAME_GCC12_STRING_APPEND_BEGIN
#define TRUCKGAME_GCC12_STRING_APPEND_END
#endif
