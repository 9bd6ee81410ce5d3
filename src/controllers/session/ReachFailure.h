#pragma once
// Tells a backend that could not be reached (no connection, no answer in time, a server error)
// from one that answered: only an answer may end a session, a network fault never does.
#include <QString>
#include <exception>
#include <optional>

namespace ReachFailure {

// What went wrong, in words, when the backend was not reached or could not answer; nullopt when
// it answered (a refusal, a refused status, an unreadable answer) or the failure is not a request's.
std::optional<QString> describe(const std::exception &error);

} // namespace ReachFailure
