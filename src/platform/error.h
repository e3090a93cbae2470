#pragma once

#include <stdexcept>
#include <string>

namespace tarvelo {

// Every failure a command reports: the message is the system's own text, UTF-8,
// shown to the user as it stands (see displayedMessage).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text a message box shows: a full stop is appended when the message's last
// character sorts above "." (so every Japanese message gets one).
std::string displayedMessage(const std::string& message);

} // namespace tarvelo
