#pragma once

#include <string>

namespace engine {

// The names of HTTP status codes as a log line shows them ("Unauthorized", "InternalServerError").
class HttpStatus {
public:
    // The name of a known code, else the number as text.
    static std::string Name(long code);
};

}  // namespace engine
