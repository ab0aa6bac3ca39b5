#pragma once
// What the C++ libraries we build with do not all have. The web build's
// libc++ (13) has coroutines only as <experimental/coroutine>, no
// std::bit_cast and no floating-point to_chars/from_chars; code that needs
// them takes them from here, so that one source builds with both.
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif

#if __has_include(<bit>)
#include <bit>
#endif

namespace engine {

// std::bit_cast where the library has it.
template <class To, class From>
To bitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
#endif
}

// The shortest text that reads back as the same float, as std::to_chars
// writes it (the shorter of fixed and scientific, fixed on a tie).
std::string floatText(float value);
// The whole text as a float, as std::from_chars reads it: no spaces, no '+',
// nothing left over, nothing out of range.
bool parseFloatText(std::string_view text, float& value);

// The same two written with printf and strtof, which serve where the library
// lacks the conversions (public so that tests hold them to the library's).
std::string floatTextByPrintf(float value);
bool parseFloatTextByStrtof(std::string_view text, float& value);

}  // namespace engine
