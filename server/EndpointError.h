#pragma once
// A refusal raised anywhere inside an endpoint; it becomes a failure envelope.
#include <stdexcept>
#include <string>

class EndpointError : public std::runtime_error
{
public:
    // Codes follow HTTP's meanings: 400 bad input, 401 not logged in, 403 not allowed,
    // 404 unknown (also another user's ids), 409 wrong state, 410 expired, 429 too many tries,
    // 503 too busy to answer now.
    EndpointError(int code, const std::string &message) : std::runtime_error(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};
