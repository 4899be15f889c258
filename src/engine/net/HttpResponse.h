#pragma once

#include <string>

namespace engine {

// What came back from one HTTP request: the status and body when the server answered, else the
// reason the exchange failed (no connection, a dropped connection, a time-out). Never carries the
// request's address, which may hold credentials.
struct HttpResponse {
    long status = 0;  // 0 when no answer arrived
    std::string body;
    std::string transportError;  // empty when an answer arrived

    bool Answered() const { return transportError.empty() && status != 0; }
    // 2xx.
    bool Succeeded() const { return Answered() && status >= 200 && status < 300; }
};

}  // namespace engine
