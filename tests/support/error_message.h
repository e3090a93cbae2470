#pragma once

#include <functional>
#include <string>

namespace tarvelo::test {

// What `call` throws as the program's error (tarvelo::Error), or "(no error)" when
// it returns: the one way tests check that a step fails with a given message.
std::string errorMessageOf(const std::function<void()>& call);

inline constexpr char kNoError[] = "(no error)";

} // namespace tarvelo::test
