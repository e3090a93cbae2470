/*
 * Runs the call and returns the message of the tarvelo::Error it throws, or kNoError when it
 * returns normally. Exceptions of any other type pass through to the caller.
 */
#include "error_message.h"

#include "platform/error.h"

namespace tarvelo::test {

std::string errorMessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return kNoError;
}

} // namespace tarvelo::test
