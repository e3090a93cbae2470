#pragma once

#include <string>
#include <string_view>

namespace tarvelo {

// A number typed through a Japanese input method comes in full-width characters:
// ０-９, the full-width signs ＋ and －, the minus sign −, the full stop ．, the comma
// ，, ｅ and Ｅ of an exponent and the ideographic space. Each becomes its ASCII form;
// every other character of the UTF-8 text stays as it is, so a text that is no
// number is still refused, and named as it was typed.
std::string asciiNumberText(std::string_view utf8);

} // namespace tarvelo
